/*
 * Drives one séance by joining its state machine, a single-shot timer, an optional voice and the
 * observers. Each command changes seance_ and then calls Changed, which speaks a new step, sets
 * the next wake and tells the observers. The timer leads to Tick, which either finds that the view
 * has moved on or reports only the time. End closes all this once, and the ended callback follows
 * from the event loop.
 */
#include "SeanceRun.h"
#include "CoreText.h"

#include "FrameTick.h"
#include "Voice.h"

#include <QMetaObject>

#include <algorithm>

// The count is read from questions_, not from the moved-from parameter, so questions_ must stay
// declared before seance_.
TSeanceRun::TSeanceRun(std::vector<TQuestion> questions, const TSeanceSettings& settings,
                       const TQuestionClock& clock, std::function<void()> ended, TVoice* voice)
    : questions_(std::move(questions)), clock_(clock),
      seance_({static_cast<std::int32_t>(questions_.size()), settings.SecondsPerQuestion,
               settings.ShowAnswerAfter, settings.CorrectionAtEnd, voice != nullptr, settings.Time},
              clock),
      ended_(std::move(ended)), voice_(voice) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
}

void TSeanceRun::Start() {
    // The run may have waited on the join screen: the first question's time starts now.
    seance_.Begin();
    Changed();
}

TSeanceRun::~TSeanceRun() {
    if (voice_)
        voice_->Stop(); // what it would run afterwards is this run's
}

void TSeanceRun::AddObserver(TSeanceObserver* observer) {
    observers_.Add(observer);
}

void TSeanceRun::RemoveObserver(TSeanceObserver* observer) {
    observers_.Remove(observer);
}

const TQuestion* TSeanceRun::Current() const {
    const TSeanceView& view = seance_.View();
    if (view.Screen != TSeanceScreen::Question)
        return nullptr;
    return &questions_[static_cast<std::size_t>(view.Index)];
}

const TQuestion* TSeanceRun::Following() const {
    const TSeanceView& view = seance_.View();
    // On the last of 10 questions Index is 9, so next is 10 and there is none to return.
    const auto next = static_cast<std::size_t>(view.Index) + 1;
    if (view.Screen != TSeanceScreen::Question || next >= questions_.size())
        return nullptr;
    return &questions_[next];
}

void TSeanceRun::Changed() {
    if (ending_)
        return;
    // A change that keeps the same step does not repeat its sentence; leaving the questions
    // silences the voice.
    if (voice_) {
        if (seance_.View().Screen != TSeanceScreen::Question)
            voice_->Stop();
        else if (seance_.Step() != saidStep_)
            Say();
    }
    // The wake is set before observers are told, so NextTick is already up to date when they read
    // it.
    ScheduleTick();
    observers_.Tell([this](TSeanceObserver& observer) { observer.SeanceChanged(*this); });
}

void TSeanceRun::Say() {
    const TQuestion* question = Current();
    if (!voice_ || !question)
        return;
    const std::int64_t step = seance_.Step();
    // Noted before speaking, so the Changed call at the sentence's end does not say it again.
    saidStep_ = step;
    const std::string& sentence =
        seance_.View().AnswerShown ? question->SaidAnswer : question->Said;
    voice_->Say(CoreText(sentence), [this, step] {
        // The sentence may finish after the séance has moved on; its end then counts for nothing.
        if (ending_ || seance_.Step() != step)
            return;
        seance_.Said();
        Changed();
    });
}

void TSeanceRun::Repeat() {
    // Goes straight to Say, past the saidStep_ check that would keep the same step silent.
    Say();
}

void TSeanceRun::ScheduleTick() {
    const std::optional<TSeance::TTime> deadline = seance_.Deadline();
    if (!deadline) {
        timer_.stop();
        nextTick_.reset();
        return;
    }
    // The longest bar and any seconds that a view shows.
    TCountdownShown shown;
    // Views with bars of 300 and 800 pixels give 800, so the wakes suit the finest one.
    observers_.Tell([&shown](const TSeanceObserver& observer) {
        const TCountdownShown its = observer.CountdownShown();
        shown.BarPixels = std::max(shown.BarPixels, its.BarPixels);
        shown.Seconds = shown.Seconds || its.Seconds;
    });
    nextTick_ = StartFrameTick(timer_, *deadline, seance_.StepTime(), shown, clock_.Now());
}

void TSeanceRun::Tick() {
    if (ending_)
        return;
    // True when the deadline moved the view on; otherwise the timer, being single-shot, must be
    // set again.
    if (seance_.Update()) {
        Changed();
        return;
    }
    ScheduleTick();
    observers_.Tell([this](TSeanceObserver& observer) { observer.SeanceTimeChanged(*this); });
}

void TSeanceRun::Next() {
    seance_.Next();
    Changed();
}
void TSeanceRun::Previous() {
    seance_.Previous();
    Changed();
}
void TSeanceRun::TogglePause() {
    seance_.TogglePause();
    Changed();
}
void TSeanceRun::ToggleBlack() {
    seance_.ToggleBlack();
    Changed();
}
void TSeanceRun::ShowCorrection() {
    seance_.ShowCorrection();
    Changed();
}

void TSeanceRun::End() {
    if (ending_)
        return;
    // Set first, so that a voice callback or an observer calling back into End or Changed finds
    // nothing left to do.
    ending_ = true;
    timer_.stop();
    nextTick_.reset();
    if (voice_)
        voice_->Stop();
    observers_.Tell([this](TSeanceObserver& observer) { observer.SeanceEnded(*this); });
    // The owner deletes this run; not from inside one of its own handlers.
    QMetaObject::invokeMethod(
        this, [this] { ended_(); }, Qt::QueuedConnection);
}

TTimeLeft TimeLeftOf(const TSeance& seance) {
    const std::optional<TSeance::TTime> left = seance.Remaining();
    if (!left)
        return {};
    // With 7 seconds left of 10 the fraction is 0.7; dividing the integer counts would give 0. The
    // step's time must not be zero here.
    return {double(left->count()) / double(seance.StepTime().count()),
            CoreText(ClockText(ShownSeconds(*left)))};
}
