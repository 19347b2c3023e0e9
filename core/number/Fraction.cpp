#include "Fraction.h"

#include <numeric>

namespace {

// The size of a 64-bit number, INT64_MIN's too.
std::uint64_t Magnitude(std::int64_t n) {
    return n < 0 ? std::uint64_t(0) - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
}

std::int64_t Gcd(std::int64_t a, std::int64_t b) {
    // 2^63 only for INT64_MIN with itself or 0, which the callers take apart first; 1 then
    // leaves the overflow to be seen.
    const std::uint64_t g = std::gcd(Magnitude(a), Magnitude(b));
    return g > static_cast<std::uint64_t>(INT64_MAX) ? 1 : static_cast<std::int64_t>(g);
}

} // namespace

std::optional<TFraction> MakeFraction(std::int64_t numerator, std::int64_t denominator) {
    if (denominator == 0)
        return std::nullopt;
    // The two pairs whose divisor, 2^63, is past 64 bits.
    if (numerator == 0)
        return TFraction{0, 1};
    if (numerator == denominator)
        return TFraction{1, 1};
    const std::int64_t g = Gcd(numerator, denominator);
    numerator /= g;
    denominator /= g;
    if (denominator < 0) {
        if (numerator == INT64_MIN || denominator == INT64_MIN)
            return std::nullopt;
        numerator = -numerator;
        denominator = -denominator;
    }
    return TFraction{numerator, denominator};
}

bool InLowestTerms(std::int64_t numerator, std::int64_t denominator) {
    return denominator != 0 && std::gcd(Magnitude(numerator), Magnitude(denominator)) == 1;
}

std::strong_ordering operator<=>(TFraction a, TFraction b) noexcept {
    // Denominators are positive: a/b against c/d is a*d against c*b, in 128 bits.
    __extension__ using TWide = __int128;
    return TWide(a.Numerator) * b.Denominator <=> TWide(b.Numerator) * a.Denominator;
}

namespace {

// a + b or a - b over the least common denominator, so that no product is larger than it must
// be.
std::optional<TFraction> Sum(TFraction a, TFraction b, bool subtract) {
    const std::int64_t g = Gcd(a.Denominator, b.Denominator);
    std::int64_t left = 0;
    std::int64_t right = 0;
    std::int64_t sum = 0;
    std::int64_t denominator = 0;
    if (__builtin_mul_overflow(a.Numerator, b.Denominator / g, &left) ||
        __builtin_mul_overflow(b.Numerator, a.Denominator / g, &right) ||
        (subtract ? __builtin_sub_overflow(left, right, &sum)
                  : __builtin_add_overflow(left, right, &sum)) ||
        __builtin_mul_overflow(a.Denominator / g, b.Denominator, &denominator))
        return std::nullopt;
    return MakeFraction(sum, denominator);
}

} // namespace

std::optional<TFraction> Add(TFraction a, TFraction b) {
    return Sum(a, b, false);
}

std::optional<TFraction> Subtract(TFraction a, TFraction b) {
    return Sum(a, b, true);
}

std::optional<TFraction> Multiply(TFraction a, TFraction b) {
    // Reduced across first: a/b x c/d is (a/g1 x c/g2) / (b/g2 x d/g1).
    const std::int64_t g1 = Gcd(a.Numerator, b.Denominator);
    const std::int64_t g2 = Gcd(b.Numerator, a.Denominator);
    std::int64_t numerator = 0;
    std::int64_t denominator = 0;
    if (__builtin_mul_overflow(a.Numerator / g1, b.Numerator / g2, &numerator) ||
        __builtin_mul_overflow(a.Denominator / g2, b.Denominator / g1, &denominator))
        return std::nullopt;
    return MakeFraction(numerator, denominator);
}

std::optional<TFraction> Divide(TFraction a, TFraction b) {
    if (b.Numerator == 0)
        return std::nullopt;
    const std::optional<TFraction> inverse = MakeFraction(b.Denominator, b.Numerator);
    if (!inverse)
        return std::nullopt;
    return Multiply(a, *inverse);
}

TFraction FractionOf(TDecimal d) {
    return *MakeFraction(d.Units, PowerOfTen(d.Places));
}

std::optional<TDecimal> DecimalOf(TFraction f) {
    for (std::int32_t places = 0; places <= MaxDecimalPlaces; ++places) {
        const std::int64_t scale = PowerOfTen(places);
        if (scale % f.Denominator != 0)
            continue;
        std::int64_t units = 0;
        if (__builtin_mul_overflow(f.Numerator, scale / f.Denominator, &units))
            return std::nullopt;
        return TDecimal{units, places};
    }
    return std::nullopt;
}

std::string FractionText(TFraction f) {
    if (IsWhole(f))
        return std::to_string(f.Numerator);
    return std::to_string(f.Numerator) + "/" + std::to_string(f.Denominator);
}
