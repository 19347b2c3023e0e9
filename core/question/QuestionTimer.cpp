/*
 * Counts a step down against the clock. At most one of three states holds: a running deadline,
 * time kept by a pause, or waiting for the sentence; with none of them, nothing counts down.
 */
#include "QuestionTimer.h"

#include <algorithm>

TQuestionTimer::TQuestionTimer(std::int32_t seconds, bool startWhenSaid,
                               const TQuestionClock& clock, TTimeFactor factor)
    : step_(StepTimeOf(seconds, factor)), startWhenSaid_(startWhenSaid), clock_(clock) {}

TQuestionTimer::TTime TQuestionTimer::StepTime() const {
    return step_;
}

void TQuestionTimer::Begin(TTime from) {
    Stop();
    if (!Timed())
        return;
    // Waiting is tested before the pause: Said() later chooses between running and kept time.
    if (startWhenSaid_)
        waiting_ = true;
    else if (paused_)
        leftWhenPaused_ = StepTime();
    else
        deadline_ = from + StepTime();
}

void TQuestionTimer::Start() {
    Begin(clock_.Now());
}

void TQuestionTimer::Follow() {
    // With a deadline at 10 s noticed at 10.3 s, a next step of 5 s ends at 15 s, not 15.3 s.
    Begin(deadline_.value_or(clock_.Now()));
}

void TQuestionTimer::Stop() {
    deadline_.reset();
    leftWhenPaused_.reset();
    waiting_ = false;
}

void TQuestionTimer::Said() {
    if (!waiting_)
        return;
    waiting_ = false;
    if (paused_)
        leftWhenPaused_ = StepTime();
    else
        deadline_ = clock_.Now() + StepTime();
}

void TQuestionTimer::Pause() {
    if (paused_)
        return;
    paused_ = true;
    // An overdue step keeps zero, not a negative time, so it is due as soon as it resumes.
    if (deadline_)
        leftWhenPaused_ = std::max(*deadline_ - clock_.Now(), TTime{0});
    deadline_.reset();
}

void TQuestionTimer::Resume() {
    if (!paused_)
        return;
    paused_ = false;
    if (leftWhenPaused_)
        deadline_ = clock_.Now() + *leftWhenPaused_;
    leftWhenPaused_.reset();
}

bool TQuestionTimer::Due() const {
    return deadline_ && clock_.Now() >= *deadline_;
}

std::optional<TQuestionTimer::TTime> TQuestionTimer::Remaining() const {
    if (waiting_)
        return StepTime();
    if (leftWhenPaused_)
        return leftWhenPaused_;
    if (deadline_)
        return std::max(*deadline_ - clock_.Now(), TTime{0});
    return std::nullopt;
}
