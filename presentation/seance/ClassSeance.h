#pragma once

#include "ClassSession.h"
#include "SeanceRun.h"

#include <QString>

#include <memory>

class QDateTime;
class QWidget;
class TSeanceScreens;

// A séance that the class answers from its devices: tells the class's session each step of the
// run (the question asked, its time, its end) and, when the run ends, has each page sent its
// result before the server closes. The screens show its join screen and its counts.
class TClassSeance final : public TSeanceObserver {
public:
    TClassSeance(std::unique_ptr<TClassSession> session, TSeanceRun& run, TSeanceScreens& screens);
    ~TClassSeance() override;

    [[nodiscard]] TClassSession& Session() const noexcept { return *session_; }
    [[nodiscard]] bool Finished() const noexcept { return finished_; }

    void SeanceChanged(const TSeanceRun& run) override;
    void SeanceTimeChanged(const TSeanceRun&) override {}
    void SeanceEnded(const TSeanceRun& run) override;

private:
    std::unique_ptr<TClassSession> session_;
    TSeanceRun& run_;
    TSeanceScreens& screens_;
    bool finished_ = false;
};

// What the devices are told of the run's view: the question asked and its time, or that it is
// over.
[[nodiscard]] TClassStep ClassStepOf(const TSeanceRun& run);

// The class's session from its module, serving the run's questions; nullptr, the failure shown,
// when the module cannot be loaded: the séance then runs as without devices.
[[nodiscard]] std::unique_ptr<TClassSeance>
OpenClassSeance(TSeanceRun& run, TSeanceScreens& screens, const TClassOptions& options,
                const TQuestionClock& clock, TRandomSource& random);

// Each pupil's round appended to the results file with the source "séance", a failure shown,
// the others still written.
void AppendClassRounds(const TClassResults& results, const QString& resultsPath,
                       const QDateTime& when);

// Once the séance is over: each pupil's round appended to the results file with the source
// "séance" (a failure shown, the others still written), then the window "Résultats de la
// classe", not yet shown, owned by parent.
QWidget* FinishClassSeance(const TClassSeance& seance, const QString& resultsPath,
                           const QDateTime& when, QWidget* parent);
