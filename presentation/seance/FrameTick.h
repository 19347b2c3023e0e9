#pragma once

#include "QuestionClock.h"

#include <QTimer>

#include <algorithm>
#include <chrono>

// Starts the countdown's next wake-up: at most a frame away, so that the bar moves at most once
// a frame, and never past the deadline, which is itself a wake-up.
inline void StartFrameTick(QTimer& timer, TQuestionClock::TTime deadline,
                           TQuestionClock::TTime now) {
    constexpr std::chrono::milliseconds frame{16};
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
    timer.start(std::clamp(wait, std::chrono::milliseconds(0), frame));
}
