#pragma once

// What every fuzz target reads its input with: bytes, little-endian words, and random numbers
// taken from the input, so that a crash replays from its file alone.

#include "RandomSource.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// libFuzzer reports an abort with the input that caused it.
inline void Require(bool condition) {
    if (!condition)
        std::abort();
}

// Missing bytes read 0.
class TInput {
public:
    TInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    std::uint32_t Word() {
        std::uint32_t word = 0;
        for (int shift = 0; shift < 32; shift += 8)
            word |= std::uint32_t{Byte()} << shift;
        return word;
    }
    std::int32_t Int() { return static_cast<std::int32_t>(Word()); }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

class TInputRandom final : public TRandomSource {
public:
    explicit TInputRandom(TInput& input) : input_(input) {}

    std::uint32_t Below(std::uint32_t n) override {
        ++Draws;
        const std::uint32_t value = input_.Word();
        return n == 0 ? 0 : value % n;
    }
    std::uint32_t Any() override {
        ++Draws;
        return input_.Word();
    }

    int Draws = 0;

private:
    TInput& input_;
};
