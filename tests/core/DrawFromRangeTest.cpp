#include "RandomSource.h"
#include "ScriptedRandom.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();

TEST(DrawFromRange, OffsetsLowByTheDrawOverTheRangesSize) {
    const struct {
        std::int32_t Low;
        std::int32_t High;
        std::uint32_t Value;
        std::uint64_t Call; // the n asked for, or AnyCall
        std::int32_t Result;
    } cases[] = {
        {1, 10, 0, 10, 1},
        {1, 10, 9, 10, 10},
        {2, 9, 7, 8, 9},
        {5, 5, 0, 1, 5},
        {-5, -1, 4, 5, -1},
        {0, Max, 0x7FFFFFFF, 0x80000000, Max},
        {Min, -1, 0x7FFFFFFF, 0x80000000, -1},
        {Min, Max - 1, 0xFFFFFFFE, 0xFFFFFFFF, Max - 1},
        // Inverted: from low up through the largest integer, then on from the smallest.
        {Max - 1, Min + 1, 0, 4, Max - 1},
        {Max - 1, Min + 1, 1, 4, Max},
        {Max - 1, Min + 1, 2, 4, Min},
        {Max - 1, Min + 1, 3, 4, Min + 1},
        {10, -10, 0, (std::uint64_t{1} << 32) - 19, 10},
        {10, -10, 0xFFFFFFEC, (std::uint64_t{1} << 32) - 19, -10},
        // All 2^32 values: high just below low.
        {Min, Max, 0, AnyCall, Min},
        {Min, Max, 0xFFFFFFFF, AnyCall, Max},
        {Min, Max, 0x80000000, AnyCall, 0},
        {0, -1, 0xFFFFFFFF, AnyCall, -1},
        {7, 6, 0xFFFFFFFF, AnyCall, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Low << ".." << c.High << " value " << c.Value);
        TScriptedRandom random;
        random.Values = {c.Value};
        EXPECT_EQ(DrawFromRange(random, c.Low, c.High), c.Result);
        EXPECT_EQ(random.Calls, std::vector<std::uint64_t>{c.Call});
    }
}

} // namespace
