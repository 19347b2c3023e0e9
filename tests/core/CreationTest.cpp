/*
 * Runs CreateExercises with scripted draws and checks what it leaves behind: the operations in
 * their slots, the positions EndPos and NextPos, the draws it asked for and the counts it reports
 * as not created. A test fills the settings, may queue values in the scripted source, makes the
 * call and then compares. Exercises start at slot 1 and EndPos is one past the last, so n
 * exercises give EndPos n + 1. Slots prefilled with markers show which positions a call left
 * alone.
 */
#include "Creation.h"
#include "Kinds.h"
#include "Limits32.h"
#include "ScriptedRandom.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// A range of 0 to -1 holds all 2^32 values and draws 0 + Any(): the scripted value is the
// operand itself.
constexpr TRangeSetting AllValues{true, 0, -1};

// The conversion is modulo 2^32, so -1 becomes 0xFFFFFFFF, and adding that to a low end of 0 wraps
// round to -1 again. Negative operands can thus be scripted as they are.
std::uint32_t Bits(std::int32_t value) {
    return static_cast<std::uint32_t>(value);
}

// EXPECT rather than ASSERT, so all four fields are compared even after one differs. A failure is
// reported at these lines and not at the caller's; a SCOPED_TRACE in the caller tells which case
// it was.
void ExpectOperation(const TOperation& actual, const TOperation& expected) {
    EXPECT_EQ(actual.Operand1, expected.Operand1);
    EXPECT_EQ(actual.Kind, expected.Kind);
    EXPECT_EQ(actual.Operand2, expected.Operand2);
    EXPECT_EQ(actual.Solution, expected.Solution);
}

// GoogleTest builds a new fixture object for each TEST_F and runs SetUp before its body, so no
// settings, draws or exercises pass from one test to the next. Within a test they do persist: a
// loop over cases needs its own settings and random source, and a call to Reset() where it looks
// for markers.
class Creation : public testing::Test {
protected:
    // Every slot, 0 included, starts as a marker that no creation writes, so any slot that
    // keeps it was left alone. On the heap, so that a write past the table is caught.
    void SetUp() override { Reset(); }
    // Assigning the new set frees the old one, so a pointer or reference into the earlier table
    // must not be kept across this call.
    void Reset() {
        set = std::make_unique<TExerciseSet>();
        for (std::size_t pos = 0; pos < set->Operations.size(); ++pos) {
            set->Operations[pos] = Marker(pos);
        }
    }
    // The position in Operand1 makes each marker differ from the others, so a marker moved to
    // another slot is noticed as well as one overwritten.
    static TOperation Marker(std::size_t pos) {
        return {static_cast<std::int32_t>(pos), NoKind, -7, 1000};
    }

    std::unique_ptr<TExerciseSet> set;
    TCreationSettings settings;
    TScriptedRandom random;
};

// One exercise of one kind: the draws go in the order of the rule and each asks for the
// number of values of its own range.
TEST_F(Creation, EachKindDrawsInItsOrderFromItsRanges) {
    // Values are offsets from the low end, not operands: in "addition 2 to 9" the draws 3 and 5
    // give 2 + 3 = 5 and 2 + 5 = 7. Calls are the range sizes, here 9 - 2 + 1 = 8 twice. An empty
    // Range or Quotient leaves the default, which draws one of 10 values starting at 1.
    const struct {
        std::string Name;
        TKind Kind;
        TRangeSetting Range;
        TRangeSetting Quotient;
        std::vector<std::uint32_t> Values;
        std::vector<std::uint64_t> Calls;
        TOperation Expected;
    } cases[] = {
        {"fixed range ignores its spin edits",
         TKind::Addition,
         {false, 2, 9},
         {},
         {0, 9},
         {10, 10},
         {1, TKind::Addition, 10, 11}},
        {"addition 2 to 9",
         TKind::Addition,
         {true, 2, 9},
         {},
         {3, 5},
         {8, 8},
         {5, TKind::Addition, 7, 12}},
        {"subtraction keeps op1 >= op2",
         TKind::Subtraction,
         {},
         {},
         {6, 2},
         {10, 10},
         {7, TKind::Subtraction, 3, 4}},
        {"subtraction swaps",
         TKind::Subtraction,
         {},
         {},
         {2, 6},
         {10, 10},
         {7, TKind::Subtraction, 3, 4}},
        {"subtraction of equals",
         TKind::Subtraction,
         {},
         {},
         {4, 4},
         {10, 10},
         {5, TKind::Subtraction, 5, 0}},
        {"subtraction compares signed",
         TKind::Subtraction,
         {true, -1, 1},
         {},
         {0, 2},
         {3, 3},
         {1, TKind::Subtraction, -1, 2}},
        {"multiplication",
         TKind::Multiplication,
         {true, -3, 3},
         {},
         {0, 6},
         {7, 7},
         {-3, TKind::Multiplication, 3, -9}},
        {"division: divisor, then quotient",
         TKind::Division,
         {true, 2, 5},
         {true, 0, 10},
         {1, 7},
         {4, 11},
         {21, TKind::Division, 3, 7}},
        {"division, fixed ranges",
         TKind::Division,
         {},
         {},
         {7, 6},
         {10, 10},
         {56, TKind::Division, 8, 7}},
        {"quotient 0 becomes 1",
         TKind::Division,
         {true, 3, 3},
         {true, 0, 0},
         {0, 0},
         {1, 1},
         {3, TKind::Division, 3, 1}},
        {"quotient 0 of 0 to 10",
         TKind::Division,
         {},
         {true, 0, 10},
         {4, 0},
         {10, 11},
         {5, TKind::Division, 5, 1}},
        {"divisor 0 becomes 1",
         TKind::Division,
         {true, 0, 1},
         {true, 0, 10},
         {0, 3},
         {2, 11},
         {3, TKind::Division, 1, 3}},
        {"divisor and quotient 0",
         TKind::Division,
         {true, 0, 1},
         {true, 0, 10},
         {0, 0},
         {2, 11},
         {1, TKind::Division, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Settings and source are new for each case, so no ticked kind, unused value or recorded
        // call carries over. The set is shared, which is harmless here because each case
        // overwrites slot 1.
        TCreationSettings s;
        KindOf(s, c.Kind) = {true, 1, c.Range};
        s.Quotient = c.Quotient;
        TScriptedRandom r;
        r.Values = {c.Values.begin(), c.Values.end()};
        CreateExercises(*set, s, r);
        EXPECT_EQ(set->EndPos, 2);
        EXPECT_EQ(set->NextPos, 1);
        // The sizes reveal the order as well as the number of draws: {4, 11} can only be the
        // divisor from 2 to 5 followed by the quotient from 0 to 10. The cases with a 0 also list
        // two calls, so a 0 is replaced by 1 and not drawn again.
        EXPECT_EQ(r.Calls, c.Calls);
        ExpectOperation(set->Operations[1], c.Expected);
    }
}

// Sums, differences, products and dividends of 32-bit operands are exact, however far past
// the 32-bit ends they go; a divisor of 0 becomes 1 as a quotient of 0 does.
TEST_F(Creation, ResultsAreExactPastThe32BitEnds) {
    // First and Second are in drawing order, which for a division is not the order of the fields.
    // Drawing 52517 and then 59896 puts the divisor in Operand2, the quotient in Solution and
    // their product 3145558232 in Operand1, so Operand1 must be wider than 32 bits, as Solution
    // must.
    const struct {
        TKind Kind;
        std::int32_t First; // for a division, the divisor
        std::int32_t Second;
        TOperation Expected;
    } cases[] = {
        {TKind::Addition, Int32Max, 1, {Int32Max, TKind::Addition, 1, 2147483648}},
        {TKind::Addition, Int32Min, -1, {Int32Min, TKind::Addition, -1, -2147483649}},
        {TKind::Addition, Int32Max, Int32Max, {Int32Max, TKind::Addition, Int32Max, 4294967294}},
        {TKind::Addition, Int32Min, Int32Min, {Int32Min, TKind::Addition, Int32Min, -4294967296}},
        {TKind::Subtraction,
         Int32Max,
         Int32Min,
         {Int32Max, TKind::Subtraction, Int32Min, 4294967295}},
        {TKind::Subtraction,
         Int32Min,
         Int32Max,
         {Int32Max, TKind::Subtraction, Int32Min, 4294967295}},
        {TKind::Subtraction, 0, Int32Min, {0, TKind::Subtraction, Int32Min, 2147483648}},
        {TKind::Multiplication, 52656, 50812, {52656, TKind::Multiplication, 50812, 2675556672}},
        {TKind::Multiplication, 65536, 65536, {65536, TKind::Multiplication, 65536, 4294967296}},
        {TKind::Multiplication, Int32Min, -1, {Int32Min, TKind::Multiplication, -1, 2147483648}},
        {TKind::Multiplication,
         Int32Max,
         Int32Max,
         {Int32Max, TKind::Multiplication, Int32Max, 4611686014132420609}},
        {TKind::Multiplication,
         Int32Min,
         Int32Min,
         {Int32Min, TKind::Multiplication, Int32Min, 4611686018427387904}},
        {TKind::Multiplication,
         Int32Min,
         Int32Max,
         {Int32Min, TKind::Multiplication, Int32Max, -4611686016279904256}},
        {TKind::Division, 52517, 59896, {3145558232, TKind::Division, 52517, 59896}},
        {TKind::Division, 65536, 65536, {4294967296, TKind::Division, 65536, 65536}},
        {TKind::Division, -1, Int32Min, {2147483648, TKind::Division, -1, Int32Min}},
        {TKind::Division, Int32Max, 2, {4294967294, TKind::Division, Int32Max, 2}},
        {TKind::Division,
         Int32Max,
         Int32Max,
         {4611686014132420609, TKind::Division, Int32Max, Int32Max}},
        {TKind::Division,
         Int32Min,
         Int32Min,
         {4611686018427387904, TKind::Division, Int32Min, Int32Min}},
        {TKind::Division,
         Int32Max,
         Int32Min,
         {-4611686016279904256, TKind::Division, Int32Max, Int32Min}},
        {TKind::Division, 0, 7, {7, TKind::Division, 1, 7}},
        {TKind::Division, 0, Int32Min, {Int32Min, TKind::Division, 1, Int32Min}},
        {TKind::Division, 0, 0, {1, TKind::Division, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "kind " << c.Kind << ": " << c.First << ", " << c.Second);
        TCreationSettings s;
        KindOf(s, c.Kind) = {true, 1, AllValues};
        s.Quotient = AllValues;
        TScriptedRandom r;
        r.Values = {Bits(c.First), Bits(c.Second)};
        CreateExercises(*set, s, r);
        // A range of 2^32 values has a size that no 32-bit n can hold, so both draws must be
        // recorded as AnyCall. This also proves that Quotient was set to AllValues for the
        // divisions.
        EXPECT_EQ(r.Calls, (std::vector<std::uint64_t>{AnyCall, AnyCall}));
        ExpectOperation(set->Operations[1], c.Expected);
    }
}

// Counts of every kind, all four ticked: how many of each kind the set gets, in kind order,
// with at most MaxExercises in all and nothing written past the set; and how many of each the
// creation reports as not created.
TEST_F(Creation, CountsFillTheTableInKindOrderUpToItsEnd) {
    // Kinds are served in order until the table is full. With {99, 5, 1, 1} the additions leave
    // one free slot, so one subtraction is made, 4 are reported, and the last two kinds lose their
    // single exercise each. A negative count makes nothing and is reported as 0, not as a
    // shortfall.
    const struct {
        std::int32_t Counts[4];
        std::int32_t Made[4];
        std::array<std::int32_t, 4> NotCreated;
    } cases[] = {
        {{2, 0, -5, 3}, {2, 0, 0, 3}, {0, 0, 0, 0}},
        {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {{Int32Min, -1, 1, 0}, {0, 0, 1, 0}, {0, 0, 0, 0}},
        {{60, 60, 0, 0}, {60, 40, 0, 0}, {0, 20, 0, 0}},
        {{99, 5, 1, 1}, {99, 1, 0, 0}, {0, 4, 1, 1}},
        {{0, 0, 0, 100}, {0, 0, 0, 100}, {0, 0, 0, 0}},
        {{0, 0, 0, 101}, {0, 0, 0, 100}, {0, 0, 0, 1}},
        {{100, -3, 0, 2}, {100, 0, 0, 0}, {0, 0, 0, 2}},
        {{Int32Max, Int32Max, Int32Max, Int32Max},
         {100, 0, 0, 0},
         {Int32Max - 100, Int32Max, Int32Max, Int32Max}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Counts[0] << ", " << c.Counts[1] << ", " << c.Counts[2]
                                        << ", " << c.Counts[3]);
        // Without this, exercises of the previous case would still lie beyond a smaller set's end
        // and fail the comparison with the markers.
        Reset();
        TCreationSettings s;
        std::vector<TKind> kinds;
        for (std::int32_t k = 1; k <= 4; ++k) {
            const auto kind = static_cast<TKind>(k);
            KindOf(s, kind) = {true, c.Counts[k - 1], {}};
            // Appends the kind once for each exercise expected of it, so kinds[pos - 1] is the
            // kind due in slot pos and the size of the vector is the expected total.
            kinds.insert(kinds.end(), static_cast<std::size_t>(c.Made[k - 1]), kind);
        }
        TScriptedRandom r;
        const TCreationResult result = CreateExercises(*set, s, r);
        EXPECT_EQ(result.NotCreated, c.NotCreated);
        EXPECT_EQ(result.Capped(), (c.NotCreated != std::array<std::int32_t, 4>{}));

        const auto made = static_cast<std::int32_t>(kinds.size());
        EXPECT_EQ(set->EndPos, made + 1);
        EXPECT_EQ(set->NextPos, 1);
        // Two draws for each exercise made and none for those cut off, so even counts of Int32Max
        // cost no more than 200 draws.
        EXPECT_EQ(r.Calls.size(), 2 * kinds.size());
        for (std::size_t pos = 0; pos < set->Operations.size(); ++pos) {
            SCOPED_TRACE(pos);
            // Slot 0 and the slots from EndPos on take the other branch, where the marker must be
            // intact in every field.
            if (pos >= 1 && pos <= kinds.size()) {
                EXPECT_EQ(set->Operations[pos].Kind, kinds[pos - 1]);
            } else {
                ExpectOperation(set->Operations[pos], Marker(pos));
            }
        }
    }
}

TEST_F(Creation, SmallerSetLeavesTheOldExercisesBeyondItsEnd) {
    settings.Addition = {true, 10, {}};
    // Twenty values for ten additions of two operands: from the range starting at 1 they give 1 +
    // 2, 3 + 4 and so on up to 9 + 10, then the same five again.
    for (std::uint32_t i = 0; i < 20; ++i) {
        random.Values.push_back(i % 10);
    }
    CreateExercises(*set, settings, random);
    ASSERT_EQ(set->EndPos, 11);
    // A copy, because the next call writes into the same set and would change what the old
    // exercises are compared with.
    const TExerciseSet first = *set;

    TCreationSettings smaller;
    smaller.Subtraction = {true, 3, {}};
    // Each pair is already in descending order, so nothing is swapped: 9 and 0 become 10 - 1, 8
    // and 1 become 9 - 2, 7 and 2 become 8 - 3.
    random.Values = {9, 0, 8, 1, 7, 2};
    CreateExercises(*set, smaller, random);

    EXPECT_EQ(set->EndPos, 4);
    EXPECT_EQ(set->NextPos, 1);
    ExpectOperation(set->Operations[1], {10, TKind::Subtraction, 1, 9});
    ExpectOperation(set->Operations[2], {9, TKind::Subtraction, 2, 7});
    ExpectOperation(set->Operations[3], {8, TKind::Subtraction, 3, 5});
    for (std::size_t pos = 4; pos <= 10; ++pos) {
        SCOPED_TRACE(pos);
        ExpectOperation(set->Operations[pos], first.Operations[pos]);
    }
}

TEST_F(Creation, NoKindTickedMakesAdditions) {
    EXPECT_TRUE(NoKindTicked(settings));
    // The defaults: 10 additions from the fixed range.
    CreateExercises(*set, settings, random);
    EXPECT_EQ(set->EndPos, 11);
    // Ten additions with two operands each make 20 draws over 10 values.
    EXPECT_EQ(random.Calls, std::vector<std::uint64_t>(20, 10));

    // The additions' own count and range count, and the other kinds stay unticked.
    settings.Addition = {false, 2, {true, 2, 9}};
    // These counts must have no effect while their kinds are unticked; if they had, EndPos would
    // be past 3.
    settings.Subtraction.Count = 5;
    settings.Division.Count = 5;
    // Calls accumulate over the life of the source, so the 20 of the first creation have to go
    // before the next four are compared.
    random.Calls.clear();
    CreateExercises(*set, settings, random);
    EXPECT_EQ(set->EndPos, 3);
    EXPECT_EQ(random.Calls, std::vector<std::uint64_t>(4, 8));
    for (const std::size_t pos : {1, 2}) {
        // No values were scripted in this test, and the source then draws 0: both operands are the
        // low end 2, and 2 + 2 = 4.
        ExpectOperation(set->Operations[pos], {2, TKind::Addition, 2, 4});
    }

    for (const TKind kind :
         {TKind::Addition, TKind::Subtraction, TKind::Multiplication, TKind::Division}) {
        TCreationSettings one;
        KindOf(one, kind).Ticked = true;
        EXPECT_FALSE(NoKindTicked(one)) << kind;
    }
}

} // namespace

// Only what the creation was asked for counts as cut: the additions made when no kind is
// ticked, never the count of a kind left clear.
TEST_F(Creation, OnlyTheKindsMadeAreReportedAsNotCreated) {
    // With nothing ticked, additions are made from their own count: 100 of the 150 fit and 50 are
    // reported. The 500 subtractions were never asked for and stay at 0.
    settings.Addition = {false, 150, {}};
    settings.Subtraction = {false, 500, {}};
    const TCreationResult none = CreateExercises(*set, settings, random);
    EXPECT_EQ(set->EndPos, MaxExercises + 1);
    EXPECT_EQ(none.NotCreated, (std::array<std::int32_t, 4>{50, 0, 0, 0}));

    // One ticked kind ends the fallback to additions, so the 150 still set there no longer count.
    // The 70 multiplications fit, which gives EndPos 71 and no cap.
    settings.Multiplication = {true, 70, {}};
    settings.Division = {false, 70, {}};
    const TCreationResult one = CreateExercises(*set, settings, random);
    EXPECT_EQ(set->EndPos, 71);
    EXPECT_FALSE(one.Capped());
}

// "mélanger": the set is made as without it, then reordered by draws that come after the
// exercises' own, one per position from the last down to 2.
TEST_F(Creation, ShuffleReordersTheFinishedSetWithItsOwnDraws) {
    settings.Addition = {true, 2, AllValues};
    settings.Subtraction = {true, 1, AllValues};
    settings.Shuffle = true;
    // The first six values are operands in creation order: 1 + 2, 3 + 4 and 9 - 5. The last two
    // pick the swap partner, where 0 stands for position 1.
    random.Values = {1, 2, 3, 4, 9, 5, /* shuffle: */ 0, 0};
    CreateExercises(*set, settings, random);

    // The shuffle asks for 3 values at position 3 and 2 at position 2; position 1 needs no draw,
    // as it has only itself to swap with.
    EXPECT_EQ(random.Calls, (std::vector<std::uint64_t>{AnyCall, AnyCall, AnyCall, AnyCall, AnyCall,
                                                        AnyCall, 3, 2}));
    EXPECT_EQ(set->EndPos, 4);
    EXPECT_EQ(set->NextPos, 1);
    // Each position swapped with the first: the first exercise ends last.
    ExpectOperation(set->Operations[1], {3, TKind::Addition, 4, 7});
    // Calling the exercises A, B and C as created, swapping positions 3 and 1 gives C, B, A, and
    // swapping 2 and 1 then gives B, C, A.
    ExpectOperation(set->Operations[2], {9, TKind::Subtraction, 5, 4});
    ExpectOperation(set->Operations[3], {1, TKind::Addition, 2, 3});
    ExpectOperation(set->Operations[4], Marker(4));
}
