#pragma once

#include <cstdint>

// 32-bit addition that wraps modulo 2^32, as the spin fields' steps and the step counter do.
// Signed overflow is undefined in C++, so the work is done on unsigned values and converted
// back (well defined since C++20). Exercise results never wrap: they are exact in 64 bits.
constexpr std::int32_t WrapAdd(std::int32_t a, std::int32_t b) noexcept {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
