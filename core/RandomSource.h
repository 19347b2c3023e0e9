#pragma once

#include <cstdint>

// Where creation takes its random numbers from; tests script it.
class TRandomSource {
public:
    virtual ~TRandomSource() = default;
    // R(n): uniform over 0 <= r < n, and R(0) = 0.
    virtual std::uint32_t Below(std::uint32_t n) = 0;
    // Uniform over all 2^32 values.
    virtual std::uint32_t Any() = 0;
};

// A draw from low..high, both ends included. An inverted range runs from low up through the
// largest integer and on from the smallest up to high; a range of all 2^32 values is uniform.
std::int32_t DrawFromRange(TRandomSource& random, std::int32_t low, std::int32_t high);
