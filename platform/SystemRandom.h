#pragma once

#include "RandomSource.h"

// The system's cryptographic random source, for what must not be guessed (the tokens and the
// code of the class's devices); creation keeps its own reproducible source.
class TSystemRandom final : public TRandomSource {
public:
    std::uint32_t Below(std::uint32_t n) override;
    std::uint32_t Any() override;
};
