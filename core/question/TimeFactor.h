#pragma once

#include <chrono>
#include <cstdint>

// How much longer a pupil's questions last than the time the teacher chose: a ratio of whole
// numbers, so that "× 1,5" of 7 s is exactly 10 500 ms, never a rounded double.
struct TTimeFactor {
    std::int32_t Numerator = 1;
    std::int32_t Denominator = 1;

    friend bool operator==(const TTimeFactor&, const TTimeFactor&) = default;
};

// No time at all: the question waits for its answer (in a séance, for the teacher).
inline constexpr TTimeFactor kNoTimeLimit{0, 1};

// The time of a step of `seconds` (0: none) at `factor`, in whole milliseconds, rounded down;
// zero for no time. A factor that is no positive ratio counts as no time.
[[nodiscard]] std::chrono::milliseconds StepTimeOf(std::int32_t seconds, TTimeFactor factor);
