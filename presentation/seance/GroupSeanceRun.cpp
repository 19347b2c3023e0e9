/*
 * Runs the course of two groups without drawing anything. Commands, the timer and the end of a
 * spoken sentence each move seance_, then meet in Changed, which queues speech, sets the timer for
 * the next visible change and tells the observers. One timer and one voice serve both groups, so
 * the sooner change sets the wake and the sentences take turns. Start comes once the observers are
 * in place; after End, late ticks and voice callbacks find ending_ set and do nothing.
 */
#include "GroupSeanceRun.h"
#include "CoreText.h"

#include "Voice.h"

#include <QMetaObject>

#include <algorithm>

namespace {

// The course gets numbers, not questions: a group with 12 questions at 8 seconds becomes {12, 8}.
// An index it gives back is therefore valid for that group's Questions.
TGroupSeanceSettings CourseOf(const std::array<TSeanceGroup, kSeanceGroups>& groups,
                              const TSeanceSettings& settings, bool readAloud) {
    TGroupSeanceSettings course;
    for (std::size_t g = 0; g < groups.size(); ++g)
        course.Groups[g] = {static_cast<std::int32_t>(groups[g].Questions.size()),
                            groups[g].SecondsPerQuestion};
    course.ShowAnswerAfter = settings.ShowAnswerAfter;
    course.CorrectionAtEnd = settings.CorrectionAtEnd;
    course.StartWhenSaid = readAloud;
    course.Time = settings.Time;
    return course;
}

} // namespace

QString GroupSentence(const TSeanceGroup& group, const std::string& sentence) {
    return CoreText(group.Name + " : " + sentence);
}

// groups_ is declared before seance_, so CourseOf reads the member already filled, not the
// parameter it was moved from. The clock is kept by reference and must outlive the run.
TGroupSeanceRun::TGroupSeanceRun(std::array<TSeanceGroup, kSeanceGroups> groups,
                                 const TSeanceSettings& settings, const TQuestionClock& clock,
                                 std::function<void()> ended, TVoice* voice)
    : groups_(std::move(groups)), clock_(clock),
      seance_(CourseOf(groups_, settings, voice != nullptr), clock), ended_(std::move(ended)),
      voice_(voice) {
    // One wake at a time: each tick works out the next. Qt's default coarse timer may be some 5%
    // off, too much for a deadline.
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
}

TGroupSeanceRun::~TGroupSeanceRun() {
    if (voice_)
        voice_->Stop(); // what it would run afterwards is this run's
}

void TGroupSeanceRun::AddObserver(TGroupSeanceObserver* observer) {
    observers_.Add(observer);
}

void TGroupSeanceRun::RemoveObserver(TGroupSeanceObserver* observer) {
    observers_.Remove(observer);
}

void TGroupSeanceRun::Start() {
    // The run may have waited on the join screen: the first questions' times start now.
    seance_.Begin();
    Changed();
}

const TSeanceGroup& TGroupSeanceRun::Group(int group) const {
    return groups_.at(static_cast<std::size_t>(group));
}

// Both views are checked, since one group can have ended while the séance still shows questions
// for the other. The pointer leads into groups_ and stays good as long as the run.
const TQuestion* TGroupSeanceRun::Current(int group) const {
    const TSeance& course = seance_.Group(group);
    if (seance_.View().Screen != TSeanceScreen::Question ||
        course.View().Screen != TSeanceScreen::Question)
        return nullptr;
    return &Group(group).Questions[static_cast<std::size_t>(course.View().Index)];
}

const TQuestion* TGroupSeanceRun::Following(int group) const {
    if (!Current(group))
        return nullptr;
    const auto next = static_cast<std::size_t>(seance_.Group(group).View().Index) + 1;
    const std::vector<TQuestion>& questions = Group(group).Questions;
    // With 10 questions, index 8 gives the last one and index 9 gives nullptr.
    return next < questions.size() ? &questions[next] : nullptr;
}

// Compares addresses, not contents: a copy of a question gives -1, and the same question put to
// both groups is still told apart.
int TGroupSeanceRun::GroupOf(const TQuestion& question) const {
    for (int g = 0; g < kSeanceGroups; ++g) {
        const std::vector<TQuestion>& questions = Group(g).Questions;
        if (!questions.empty() && &question >= questions.data() &&
            &question < questions.data() + questions.size())
            return g;
    }
    return -1;
}

void TGroupSeanceRun::Changed() {
    if (ending_)
        return;
    if (voice_)
        Speak();
    // Before the observers are told, so that NextTick is already right when they read it.
    ScheduleTick();
    observers_.Tell([this](TGroupSeanceObserver& observer) { observer.SeanceChanged(*this); });
}

void TGroupSeanceRun::Speak() {
    if (seance_.View().Screen != TSeanceScreen::Question) {
        waiting_.clear();
        saying_.reset();
        // Forgotten, so that a return to the questions has them said again.
        queued_.fill(-1);
        voice_->Stop();
        return;
    }
    bool cut = false;
    for (int g = 0; g < kSeanceGroups; ++g) {
        const bool current = saying_ && saying_->Group == g;
        if (!Current(g)) {
            std::erase(waiting_, g);
            queued_[std::size_t(g)] = -1;
            cut = cut || current;
            continue;
        }
        const std::int64_t step = seance_.Group(g).Step();
        // Nothing new to say, as after a pause or the other group's move.
        if (step == queued_[std::size_t(g)])
            continue;
        queued_[std::size_t(g)] = step;
        // A group's step said while the other's sentence goes on waits for its turn; a group
        // that moves on while its own sentence is said has its new one said at once.
        if (current) {
            cut = true;
            std::erase(waiting_, g);
            // In front of the other group: if 0 moves on during its own sentence while 1 waits,
            // the queue becomes 0, 1.
            waiting_.push_front(g);
        } else if (std::ranges::find(waiting_, g) == waiting_.end()) {
            // One entry is enough: SayNext reads the step when the turn comes, so a group that
            // moved twice has its latest sentence said.
            waiting_.push_back(g);
        }
    }
    if (cut) {
        // From here the callback of the sentence cut off no longer matches and is ignored. Stop is
        // needed just when no new sentence will replace it.
        saying_.reset();
        if (waiting_.empty())
            voice_->Stop();
    }
    if (!saying_)
        SayNext(); // Say cuts off what is being said
}

void TGroupSeanceRun::SayNext() {
    if (!voice_ || waiting_.empty())
        return;
    const int g = waiting_.front();
    waiting_.pop_front();
    const TQuestion* question = Current(g);
    if (!question)
        return;
    const std::int64_t step = seance_.Group(g).Step();
    // Set before Say, because the callback compares its own group and step with it.
    saying_ = TSaying{g, step};
    const std::string& sentence =
        seance_.Group(g).View().AnswerShown ? question->SaidAnswer : question->Said;
    voice_->Say(GroupSentence(Group(g), sentence), [this, g, step] {
        if (ending_ || !saying_ || saying_->Group != g || saying_->Step != step)
            return;
        saying_.reset();
        // The time of a step starts with its own sentence; one the group has left must not start
        // the next.
        if (seance_.Group(g).Step() == step)
            seance_.Said(g);
        Changed(); // its time runs, and the other group's sentence follows
    });
}

void TGroupSeanceRun::Repeat() {
    if (!voice_ || seance_.View().Screen != TSeanceScreen::Question)
        return;
    // Rebuilt from nothing, so no group is said twice. queued_ stays as it is, and the next
    // Changed does not queue these steps again.
    waiting_.clear();
    saying_.reset();
    for (int g = 0; g < kSeanceGroups; ++g)
        if (Current(g))
            waiting_.push_back(g);
    SayNext();
}

void TGroupSeanceRun::ScheduleTick() {
    // The finest need of all observers: bars of 800 and 300 pixels, one observer with seconds,
    // give 800 with seconds.
    TCountdownShown shown;
    observers_.Tell([&shown](const TGroupSeanceObserver& observer) {
        const TCountdownShown its = observer.CountdownShown();
        shown.BarPixels = std::max(shown.BarPixels, its.BarPixels);
        shown.Seconds = shown.Seconds || its.Seconds;
    });
    // The sooner of the two groups' next changes.
    const TGroupSeance::TTime now = clock_.Now();
    // Stays empty when neither group has a deadline; the timer then rests until the next Changed.
    std::optional<TGroupSeance::TTime> next;
    for (int g = 0; g < kSeanceGroups; ++g) {
        const TSeance& group = seance_.Group(g);
        if (const std::optional<TGroupSeance::TTime> deadline = group.Deadline()) {
            const TGroupSeance::TTime change =
                NextCountdownChange(*deadline, group.StepTime(), shown, now);
            next = next ? std::min(*next, change) : change;
        }
    }
    nextTick_ = next;
    if (!next) {
        timer_.stop();
        return;
    }
    // Rounded up: for a change in 12.3 ms, a wake after 12 would come before it and find nothing
    // to show.
    timer_.start(std::chrono::ceil<std::chrono::milliseconds>(*next - now));
}

void TGroupSeanceRun::Tick() {
    if (ending_)
        return;
    // When the course itself moved, everything is redone; otherwise the speech is left alone and
    // the observers just redraw the time.
    if (seance_.Update()) {
        Changed();
        return;
    }
    ScheduleTick();
    observers_.Tell([this](TGroupSeanceObserver& observer) { observer.SeanceTimeChanged(*this); });
}

void TGroupSeanceRun::Next() {
    seance_.Next();
    Changed();
}
void TGroupSeanceRun::Previous() {
    seance_.Previous();
    Changed();
}
void TGroupSeanceRun::TogglePause() {
    seance_.TogglePause();
    Changed();
}
void TGroupSeanceRun::ToggleBlack() {
    seance_.ToggleBlack();
    Changed();
}
void TGroupSeanceRun::ShowCorrection() {
    seance_.ShowCorrection();
    Changed();
}

void TGroupSeanceRun::End() {
    if (ending_)
        return;
    // Set before the voice and the observers are called, so whatever they call back finds the run
    // ending, and a second End cannot run ended_ again.
    ending_ = true;
    timer_.stop();
    nextTick_.reset();
    if (voice_)
        voice_->Stop();
    observers_.Tell([this](TGroupSeanceObserver& observer) { observer.SeanceEnded(*this); });
    // The owner deletes this run; not from inside one of its own handlers.
    QMetaObject::invokeMethod(
        this, [this] { ended_(); }, Qt::QueuedConnection);
}
