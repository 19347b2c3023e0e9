#pragma once

#include <chrono>

// The time of a séance or a practice round: a monotonic clock behind an interface, so that tests
// move time forward themselves instead of waiting for it.
class TQuestionClock {
public:
    using TTime = std::chrono::nanoseconds; // since the clock's own origin

    virtual ~TQuestionClock() = default;
    [[nodiscard]] virtual TTime Now() const = 0;
};

// The steady clock: never goes back, never jumps with the wall clock.
class TSteadyQuestionClock final : public TQuestionClock {
public:
    [[nodiscard]] TTime Now() const override {
        return std::chrono::duration_cast<TTime>(
            std::chrono::steady_clock::now().time_since_epoch());
    }
};
