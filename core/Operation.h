#pragma once

#include <cstdint>

// The four operations, in the order a set holds them.
enum class TKind : std::int32_t { Addition = 1, Subtraction, Multiplication, Division };

// One exercise. The drawn operands are 32-bit values; the results of two of them, and a
// dividend (quotient times divisor), need 64 bits to be exact, so Operand1 and Solution hold 64.
struct TOperation {
    std::int64_t Operand1 = 0;
    TKind Kind{}; // zero in a slot that holds no exercise
    std::int32_t Operand2 = 0;
    std::int64_t Solution = 0;
};
