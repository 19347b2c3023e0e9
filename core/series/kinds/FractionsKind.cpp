// "Fractions": a fraction of a quantity ("Le quart de 20", "Les trois quarts de 12", whole
// results), decimal fractions ("7/10=?" as a decimal, and back), sums and differences of one
// denominator ("2/5+1/5=?"), the unit as a fraction ("1=?/4"). Results are exact (core/number)
// and never negative. A decimal to write as a fraction says so.
// "Sous forme simplifiée": a fraction answered is in lowest terms, and the question says so
// when that changes the fraction, as its line does in a file.
#include "Fraction.h"
#include "KindFacts.h"
#include "KindFields.h"
#include "SeriesKinds.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <numeric>
#include <utility>

namespace {

constexpr std::int32_t Tries = 200;

enum TExercise : std::size_t { OfQuantity, DecimalFractions, Sums, Unit };
// The largest multiple of a fraction's denominator taken as its quantity: "Le quart de 40".
constexpr std::int64_t MaxQuantityTimes = 10;
// A fraction of a quantity names its denominator, and the names of small ones end at "dixième".
constexpr std::int64_t MaxNamedDenominator = 10;

bool WithinBound(const TFractionsSetting& s, TFraction result) {
    return !s.Capped || result <= WholeFraction(s.MaxResult);
}

std::string Asked(std::string question, std::string_view note) {
    return note.empty() ? question : question + " " + std::string(note);
}

// A fraction's lowest terms are asked only when they are not the fraction counted.
bool Simplifies(const TFractionsSetting& s, std::int64_t numerator, std::int64_t denominator) {
    return s.Simplified && std::gcd(numerator, denominator) != 1;
}

// "Le quart de 20=?", "Les trois quarts de 12=?", "La moitié de 10=?"; only fractions in lowest
// terms ("Les deux quarts" is "la moitié").
std::optional<TSeriesFact> OfAQuantity(const TFractionsSetting& s, std::int64_t numerator,
                                       std::int64_t denominator, std::int64_t times) {
    if (numerator < 1 || numerator >= denominator || std::gcd(numerator, denominator) != 1)
        return std::nullopt;
    const TFraction result = WholeFraction(numerator * times);
    if (!WithinBound(s, result))
        return std::nullopt;
    const std::string name = PartName(denominator, numerator >= 2);
    const std::string part = numerator == 1
                                 ? (denominator == 2 ? "La " : "Le ") + name
                                 : "Les " + std::string(PartCount(numerator)) + " " + name;
    return WrittenFact(part + " de " + std::to_string(denominator * times) + "=?",
                       FractionText(result));
}

// "7/10=?" whose answer is 0,7, or back, "0,7=? (en fraction)" whose answer is 7/10,
// "0,5=? (en fraction simplifiée)" 1/2 when lowest terms are asked.
std::optional<TSeriesFact> DecimalFraction(const TFractionsSetting& s, std::int64_t numerator,
                                           std::int64_t denominator, bool back) {
    if (numerator % 10 == 0)
        return std::nullopt; // a whole number, or fewer places than the denominator says
    const TFraction value = *MakeFraction(numerator, denominator);
    const std::optional<TDecimal> decimal = DecimalOf(value);
    if (!decimal || !WithinBound(s, value))
        return std::nullopt;
    const std::string fraction = std::to_string(numerator) + "/" + std::to_string(denominator);
    if (!back)
        return WrittenFact(fraction + "=?", DecimalText(*decimal));
    if (Simplifies(s, numerator, denominator))
        return WrittenFact(Asked(DecimalText(*decimal) + "=?", SimplifiedFractionNote),
                           FractionText(value));
    return WrittenFact(Asked(DecimalText(*decimal) + "=?", FractionNote), fraction);
}

// "2/5+1/5=?" or "4/5-1/5=?": a sum of at most the unit, a difference above 0; a whole result
// is answered whole, another as it is counted ("3/6"), or in lowest terms when asked so (and
// the lowest terms are not what is counted).
std::optional<TSeriesFact> SameDenominator(const TFractionsSetting& s, std::int64_t a,
                                           std::int64_t b, std::int64_t denominator,
                                           bool subtract) {
    const std::int64_t counted = subtract ? a - b : a + b;
    if (a < 1 || b < 1 || counted < 1 || counted > denominator)
        return std::nullopt;
    const TFraction result = *MakeFraction(counted, denominator);
    if (!WithinBound(s, result))
        return std::nullopt;
    const std::string d = "/" + std::to_string(denominator);
    const std::string question =
        std::to_string(a) + d + (subtract ? "-" : "+") + std::to_string(b) + d + "=?";
    if (IsWhole(result) || Simplifies(s, counted, denominator))
        return WrittenFact(IsWhole(result) ? question : Asked(question, SimplifiedNote),
                           FractionText(result));
    return WrittenFact(question, std::to_string(counted) + d);
}

// "1=?/4".
std::optional<TSeriesFact> UnitAsFraction(const TFractionsSetting& s, std::int64_t denominator) {
    if (!WithinBound(s, WholeFraction(1)))
        return std::nullopt;
    return WrittenFact("1=?/" + std::to_string(denominator), std::to_string(denominator));
}

std::int64_t Draw(TRandomSource& random, std::int64_t low, std::int64_t high) {
    return low + random.Below(static_cast<std::uint32_t>(high - low + 1));
}

std::optional<TSeriesFact> Draw(const TSeriesSettings& settings, TRandomSource& random) {
    const TFractionsSetting& s = settings.Fractions;
    std::array<TExercise, 4> ticked{};
    std::uint32_t count = 0;
    for (std::size_t i = 0; i < s.Exercises.size(); ++i)
        if (s.Exercises[i])
            ticked[count++] = static_cast<TExercise>(i);
    if (count == 0)
        return std::nullopt;
    switch (ticked[random.Below(count)]) {
    case OfQuantity: {
        const std::int64_t high = std::min<std::int64_t>(s.High, MaxNamedDenominator);
        if (s.Low > high)
            return std::nullopt;
        const std::int64_t d = Draw(random, s.Low, high);
        return OfAQuantity(s, Draw(random, 1, d - 1), d, Draw(random, 1, MaxQuantityTimes));
    }
    case DecimalFractions: {
        const std::int64_t d = random.Below(2) == 0 ? 10 : 100;
        return DecimalFraction(s, Draw(random, 1, 10 * d - 1), d, random.Below(2) == 1);
    }
    case Sums: {
        const std::int64_t d = Draw(random, s.Low, s.High);
        return SameDenominator(s, Draw(random, 1, d - 1), Draw(random, 1, d - 1), d,
                               random.Below(2) == 1);
    }
    case Unit:
        return UnitAsFraction(s, Draw(random, s.Low, s.High));
    }
    return std::nullopt;
}

// A few thousand at the most: listed whenever the draws find nothing new.
std::optional<std::vector<TSeriesFact>> FewFacts(const TSeriesSettings& settings) {
    const TFractionsSetting& s = settings.Fractions;
    std::vector<TSeriesFact> facts;
    const auto add = [&](std::optional<TSeriesFact> fact) {
        if (fact)
            facts.push_back(std::move(*fact));
    };
    for (std::int64_t d = s.Low; d <= s.High; ++d) {
        if (s.Exercises[OfQuantity] && d <= MaxNamedDenominator)
            for (std::int64_t n = 1; n < d; ++n)
                for (std::int64_t times = 1; times <= MaxQuantityTimes; ++times)
                    add(OfAQuantity(s, n, d, times));
        if (s.Exercises[Sums])
            for (std::int64_t a = 1; a < d; ++a)
                for (std::int64_t b = 1; b < d; ++b)
                    for (const bool subtract : {false, true})
                        add(SameDenominator(s, a, b, d, subtract));
        if (s.Exercises[Unit])
            add(UnitAsFraction(s, d));
    }
    if (s.Exercises[DecimalFractions])
        for (const std::int64_t d : {10, 100})
            for (std::int64_t n = 1; n < 10 * d; ++n)
                for (const bool back : {false, true})
                    add(DecimalFraction(s, n, d, back));
    return facts;
}

} // namespace

const TSeriesKindDescriptor& FractionsKind() {
    static const TSeriesKindDescriptor kind = [] {
        const TKindFields<&TSeriesSettings::Fractions> f("fractions");
        using S = TFractionsSetting;
        return TSeriesKindDescriptor{
            .Kind = TSeriesKind::Fractions,
            .Key = f.Key,
            .Name = "Fractions",
            .Rows = f.Rows({
                f.Flags("exercices", "Exercices", {1, 2, 3, 4},
                        {"fraction d'une quantité", "fractions décimales", "sommes et différences",
                         "l'unité"},
                        &S::Exercises),
                f.Range("de", "Dénominateurs de", "a", 2, MaxFractionDenominator, &S::Low,
                        &S::High),
                f.Toggle("simplifiee", "sous forme simplifiée", &S::Simplified),
            }),
            .Setting = f.Setting,
            .Making = TDrawnKind{.Draw = Draw, .Tries = Tries, .FewFacts = FewFacts},
        };
    }();
    return kind;
}
