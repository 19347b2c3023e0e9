#pragma once

#include "ExactNumber.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What a question expects: a number (whole, decimal or fraction) when its answer reads as one,
// else the answer's text.
struct TExpectedAnswer {
    std::optional<std::int64_t> Number; // a whole number
    std::string Text;                   // trimmed, without a leading "?="; what the pupil is shown
    std::optional<TExactNumber> Exact;  // any number, its value exact: "56", "0,75", "3/4"
    // The question asks its fraction "sous forme simplifiée": an equivalent one is not right.
    bool Simplified = false;

    bool operator==(const TExpectedAnswer&) const = default;
};

// "?=56", "56", "−56" and "( -56 )" are whole numbers, "  3,5 " and "0.5" decimals, "3/4" a
// fraction, read as the exercises are; "Paris" is text.
[[nodiscard]] TExpectedAnswer ExpectedAnswer(std::string_view answer);

[[nodiscard]] std::string_view Trimmed(std::string_view text);
