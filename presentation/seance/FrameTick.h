#pragma once

#include "QuestionClock.h"

#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdint>

// What a countdown shows of the time left: its bar's length in pixels (the longest bar when
// several show it; 0 without one) and whether it shows the whole seconds left ("0:07").
struct TCountdownShown {
    int BarPixels = 0;
    bool Seconds = false;
};

// When what the countdown shows next changes: the bar's end moves by a pixel (its end is at
// round(left / step * pixels)), the seconds shown change (rounded up), or the deadline comes.
// Never sooner than a frame from now, so that the bar moves at most once a frame, and never
// past the deadline, which is itself a change. Between two of them nothing would be repainted,
// so a projecting laptop sleeps: a question of 600 s wakes it some 4 to 7 times a second, not 62.
[[nodiscard]] inline TQuestionClock::TTime NextCountdownChange(TQuestionClock::TTime deadline,
                                                               TQuestionClock::TTime step,
                                                               TCountdownShown shown,
                                                               TQuestionClock::TTime now) {
    using TTime = TQuestionClock::TTime;
    constexpr TTime frame = std::chrono::milliseconds(16);
    const std::int64_t left = (deadline - now).count();
    const std::int64_t whole = step.count();
    if (left <= 0 || whole <= 0)
        return std::max(deadline, now);
    TTime next = deadline;
    if (shown.BarPixels > 0) {
        // The end moves from e to e - 1 once left * pixels / whole < e - 1/2, that is for every
        // left of at most ((2e - 1) * whole - 1) / (2 * pixels) ns.
        const std::int64_t pixels = shown.BarPixels;
        const std::int64_t end = (2 * std::min(left, whole) * pixels + whole) / (2 * whole);
        if (end > 0) {
            const std::int64_t moved = ((2 * end - 1) * whole - 1) / (2 * pixels);
            next = std::min(next, deadline - TTime(moved));
        }
    }
    if (shown.Seconds) {
        constexpr std::int64_t second = std::chrono::nanoseconds(std::chrono::seconds(1)).count();
        const std::int64_t seconds = (left + second - 1) / second; // as shown: rounded up
        next = std::min(next, deadline - TTime((seconds - 1) * second));
    }
    return std::min(std::max(next, now + frame), deadline);
}

// Starts the countdown's next wake-up at the next change of what it shows; returns when that is.
inline TQuestionClock::TTime StartFrameTick(QTimer& timer, TQuestionClock::TTime deadline,
                                            TQuestionClock::TTime step, TCountdownShown shown,
                                            TQuestionClock::TTime now) {
    const TQuestionClock::TTime next = NextCountdownChange(deadline, step, shown, now);
    timer.start(std::chrono::ceil<std::chrono::milliseconds>(next - now));
    return next;
}
