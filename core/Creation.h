#pragma once

#include "ExerciseSet.h"
#include "RandomSource.h"

#include <array>
#include <cstdint>

// A range as chosen by its pair of radio buttons: "de 1 à 10" (Custom false) or "de" Low à High.
// The defaults of these settings are the window's at its very first start.
struct TRangeSetting {
    bool Custom = false;
    std::int32_t Low = 2;
    std::int32_t High = 9;

    friend bool operator==(const TRangeSetting&, const TRangeSetting&) = default;
};

struct TKindSetting {
    bool Ticked = false;
    std::int32_t Count = 10;
    TRangeSetting Range; // for divisions, the divisor range

    friend bool operator==(const TKindSetting&, const TKindSetting&) = default;
};

// Everything "Créer" reads, as plain values.
struct TCreationSettings {
    TKindSetting Addition;
    TKindSetting Subtraction;
    TKindSetting Multiplication;
    TKindSetting Division;
    TRangeSetting Quotient;
    bool Shuffle = false; // "mélanger": the finished set in random order

    friend bool operator==(const TCreationSettings&, const TCreationSettings&) = default;
};

[[nodiscard]] bool NoKindTicked(const TCreationSettings& settings) noexcept;

// What a creation could not make: per kind, in the order addition, subtraction, multiplication,
// division, the exercises its count asked for once the set was full.
struct TCreationResult {
    std::array<std::int32_t, 4> NotCreated{};

    [[nodiscard]] bool Capped() const noexcept {
        for (const std::int32_t n : NotCreated)
            if (n > 0)
                return true;
        return false;
    }
};

// Fills the set from position 1 with the ticked kinds in the order addition, subtraction,
// multiplication, division, at most MaxExercises in all, then sets EndPos and NextPos = 1.
// With no kind ticked it makes additions, as "Créer" does after ticking "Additions". With
// Shuffle the finished set is then put in random order, its draws after the exercises'.
// Returns what the limit of MaxExercises left out, so that the window can say so.
TCreationResult CreateExercises(TExerciseSet& set, const TCreationSettings& settings,
                                TRandomSource& random);
