#include "ClockRandom.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace {

std::vector<std::uint32_t> Sequence(TClockRandom& random) {
    std::vector<std::uint32_t> values;
    for (int i = 0; i < 8; ++i) {
        values.push_back(random.Any());
    }
    return values;
}

TEST(ClockRandom, SeedFixesTheSequence) {
    TClockRandom a(42);
    TClockRandom b(42);
    const auto first = Sequence(a);
    EXPECT_EQ(Sequence(b), first);
    a.Seed(42);
    EXPECT_EQ(Sequence(a), first);
    // All 64 bits of the seed count.
    TClockRandom c(42 + (std::uint64_t{1} << 32));
    EXPECT_NE(Sequence(c), first);
}

TEST(ClockRandom, BelowZeroAndOne) {
    TClockRandom random(7);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(random.Below(0), 0U);
        EXPECT_EQ(random.Below(1), 0U);
    }
}

TEST(ClockRandom, AnyReachesEveryBit) {
    TClockRandom random(7);
    std::uint32_t ones = 0;
    std::uint32_t zeros = 0;
    for (int i = 0; i < 1000; ++i) {
        const std::uint32_t value = random.Any();
        ones |= value;
        zeros |= ~value;
    }
    EXPECT_EQ(ones, 0xFFFFFFFFU);
    EXPECT_EQ(zeros, 0xFFFFFFFFU);
}

// Chi-square over six values with a fixed seed: the statistic for 5 degrees of freedom
// exceeds 30 with a probability below 1e-5 for a uniform draw.
TEST(ClockRandom, BelowIsUniformOverASmallRange) {
    TClockRandom random(2024);
    constexpr std::uint32_t n = 6;
    constexpr int draws = 60000;
    std::array<int, n> counts{};
    for (int i = 0; i < draws; ++i) {
        const std::uint32_t value = random.Below(n);
        ASSERT_LT(value, n);
        ++counts[value];
    }
    const double expected = static_cast<double>(draws) / n;
    double chiSquare = 0;
    for (const int count : counts) {
        chiSquare += (count - expected) * (count - expected) / expected;
    }
    EXPECT_LT(chiSquare, 30.0);
}

// With n = 3 * 2^30, Any() % n gives values below 2^30 half of the time, and the multiply-shift
// without rejection gives multiples of 3 half of the time; unbiased, each is a third.
TEST(ClockRandom, BelowHasNoBiasOverALargeRange) {
    TClockRandom random(99);
    constexpr std::uint32_t n = 3U << 30;
    constexpr int draws = 30000;
    int low = 0;
    int multiplesOfThree = 0;
    for (int i = 0; i < draws; ++i) {
        const std::uint32_t value = random.Below(n);
        ASSERT_LT(value, n);
        low += value < (1U << 30) ? 1 : 0;
        multiplesOfThree += value % 3 == 0 ? 1 : 0;
    }
    // A third is 10000, with a standard deviation near 82; a half is 15000.
    EXPECT_NEAR(low, draws / 3, 1000);
    EXPECT_NEAR(multiplesOfThree, draws / 3, 1000);
}

} // namespace
