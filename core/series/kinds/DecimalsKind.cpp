// "Nombres décimaux": additions and subtractions (with or without a carry, never a negative
// result), × and : by 10, 100, 1000, complements to 1, 10 and 100, doubles and halves, on
// decimals of one place, or of one and two. Every result is computed exactly (core/number):
// 0,1 + 0,2 is 0,3. Terms of two places with whole parts to 999 make far too many pairs to
// list: each exercise is drawn.
#include "Decimal.h"
#include "KindFacts.h"
#include "KindFields.h"
#include "SeriesKinds.h"

#include <array>
#include <cstddef>
#include <utility>

namespace {

// Makes decimal exercises in two ways from the same builders: Draw tries one at random among the
// ticked kinds, and FewFacts lists them all when Listed finds the settings small enough. Sum,
// ByPower, Complement and Double turn chosen terms into a question and its answer, or give nullopt
// when a rule of the settings refuses them, so both ways obey the same rules. The terms themselves
// come from TermAt, which numbers the decimals of a given number of places. Normalise brings
// Places and Carry back to the values this code handles.
constexpr std::int32_t Tries = 200;
// The most exercises listed when the draws find nothing new: a few milliseconds at most.
constexpr std::int64_t ListingFacts = 20'000;

// Each value is an index into the setting's Exercises flags, so the order here must stay that of
// the "exercices" row below.
enum class TExercise : std::size_t { Add, Subtract, Powers, Complements, Doubles };
// Paired by index with the Powers flags, as kTargets is with Targets: the order must match the
// rows "par" and "complements".
constexpr std::array<std::int64_t, 3> kPowers{10, 100, 1000};
constexpr std::array<std::int64_t, 3> kTargets{1, 10, 100};

bool Ticked(const TDecimalsSetting& s, TExercise exercise) {
    return s.Exercises[static_cast<std::size_t>(exercise)];
}

// Questions and answers both go through Shortest, so a value has one written form whatever places
// it was computed with.
std::string Text(TDecimal d) {
    return DecimalText(Shortest(d));
}

// How many decimals of exactly `places` places (their last one not 0) have a whole part in
// low..high.
std::int64_t TermCount(std::int32_t places, std::int32_t low, std::int32_t high) {
    // The last digit has nine choices, and each earlier decimal has ten. For whole parts 0..9 that
    // gives 10 * 9 = 90 terms of one place and 10 * 9 * 10 = 900 of two.
    return std::int64_t(high - low + 1) * 9 * PowerOfTen(places - 1);
}

// The i-th of them, in order: 0,1 0,2 ... 0,9 1,1 ...
TDecimal TermAt(std::int64_t i, std::int32_t places, std::int32_t low) {
    // The quotient i / 9 moves the digits before the last, and i % 9 + 1 gives a last digit of 1
    // to 9, never 0. With two places and low 3, i = 10 gives 300 + 10 + 1 + 1 = 312 units, which
    // is 3,12.
    return {std::int64_t(low) * PowerOfTen(places) + (i / 9) * 10 + i % 9 + 1, places};
}

// One of them, uniformly.
TDecimal DrawTerm(TRandomSource& random, std::int32_t places, std::int32_t low, std::int32_t high) {
    // Needs low <= high, as otherwise the count is not positive and there is no term to draw.
    const auto count = static_cast<std::uint32_t>(TermCount(places, low, high));
    return TermAt(random.Below(count), places, low);
}

// The places of a pair of terms: both of one place, or with two places for one at least.
std::pair<std::int32_t, std::int32_t> DrawPlaces(const TDecimalsSetting& s, TRandomSource& random) {
    if (s.Places == 1)
        return {1, 1};
    // Two terms of one place are left out once two places are allowed, and FewFacts skips the same
    // pair. The three pairs have equal chances, although two terms of two places have far more
    // exercises.
    constexpr std::array<std::pair<std::int32_t, std::int32_t>, 3> pairs{
        std::pair{2, 2}, std::pair{1, 2}, std::pair{2, 1}};
    return pairs[random.Below(3)];
}

// The places of a single term: one, or one or two.
std::int32_t DrawPlace(const TDecimalsSetting& s, TRandomSource& random) {
    return s.Places == 1 ? 1 : 1 + static_cast<std::int32_t>(random.Below(2));
}

bool WithinBound(const TDecimalsSetting& s, TDecimal result) {
    return !s.Capped || result <= WholeDecimal(s.MaxResult);
}

// a + b or a - b (a > b), when its carry is the one asked and its result within the bound.
std::optional<TSeriesFact> Sum(const TDecimalsSetting& s, TDecimal a, TDecimal b, bool subtract) {
    // Equal terms are refused too, so no difference is 0.
    if (subtract && a <= b)
        return std::nullopt;
    // Both terms are brought to the same places before the carry is judged, so that their digits
    // line up: 2,5 - 1,25 is checked as 250 and 125, where the last column borrows.
    const std::int32_t places = std::max(a.Places, b.Places);
    const std::int64_t x = WithPlaces(a, places)->Units;
    const std::int64_t y = WithPlaces(b, places)->Units;
    const bool carried = subtract ? HasBorrow(x, y) : HasCarry(x, y);
    if ((s.Carry == TCarry::Without && carried) || (s.Carry == TCarry::With && !carried))
        return std::nullopt;
    const std::optional<TDecimal> result = subtract ? Subtract(a, b) : Add(a, b);
    if (!result || !WithinBound(s, *result))
        return std::nullopt;
    return WrittenFact(Text(a) + (subtract ? "-" : "+") + Text(b) + "=?", Text(*result));
}

// n x p, or (n x p) : p whose quotient is n.
std::optional<TSeriesFact> ByPower(const TDecimalsSetting& s, TDecimal n, std::int64_t power,
                                   bool divide) {
    // A division is built backwards from its quotient: n = 0,7 and power 10 ask 7:10, answered
    // 0,7. The bound then applies to n, the answer, and not to the larger number being divided.
    const std::optional<TDecimal> product = Multiply(n, WholeDecimal(power));
    if (!product || !WithinBound(s, divide ? n : *product))
        return std::nullopt;
    if (divide)
        return WrittenFact(Text(*product) + ":" + std::to_string(power) + "=?", Text(n));
    return WrittenFact(Text(n) + "x" + std::to_string(power) + "=?", Text(*product));
}

// "0,7+?=1" or "1-0,7=?".
std::optional<TSeriesFact> Complement(const TDecimalsSetting& s, TDecimal x, std::int64_t target,
                                      bool difference) {
    const TDecimal whole = WholeDecimal(target);
    const std::optional<TDecimal> rest = Subtract(whole, x);
    // The bound applies to what stands as the result of the operation. With a bound of 5 and a
    // target of 10, 10-7,2=? passes with 2,8 while 7,2+?=10 is refused for its total.
    if (!rest || *rest <= WholeDecimal(0) || !WithinBound(s, difference ? *rest : whole))
        return std::nullopt;
    const std::string t = std::to_string(target);
    if (difference)
        return WrittenFact(t + "-" + Text(x) + "=?", Text(*rest));
    return WrittenFact(Text(x) + "+?=" + t, Text(*rest));
}

// "Double de 4,6=?" or "Moitié de 4,6=?"; a half has no more places than the terms may have
// (half of 20,03 would ask thousandths).
std::optional<TSeriesFact> Double(const TDecimalsSetting& s, TDecimal n, bool half) {
    const std::optional<TDecimal> result = half ? Divide(n, 2) : Multiply(n, WholeDecimal(2));
    // Places are counted on the shortest form, so a trailing zero does not refuse a result. With
    // one place allowed, half of 4,6 is kept as 2,3 and half of 0,5 is refused as 0,25.
    if (!result || !WithinBound(s, *result) || Shortest(*result).Places > s.Places)
        return std::nullopt;
    return WrittenFact((half ? "Moitié de " : "Double de ") + Text(n) + "=?", Text(*result));
}

// Packs the ticked values at the front of an array and draws one of them evenly; nullopt when none
// is ticked. N can't exceed 3, the number of flags.
template <std::size_t N>
std::optional<std::int64_t> DrawChosen(const std::array<bool, 3>& chosen,
                                       const std::array<std::int64_t, N>& values,
                                       TRandomSource& random) {
    std::array<std::int64_t, N> ticked{};
    std::uint32_t count = 0;
    for (std::size_t i = 0; i < N; ++i)
        if (chosen[i])
            ticked[count++] = values[i];
    if (count == 0)
        return std::nullopt;
    return ticked[random.Below(count)];
}

// Each ticked exercise has the same chance, however many questions it can make. A nullopt means
// either that nothing is ticked or that this one candidate was refused, so another call may
// succeed.
std::optional<TSeriesFact> Draw(const TSeriesSettings& settings, TRandomSource& random) {
    const TDecimalsSetting& s = settings.Decimals;
    std::array<TExercise, 5> ticked{};
    std::uint32_t count = 0;
    for (std::size_t i = 0; i < s.Exercises.size(); ++i)
        if (s.Exercises[i])
            ticked[count++] = static_cast<TExercise>(i);
    if (count == 0)
        return std::nullopt;
    const TExercise exercise = ticked[random.Below(count)];
    switch (exercise) {
    case TExercise::Add:
    case TExercise::Subtract: {
        const bool subtract = exercise == TExercise::Subtract;
        const auto [pa, pb] = DrawPlaces(s, random);
        TDecimal a = DrawTerm(random, pa, s.Low, s.High);
        TDecimal b = DrawTerm(random, pb, s.Low, s.High);
        // Swapping saves a draw that Sum would refuse; only equal terms are still refused there
        // for their order.
        if (subtract && a < b)
            std::swap(a, b);
        return Sum(s, a, b, subtract);
    }
    case TExercise::Powers: {
        const std::optional<std::int64_t> power = DrawChosen(s.Powers, kPowers, random);
        if (!power)
            return std::nullopt;
        const bool divide = random.Below(2) == 1;
        return ByPower(s, DrawTerm(random, DrawPlace(s, random), s.Low, s.High), *power, divide);
    }
    case TExercise::Complements: {
        const std::optional<std::int64_t> target = DrawChosen(s.Targets, kTargets, random);
        if (!target)
            return std::nullopt;
        const bool difference = random.Below(2) == 1;
        // Whole parts stop at target - 1, so x stays below the target: 0,1 to 0,9 for 1, and at
        // most 9,9 or 9,99 for 10. Low and High play no part here.
        const TDecimal x =
            DrawTerm(random, DrawPlace(s, random), 0, static_cast<std::int32_t>(*target) - 1);
        return Complement(s, x, *target, difference);
    }
    case TExercise::Doubles:
        return Double(s, DrawTerm(random, DrawPlace(s, random), s.Low, s.High),
                      random.Below(2) == 1);
    }
    return std::nullopt;
}

// Calls each(places) for the places a single term may have.
template <class Each> void ForEachPlace(const TDecimalsSetting& s, Each each) {
    for (std::int32_t places = 1; places <= s.Places; ++places)
        each(places);
}

// How many exercises listing would make, counted before anything is made.
std::int64_t Listed(const TDecimalsSetting& s) {
    // An upper count: it ignores the carry, the bound on results and which powers or targets are
    // ticked, so the list made can be much shorter.
    const std::int64_t one = TermCount(1, s.Low, s.High);
    const std::int64_t two = s.Places == 2 ? TermCount(2, s.Low, s.High) : 0;
    const std::int64_t singles = one + two;
    // With two places this is every ordered pair except those of two one-place terms. For whole
    // part 0 alone, one = 9 and two = 90 give 8100 + 1620 = 9720 pairs.
    const std::int64_t pairs = s.Places == 1 ? one * one : two * two + 2 * one * two;
    std::int64_t total = 0;
    if (Ticked(s, TExercise::Add))
        total += pairs;
    if (Ticked(s, TExercise::Subtract))
        total += pairs;
    // Three powers, each as a multiplication and a division.
    if (Ticked(s, TExercise::Powers))
        total += singles * 6;
    // Two forms and three targets, each counted as if its terms ran to 99. One place gives 2 * 900
    // * 3 = 5400; two places give 59,400, which is over ListingFacts by itself.
    if (Ticked(s, TExercise::Complements))
        total += 2 * (TermCount(1, 0, 99) + (s.Places == 2 ? TermCount(2, 0, 99) : 0)) * 3;
    if (Ticked(s, TExercise::Doubles))
        total += singles * 2;
    return total;
}

// An empty list means that the rules allow no exercise, while nullopt means that the settings are
// too large to list.
std::optional<std::vector<TSeriesFact>> FewFacts(const TSeriesSettings& settings) {
    const TDecimalsSetting& s = settings.Decimals;
    if (Listed(s) > ListingFacts)
        return std::nullopt;
    std::vector<TSeriesFact> facts;
    const auto add = [&](std::optional<TSeriesFact> fact) {
        if (fact)
            facts.push_back(std::move(*fact));
    };
    const auto eachTerm = [&](std::int32_t places, std::int32_t low, std::int32_t high, auto each) {
        for (std::int64_t i = 0; i < TermCount(places, low, high); ++i)
            each(TermAt(i, places, low));
    };
    for (const bool subtract : {false, true}) {
        if (!Ticked(s, subtract ? TExercise::Subtract : TExercise::Add))
            continue;
        ForEachPlace(s, [&](std::int32_t pa) {
            ForEachPlace(s, [&](std::int32_t pb) {
                if (s.Places == 2 && pa == 1 && pb == 1)
                    return;
                // Both orders of a pair are tried. For a subtraction Sum refuses a <= b, so each
                // difference is kept in one order only.
                eachTerm(pa, s.Low, s.High, [&](TDecimal a) {
                    eachTerm(pb, s.Low, s.High, [&](TDecimal b) { add(Sum(s, a, b, subtract)); });
                });
            });
        });
    }
    ForEachPlace(s, [&](std::int32_t places) {
        eachTerm(places, s.Low, s.High, [&](TDecimal n) {
            for (std::size_t i = 0; i < kPowers.size(); ++i)
                if (Ticked(s, TExercise::Powers) && s.Powers[i])
                    for (const bool divide : {false, true})
                        add(ByPower(s, n, kPowers[i], divide));
            if (Ticked(s, TExercise::Doubles))
                for (const bool half : {false, true})
                    add(Double(s, n, half));
        });
        // Complements have their own loop over terms because their range depends on the target,
        // not on Low..High.
        for (std::size_t i = 0; i < kTargets.size(); ++i)
            if (Ticked(s, TExercise::Complements) && s.Targets[i])
                eachTerm(places, 0, static_cast<std::int32_t>(kTargets[i]) - 1, [&](TDecimal x) {
                    for (const bool difference : {false, true})
                        add(Complement(s, x, kTargets[i], difference));
                });
    });
    return facts;
}

// Places other than 1 or 2 become 1, another carry "l'une ou l'autre".
void Normalise(TSeriesSettings& settings) {
    TDecimalsSetting& s = settings.Decimals;
    if (s.Places != 1 && s.Places != 2)
        s.Places = 1;
    // Compared as a number because the enum may hold a value that names none of its three choices.
    const auto carry = static_cast<std::int32_t>(s.Carry);
    if (carry < 0 || carry > 2)
        s.Carry = TCarry::Either;
}

} // namespace

const TSeriesKindDescriptor& DecimalsKind() {
    static const TSeriesKindDescriptor kind = [] {
        const TKindFields<&TSeriesSettings::Decimals> f("decimaux");
        using S = TDecimalsSetting;
        return TSeriesKindDescriptor{
            .Kind = TSeriesKind::Decimals,
            .Key = f.Key,
            .Name = "Nombres décimaux",
            .Rows = f.Rows({
                f.Flags("exercices", "Exercices", {1, 2, 3, 4, 5},
                        {"additions", "soustractions", "× et : par 10, 100, 1000", "compléments",
                         "doubles et moitiés"},
                        &S::Exercises),
                f.Choice("decimales", "Décimales", {1, 2}, {"1", "1 ou 2"}, &S::Places),
                f.Choice("retenue", "Retenue", {0, 1, 2},
                         {"sans retenue", "avec retenue", "l'une ou l'autre"}, &S::Carry),
                f.Flags("par", "Par", {10, 100, 1000}, {"10", "100", "1000"}, &S::Powers),
                f.Flags("complements", "Compléments", {1, 10, 100}, {"à 1", "à 10", "à 100"},
                        &S::Targets),
                f.Range("de", "Partie entière de", "a", 0, MaxDecimalsWhole, &S::Low, &S::High),
            }),
            .Setting = f.Setting,
            .Normalise = Normalise,
            .Making = TDrawnKind{.Draw = Draw, .Tries = Tries, .FewFacts = FewFacts},
        };
    }();
    return kind;
}
