#pragma once

#include "Decimal.h"

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

// A fraction as a pair of whole numbers reduced by their greatest common divisor, its
// denominator positive: 2/4 is kept as 1/2, 3/-4 as -3/4. Reduced, two fractions are equal
// exactly when their pairs are. An operation whose exact result leaves 64 bits gives nullopt,
// never a wrapped number.
struct TFraction {
    std::int64_t Numerator = 0;
    std::int64_t Denominator = 1;

    bool operator==(const TFraction&) const = default;
};

// numerator/denominator reduced; nullopt for a denominator of 0 or a pair that leaves 64 bits
// once its signs are put right.
[[nodiscard]] std::optional<TFraction> MakeFraction(std::int64_t numerator,
                                                    std::int64_t denominator);
[[nodiscard]] constexpr TFraction WholeFraction(std::int64_t value) noexcept {
    return {value, 1};
}
[[nodiscard]] constexpr bool IsWhole(TFraction f) noexcept {
    return f.Denominator == 1;
}
// True when numerator/denominator is written in lowest terms: 1/2 is, 2/4 is not.
[[nodiscard]] bool InLowestTerms(std::int64_t numerator, std::int64_t denominator);

// Ordered by value, exactly, whatever their size.
[[nodiscard]] std::strong_ordering operator<=>(TFraction a, TFraction b) noexcept;

[[nodiscard]] std::optional<TFraction> Add(TFraction a, TFraction b);
[[nodiscard]] std::optional<TFraction> Subtract(TFraction a, TFraction b);
[[nodiscard]] std::optional<TFraction> Multiply(TFraction a, TFraction b);
// nullopt for a divisor of 0 too.
[[nodiscard]] std::optional<TFraction> Divide(TFraction a, TFraction b);

// The decimal's value: 0,75 is 3/4.
[[nodiscard]] TFraction FractionOf(TDecimal d);
// The fraction as a decimal, when it has one of at most MaxDecimalPlaces places: 3/4 is 0,75,
// 7/10 is 0,7; 1/3 has none.
[[nodiscard]] std::optional<TDecimal> DecimalOf(TFraction f);

// "3/4", "-3/4"; a whole number bare: "2".
[[nodiscard]] std::string FractionText(TFraction f);
