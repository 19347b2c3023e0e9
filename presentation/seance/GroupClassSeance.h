#pragma once

#include "ClassRecords.h"
#include "ClassSession.h"
#include "GroupSeanceRun.h"

#include <QString>

#include <memory>

class QDateTime;
class QWidget;
class TGroupSeanceScreens;

// A séance of two groups that the class answers from its devices: each pupil names its group on
// joining; each group's devices are told that group's steps alone (its question, its time, its
// end). When the run ends each page is sent its result before the server closes. chosen: the
// class of "Ma classe…" whose pupils join by their prénoms, if there is one.
class TGroupClassSeance final : public TGroupSeanceObserver {
public:
    TGroupClassSeance(std::unique_ptr<TClassSession> session, TGroupSeanceRun& run,
                      TGroupSeanceScreens& screens,
                      std::optional<TDeviceClass> chosen = std::nullopt);
    ~TGroupClassSeance() override;

    [[nodiscard]] TClassSession& Session() const noexcept { return *session_; }
    [[nodiscard]] const std::optional<TDeviceClass>& Chosen() const noexcept { return chosen_; }
    [[nodiscard]] bool Finished() const noexcept { return finished_; }

    void SeanceChanged(const TGroupSeanceRun& run) override;
    void SeanceTimeChanged(const TGroupSeanceRun&) override {}
    void SeanceEnded(const TGroupSeanceRun& run) override;

private:
    std::unique_ptr<TClassSession> session_;
    TGroupSeanceRun& run_;
    TGroupSeanceScreens& screens_;
    std::optional<TDeviceClass> chosen_;
    bool finished_ = false;
};

// What the group's devices are told of its view: its question and its time, or that it is over
// (the group has ended, the correction, the end).
[[nodiscard]] TClassStep GroupClassStepOf(const TGroupSeanceRun& run, int group);

// The class's session from its module, serving each group its questions; nullptr, the failure
// shown, when the module cannot be loaded: the séance then runs as without devices.
[[nodiscard]] std::unique_ptr<TGroupClassSeance>
OpenGroupClassSeance(TGroupSeanceRun& run, TGroupSeanceScreens& screens,
                     const TClassOptions& options, const TQuestionClock& clock,
                     TRandomSource& random, std::optional<TDeviceClass> chosen = std::nullopt);

// Once the séance is over: what it leaves recorded, as with one group (RecordClassSeance), then
// the window "Résultats de la classe" with each group apart, not yet shown, owned by parent.
QWidget* FinishGroupClassSeance(const TGroupClassSeance& seance, const QString& resultsPath,
                                const QDateTime& when, std::int32_t day, QWidget* parent);
