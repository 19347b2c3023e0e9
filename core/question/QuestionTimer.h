#pragma once

#include "QuestionClock.h"
#include "TimeFactor.h"

#include <cstdint>
#include <optional>

// The time of the question on screen, for a séance and a practice round alike. Each step has the
// same time; it counts from the step's start, or from when its sentence has been said; a pause
// keeps the time that was left. Deadlines are points on the monotonic clock, so a late wake-up
// never stretches a question.
class TQuestionTimer {
public:
    using TTime = TQuestionClock::TTime;

    // seconds 0: nothing counts down. startWhenSaid: a step's time waits for Said(). factor: a
    // pupil's longer time (or none), applied to every step.
    TQuestionTimer(std::int32_t seconds, bool startWhenSaid, const TQuestionClock& clock,
                   TTimeFactor factor = {});

    [[nodiscard]] bool Timed() const noexcept { return step_.count() > 0; }
    [[nodiscard]] bool StartsWhenSaid() const noexcept { return startWhenSaid_; }
    // The step's whole time, for the countdown bar's length.
    [[nodiscard]] TTime StepTime() const;

    // A step begins: its whole time from now, from its sentence, or kept whole while paused.
    void Start();
    // The next step follows the one whose deadline has come: counted from that deadline (or from
    // its sentence), so that late wake-ups never add up.
    void Follow();
    // Nothing counts down until the next Start.
    void Stop();
    // The step's sentence has been said: its time starts now, if it waits for it.
    void Said();
    void Pause();
    void Resume();

    [[nodiscard]] bool Paused() const noexcept { return paused_; }
    // True while the step's time waits for its sentence.
    [[nodiscard]] bool Waiting() const noexcept { return waiting_; }
    // True once the running step's deadline has come.
    [[nodiscard]] bool Due() const;
    // The time left of the step (all of it while it waits for its sentence); nullopt when
    // nothing counts down.
    [[nodiscard]] std::optional<TTime> Remaining() const;
    // When the step's time runs out; nullopt while nothing runs (stopped, paused, waiting).
    [[nodiscard]] std::optional<TTime> Deadline() const noexcept { return deadline_; }

private:
    void Begin(TTime from);

    std::chrono::milliseconds step_;
    bool startWhenSaid_;
    const TQuestionClock& clock_;
    std::optional<TTime> deadline_;
    std::optional<TTime> leftWhenPaused_;
    bool waiting_ = false;
    bool paused_ = false;
};
