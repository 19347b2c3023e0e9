#pragma once

#include <cstdint>

// One exercise. Kind: 1 addition, 2 subtraction, 3 multiplication, 4 division.
struct TOperation {
    std::int32_t Operand1 = 0;
    std::int32_t Kind = 0;
    std::int32_t Operand2 = 0;
    std::int32_t Solution = 0;
};

inline constexpr std::int32_t KindAddition = 1;
inline constexpr std::int32_t KindSubtraction = 2;
inline constexpr std::int32_t KindMultiplication = 3;
inline constexpr std::int32_t KindDivision = 4;
