#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What a question expects: a whole number when its answer reads as one, else the answer's text.
struct TExpectedAnswer {
    std::optional<std::int64_t> Number;
    std::string Text; // trimmed, without a leading "?="; what the pupil is shown

    bool operator==(const TExpectedAnswer&) const = default;
};

// "?=56", "56", "−56" and "( -56 )" are numbers, read as the exercises are; "  3,5 " is the
// text "3,5".
[[nodiscard]] TExpectedAnswer ExpectedAnswer(std::string_view answer);

[[nodiscard]] std::string_view Trimmed(std::string_view text);
