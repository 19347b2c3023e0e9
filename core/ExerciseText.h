#pragma once

#include "Operation.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

inline constexpr std::string_view EqualsText = "=";
// Between the question and the answer of a saved exercise line.
inline constexpr std::string_view FileMiddleText = "?@?=";

// Decimal, leading "-" for negatives, no grouping, no leading zeros.
std::string IntegerText(std::int64_t value);
// A negative operand is framed as "( -3 )"; zero and positive numbers are bare.
std::string OperandText(std::int64_t value);
// "+", "-", "x", ":"; nothing for a value that names no kind.
std::optional<std::string_view> SignText(TKind kind);
// First term, sign, second term, then "=": the terms as given, an operand's text or a "?".
std::string QuestionText(std::string_view first, TKind kind, std::string_view second);
// Operand, sign, operand, "=", then the bare solution when asked for.
std::string DisplayText(const TOperation& op, bool withSolution);
// The line of a saved exercise, without its line end: e.g. "( -4 )x3=?@?=-12".
std::string FileLine(const TOperation& op);
