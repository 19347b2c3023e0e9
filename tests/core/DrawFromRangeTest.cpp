/*
 * Checks DrawFromRange on ordinary, inverted and full 32-bit ranges: a scripted value goes in, and
 * both the result and the size asked of the source are compared. The size is high - low + 1 modulo
 * 2^32, and a size that wraps to 0 means all values.
 */
#include "Limits32.h"
#include "RandomSource.h"
#include "ScriptedRandom.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(DrawFromRange, OffsetsLowByTheDrawOverTheRangesSize) {
    const struct {
        std::int32_t Low;
        std::int32_t High;
        // The offset added to Low, modulo 2^32: for 10 to -10 the value 0xFFFFFFEC acts as -20 and
        // gives -10.
        std::uint32_t Value;
        std::uint64_t Call; // the n asked for, or AnyCall
        std::int32_t Result;
    } cases[] = {
        {1, 10, 0, 10, 1},
        {1, 10, 9, 10, 10},
        {2, 9, 7, 8, 9},
        {5, 5, 0, 1, 5},
        {-5, -1, 4, 5, -1},
        {0, Int32Max, 0x7FFFFFFF, 0x80000000, Int32Max},
        {Int32Min, -1, 0x7FFFFFFF, 0x80000000, -1},
        {Int32Min, Int32Max - 1, 0xFFFFFFFE, 0xFFFFFFFF, Int32Max - 1},
        // Inverted: from low up through the largest integer, then on from the smallest.
        {Int32Max - 1, Int32Min + 1, 0, 4, Int32Max - 1},
        {Int32Max - 1, Int32Min + 1, 1, 4, Int32Max},
        {Int32Max - 1, Int32Min + 1, 2, 4, Int32Min},
        {Int32Max - 1, Int32Min + 1, 3, 4, Int32Min + 1},
        {10, -10, 0, (std::uint64_t{1} << 32) - 19, 10},
        {10, -10, 0xFFFFFFEC, (std::uint64_t{1} << 32) - 19, -10},
        // All 2^32 values: high just below low.
        {Int32Min, Int32Max, 0, AnyCall, Int32Min},
        {Int32Min, Int32Max, 0xFFFFFFFF, AnyCall, Int32Max},
        {Int32Min, Int32Max, 0x80000000, AnyCall, 0},
        {0, -1, 0xFFFFFFFF, AnyCall, -1},
        {7, 6, 0xFFFFFFFF, AnyCall, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Low << ".." << c.High << " value " << c.Value);
        TScriptedRandom random;
        random.Values = {c.Value};
        EXPECT_EQ(DrawFromRange(random, c.Low, c.High), c.Result);
        // Exactly one draw for each call, even for 5 to 5, where only one result is possible.
        EXPECT_EQ(random.Calls, std::vector<std::uint64_t>{c.Call});
    }
}

} // namespace
