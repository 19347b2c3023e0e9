#pragma once

#include "ExerciseForm.h"
#include "Operation.h"

#include <array>
#include <cstdint>

inline constexpr std::int32_t MaxExercises = 100;

// The one exercise set. Positions count from 1; slot 0 of the table is never used.
struct TExerciseSet {
    std::array<TOperation, MaxExercises + 1> Operations{};
    // Empty for every exercise of the creation tab; a guided series fills the ones it needs.
    std::array<TExerciseForm, MaxExercises + 1> Forms{};
    std::int32_t NextPos = 0;
    std::int32_t EndPos = 0;

    // True for the positions that hold an exercise of the current set.
    [[nodiscard]] bool Holds(std::int32_t pos) const noexcept {
        return pos >= 1 && pos < EndPos && pos <= MaxExercises;
    }
    // The number of exercises of the current set (0 before any set exists).
    [[nodiscard]] std::int32_t Count() const noexcept { return EndPos > 1 ? EndPos - 1 : 0; }
};
