#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

// A decimal number as a whole number of units scaled by a power of ten: 4,6 is 46 tenths,
// 0,25 is 25 hundredths. Never binary floating point, so 0,1 + 0,2 is 0,3 exactly. A decimal
// has at most MaxDecimalPlaces places; an operation whose exact result needs more, or more
// than 64 bits, gives nullopt rather than a rounded or wrapped number.
inline constexpr std::int32_t MaxDecimalPlaces = 3;

struct TDecimal {
    std::int64_t Units = 0;  // the number times 10^Places
    std::int32_t Places = 0; // 0 to MaxDecimalPlaces: 2,50 keeps its 2 places as written
};

// nullopt for places outside 0 to MaxDecimalPlaces.
[[nodiscard]] std::optional<TDecimal> MakeDecimal(std::int64_t units, std::int32_t places);
[[nodiscard]] constexpr TDecimal WholeDecimal(std::int64_t value) noexcept {
    return {value, 0};
}

// The same number with the fewest places: 2,50 is 2,5 and 3,0 is 3.
[[nodiscard]] TDecimal Shortest(TDecimal d) noexcept;
// The same number written with places places; nullopt when that cuts a digit off or leaves
// 64 bits.
[[nodiscard]] std::optional<TDecimal> WithPlaces(TDecimal d, std::int32_t places);

// Compared by value: 2,5 == 2,50.
[[nodiscard]] std::strong_ordering operator<=>(TDecimal a, TDecimal b) noexcept;
[[nodiscard]] bool operator==(TDecimal a, TDecimal b) noexcept;

// Exact results, with the places of the more precise term (or the sum of the places for a
// product, then the fewest that say it).
[[nodiscard]] std::optional<TDecimal> Add(TDecimal a, TDecimal b);
[[nodiscard]] std::optional<TDecimal> Subtract(TDecimal a, TDecimal b);
[[nodiscard]] std::optional<TDecimal> Multiply(TDecimal a, TDecimal b);
// a divided by a whole divisor, when the quotient ends within MaxDecimalPlaces places: 4,6 : 2
// is 2,3, 3 : 4 is 0,75, 1 : 3 is nullopt, and so is a divisor of 0.
[[nodiscard]] std::optional<TDecimal> Divide(TDecimal a, std::int64_t divisor);

// Written as in a file and on the devices: a decimal comma, its own places, a leading "-":
// "0,75", "-0,3", "12", "2,50". No digit groups.
[[nodiscard]] std::string DecimalText(TDecimal d);

// 10^places for places 0 to 18.
[[nodiscard]] std::int64_t PowerOfTen(std::int32_t places);
