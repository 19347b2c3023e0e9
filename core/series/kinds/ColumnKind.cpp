// "Additions et soustractions posées en tête": terms of Digits1 and Digits2 digits, with or
// without a carry. Its terms run to six digits, too many pairs to list: each exercise is drawn.
#include "KindFacts.h"
#include "KindFields.h"
#include "SeriesKinds.h"

#include <algorithm>
#include <array>
#include <tuple>
#include <utility>

namespace {

// Enough tries that a rule which can be met fails only with a negligible chance, few enough
// to answer at once when it can't.
constexpr std::int32_t Tries = 200;
// The most candidate pairs listed when the draws find nothing new: about 10 ms at the most;
// terms of three and two digits fit, with both operations (162,000 pairs). Larger settings
// have so many exercises that only a rule that almost never holds exhausts the draws.
constexpr std::int64_t ListingPairs = 200'000;

std::int32_t Power10(std::int32_t digits) {
    std::int32_t p = 1;
    for (std::int32_t i = 0; i < digits; ++i)
        p *= 10;
    return p;
}

// The smallest number of that many digits; one digit includes 0.
std::int32_t Lowest(std::int32_t digits) {
    return digits == 1 ? 0 : Power10(digits - 1);
}

std::int32_t DrawNumber(TRandomSource& random, std::int32_t digits) {
    return DrawFromRange(random, Lowest(digits), Power10(digits) - 1);
}

// The digits of the first and second terms: the longer term comes first in a subtraction, so
// no result is negative.
std::pair<std::int32_t, std::int32_t> TermDigits(const TColumnSetting& s, bool subtract) {
    if (subtract)
        return {std::max(s.Digits1, s.Digits2), std::min(s.Digits1, s.Digits2)};
    return {s.Digits1, s.Digits2};
}

// Built column by column from the digit pairs the rule allows: columns are independent, so
// a uniform pair per column is a uniform draw over all the exercises without a carry.
std::pair<std::int32_t, std::int32_t> DrawByColumns(TRandomSource& random, std::int32_t digitsA,
                                                    std::int32_t digitsB, bool subtract) {
    std::int32_t a = 0;
    std::int32_t b = 0;
    const std::int32_t columns = std::max(digitsA, digitsB);
    for (std::int32_t i = 0, weight = 1; i < columns; ++i, weight *= 10) {
        const auto range = [&](std::int32_t digits) {
            if (i >= digits)
                return std::pair{0, 0};
            return std::pair{i == digits - 1 && digits > 1 ? 1 : 0, 9};
        };
        const auto [aLow, aHigh] = range(digitsA);
        const auto [bLow, bHigh] = range(digitsB);
        std::array<std::pair<std::int32_t, std::int32_t>, 100> pairs{};
        std::uint32_t count = 0;
        for (std::int32_t x = aLow; x <= aHigh; ++x)
            for (std::int32_t y = bLow; y <= bHigh; ++y)
                if (subtract ? x >= y : x + y <= 9)
                    pairs[count++] = {x, y};
        const auto [x, y] = pairs[random.Below(count)];
        a += x * weight;
        b += y * weight;
    }
    return {a, b};
}

// One exercise drawn uniformly over the setting's facts where the rule lets it be built digit
// by digit, else a candidate that the rule may refuse (nullopt).
std::optional<TSeriesFact> Draw(const TSeriesSettings& settings, TRandomSource& random) {
    const TColumnSetting& s = settings.Column;
    if (!s.Add && !s.Subtract)
        return std::nullopt;
    const bool subtract = s.Add && s.Subtract ? random.Below(2) == 1 : s.Subtract;
    const auto [digitsA, digitsB] = TermDigits(s, subtract);
    std::int32_t a = 0;
    std::int32_t b = 0;
    if (s.Carry == TCarry::Without) {
        std::tie(a, b) = DrawByColumns(random, digitsA, digitsB, subtract);
    } else {
        a = DrawNumber(random, digitsA);
        b = DrawNumber(random, digitsB);
        if (subtract && a < b)
            std::swap(a, b);
        if (s.Carry == TCarry::With && !(subtract ? HasBorrow(a, b) : HasCarry(a, b)))
            return std::nullopt;
    }
    const TSeriesFact fact =
        subtract ? Fact(a, TKind::Subtraction, b, a - b) : Fact(a, TKind::Addition, b, a + b);
    if (s.Capped && fact.Op.Solution > s.MaxResult)
        return std::nullopt;
    return fact;
}

// Calls each(subtract, a, lowB, highB) for every first term of the setting's operations, with
// the range of second terms that can go with it: the same terms as the draw (the longer one
// first in a subtraction, never a negative result), narrowed by the bound on the result.
template <class Each> void ForEachColumnRange(const TColumnSetting& s, Each each) {
    for (const bool subtract : {false, true}) {
        if (!(subtract ? s.Subtract : s.Add))
            continue;
        const auto [digitsA, digitsB] = TermDigits(s, subtract);
        const std::int32_t highA = Power10(digitsA) - 1;
        for (std::int32_t a = Lowest(digitsA); a <= highA; ++a) {
            std::int64_t lowB = Lowest(digitsB);
            std::int64_t highB = Power10(digitsB) - 1;
            if (subtract) {
                highB = std::min<std::int64_t>(highB, a);
                if (s.Capped)
                    lowB = std::max<std::int64_t>(lowB, std::int64_t(a) - s.MaxResult);
            } else if (s.Capped) {
                highB = std::min<std::int64_t>(highB, std::int64_t(s.MaxResult) - a);
            }
            if (lowB <= highB && !each(subtract, a, static_cast<std::int32_t>(lowB),
                                       static_cast<std::int32_t>(highB)))
                return;
        }
    }
}

// Every exercise the setting allows, in order, when listing them takes at most ListingPairs
// candidate pairs; nullopt for larger settings.
std::optional<std::vector<TSeriesFact>> FewFacts(const TSeriesSettings& settings) {
    const TColumnSetting& s = settings.Column;
    // Counted first, so that settings too large to list cost only the count.
    std::int64_t pairs = 0;
    ForEachColumnRange(s, [&](bool, std::int32_t, std::int32_t lowB, std::int32_t highB) {
        pairs += highB - lowB + 1;
        return pairs <= ListingPairs;
    });
    if (pairs > ListingPairs)
        return std::nullopt;
    TFacts facts(s);
    ForEachColumnRange(s, [&](bool subtract, std::int32_t a, std::int32_t lowB,
                              std::int32_t highB) {
        for (std::int32_t b = lowB; b <= highB; ++b) {
            const bool carried = subtract ? HasBorrow(a, b) : HasCarry(a, b);
            if ((s.Carry == TCarry::Without && carried) || (s.Carry == TCarry::With && !carried))
                continue;
            facts.Add(subtract ? Fact(a, TKind::Subtraction, b, a - b)
                               : Fact(a, TKind::Addition, b, a + b));
        }
        return true;
    });
    return std::move(facts.List);
}

// Another carry becomes "l'une ou l'autre".
void Normalise(TSeriesSettings& settings) {
    const auto carry = static_cast<std::int32_t>(settings.Column.Carry);
    if (carry < 0 || carry > 2)
        settings.Column.Carry = TCarry::Either;
}

} // namespace

const TSeriesKindDescriptor& ColumnKind() {
    static const TSeriesKindDescriptor kind = [] {
        const TKindFields<&TSeriesSettings::Column> f("en_tete");
        using S = TColumnSetting;
        return TSeriesKindDescriptor{
            .Kind = TSeriesKind::Column,
            .Key = f.Key,
            .Name = "Additions et soustractions posées en tête",
            .Rows = f.Rows({
                f.Number("chiffres1", "Chiffres du premier terme", 1, MaxColumnDigits, &S::Digits1),
                f.Number("chiffres2", "Chiffres du second terme", 1, MaxColumnDigits, &S::Digits2),
                f.Toggle("additions", "Additions", &S::Add),
                f.Toggle("soustractions", "Soustractions", &S::Subtract),
                f.Choice("retenue", "Retenue", {0, 1, 2},
                         {"sans retenue", "avec retenue", "l'une ou l'autre"}, &S::Carry),
            }),
            .Setting = f.Setting,
            .Normalise = Normalise,
            .Making = TDrawnKind{.Draw = Draw, .Tries = Tries, .FewFacts = FewFacts},
        };
    }();
    return kind;
}
