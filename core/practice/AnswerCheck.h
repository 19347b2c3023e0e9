#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What a question expects: a whole number when its answer reads as one, else the answer's text.
struct TExpectedAnswer {
    std::optional<std::int64_t> Number;
    std::string Text; // trimmed, without a leading "?="; what the pupil is shown
};

// "?=56" and "56" both mean 56; "  3,5 " is the text "3,5".
[[nodiscard]] TExpectedAnswer ExpectedAnswer(std::string_view answer);

// True for a text the answer field may hold: digits, and a minus sign only in front.
[[nodiscard]] bool AcceptableTyping(std::string_view typed);

// Empty is wrong. Numbers compare by value ("-07" is -7); text compares trimmed, exactly.
[[nodiscard]] bool IsRightAnswer(const TExpectedAnswer& expected, std::string_view typed);

// Decimal text of a whole number, with an optional leading "-"; nullopt otherwise or past 64 bits.
[[nodiscard]] std::optional<std::int64_t> WholeNumber(std::string_view text);

[[nodiscard]] std::string_view Trimmed(std::string_view text);
