#include "Shuffle.h"
#include "ClockRandom.h"
#include "Kinds.h"
#include "ScriptedRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <set>
#include <vector>

namespace {

// A set of n exercises, each marked by its first position in Operand1; the slots outside the
// set carry a marker of their own.
TExerciseSet Numbered(std::int32_t n) {
    TExerciseSet set;
    for (std::size_t pos = 0; pos < set.Operations.size(); ++pos)
        set.Operations[pos] = {-1, NoKind, -1, -1};
    for (std::int32_t pos = 1; pos <= n; ++pos)
        set.Operations[static_cast<std::size_t>(pos)] = {pos, TKind::Addition, 0, pos};
    set.EndPos = n + 1;
    set.NextPos = 1;
    return set;
}

// The first positions of the exercises, in their order after the shuffle.
std::vector<std::int32_t> Order(const TExerciseSet& set) {
    std::vector<std::int32_t> order;
    for (std::int32_t pos = 1; pos < set.EndPos; ++pos)
        order.push_back(set.Operations[static_cast<std::size_t>(pos)].Operand1);
    return order;
}

class ShuffleSize : public testing::TestWithParam<std::int32_t> {};

// Position i swaps with one of 1..i: the draw asks for i values, from the last position down.
TEST_P(ShuffleSize, DrawsEachPositionFromOneToItself) {
    const std::int32_t n = GetParam();
    TExerciseSet set = Numbered(n);
    TScriptedRandom random;
    ShuffleExercises(set, random);
    std::vector<std::uint64_t> expected;
    for (std::int32_t i = n; i >= 2; --i)
        expected.push_back(static_cast<std::uint64_t>(i));
    EXPECT_EQ(random.Calls, expected);
    EXPECT_EQ(set.EndPos, n + 1);
    EXPECT_EQ(set.NextPos, 1);

    std::vector<std::int32_t> sorted = Order(set);
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::int32_t> all(static_cast<std::size_t>(n));
    std::iota(all.begin(), all.end(), 1);
    EXPECT_EQ(sorted, all) << "every exercise is kept, once";
    for (std::size_t pos = static_cast<std::size_t>(n) + 1; pos < set.Operations.size(); ++pos)
        EXPECT_EQ(set.Operations[pos].Kind, NoKind) << "slot " << pos << " is outside the set";
    EXPECT_EQ(set.Operations[0].Kind, NoKind);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ShuffleSize, testing::Values(0, 1, 2, 5, MaxExercises));

// A series' wordings sit beside the exercises: each one moves with its exercise.
TEST(Shuffle, EachWordingMovesWithItsExercise) {
    TExerciseSet set = Numbered(MaxExercises);
    for (std::int32_t pos = 1; pos <= MaxExercises; ++pos)
        set.Forms[static_cast<std::size_t>(pos)] = {"Double de " + std::to_string(pos), "?"};
    TClockRandom random(7);
    ShuffleExercises(set, random);
    ASSERT_NE(Order(set), Order(Numbered(MaxExercises))) << "the draw moved something";
    for (std::int32_t pos = 1; pos <= MaxExercises; ++pos) {
        const auto at = static_cast<std::size_t>(pos);
        EXPECT_EQ(set.Forms[at].Question,
                  "Double de " + std::to_string(set.Operations[at].Operand1))
            << "position " << pos;
    }
}

TEST(Shuffle, BeforeAnySetDrawsNothing) {
    TExerciseSet set; // EndPos 0
    TScriptedRandom random;
    ShuffleExercises(set, random);
    EXPECT_TRUE(random.Calls.empty());
    EXPECT_EQ(set.EndPos, 0);
}

TEST(Shuffle, ScriptedDrawsGiveTheirOrder) {
    const struct {
        const char* Name;
        std::vector<std::uint32_t> Values; // for the draws of 4, 3 and 2 values
        std::vector<std::int32_t> Expected;
    } cases[] = {
        {"each position keeps itself", {3, 2, 1}, {1, 2, 3, 4}},
        {"each position swaps with the first", {0, 0, 0}, {2, 3, 4, 1}},
        {"last with third, third with first, second with first", {2, 0, 0}, {2, 4, 1, 3}},
        {"the order reversed", {0, 1, 1}, {4, 3, 2, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TExerciseSet set = Numbered(4);
        TScriptedRandom random;
        random.Values.assign(c.Values.begin(), c.Values.end());
        ShuffleExercises(set, random);
        EXPECT_EQ(Order(set), c.Expected);
    }
}

// Every sequence of draws gives an order of its own, so with uniform draws every order of the
// set is equally likely.
TEST(Shuffle, EveryDrawSequenceGivesADifferentOrder) {
    constexpr std::int32_t n = 5;
    std::set<std::vector<std::int32_t>> orders;
    int sequences = 0;
    for (std::uint32_t a = 0; a < 5; ++a)
        for (std::uint32_t b = 0; b < 4; ++b)
            for (std::uint32_t c = 0; c < 3; ++c)
                for (std::uint32_t d = 0; d < 2; ++d) {
                    TExerciseSet set = Numbered(n);
                    TScriptedRandom random;
                    random.Values = {a, b, c, d};
                    ShuffleExercises(set, random);
                    orders.insert(Order(set));
                    ++sequences;
                }
    EXPECT_EQ(orders.size(), static_cast<std::size_t>(sequences));
    EXPECT_EQ(sequences, 5 * 4 * 3 * 2) << "as many sequences as orders of 5 exercises";
}

} // namespace
