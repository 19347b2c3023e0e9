#pragma once

#include <cstdint>

// One exercise. Kind: 1 addition, 2 subtraction, 3 multiplication, 4 division.
// The drawn operands are 32-bit values; the results of two of them, and a dividend (quotient
// times divisor), need 64 bits to be exact, so Operand1 and Solution hold 64.
struct TOperation {
    std::int64_t Operand1 = 0;
    std::int32_t Kind = 0;
    std::int32_t Operand2 = 0;
    std::int64_t Solution = 0;
};

inline constexpr std::int32_t KindAddition = 1;
inline constexpr std::int32_t KindSubtraction = 2;
inline constexpr std::int32_t KindMultiplication = 3;
inline constexpr std::int32_t KindDivision = 4;
