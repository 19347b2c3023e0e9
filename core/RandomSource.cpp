#include "RandomSource.h"

std::int32_t DrawFromRange(TRandomSource& random, std::int32_t low, std::int32_t high) {
    const auto ulow = static_cast<std::uint32_t>(low);
    const std::uint32_t n = static_cast<std::uint32_t>(high) - ulow + 1U;
    // n wraps to 0 only when the range holds all 2^32 values; Below(0) would always give low.
    const std::uint32_t offset = n == 0 ? random.Any() : random.Below(n);
    return static_cast<std::int32_t>(ulow + offset);
}
