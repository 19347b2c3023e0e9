#pragma once

#include "ExpectedAnswer.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// True for a text a number's answer field may hold on the way to a number: digits, a minus sign
// only in front, one decimal comma or point (",5" too), or one bar after a digit ("3/4").
[[nodiscard]] bool AcceptableTyping(std::string_view typed);

// Empty is wrong. Numbers compare by value, read as the exercises are ("-07" is -7, "0.5" and
// ",5" are 0,5, "2/4" is 1/2), in the form asked: a fraction for a fraction (in lowest terms
// when the question asks it "sous forme simplifiée"), a decimal or a whole number otherwise;
// text compares trimmed, exactly.
[[nodiscard]] bool IsRightAnswer(const TExpectedAnswer& expected, std::string_view typed);

// Decimal text of a whole number, with an optional leading "-"; nullopt otherwise or past 64 bits.
[[nodiscard]] std::optional<std::int64_t> WholeNumber(std::string_view text);
