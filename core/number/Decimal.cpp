/*
 * Exact decimal arithmetic on 64-bit integers, where every scaling goes through the powers of ten
 * in kPowers. Add and Subtract first bring both terms to the same places through Aligned and
 * WithPlaces, while Multiply and the comparison start from the Shortest form to keep the units
 * small. TDecimal's fields are open to any value, so the operations that return an optional check
 * the places themselves; the comparison does not and relies on its operands being in range.
 */
#include "Decimal.h"

#include <array>

namespace {

constexpr std::array<std::int64_t, 19> kPowers = [] {
    std::array<std::int64_t, 19> powers{};
    std::int64_t p = 1;
    for (std::int64_t& power : powers) {
        power = p;
        // The last entry is 10^18, and one more multiplication would overflow, which a constant
        // expression does not allow.
        if (p <= INT64_MAX / 10)
            p *= 10;
    }
    return powers;
}();

bool Placed(std::int32_t places) {
    return places >= 0 && places <= MaxDecimalPlaces;
}

// Both terms with the places of the more precise one.
std::optional<std::pair<TDecimal, TDecimal>> Aligned(TDecimal a, TDecimal b) {
    const std::int32_t places = a.Places > b.Places ? a.Places : b.Places;
    const std::optional<TDecimal> x = WithPlaces(a, places);
    const std::optional<TDecimal> y = WithPlaces(b, places);
    if (!x || !y)
        return std::nullopt;
    return std::pair{*x, *y};
}

} // namespace

// Throws std::out_of_range outside 0 to 18; a negative places becomes a huge index and is caught
// the same way.
std::int64_t PowerOfTen(std::int32_t places) {
    return kPowers.at(static_cast<std::size_t>(places));
}

std::optional<TDecimal> MakeDecimal(std::int64_t units, std::int32_t places) {
    if (!Placed(places))
        return std::nullopt;
    return TDecimal{units, places};
}

TDecimal Shortest(TDecimal d) noexcept {
    // Testing Places first also ends the loop for zero, which divides by 10 forever: 0,00 stops at
    // 0 with no places.
    while (d.Places > 0 && d.Units % 10 == 0) {
        d.Units /= 10;
        --d.Places;
    }
    return d;
}

std::optional<TDecimal> WithPlaces(TDecimal d, std::int32_t places) {
    if (!Placed(places) || !Placed(d.Places))
        return std::nullopt;
    // Fewer places are allowed only when the digits cut are zeros: 2,50 to one place is 250 / 10 =
    // 25 tenths, while 2,55 leaves a remainder of 5 and gives nullopt.
    if (places < d.Places) {
        const std::int64_t cut = PowerOfTen(d.Places - places);
        if (d.Units % cut != 0)
            return std::nullopt;
        return TDecimal{d.Units / cut, places};
    }
    std::int64_t units = 0;
    if (__builtin_mul_overflow(d.Units, PowerOfTen(places - d.Places), &units))
        return std::nullopt;
    return TDecimal{units, places};
}

std::strong_ordering operator<=>(TDecimal a, TDecimal b) noexcept {
    // Compared on the fewest places each needs, then on the whole part and the rest, so that
    // no scaling can overflow.
    a = Shortest(a);
    b = Shortest(b);
    const std::int64_t scale = PowerOfTen(MaxDecimalPlaces);
    const auto split = [scale](TDecimal d) {
        const std::int64_t p = PowerOfTen(d.Places);
        // The remainder has the sign of the number; scaled to MaxDecimalPlaces places it
        // stays below 10^3 in size.
        return std::pair{d.Units / p, (d.Units % p) * (scale / p)};
    };
    // For -2,5 and -2,75 the whole parts are both -2 and the rests -500 and -750, so -2,5 is the
    // greater. Places must be 0 to MaxDecimalPlaces: an exception from PowerOfTen would end the
    // program in this noexcept function.
    const auto [wholeA, restA] = split(a);
    const auto [wholeB, restB] = split(b);
    if (wholeA != wholeB)
        return wholeA <=> wholeB;
    return restA <=> restB;
}

bool operator==(TDecimal a, TDecimal b) noexcept {
    return (a <=> b) == std::strong_ordering::equal;
}

std::optional<TDecimal> Add(TDecimal a, TDecimal b) {
    const auto aligned = Aligned(a, b);
    std::int64_t units = 0;
    if (!aligned || __builtin_add_overflow(aligned->first.Units, aligned->second.Units, &units))
        return std::nullopt;
    // The common places are kept, not shortened: 4,6 + 0,25 is 460 + 25 = 485 hundredths, and 0,5
    // + 0,5 is written 1,0.
    return TDecimal{units, aligned->first.Places};
}

std::optional<TDecimal> Subtract(TDecimal a, TDecimal b) {
    const auto aligned = Aligned(a, b);
    std::int64_t units = 0;
    if (!aligned || __builtin_sub_overflow(aligned->first.Units, aligned->second.Units, &units))
        return std::nullopt;
    return TDecimal{units, aligned->first.Places};
}

std::optional<TDecimal> Multiply(TDecimal a, TDecimal b) {
    if (!Placed(a.Places) || !Placed(b.Places))
        return std::nullopt;
    a = Shortest(a);
    b = Shortest(b);
    std::int64_t units = 0;
    if (__builtin_mul_overflow(a.Units, b.Units, &units))
        return std::nullopt;
    // The raw product may have up to 6 places, so it is shortened before the limit is checked:
    // 0,125 x 0,8 is 1000 at 4 places, which becomes 0,1. 0,01 x 0,01 stays at 4 places and gives
    // nullopt.
    const TDecimal product = Shortest({units, a.Places + b.Places});
    if (!Placed(product.Places))
        return std::nullopt;
    return product;
}

std::optional<TDecimal> Divide(TDecimal a, std::int64_t divisor) {
    if (divisor == 0 || !Placed(a.Places))
        return std::nullopt;
    // Adds a place at a time until the division leaves no remainder: for 3 : 4, 3 and 30 leave
    // one, 300 does not, so the result is 75 hundredths.
    for (std::int32_t places = a.Places; places <= MaxDecimalPlaces; ++places) {
        const std::optional<TDecimal> scaled = WithPlaces(a, places);
        if (!scaled)
            return std::nullopt;
        // INT64_MIN : -1 is the one quotient that leaves 64 bits.
        if (divisor == -1 && scaled->Units == INT64_MIN)
            return std::nullopt;
        // Must come after the check above, since INT64_MIN % -1 is undefined just as the quotient
        // is.
        if (scaled->Units % divisor == 0)
            return Shortest({scaled->Units / divisor, places});
    }
    return std::nullopt;
}

std::string DecimalText(TDecimal d) {
    const bool negative = d.Units < 0;
    // The magnitude without overflow, for INT64_MIN too.
    const std::uint64_t magnitude = negative
                                        ? std::uint64_t(0) - static_cast<std::uint64_t>(d.Units)
                                        : static_cast<std::uint64_t>(d.Units);
    std::string digits = std::to_string(magnitude);
    const auto places = static_cast<std::size_t>(Placed(d.Places) ? d.Places : 0);
    // Pads with zeros so that a digit stands before the comma: 5 at 3 places becomes "0005", then
    // "0,005". The sign is added last, so it is not counted as a digit.
    if (digits.size() <= places)
        digits.insert(0, places + 1 - digits.size(), '0');
    if (places > 0)
        digits.insert(digits.size() - places, 1, ',');
    return negative ? "-" + digits : digits;
}
