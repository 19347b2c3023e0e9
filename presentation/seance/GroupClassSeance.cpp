/*
 * Keeps the class's devices in step with a run of two groups: each change of the run turns both
 * groups' views into steps for the session, and only then are the screens told. The session comes
 * from a module loaded on demand. When the run ends the session is finished but kept, because its
 * classroom is read afterwards for the records and the results window.
 */
#include "GroupClassSeance.h"

#include "ClassResultsWindow.h"
#include "ClassSeance.h"
#include "ErrorReport.h"
#include "GroupSeanceScreens.h"
#include "ModuleLoading.h"
#include "Modules.h"

#include <algorithm>

namespace {

// How the module shows its errors: in the window's report.
void ShowInReport(const QString& text) {
    ErrorReport().Show(text);
}

} // namespace

TGroupClassSeance::TGroupClassSeance(std::unique_ptr<TClassSession> session, TGroupSeanceRun& run,
                                     TGroupSeanceScreens& screens,
                                     std::optional<TDeviceClass> chosen)
    : session_(std::move(session)), run_(run), screens_(screens), chosen_(std::move(chosen)) {
    // Captures the screens rather than this object, so news from the session goes straight to
    // them.
    session_->OnChanged([&screens] { screens.ClassChanged(); });
    run_.AddObserver(this);
}

TGroupClassSeance::~TGroupClassSeance() {
    // Both links are cut while the members still exist. The run and the screens are held by
    // reference, so they must outlive this object.
    run_.RemoveObserver(this);
    session_->OnChanged({});
}

TClassStep GroupClassStepOf(const TGroupSeanceRun& run, int group) {
    const TGroupSeance& both = run.State();
    const TSeance& seance = both.Group(group);
    const TSeanceView& view = seance.View();
    TClassStep step;
    const auto last = static_cast<std::int32_t>(run.Group(group).Questions.size()) - 1;
    // With 10 questions an index of 10 becomes 9 and -1 becomes 0. For an empty list last is -1,
    // and the inner max keeps the upper bound at 0, as std::clamp needs bounds in order.
    step.Index = std::clamp(view.Index, 0, std::max(0, last));
    // Without a current question the step goes out closed at once, its times and pause left at
    // their defaults.
    if (!run.Current(group)) {
        step.State = TClassStep::TState::Closed;
        return step;
    }
    step.State = view.AnswerShown ? TClassStep::TState::Closed : TClassStep::TState::Open;
    if (seance.Timed()) {
        step.Left = seance.Remaining();
        step.StepTime = seance.StepTime();
    }
    // The time stands still for the group while the teacher pauses, the screen is black or its
    // question is still being said.
    step.Paused = both.View().Paused || both.View().Black || seance.Waiting();
    return step;
}

void TGroupClassSeance::SeanceChanged(const TGroupSeanceRun& run) {
    for (int g = 0; g < kSeanceGroups; ++g)
        session_->Show(GroupClassStepOf(run, g), g);
    // The screens drew the run before the class had moved with it.
    screens_.ClassChanged();
}

void TGroupClassSeance::SeanceEnded(const TGroupSeanceRun&) {
    finished_ = true;
    session_->Finish();
}

std::unique_ptr<TGroupClassSeance>
OpenGroupClassSeance(TGroupSeanceRun& run, TGroupSeanceScreens& screens,
                     const TClassOptions& options, const TQuestionClock& clock,
                     TRandomSource& random, std::optional<TDeviceClass> chosen) {
    try {
        std::vector<TClassGroup> groups;
        for (int g = 0; g < kSeanceGroups; ++g)
            groups.push_back({run.Group(g).Name, run.Group(g).Questions});
        const auto open = ModuleEntry<TClassSessionEntry>(kClassModule, kClassEntry);
        std::unique_ptr<TClassSession> session(
            open(std::move(groups), ClassOptionsOf(options, chosen), clock, random, ShowInReport));
        // A null session ends here without a report; only a thrown failure reaches
        // ReportCurrentException below.
        if (!session)
            return nullptr;
        return std::make_unique<TGroupClassSeance>(std::move(session), run, screens,
                                                   std::move(chosen));
    } catch (...) {
        ReportCurrentException();
        return nullptr;
    }
}

QWidget* FinishGroupClassSeance(const TGroupClassSeance& seance, const QString& resultsPath,
                                const QDateTime& when, std::int32_t day, QWidget* parent) {
    const TClassroom& room = seance.Session().Class();
    RecordClassSeance(room, seance.Chosen(), resultsPath, when, day);
    return new TClassResultsWindow(room.GroupResults(), parent);
}
