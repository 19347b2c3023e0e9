#pragma once

#include <cstdint>
#include <limits>

// The ends of the 32-bit values that every setting and operand holds.
constexpr std::int32_t Int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Int32Max = std::numeric_limits<std::int32_t>::max();
