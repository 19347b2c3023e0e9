#include "ClockRandom.h"

#include <chrono>

TClockRandom::TClockRandom() {
    SeedFromClock();
}

void TClockRandom::SeedFromClock() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    Seed(static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
}

TClockRandom::TClockRandom(std::uint64_t seed) {
    Seed(seed);
}

void TClockRandom::Seed(std::uint64_t seed) {
    // mt19937::seed(value) keeps only 32 bits; a seed sequence takes all 64.
    std::seed_seq sequence{static_cast<std::uint32_t>(seed),
                           static_cast<std::uint32_t>(seed >> 32)};
    engine_.seed(sequence);
}

std::uint32_t TClockRandom::Any() {
    return static_cast<std::uint32_t>(engine_());
}

// Lemire's multiply-and-reject: the high half of Any() * n, redrawn when the low half falls in
// the 2^32 mod n values that would make some results more likely than others.
std::uint32_t TClockRandom::Below(std::uint32_t n) {
    if (n == 0) {
        return 0;
    }
    std::uint64_t product = std::uint64_t{Any()} * n;
    auto low = static_cast<std::uint32_t>(product);
    if (low < n) {
        const std::uint32_t threshold = (0U - n) % n; // 2^32 mod n
        while (low < threshold) {
            product = std::uint64_t{Any()} * n;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<std::uint32_t>(product >> 32);
}
