#pragma once

#include "ExerciseSet.h"
#include "RandomSource.h"

#include <array>
#include <cstdint>
#include <string>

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

// Everything "Créer" reads, as plain values. Left as they are, the members make the creation of
// the first version; a new user starts from FirstStartSettings().
struct TCreationSettings {
    TKindSetting Addition;
    TKindSetting Subtraction;
    TKindSetting Multiplication;
    TKindSetting Division;
    TRangeSetting Quotient;
    bool Shuffle = false; // "mélanger": the finished set in random order
    // "sans doublon": no exercise twice in the set while its kind's ranges hold enough
    // different ones; past that, each is repeated as evenly as the count allows.
    bool NoDuplicates = false;

    friend bool operator==(const TCreationSettings&, const TCreationSettings&) = default;
};

// The window's settings at a new user's very first start and after "Réglages par défaut": the
// members' defaults with "sans doublon" ticked, since a set that asks the same exercise twice
// in a row is what a teacher notices first.
[[nodiscard]] constexpr TCreationSettings FirstStartSettings() noexcept {
    TCreationSettings settings;
    settings.NoDuplicates = true;
    return settings;
}

[[nodiscard]] bool NoKindTicked(const TCreationSettings& settings) noexcept;

// What a creation could not make as asked, per kind in the order addition, subtraction,
// multiplication, division: the exercises its count asked for once the set was full, and with
// NoDuplicates those made again because its ranges hold fewer different ones than it made.
struct TCreationResult {
    std::array<std::int32_t, 4> NotCreated{};
    std::array<std::int32_t, 4> Repeated{};

    [[nodiscard]] bool Capped() const noexcept { return AnyAbove0(NotCreated); }
    [[nodiscard]] bool Repeats() const noexcept { return AnyAbove0(Repeated); }

private:
    static bool AnyAbove0(const std::array<std::int32_t, 4>& counts) noexcept {
        for (const std::int32_t n : counts)
            if (n > 0)
                return true;
        return false;
    }
};

// What the repeats were, as a teacher reads it in the status bar: "Pas assez d'exercices
// différents : 4 additions répétées", the kinds in creation order ("2 additions et
// 1 division répétées"). Empty when nothing was repeated.
[[nodiscard]] std::string RepeatNote(const TCreationResult& result);

// Fills the set from position 1 with the ticked kinds in the order addition, subtraction,
// multiplication, division, at most MaxExercises in all, then sets EndPos and NextPos = 1.
// With no kind ticked it makes additions, as "Créer" does after ticking "Additions". With
// NoDuplicates an exercise drawn again within its kind is drawn anew, so each comes once until
// the kind's ranges have given every one of theirs. With Shuffle the finished set is then put
// in random order, its draws after the exercises'. Returns what the limit of MaxExercises left
// out and what was repeated, so that the window can say so.
TCreationResult CreateExercises(TExerciseSet& set, const TCreationSettings& settings,
                                TRandomSource& random);
