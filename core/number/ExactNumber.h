#pragma once

#include "Fraction.h"

#include <cstdint>

// A number as a pupil or a teacher writes it: "12", "0,75" or "3/4", its value exact.
enum class TNumberForm : std::uint8_t { Whole, Decimal, Fraction };

struct TExactNumber {
    TNumberForm Form = TNumberForm::Whole;
    TFraction Value; // reduced: "2/4" is worth 1/2
    // A fraction as written in lowest terms ("1/2", not "2/4" nor "4/1"); true of the other
    // forms.
    bool LowestTerms = true;

    bool operator==(const TExactNumber&) const = default;
};
