#include "TimeFactor.h"

std::chrono::milliseconds StepTimeOf(std::int32_t seconds, TTimeFactor factor) {
    if (seconds <= 0 || factor.Numerator <= 0 || factor.Denominator <= 0)
        return std::chrono::milliseconds(0);
    // Both factors are 32-bit, the product of three of them far within 64 bits.
    const std::int64_t milliseconds = std::int64_t{seconds} * 1000 * factor.Numerator;
    return std::chrono::milliseconds(milliseconds / factor.Denominator);
}
