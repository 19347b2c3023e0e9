// "sans doublon": each exercise of a kind at most once while its ranges hold enough different
// ones, repeats spread evenly past that and counted, and the note that says so.

#include "ClockRandom.h"
#include "Creation.h"
#include "Kinds.h"
#include "Limits32.h"
#include "ScriptedRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

using TExercise = std::tuple<std::int64_t, TKind, std::int32_t, std::int64_t>;

TExercise Of(const TOperation& op) {
    return {op.Operand1, op.Kind, op.Operand2, op.Solution};
}

std::vector<TExercise> SetOf(const TExerciseSet& set) {
    std::vector<TExercise> all;
    for (std::int32_t pos = 1; pos < set.EndPos; ++pos)
        all.push_back(Of(set.Operations[static_cast<std::size_t>(pos)]));
    return all;
}

// The set that "4x3 twice in a row" came from: the same two draws twice. Without the box the
// creation keeps what it drew; with it the repeat is drawn again, from the same source.
TEST(NoDuplicates, ARepeatIsDrawnAgain) {
    const struct {
        bool NoDuplicates;
        std::vector<TExercise> Made;
        std::size_t Draws;
    } cases[] = {
        {false, {{12, TKind::Multiplication, 3, 36}, {12, TKind::Multiplication, 3, 36}}, 4},
        {true, {{12, TKind::Multiplication, 3, 36}, {13, TKind::Multiplication, 3, 39}}, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.NoDuplicates);
        TCreationSettings settings;
        settings.Multiplication = {true, 2, {true, 3, 13}};
        settings.NoDuplicates = c.NoDuplicates;
        TScriptedRandom random;
        random.Values = {9, 0, 9, 0, 10, 0};
        TExerciseSet set;
        const TCreationResult result = CreateExercises(set, settings, random);
        EXPECT_EQ(SetOf(set), c.Made);
        EXPECT_EQ(random.Calls, std::vector<std::uint64_t>(c.Draws, 11));
        EXPECT_FALSE(result.Repeats());
    }
}

// Per kind, ranges that hold few different exercises, asked for several times as many: the
// set has every one of them, each as often as the others or once more, never one twice in a
// row, and the exercises beyond the different ones are counted as repeated. Ranges with
// enough give no repeat at all.
TEST(NoDuplicates, FewDifferentExercisesAreRepeatedEvenly) {
    const struct {
        std::string Name;
        TKind Kind;
        TRangeSetting Range; // the divisors' for a division
        TRangeSetting Quotient;
        std::int32_t Count;
        std::size_t Different;
    } cases[] = {
        {"additions of 1 and 2", TKind::Addition, {true, 1, 2}, {}, 10, 4},
        {"one addition only", TKind::Addition, {true, 5, 5}, {}, 3, 1},
        {"subtractions, the larger term first", TKind::Subtraction, {true, 1, 3}, {}, 20, 6},
        {"multiplications of -1, 0 and 1", TKind::Multiplication, {true, -1, 1}, {}, 30, 9},
        {"divisors 0 and 1 are one", TKind::Division, {true, 0, 2}, {true, 4, 5}, 9, 4},
        {"quotients 0 and 1 are one", TKind::Division, {true, 7, 7}, {true, 0, 1}, 5, 1},
        {"inverted range wraps", TKind::Addition, {true, Int32Max, Int32Min}, {}, 7, 4},
        {"the table of 1 to 10", TKind::Multiplication, {}, {}, 100, 100},
        {"all values", TKind::Subtraction, {true, 0, -1}, {}, 100, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TCreationSettings settings;
        settings.NoDuplicates = true;
        KindOf(settings, c.Kind) = {true, c.Count, c.Range};
        settings.Quotient = c.Quotient;
        TClockRandom random(20240611);
        auto set = std::make_unique<TExerciseSet>();
        const TCreationResult result = CreateExercises(*set, settings, random);

        const std::vector<TExercise> made = SetOf(*set);
        ASSERT_EQ(made.size(), static_cast<std::size_t>(c.Count));
        std::map<TExercise, std::int32_t> times;
        for (std::size_t i = 0; i < made.size(); ++i) {
            ++times[made[i]];
            if (i > 0 && c.Different > 1) {
                EXPECT_NE(made[i], made[i - 1]) << "at " << i + 1;
            }
        }
        EXPECT_EQ(times.size(), c.Different);
        const auto [fewest, most] = std::ranges::minmax_element(
            times, [](const auto& a, const auto& b) { return a.second < b.second; });
        EXPECT_LE(most->second - fewest->second, 1);
        std::array<std::int32_t, 4> repeated{};
        repeated[static_cast<std::size_t>(c.Kind) - 1] =
            c.Count - static_cast<std::int32_t>(c.Different);
        EXPECT_EQ(result.Repeated, repeated);
        EXPECT_EQ(result.Repeats(), c.Count > static_cast<std::int32_t>(c.Different));
        EXPECT_FALSE(result.Capped());
    }
}

// Each kind keeps its own exercises apart: the same two draws make an addition and a
// subtraction, which are not repeats of one another.
TEST(NoDuplicates, KindsDoNotShareTheirExercises) {
    TCreationSettings settings;
    settings.NoDuplicates = true;
    settings.Addition = {true, 1, {true, 4, 5}};
    settings.Subtraction = {true, 1, {true, 4, 5}};
    TScriptedRandom random;
    random.Values = {1, 0, 1, 0};
    TExerciseSet set;
    const TCreationResult result = CreateExercises(set, settings, random);
    EXPECT_EQ(SetOf(set),
              (std::vector<TExercise>{{5, TKind::Addition, 4, 9}, {5, TKind::Subtraction, 4, 1}}));
    EXPECT_EQ(random.Calls.size(), 4u);
    EXPECT_FALSE(result.Repeats());
}

// More asked than the set holds, from the table of 1 to 10: the set is every exercise of the
// table once, and what the limit left out is still said.
TEST(NoDuplicates, AFullSetIsTheWholeTable) {
    TCreationSettings settings;
    settings.NoDuplicates = true;
    settings.Multiplication = {true, 130, {}};
    TClockRandom random(7);
    auto set = std::make_unique<TExerciseSet>();
    const TCreationResult result = CreateExercises(*set, settings, random);
    std::vector<TExercise> made = SetOf(*set);
    std::ranges::sort(made);
    std::vector<TExercise> table;
    for (std::int32_t a = 1; a <= 10; ++a)
        for (std::int32_t b = 1; b <= 10; ++b)
            table.emplace_back(a, TKind::Multiplication, b, a * b);
    EXPECT_EQ(made, table);
    EXPECT_EQ(result.NotCreated, (std::array<std::int32_t, 4>{0, 0, 30, 0}));
    EXPECT_FALSE(result.Repeats());
}

// A source that gives 0 for ever draws 1+1 each time: the creation still ends, stepping from
// the last draw to the next exercise not yet made, the second term first.
TEST(NoDuplicates, ASourceThatRepeatsItselfStillGivesDifferentExercises) {
    TCreationSettings settings;
    settings.NoDuplicates = true;
    settings.Addition = {true, 7, {true, 1, 5}};
    TScriptedRandom random;
    TExerciseSet set;
    const TCreationResult result = CreateExercises(set, settings, random);
    std::vector<TExercise> stepped;
    for (const auto& [a, b] : {std::pair{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {2, 1}, {2, 2}})
        stepped.emplace_back(a, TKind::Addition, b, a + b);
    EXPECT_EQ(SetOf(set), stepped);
    EXPECT_FALSE(result.Repeats());
    // Two draws for the first, then a hundred tries of two for each of the others.
    EXPECT_EQ(random.Calls.size(), 2u + 6u * 200u);
}

TEST(NoDuplicates, TheNoteSaysWhatWasRepeated) {
    const struct {
        std::array<std::int32_t, 4> Repeated;
        const char* Note;
    } cases[] = {
        {{0, 0, 0, 0}, ""},
        {{4, 0, 0, 0}, "Pas assez d’exercices différents\u202F: 4 additions répétées"},
        {{1, 0, 0, 0}, "Pas assez d’exercices différents\u202F: 1 addition répétée"},
        {{0, 0, 1, 0}, "Pas assez d’exercices différents\u202F: 1 multiplication répétée"},
        {{0, 1, 0, 1},
         "Pas assez d’exercices différents\u202F: 1 soustraction et 1 division répétées"},
        {{2, 3, 0, 95},
         "Pas assez d’exercices différents\u202F: 2 additions, 3 soustractions et 95 divisions "
         "répétées"},
    };
    for (const auto& c : cases) {
        TCreationResult result;
        result.Repeated = c.Repeated;
        result.NotCreated = {5, 0, 0, 0}; // what the limit left out is the other note's
        EXPECT_EQ(RepeatNote(result), c.Note);
    }
}

} // namespace
