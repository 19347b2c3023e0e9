#pragma once

#include "RandomSource.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <vector>

// Recorded in place of n for a call of Any(), which draws from all 2^32 values.
inline constexpr std::uint64_t AnyCall = std::uint64_t{1} << 32;

// Hands out queued values in the order they are asked for (0 once the queue is empty) and
// records the n of every call.
class TScriptedRandom final : public TRandomSource {
public:
    std::deque<std::uint32_t> Values;
    std::vector<std::uint64_t> Calls;

    std::uint32_t Below(std::uint32_t n) override {
        Calls.push_back(n);
        const std::uint32_t value = Next();
        if (n != 0 && value >= n) {
            ADD_FAILURE() << "scripted value " << value << " is not below " << n;
        }
        return value;
    }
    std::uint32_t Any() override {
        Calls.push_back(AnyCall);
        return Next();
    }

private:
    std::uint32_t Next() {
        if (Values.empty()) {
            return 0;
        }
        const std::uint32_t value = Values.front();
        Values.pop_front();
        return value;
    }
};
