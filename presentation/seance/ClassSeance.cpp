/*
 * Keeps the class's devices in step with a running séance and records what the pupils did.
 * TClassSeance observes the run: each change is turned by ClassStepOf into a step for the session,
 * and the end of the run finishes the session. Changes in the session go the other way, to the
 * screens. OpenClassSeance builds the pair from the class module, and FinishClassSeance reads the
 * session's classroom afterwards, so the TClassSeance must still exist then.
 */
#include "ClassSeance.h"

#include "ClassResultsWindow.h"
#include "ErrorReport.h"
#include "ModuleLoading.h"
#include "Modules.h"
#include "ResultsFile.h"
#include "SeanceScreens.h"

#include <QDateTime>

#include <algorithm>

namespace {

// How the module shows its errors: in the window's report.
void ShowInReport(const QString& text) {
    ErrorReport().Show(text);
}

} // namespace

TClassSeance::TClassSeance(std::unique_ptr<TClassSession> session, TSeanceRun& run,
                           TSeanceScreens& screens, std::optional<TDeviceClass> chosen)
    : session_(std::move(session)), run_(run), screens_(screens), chosen_(std::move(chosen)) {
    session_->OnChanged([&screens] { screens.ClassChanged(); });
    run_.AddObserver(this);
}

// The run holds a pointer to this object and the session a callback into the screens, so both are
// withdrawn here; the run must therefore still be alive.
TClassSeance::~TClassSeance() {
    run_.RemoveObserver(this);
    session_->OnChanged({});
}

TClassStep ClassStepOf(const TSeanceRun& run) {
    const TSeance& seance = run.State();
    const TSeanceView& view = seance.View();
    TClassStep step;
    const auto last = static_cast<std::int32_t>(run.Questions().size()) - 1;
    // Without questions last is -1, and std::max keeps the upper bound at 0, since std::clamp
    // needs its bounds in order. With 10 questions an index of 10 becomes 9.
    step.Index = std::clamp(view.Index, 0, std::max(0, last));
    if (view.Screen != TSeanceScreen::Question) {
        step.State = TClassStep::TState::Closed;
        return step;
    }
    step.State = view.AnswerShown ? TClassStep::TState::Closed : TClassStep::TState::Open;
    if (seance.Timed()) {
        step.Left = seance.Remaining();
        step.StepTime = seance.StepTime();
    }
    // The time stands still for the class while the teacher pauses, the screen is black or the
    // question is still being said.
    step.Paused = view.Paused || view.Black || seance.Waiting();
    return step;
}

void TClassSeance::SeanceChanged(const TSeanceRun& run) {
    session_->Show(ClassStepOf(run), 0);
    // The screens drew the run before the class had moved with it: its counts are of the new
    // question now.
    screens_.ClassChanged();
}

void TClassSeance::SeanceEnded(const TSeanceRun&) {
    finished_ = true;
    session_->Finish();
}

TClassOptions ClassOptionsOf(TClassOptions options, const std::optional<TDeviceClass>& chosen) {
    // Names and profiles are overwritten even without a chosen class, so values the caller left in
    // options do not pass through.
    options.Names = chosen ? chosen->Names : std::vector<std::string>();
    options.Profiles.Pupils = chosen ? chosen->Profiles : std::map<std::string, TDisplayProfile>();
    options.Belt.reset();
    // A belt is set only when its ladder is there too, as TClassBelt takes both.
    if (chosen && chosen->Belt && chosen->Ladder)
        options.Belt = TClassBelt{*chosen->Ladder, *chosen->Belt, chosen->Obtained};
    return options;
}

std::unique_ptr<TClassSeance> OpenClassSeance(TSeanceRun& run, TSeanceScreens& screens,
                                              const TClassOptions& options,
                                              const TQuestionClock& clock, TRandomSource& random,
                                              std::optional<TDeviceClass> chosen) {
    try {
        const auto open = ModuleEntry<TClassSessionEntry>(kClassModule, kClassEntry);
        std::unique_ptr<TClassSession> session(open(
            {{{}, run.Questions()}}, ClassOptionsOf(options, chosen), clock, random, ShowInReport));
        if (!session)
            return nullptr;
        // chosen is moved only here, after ClassOptionsOf has read it.
        return std::make_unique<TClassSeance>(std::move(session), run, screens, std::move(chosen));
    } catch (...) {
        ReportCurrentException();
        return nullptr;
    }
}

void RecordClassSeance(const TClassroom& room, const std::optional<TDeviceClass>& chosen,
                       const QString& resultsPath, const QDateTime& when, std::int32_t day) {
    const std::string date = RoundDate(when);
    const std::string source =
        chosen && chosen->Belt ? BeltSource(*chosen->Belt) : std::string("séance");
    for (const TGroupResults& group : room.GroupResults())
        for (const TPupilResult& pupil : group.Results.Pupils) {
            const TRoundResult round{
                date,          pupil.Name,         source, pupil.Count, pupil.Right,
                pupil.Seconds, pupil.PerOperation, false};
            // The guard is around one row, not the loop, so that a failed write costs only that
            // pupil's row.
            Guarded([&] { AppendRoundResult(resultsPath, round); });
        }
    if (chosen)
        RecordDeviceClass(*chosen, room, day);
}

QWidget* FinishClassSeance(const TClassSeance& seance, const QString& resultsPath,
                           const QDateTime& when, std::int32_t day, QWidget* parent) {
    // A reference into the session, not a copy: it is read for the records and again for the
    // window.
    const TClassroom& room = seance.Session().Class();
    RecordClassSeance(room, seance.Chosen(), resultsPath, when, day);
    return new TClassResultsWindow(room.Results(), parent);
}
