/*
 * Draws series of exercises from many settings and checks the result: each item against its kind's
 * rule, duplicates, the cap of 100, the French notes, the wording and the clamping of settings. A
 * test fills a TSeriesSettings, DrawSeries turns it into items and notes, and SeriesRuleBroken
 * judges an item, an empty string meaning the rule is kept. FillSet then puts items into an
 * exercise set whose texts are read by an index that starts at 1. Seeded sources serve where the
 * check must hold for whatever is drawn, scripted ones where the exact items and calls are
 * expected. The last tests leave drawing aside and check Normalised, partly through the table of
 * fields.
 */
#include "Series.h"
#include "ClockRandom.h"
#include "Creation.h"
#include "ExerciseText.h"
#include "ScriptedRandom.h"
#include "SeriesFields.h"
#include "SeriesRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

// One kind's settings, the others unused.
struct TKindCase {
    // Used as the googletest case name in the Kinds suite, so there it must be unique and made of
    // letters, digits and underscores. The small column cases further down use it only as trace
    // text, which may be free French.
    const char* Name;
    // Changes default settings in place. A kind it leaves alone asks for nothing, since counts
    // start at 0, so a case needs to set the count of its own kind only.
    std::function<void(TSeriesSettings&)> Set;
};

// Without this, googletest would print a failing parameter as raw bytes, because the struct holds
// a std::function.
std::ostream& operator<<(std::ostream& out, const TKindCase& c) {
    return out << c.Name;
}

// Wraps the fact in a series of one item without notes and reads the set back at index 1. The kind
// is Tables whatever the fact is, which does no harm here: the text follows the fact's own
// operation, hidden term and wording.
std::string LineOf(const TSeriesFact& fact) {
    TExerciseSet set;
    FillSet(set, {{{TSeriesKind::Tables, fact}}, {}});
    return SetFileLine(set, 1);
}

class SeriesKindRule : public ::testing::TestWithParam<TKindCase> {};

// Every exercise obeys its kind's rule, over many seeds, with and without "sans doublon".
TEST_P(SeriesKindRule, EveryExerciseObeysItsRule) {
    // Each case is drawn 80 times, 40 seeds with repeats allowed and the same 40 without. The rule
    // has to hold both ways, as refusing duplicates changes which facts may be taken.
    for (const bool noDuplicates : {false, true}) {
        TSeriesSettings settings;
        GetParam().Set(settings);
        settings.Options.NoDuplicates = noDuplicates;
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            TClockRandom random(seed);
            const TSeries series = DrawSeries(settings, random);
            // An empty series would let the loop below pass without checking anything, so a case
            // whose settings allow no exercise must fail here.
            ASSERT_FALSE(series.Items.empty()) << "seed " << seed;
            for (const TSeriesItem& item : series.Items)
                EXPECT_EQ(SeriesRuleBroken(settings, item), "")
                    << LineOf(item.Fact) << " seed " << seed;
            if (noDuplicates) {
                // Compares whole facts, not just results: two facts count as the same only when
                // TSeriesFact's ordering finds neither smaller, so 7x8 and 8x7 may both appear.
                std::set<TSeriesFact> seen;
                for (const TSeriesItem& item : series.Items)
                    EXPECT_TRUE(seen.insert(item.Fact).second) << LineOf(item.Fact);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SeriesKindRule,
    ::testing::Values(
        TKindCase{"tables_0_1_2_5_10",
                  [](TSeriesSettings& s) {
                      s.Tables.Count = 30;
                      for (int t : {1, 2, 5, 10})
                          s.Tables.Tables[static_cast<std::size_t>(t)] = true;
                      // Zero joins the factors, so the four ticked tables hold 4 x 11 = 44
                      // products (factors 0 to 10), enough for the 30 asked even without repeats.
                      s.Tables.Low = 0;
                  }},
        TKindCase{"tables_capped",
                  [](TSeriesSettings& s) {
                      s.Tables.Count = 40;
                      s.Tables.Tables.fill(true);
                      s.Tables.Capped = true;
                      s.Tables.MaxResult = 50;
                  }},
        TKindCase{"addition_tables", [](TSeriesSettings& s) { s.AdditionTables.Count = 50; }},
        TKindCase{"complements_10_missing", [](TSeriesSettings& s) { s.Complements.Count = 8; }},
        TKindCase{"complements_100_by_5_either",
                  [](TSeriesSettings& s) {
                      s.Complements.Count = 30;
                      s.Complements.Target = 100;
                      s.Complements.Step = 5;
                      s.Complements.Form = TComplementForm::Either;
                  }},
        TKindCase{"complements_1000_by_50_difference",
                  [](TSeriesSettings& s) {
                      s.Complements.Count = 15;
                      s.Complements.Target = 1000;
                      s.Complements.Step = 50;
                      s.Complements.Form = TComplementForm::Difference;
                  }},
        TKindCase{"doubles_and_halves_to_100",
                  [](TSeriesSettings& s) {
                      s.Doubles.Count = 60;
                      s.Doubles.Low = 1;
                      s.Doubles.High = 100;
                  }},
        TKindCase{"halves_odd_range",
                  [](TSeriesSettings& s) {
                      s.Doubles.Count = 10;
                      s.Doubles.Doubles = false;
                      // Both bounds are odd and have no whole half. The even numbers between them
                      // run from 32 to 50, which makes ten, exactly the count asked, so the case
                      // leaves no spare when repeats are refused.
                      s.Doubles.Low = 31;
                      s.Doubles.High = 51;
                  }},
        TKindCase{"powers_all",
                  [](TSeriesSettings& s) {
                      s.Powers.Count = 40;
                      s.Powers.Powers = {true, true, true};
                  }},
        TKindCase{"near_subtract_only",
                  [](TSeriesSettings& s) {
                      s.Near.Count = 40;
                      s.Near.Deltas = {true, true, true, true, true};
                      s.Near.Add = false;
                      s.Near.Low = 0;
                      s.Near.High = 120;
                  }},
        TKindCase{"column_without_carry_3_2",
                  [](TSeriesSettings& s) {
                      s.Column.Count = 40;
                      s.Column.Digits1 = 3;
                      s.Column.Digits2 = 2;
                      s.Column.Carry = TCarry::Without;
                  }},
        TKindCase{"column_with_carry_2_3",
                  [](TSeriesSettings& s) {
                      s.Column.Count = 40;
                      // The shorter term comes first here, the reverse of the case above, so the
                      // rule is tried with the digit counts both ways round.
                      s.Column.Digits1 = 2;
                      s.Column.Digits2 = 3;
                      s.Column.Carry = TCarry::With;
                  }},
        TKindCase{"column_either_capped",
                  [](TSeriesSettings& s) {
                      s.Column.Count = 20;
                      s.Column.Capped = true;
                      s.Column.MaxResult = 100;
                  }},
        TKindCase{"missing_all_positions",
                  [](TSeriesSettings& s) {
                      s.Missing.Count = 60;
                      s.Missing.Hidden = {true, true, true};
                      s.Missing.Low = 0;
                  }},
        TKindCase{"missing_factor_only",
                  [](TSeriesSettings& s) {
                      s.Missing.Count = 20;
                      s.Missing.Operations = {false, false, true, false};
                      s.Missing.Hidden = {true, false, false};
                  }},
        // Decimals and fractions, read back from their wording and checked exactly.
        TKindCase{"decimals_sums_one_place", [](TSeriesSettings& s) { s.Decimals.Count = 60; }},
        TKindCase{"decimals_sums_two_places_without_carry",
                  [](TSeriesSettings& s) {
                      s.Decimals.Count = 60;
                      s.Decimals.Places = 2;
                      s.Decimals.Carry = TCarry::Without;
                      s.Decimals.High = 99;
                  }},
        TKindCase{"decimals_subtractions_with_carry",
                  [](TSeriesSettings& s) {
                      s.Decimals.Count = 60;
                      // The exercises are ticked by position in the array, here and in the cases
                      // below. Reordering the array would still compile but make these cases draw
                      // something other than their names say.
                      s.Decimals.Exercises = {false, true, false, false, false};
                      s.Decimals.Places = 2;
                      s.Decimals.Carry = TCarry::With;
                  }},
        TKindCase{"decimals_every_exercise",
                  [](TSeriesSettings& s) {
                      s.Decimals.Count = 100;
                      // fill ticks the whole array whatever its length, so an exercise added to
                      // the array later is drawn by this case without a change here.
                      s.Decimals.Exercises.fill(true);
                      s.Decimals.Targets.fill(true);
                      s.Decimals.Places = 2;
                      s.Decimals.Low = 0;
                      s.Decimals.High = MaxDecimalsWhole;
                  }},
        TKindCase{"decimals_powers_and_halves_capped",
                  [](TSeriesSettings& s) {
                      s.Decimals.Count = 40;
                      s.Decimals.Exercises = {false, false, true, false, true};
                      s.Decimals.Powers = {false, true, true};
                      s.Decimals.Capped = true;
                      s.Decimals.MaxResult = 50;
                  }},
        TKindCase{"decimals_complements_to_1",
                  [](TSeriesSettings& s) {
                      s.Decimals.Count = 15;
                      s.Decimals.Exercises = {false, false, false, true, false};
                  }},
        TKindCase{"fractions_every_exercise", [](TSeriesSettings& s) { s.Fractions.Count = 80; }},
        TKindCase{"fractions_simplified_to_20",
                  [](TSeriesSettings& s) {
                      s.Fractions.Count = 80;
                      s.Fractions.Simplified = true;
                      s.Fractions.High = MaxFractionDenominator;
                  }},
        TKindCase{"fractions_of_quantities_capped",
                  [](TSeriesSettings& s) {
                      s.Fractions.Count = 30;
                      s.Fractions.Exercises = {true, false, false, false};
                      s.Fractions.Capped = true;
                      s.Fractions.MaxResult = 20;
                  }},
        TKindCase{"fractions_sums_of_fifths",
                  [](TSeriesSettings& s) {
                      s.Fractions.Count = 10;
                      s.Fractions.Exercises = {false, false, true, false};
                      // Equal bounds pin the range to the single value 5, the narrowest a range
                      // can be.
                      s.Fractions.Low = 5;
                      s.Fractions.High = 5;
                  }}),
    [](const auto& info) { return std::string(info.param.Name); });

// The smallest request for one table: a single exercise, everything else at its default. Callers
// raise the count, tick further tables or turn on EachOnce as they need.
TSeriesSettings TableOf(int t) {
    TSeriesSettings s;
    s.Tables.Count = 1;
    s.Tables.Tables[static_cast<std::size_t>(t)] = true;
    return s;
}

// "chaque produit une fois": every product of the chosen tables exactly once.
TEST(SeriesEachOnce, EveryProductOnce) {
    // The count stays at the 1 set by TableOf, yet 2 tables x 10 factors = 20 items are expected:
    // EachOnce overrides the count. Duplicates are allowed below so that the single appearance of
    // each product comes from EachOnce alone.
    TSeriesSettings s = TableOf(7);
    s.Tables.Tables[8] = true;
    s.Tables.EachOnce = true;
    s.Options.NoDuplicates = false;
    TClockRandom random(5);
    const TSeries series = DrawSeries(s, random);
    // Keyed by table first and factor second, so 7x8 and 8x7 are separate products. Reading a
    // missing key with [] gives 0, so a product that was never drawn fails the check for 1 instead
    // of going unnoticed.
    std::map<std::pair<int, int>, int> seen;
    for (const TSeriesItem& item : series.Items)
        ++seen[{item.Fact.Op.Operand1, item.Fact.Op.Operand2}];
    ASSERT_EQ(series.Items.size(), 20u);
    for (int t : {7, 8})
        for (int f = 1; f <= 10; ++f)
            EXPECT_EQ((seen[{t, f}]), 1) << t << "x" << f;
}

// "chaque somme une fois" with more sums than the set holds stops at the cap and says so.
TEST(SeriesEachOnce, SumsBeyondTheCapStopAtHundred) {
    TSeriesSettings s;
    // The count only asks for the kind; with EachOnce it is the number of sums, cut at the cap,
    // that decides the size.
    s.AdditionTables.Count = 1;
    s.AdditionTables.EachOnce = true; // 121 sums of 0..10
    TClockRandom random(5);
    const TSeries series = DrawSeries(s, random);
    EXPECT_EQ(series.Items.size(), 100u);
    ASSERT_EQ(series.Notes.size(), 1u);
    EXPECT_EQ(series.Notes[0], "La série s'arrête à 100 exercices.");
}

TEST(SeriesCap, KindsBeyondHundredAreClipped) {
    // The table of 3 has only 10 products, so repeats must be allowed for it to give 80 exercises.
    // The doubles then get what is left of the cap, 100 - 80 = 20: the later kind is cut, and the
    // shares are not scaled down.
    TSeriesSettings s = TableOf(3);
    s.Tables.Count = 80;
    s.Options.NoDuplicates = false;
    s.Doubles.Count = 80;
    TClockRandom random(2);
    const TSeries series = DrawSeries(s, random);
    ASSERT_EQ(series.Items.size(), 100u);
    EXPECT_EQ(std::count_if(series.Items.begin(), series.Items.end(),
                            [](const TSeriesItem& i) { return i.Kind == TSeriesKind::Doubles; }),
              20);
    EXPECT_EQ(series.Notes, std::vector<std::string>{"La série s'arrête à 100 exercices."});
}

// Fewer facts than asked under "sans doublon": each fact once, and the note says so.
TEST(SeriesNoDuplicates, FewerFactsThanAskedGivesEachOnce) {
    TSeriesSettings s;
    s.Complements.Count = 20; // 1..9: 9 complements to 10, neither 0 nor 10 itself
    // No values are scripted, since the outcome does not hang on the draws: all nine complements
    // must be taken, and the set of first terms ignores their order. Nine items with nine
    // different first terms means that each came once.
    TScriptedRandom random;
    const TSeries series = DrawSeries(s, random);
    std::set<std::int32_t> firsts;
    for (const TSeriesItem& item : series.Items)
        firsts.insert(item.Fact.Op.Operand1);
    EXPECT_EQ(series.Items.size(), 9u);
    EXPECT_EQ(firsts, (std::set<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(series.Notes, std::vector<std::string>{
                                "« Compléments »\u202F: 9 exercices seulement, chacun une fois."});
}

// Every fact a column setting allows, found by trying every pair of terms of at most the
// longer term's digits against the rule.
std::set<TSeriesFact> AllColumnFacts(const TSeriesSettings& s) {
    // One past the largest term tried: 10 for one digit, 1000 for three. With three digits the
    // loops below make a million pairs, each tried as a sum and as a difference.
    std::int32_t end = 1;
    for (std::int32_t d = 0; d < std::max(s.Column.Digits1, s.Column.Digits2); ++d)
        end *= 10;
    std::set<TSeriesFact> facts;
    // Starts at 0 and includes terms that are too short as well as negative differences, leaving
    // it to the rule to sort them out. The list is thus built without DrawSeries and can serve as
    // a check on it.
    for (std::int32_t a = 0; a < end; ++a)
        for (std::int32_t b = 0; b < end; ++b)
            for (const TSeriesFact& fact : {TSeriesFact{{a, TKind::Addition, b, a + b}},
                                            TSeriesFact{{a, TKind::Subtraction, b, a - b}}})
                if (SeriesRuleBroken(s, {TSeriesKind::Column, fact}).empty())
                    facts.insert(fact);
    return facts;
}

// A drawn kind with fewer exercises than asked gives each of them once under "sans doublon",
// however few of its draws succeed; with repeats it draws among them.
TEST(SeriesNoDuplicates, ASmallColumnKindGivesEachOfItsExercises) {
    const TKindCase cases[] = {
        {"1 + 1 chiffre, avec retenue",
         [](TSeriesSettings& s) {
             s.Column.Digits1 = s.Column.Digits2 = 1;
             s.Column.Subtract = false;
             // A carry needs a sum of at least 10. First term 1 allows only 9, 2 allows 8 and 9,
             // and so on up to 9, which allows 1 to 9: 1 + 2 + ... + 9 = 45 pairs.
             s.Column.Carry = TCarry::With;
         }},
        {"1 - 1 chiffre, sans retenue",
         [](TSeriesSettings& s) {
             s.Column.Digits1 = s.Column.Digits2 = 1;
             s.Column.Add = false;
             s.Column.Carry = TCarry::Without;
         }},
        {"2 + 2 chiffres, résultat au plus 25",
         [](TSeriesSettings& s) {
             s.Column.Subtract = false;
             s.Column.Capped = true;
             // With both terms at least 10, a sum of at most 25 leaves 5 to share between them: 10
             // + 10 to 10 + 15, 11 + 10 to 11 + 14 and so on, 6 + 5 + 4 + 3 + 2 + 1 = 21 pairs.
             s.Column.MaxResult = 25;
         }},
        {"2 - 2 chiffres, résultat au plus 0",
         [](TSeriesSettings& s) {
             s.Column.Add = false;
             s.Column.Capped = true;
             // Only equal terms are left, 10 - 10 to 99 - 99, which makes 90 exercises, close
             // under the 100 asked.
             s.Column.MaxResult = 0;
         }},
        {"3 + 3 chiffres, résultat au plus 201",
         [](TSeriesSettings& s) {
             s.Column.Digits1 = s.Column.Digits2 = 3;
             s.Column.Subtract = false;
             s.Column.Capped = true;
             // Just three sums fit: 100 + 100, 100 + 101 and 101 + 100, among 900 x 900 pairs of
             // three-digit terms. Drawing pairs blindly would almost never meet them, so this case
             // shows that the kind is not given up after failed draws.
             s.Column.MaxResult = 201;
         }},
    };
    for (const TKindCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TSeriesSettings s;
        c.Set(s);
        s.Column.Count = 100;
        const std::set<TSeriesFact> all = AllColumnFacts(s);
        ASSERT_FALSE(all.empty());
        // The test is about a shortage: with 100 facts or more the request could be met in full,
        // and the note checked below would not be due.
        ASSERT_LT(all.size(), 100u);
        for (std::uint64_t seed = 1; seed <= 20; ++seed) {
            // Set again on every pass because the second half of the loop turns it off.
            s.Options.NoDuplicates = true;
            TClockRandom random(seed);
            const TSeries series = DrawSeries(s, random);
            std::set<TSeriesFact> drawn;
            for (const TSeriesItem& item : series.Items)
                drawn.insert(item.Fact);
            // The size and the set are both needed: equal sets alone would allow a repeated
            // exercise, and an equal size alone would allow a wrong one.
            EXPECT_EQ(series.Items.size(), all.size()) << "seed " << seed;
            EXPECT_EQ(drawn, all) << "seed " << seed;
            EXPECT_EQ(series.Notes,
                      std::vector<std::string>{
                          "« Additions et soustractions posées en tête »\u202F: " +
                          std::to_string(all.size()) + " exercices seulement, chacun une fois."});

            // With repeats allowed the same few facts must fill all 100 places, and since nothing
            // falls short there is no note. The random source simply runs on from the first draw.
            s.Options.NoDuplicates = false;
            const TSeries repeated = DrawSeries(s, random);
            EXPECT_EQ(repeated.Items.size(), 100u) << "seed " << seed;
            EXPECT_TRUE(repeated.Notes.empty());
            for (const TSeriesItem& item : repeated.Items)
                EXPECT_TRUE(all.contains(item.Fact)) << LineOf(item.Fact);
        }
    }
}

// Duplicates are excluded across kinds too: a missing factor already asked is not asked again.
TEST(SeriesNoDuplicates, AcrossKinds) {
    TSeriesSettings s;
    s.Missing.Count = 100;
    s.Missing.Operations = {true, false, false, false};
    s.Missing.Hidden = {false, false, true}; // plain sums, the same facts as the table
    s.Missing.Low = 0;
    s.AdditionTables.Count = 100;
    s.AdditionTables.Low = 0;
    // Terms 0 to 3 give 4 x 4 = 16 sums, each of which the other kind can ask too. Without repeats
    // at least 84 of the 100 exercises must therefore come from the missing numbers, and none may
    // match a sum of the table.
    s.AdditionTables.High = 3; // 16 sums
    TClockRandom random(9);
    const TSeries series = DrawSeries(s, random);
    std::set<TSeriesFact> seen;
    for (const TSeriesItem& item : series.Items)
        EXPECT_TRUE(seen.insert(item.Fact).second) << LineOf(item.Fact);
    EXPECT_EQ(series.Items.size(), 100u);
}

TEST(SeriesNoDuplicates, ImpossibleRuleAnswersAtOnceWithANote) {
    TSeriesSettings s;
    s.Column.Count = 10;
    s.Column.Digits1 = 1;
    s.Column.Digits2 = 1;
    s.Column.Add = false;
    s.Column.Carry = TCarry::With; // a one-digit subtraction never borrows
    s.Tables.Count = 5;
    s.Tables.Tables[2] = true;
    s.Tables.Capped = true;
    s.Tables.MaxResult = 1; // 2x1 is already 2
    TClockRandom random(1);
    // No fact satisfies either kind, so a draw that kept trying until it succeeded would never
    // return.
    const TSeries series = DrawSeries(s, random);
    EXPECT_TRUE(series.Items.empty());
    // The notes follow the order of the kinds, not the order in which they were set above: the
    // tables come before the column sums.
    EXPECT_EQ(series.Notes,
              (std::vector<std::string>{
                  "« Tables de multiplication »\u202F: aucun exercice ne suit ces réglages.",
                  "« Additions et soustractions posées en tête »\u202F: aucun exercice ne suit ces "
                  "réglages."}));
}

// A scripted source gives a known set: the partial shuffle takes positions 9, 1 and 5 of the
// table of 3, shown in the table's order when the series is not shuffled.
TEST(SeriesScripted, KnownSet) {
    TSeriesSettings s = TableOf(3);
    s.Tables.Count = 3;
    s.Options.Shuffle = false;
    TScriptedRandom random;
    // Each value is an offset from the place being filled: 0 + 9 = 9, 1 + 0 = 1, 2 + 3 = 5.
    // Positions count from 0 and factors from 1, so these are the factors 10, 2 and 6.
    random.Values = {9, 0, 3};
    const TSeries series = DrawSeries(s, random);
    std::vector<std::string> lines;
    for (const TSeriesItem& item : series.Items)
        lines.push_back(LineOf(item.Fact));
    EXPECT_EQ(lines, (std::vector<std::string>{"3x2=?@?=6", "3x6=?@?=18", "3x10=?@?=30"}));
    // The bound shrinks by one with each pick, as a position already taken is out of the running.
    // A fourth call would mean that the series was shuffled after all.
    EXPECT_EQ(random.Calls, (std::vector<std::uint64_t>{10, 9, 8}));
}

TEST(SeriesScripted, ShuffleDrawsOncePerPlace) {
    TSeriesSettings s = TableOf(4);
    s.Tables.EachOnce = true;
    s.Tables.High = 3;
    TScriptedRandom random;
    random.Values = {0, 0}; // the last item to the front, then the new last to the front
    const TSeries series = DrawSeries(s, random);
    std::vector<std::string> lines;
    for (const TSeriesItem& item : series.Items)
        lines.push_back(LineOf(item.Fact));
    // From 1, 2, 3 the first draw swaps the last place with the first, giving 3, 2, 1; the second
    // swaps the middle with the first, giving 2, 3, 1.
    EXPECT_EQ(lines, (std::vector<std::string>{"4x2=?@?=8", "4x3=?@?=12", "4x1=?@?=4"}));
    // Three items need two draws, as the last one left has nowhere else to go. EachOnce takes the
    // whole table, so choosing the products adds no call.
    EXPECT_EQ(random.Calls, (std::vector<std::uint64_t>{3, 2}));
}

// The texts: a hidden term is "?" and the answer its value; the plain ones are the creation
// tab's own.
struct TTextCase {
    // Doubles and halves are stored as plain operations, 35 + 35 and 70 : 2; only the wording
    // makes them read differently. Left out, the hidden term is the result.
    TSeriesFact Fact;
    // The line in the file: the question, then "@" and the value that "?" stands for. For 7x4 with
    // its first term hidden that is "?x4=28@?=7".
    const char* Line;
    // A plain exercise ends at "=" on screen, without the "?" that its file line has.
    const char* Shown;
    const char* Solved;
};

class SeriesText : public ::testing::TestWithParam<TTextCase> {};

TEST_P(SeriesText, LineAndDisplay) {
    TExerciseSet set;
    // Every case goes in under the same kind, doubles and halves included, so the texts must come
    // from the fact alone.
    FillSet(set, {{{TSeriesKind::Missing, GetParam().Fact}}, {}});
    EXPECT_EQ(SetFileLine(set, 1), GetParam().Line);
    EXPECT_EQ(SetDisplayText(set, 1, false), GetParam().Shown);
    EXPECT_EQ(SetDisplayText(set, 1, true), GetParam().Solved);
    EXPECT_EQ(set.Count(), 1);
    EXPECT_EQ(set.NextPos, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, SeriesText,
    ::testing::Values(
        TTextCase{{{7, TKind::Addition, 5, 12}, THidden::Second}, "7+?=12@?=5", "7+?=12", "7+5=12"},
        TTextCase{
            {{7, TKind::Multiplication, 4, 28}, THidden::First}, "?x4=28@?=7", "?x4=28", "7x4=28"},
        TTextCase{{{42, TKind::Division, 6, 7}, THidden::Second}, "42:?=7@?=6", "42:?=7", "42:6=7"},
        TTextCase{{{10, TKind::Subtraction, 7, 3}}, "10-7=?@?=3", "10-7=", "10-7=3"},
        TTextCase{{{35, TKind::Addition, 35, 70}, THidden::Result, TWording::Double},
                  "Double de 35=?@?=70",
                  "Double de 35=?",
                  "Double de 35=70"},
        TTextCase{{{70, TKind::Division, 2, 35}, THidden::Result, TWording::Half},
                  "Moitié de 70=?@?=35",
                  "Moitié de 70=?",
                  "Moitié de 70=35"}));

// "Créer" after a series leaves no form behind: the creation tab's texts are as before.
TEST(SeriesSet, CreationClearsTheForms) {
    TExerciseSet set;
    // The second term is hidden on purpose: if that form outlived the creation, the new sum would
    // read "3+?=7@?=4" instead of the plain line expected below.
    FillSet(set, {{{TSeriesKind::Missing, {{7, TKind::Addition, 5, 12}, THidden::Second}}}, {}});
    TCreationSettings creation;
    creation.Addition.Ticked = true;
    creation.Addition.Count = 1;
    TScriptedRandom random;
    // Each term comes out one above its scripted value, so 2 and 3 make 3 + 4.
    random.Values = {2, 3};
    CreateExercises(set, creation, random);
    // Compared with the plain text of the operation and then with a literal, so that a mistake
    // shared by both functions would still show.
    EXPECT_EQ(SetFileLine(set, 1), FileLine(set.Operations[1]));
    EXPECT_EQ(SetFileLine(set, 1), "3+4=?@?=7");
}

struct TNormalCase {
    std::int32_t Target, Step, WantTarget, WantStep;
};

class SeriesNormalised : public ::testing::TestWithParam<TNormalCase> {};

TEST_P(SeriesNormalised, ComplementStepsBelongToTheirTarget) {
    TSeriesSettings s;
    s.Complements.Target = GetParam().Target;
    s.Complements.Step = GetParam().Step;
    const TSeriesSettings n = Normalised(s);
    EXPECT_EQ(n.Complements.Target, GetParam().WantTarget);
    EXPECT_EQ(n.Complements.Step, GetParam().WantStep);
}

// A step that does not go with its target is replaced, not the target: 50 becomes 1 for 100, and 1
// becomes 10 for 1000. An unknown target such as 7 becomes 10.
INSTANTIATE_TEST_SUITE_P(Steps, SeriesNormalised,
                         ::testing::Values(TNormalCase{10, 5, 10, 1}, TNormalCase{20, 1, 20, 1},
                                           TNormalCase{100, 5, 100, 5},
                                           TNormalCase{100, 50, 100, 1},
                                           TNormalCase{1000, 100, 1000, 100},
                                           TNormalCase{1000, 1, 1000, 10},
                                           TNormalCase{7, 1, 10, 1}));

TEST(SeriesNormalisedValues, OutOfRangeValuesAreClamped) {
    TSeriesSettings s;
    s.Tables.Count = -5;
    s.Doubles.Count = 1000;
    // Both bounds are out of range and in the wrong order. Clamped they are the highest factor and
    // 0, and put in order they become 0 and the highest factor.
    s.Tables.Low = 500;
    s.Tables.High = -3;
    s.Column.Digits1 = 40;
    // A value outside the enumeration has no nearest neighbour to be clamped to, so it becomes
    // Either, which asks for neither a carry nor its absence.
    s.Column.Carry = static_cast<TCarry>(9);
    const TSeriesSettings n = Normalised(s);
    EXPECT_EQ(n.Tables.Count, 0);
    EXPECT_EQ(n.Doubles.Count, 100);
    EXPECT_EQ(n.Tables.Low, 0);
    EXPECT_EQ(n.Tables.High, MaxTableFactor);
    EXPECT_EQ(n.Column.Digits1, MaxColumnDigits);
    EXPECT_EQ(n.Column.Carry, TCarry::Either);
}

// Finds a field by its key and returns the entry itself, not a copy. A mistyped key throws with
// the key as its message, so the test fails by name and end() is never dereferenced.
const TSeriesField& FieldOf(std::string_view key) {
    const auto& fields = SeriesFields();
    const auto at = std::ranges::find(fields, key, &TSeriesField::Key);
    if (at == fields.end())
        throw std::invalid_argument(std::string(key));
    return *at;
}

struct TRangeCase {
    const char* Low;
    const char* High;
    // The upper limit of both ends of the range; the lower limit is 0 in every case.
    std::int32_t Highest;
};

std::ostream& operator<<(std::ostream& out, const TRangeCase& c) {
    return out << c.Low;
}

class SeriesNormalisedRange : public ::testing::TestWithParam<TRangeCase> {};

// Every kind's range ends up in order and within what the kind accepts, from 0.
TEST_P(SeriesNormalisedRange, IsInOrderWithinItsBounds) {
    const TSeriesField& low = FieldOf(GetParam().Low);
    const TSeriesField& high = FieldOf(GetParam().High);
    const std::int32_t top = GetParam().Highest;
    // In turn: swapped bounds, bounds swapped and outside on both sides, both below 0, both above
    // the top, and a good range that must stay as it is. When both lie on the same side, the range
    // shrinks to the single value 0 or top.
    const struct {
        std::int32_t Low, High, WantLow, WantHigh;
    } cases[] = {
        {7, 3, 3, 7},     {top + 5, -3, 0, top}, {-8, -2, 0, 0}, {top + 9, top + 1, top, top},
        {2, top, 2, top},
    };
    for (const auto& c : cases) {
        TSeriesSettings s;
        low.Set(s, c.Low);
        high.Set(s, c.High);
        const TSeriesSettings n = Normalised(s);
        EXPECT_EQ(low.Get(n), c.WantLow) << c.Low << " " << c.High;
        EXPECT_EQ(high.Get(n), c.WantHigh) << c.Low << " " << c.High;
    }
}

// The keys are looked up when a test runs, so renaming a field breaks these cases at run time, not
// when compiling.
INSTANTIATE_TEST_SUITE_P(
    Ranges, SeriesNormalisedRange,
    ::testing::Values(TRangeCase{"tables.de", "tables.a", MaxTableFactor},
                      TRangeCase{"additions.de", "additions.a", MaxAdditionTerm},
                      TRangeCase{"doubles.de", "doubles.a", MaxDoublesNumber},
                      TRangeCase{"puissances.de", "puissances.a", MaxPowersNumber},
                      TRangeCase{"presque_dix.de", "presque_dix.a", MaxNearNumber},
                      TRangeCase{"manquant.de", "manquant.a", MaxMissingTerm}));

// Numbers outside a range keep to their own field's bounds too.
TEST(SeriesNormalisedValues, NumbersKeepToTheirFieldsBounds) {
    // Each case puts one field out of bounds and leaves the others at their defaults. The lower
    // limit depends on the field: a count or a maximum may fall to 0, but a number of digits stops
    // at 1.
    const struct {
        const char* Key;
        std::int32_t Value, Want;
    } cases[] = {
        {"tables.maximum", 3'000'000, MaxResultBound},
        {"en_tete.maximum", -4, 0},
        {"en_tete.chiffres2", 0, 1},
        {"en_tete.chiffres1", 9, MaxColumnDigits},
        {"manquant.nombre", 101, MaxSeriesCount},
        {"complements.nombre", -1, 0},
    };
    for (const auto& c : cases) {
        const TSeriesField& field = FieldOf(c.Key);
        TSeriesSettings s;
        field.Set(s, c.Value);
        EXPECT_EQ(field.Get(Normalised(s)), c.Want) << c.Key;
    }
}

} // namespace
