#pragma once

#include "ClassRecords.h"
#include "ClassSession.h"
#include "SeanceRun.h"

#include <QString>

#include <memory>

class QDateTime;
class QWidget;
class TSeanceScreens;

// A séance that the class answers from its devices: tells the class's session each step of the
// run (the question asked, its time, its end) and, when the run ends, has each page sent its
// result before the server closes. The screens show its join screen and its counts. chosen: the
// class of "Ma classe…" whose pupils join by their prénoms, if there is one.
class TClassSeance final : public TSeanceObserver {
public:
    TClassSeance(std::unique_ptr<TClassSession> session, TSeanceRun& run, TSeanceScreens& screens,
                 std::optional<TDeviceClass> chosen = std::nullopt);
    ~TClassSeance() override;

    [[nodiscard]] TClassSession& Session() const noexcept { return *session_; }
    [[nodiscard]] const std::optional<TDeviceClass>& Chosen() const noexcept { return chosen_; }
    [[nodiscard]] bool Finished() const noexcept { return finished_; }

    void SeanceChanged(const TSeanceRun& run) override;
    void SeanceTimeChanged(const TSeanceRun&) override {}
    void SeanceEnded(const TSeanceRun& run) override;

private:
    std::unique_ptr<TClassSession> session_;
    TSeanceRun& run_;
    TSeanceScreens& screens_;
    std::optional<TDeviceClass> chosen_;
    bool finished_ = false;
};

// What the devices are told of the run's view: the question asked and its time, or that it is
// over.
[[nodiscard]] TClassStep ClassStepOf(const TSeanceRun& run);

// The options of the class's session: with a chosen class, its prénoms the only ones to join.
[[nodiscard]] TClassOptions ClassOptionsOf(TClassOptions options,
                                           const std::optional<TDeviceClass>& chosen);

// The class's session from its module, serving the run's questions; nullptr, the failure shown,
// when the module cannot be loaded: the séance then runs as without devices.
[[nodiscard]] std::unique_ptr<TClassSeance>
OpenClassSeance(TSeanceRun& run, TSeanceScreens& screens, const TClassOptions& options,
                const TQuestionClock& clock, TRandomSource& random,
                std::optional<TDeviceClass> chosen = std::nullopt);

// What the séance leaves once it is over: each pupil's round of each group appended to the
// results file with the source "séance" ("ceinture jaune" for a belt's test), a failure shown,
// the others still written; with a chosen class, what it keeps (RecordDeviceClass) on that day.
void RecordClassSeance(const TClassroom& room, const std::optional<TDeviceClass>& chosen,
                       const QString& resultsPath, const QDateTime& when, std::int32_t day);

// Once the séance is over: what it leaves recorded (RecordClassSeance), then the window
// "Résultats de la classe", not yet shown, owned by parent.
QWidget* FinishClassSeance(const TClassSeance& seance, const QString& resultsPath,
                           const QDateTime& when, std::int32_t day, QWidget* parent);
