#include "SeriesKinds.h"

#include <algorithm>
#include <array>
#include <tuple>
#include <utility>

namespace {

TSeriesFact Fact(std::int32_t a, TKind kind, std::int32_t b, std::int32_t result,
                 THidden hidden = THidden::Result, TWording wording = TWording::Operation) {
    return {{a, kind, b, result}, hidden, wording};
}

// Appends the fact unless it breaks "résultat au plus".
class TFacts {
public:
    explicit TFacts(const TSeriesKindSetting& setting) : setting_(setting) {}

    void Add(const TSeriesFact& fact) {
        if (!setting_.Capped || fact.Op.Solution <= setting_.MaxResult)
            List.push_back(fact);
    }

    std::vector<TSeriesFact> List;

private:
    const TSeriesKindSetting& setting_;
};

std::vector<TSeriesFact> TablesFacts(const TTablesSetting& s) {
    TFacts facts(s);
    for (std::int32_t t = 1; t <= 12; ++t) {
        if (!s.Tables[static_cast<std::size_t>(t)])
            continue;
        for (std::int32_t f = s.Low; f <= s.High; ++f)
            facts.Add(Fact(t, TKind::Multiplication, f, t * f));
    }
    return std::move(facts.List);
}

std::vector<TSeriesFact> AdditionTablesFacts(const TAdditionTablesSetting& s) {
    TFacts facts(s);
    for (std::int32_t a = s.Low; a <= s.High; ++a)
        for (std::int32_t b = s.Low; b <= s.High; ++b)
            facts.Add(Fact(a, TKind::Addition, b, a + b));
    return std::move(facts.List);
}

std::vector<TSeriesFact> ComplementsFacts(const TComplementsSetting& s) {
    TFacts facts(s);
    const std::int32_t target = s.Target;
    for (std::int32_t x = 0; x <= target; x += s.Step) {
        if (s.Form != TComplementForm::Difference)
            facts.Add(Fact(x, TKind::Addition, target - x, target, THidden::Second));
        if (s.Form != TComplementForm::Missing)
            facts.Add(Fact(target, TKind::Subtraction, x, target - x));
    }
    return std::move(facts.List);
}

std::vector<TSeriesFact> DoublesFacts(const TDoublesSetting& s) {
    TFacts facts(s);
    facts.List.reserve(static_cast<std::size_t>(s.High - s.Low + 1) * 2);
    for (std::int32_t n = s.Low; n <= s.High; ++n) {
        if (s.Doubles)
            facts.Add(Fact(n, TKind::Addition, n, 2 * n, THidden::Result, TWording::Double));
        if (s.Halves && n % 2 == 0)
            facts.Add(Fact(n, TKind::Division, 2, n / 2, THidden::Result, TWording::Half));
    }
    return std::move(facts.List);
}

std::vector<TSeriesFact> PowersFacts(const TPowersSetting& s) {
    TFacts facts(s);
    facts.List.reserve(static_cast<std::size_t>(s.High - s.Low + 1) * 3 * 2);
    constexpr std::array<std::int32_t, 3> powers{10, 100, 1000};
    for (std::size_t i = 0; i < powers.size(); ++i) {
        if (!s.Powers[i])
            continue;
        const std::int32_t p = powers[i];
        for (std::int32_t n = s.Low; n <= s.High; ++n) {
            if (s.Multiply)
                facts.Add(Fact(n, TKind::Multiplication, p, n * p));
            if (s.Divide)
                facts.Add(Fact(n * p, TKind::Division, p, n));
        }
    }
    return std::move(facts.List);
}

std::vector<TSeriesFact> NearFacts(const TNearSetting& s) {
    TFacts facts(s);
    facts.List.reserve(static_cast<std::size_t>(s.High - s.Low + 1) * 5 * 2);
    constexpr std::array<std::int32_t, 5> deltas{9, 11, 19, 21, 99};
    for (std::size_t i = 0; i < deltas.size(); ++i) {
        if (!s.Deltas[i])
            continue;
        const std::int32_t d = deltas[i];
        for (std::int32_t n = s.Low; n <= s.High; ++n) {
            if (s.Add)
                facts.Add(Fact(n, TKind::Addition, d, n + d));
            if (s.Subtract && n >= d)
                facts.Add(Fact(n, TKind::Subtraction, d, n - d));
        }
    }
    return std::move(facts.List);
}

std::vector<TSeriesFact> MissingFacts(const TMissingSetting& s) {
    TFacts facts(s);
    // At most every pair, operation and hidden term: one allocation, not a dozen growths.
    const auto side = static_cast<std::size_t>(s.High - s.Low + 1);
    facts.List.reserve(side * side * s.Operations.size() * s.Hidden.size());
    constexpr std::array<THidden, 3> hidden{THidden::First, THidden::Second, THidden::Result};
    const auto addAll = [&](std::int32_t a, TKind kind, std::int32_t b, std::int32_t c) {
        for (std::size_t h = 0; h < hidden.size(); ++h)
            if (s.Hidden[h])
                facts.Add(Fact(a, kind, b, c, hidden[h]));
    };
    for (std::int32_t a = s.Low; a <= s.High; ++a) {
        for (std::int32_t b = s.Low; b <= s.High; ++b) {
            if (s.Operations[0])
                addAll(a, TKind::Addition, b, a + b);
            if (s.Operations[1] && a >= b)
                addAll(a, TKind::Subtraction, b, a - b);
            if (s.Operations[2])
                addAll(a, TKind::Multiplication, b, a * b);
            // a is the quotient, b the divisor: every division comes out whole.
            if (s.Operations[3] && b >= 1)
                addAll(a * b, TKind::Division, b, a);
        }
    }
    return std::move(facts.List);
}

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

} // namespace

bool HasCarry(std::int32_t a, std::int32_t b) {
    for (; a > 0 || b > 0; a /= 10, b /= 10)
        if (a % 10 + b % 10 > 9)
            return true;
    return false;
}

bool HasBorrow(std::int32_t a, std::int32_t b) {
    for (; a > 0 || b > 0; a /= 10, b /= 10)
        if (a % 10 < b % 10)
            return true;
    return false;
}

std::vector<TSeriesFact> KindFacts(const TSeriesSettings& s, TSeriesKind kind) {
    switch (kind) {
    case TSeriesKind::Tables:
        return TablesFacts(s.Tables);
    case TSeriesKind::AdditionTables:
        return AdditionTablesFacts(s.AdditionTables);
    case TSeriesKind::Complements:
        return ComplementsFacts(s.Complements);
    case TSeriesKind::Doubles:
        return DoublesFacts(s.Doubles);
    case TSeriesKind::Powers:
        return PowersFacts(s.Powers);
    case TSeriesKind::Near:
        return NearFacts(s.Near);
    case TSeriesKind::Missing:
        return MissingFacts(s.Missing);
    case TSeriesKind::Column:
        break;
    }
    return {};
}

namespace {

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

} // namespace

std::optional<std::vector<TSeriesFact>> ColumnFacts(const TColumnSetting& s,
                                                    std::int64_t maxPairs) {
    // Counted first, so that a kind too large to list costs only the count.
    std::int64_t pairs = 0;
    ForEachColumnRange(s, [&](bool, std::int32_t, std::int32_t lowB, std::int32_t highB) {
        pairs += highB - lowB + 1;
        return pairs <= maxPairs;
    });
    if (pairs > maxPairs)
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

std::optional<TSeriesFact> DrawColumnCandidate(const TColumnSetting& s, TRandomSource& random) {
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
