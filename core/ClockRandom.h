#pragma once

#include "RandomSource.h"

#include <cstdint>
#include <random>

// The program's generator, seeded once from the clock. Draws are unbiased.
class TClockRandom final : public TRandomSource {
public:
    TClockRandom(); // seeds from the clock
    explicit TClockRandom(std::uint64_t seed);
    void Seed(std::uint64_t seed);
    // The clock in nanoseconds: two generators made in the same millisecond still differ.
    void SeedFromClock();
    std::uint32_t Below(std::uint32_t n) override;
    std::uint32_t Any() override;

private:
    std::mt19937 engine_;
};
