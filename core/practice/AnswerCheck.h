#pragma once

#include "ExpectedAnswer.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// True for a text the answer field may hold: digits, and a minus sign only in front.
[[nodiscard]] bool AcceptableTyping(std::string_view typed);

// Empty is wrong. Numbers compare by value, read as the exercises are ("-07" is -7); text
// compares trimmed, exactly.
[[nodiscard]] bool IsRightAnswer(const TExpectedAnswer& expected, std::string_view typed);

// Decimal text of a whole number, with an optional leading "-"; nullopt otherwise or past 64 bits.
[[nodiscard]] std::optional<std::int64_t> WholeNumber(std::string_view text);
