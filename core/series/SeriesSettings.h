#pragma once

#include <array>
#include <cstdint>

// The guided series' choices as plain values, one block per kind and the series' own options.
// A kind with Count 0 is not used. Ranges include both ends; Normalised() brings every value
// into what the kinds accept. What each kind does with its block is its descriptor's
// (SeriesKinds.h).

struct TSeriesKindSetting {
    std::int32_t Count = 0;
    bool Capped = false;          // "résultat au plus"
    std::int32_t MaxResult = 100; // the bound on the operation's result when Capped
};

// "Tables de multiplication": table t times a factor of Low..High.
struct TTablesSetting : TSeriesKindSetting {
    std::array<bool, 13> Tables{}; // [t] for the table of t, 1 to 12; [0] unused
    std::int32_t Low = 1;
    std::int32_t High = 10;
    bool EachOnce = false; // "chaque produit une fois": every product once, whatever the count
};

// "Tables d'addition": both terms in Low..High.
struct TAdditionTablesSetting : TSeriesKindSetting {
    std::int32_t Low = 0;
    std::int32_t High = 10;
    bool EachOnce = false; // "chaque somme une fois"
};

enum class TComplementForm : std::int32_t {
    Missing = 0,    // "7+?=10"
    Difference = 1, // "10-7=?"
    Either = 2,
};

// "Compléments": to Target (10, 20, 100 or 1000), by Step (1, 5 or 10 for 100; 10, 50 or 100
// for 1000; 1 otherwise).
struct TComplementsSetting : TSeriesKindSetting {
    std::int32_t Target = 10;
    std::int32_t Step = 1;
    TComplementForm Form = TComplementForm::Missing;
};

// "Doubles et moitiés": the double of n, the half of an even n, for n in Low..High.
struct TDoublesSetting : TSeriesKindSetting {
    bool Doubles = true;
    bool Halves = true;
    std::int32_t Low = 1;
    std::int32_t High = 20;
};

// "Multiplier ou diviser par 10, 100, 1000": n x p, and (n x p) : p so the result is n.
struct TPowersSetting : TSeriesKindSetting {
    std::array<bool, 3> Powers{true, true, false}; // 10, 100, 1000
    bool Multiply = true;
    bool Divide = true;
    std::int32_t Low = 1;
    std::int32_t High = 100;
};

// "Ajouter ou retrancher 9, 11, 19, 21, 99": n + d and n - d (n >= d), n in Low..High.
struct TNearSetting : TSeriesKindSetting {
    std::array<bool, 5> Deltas{true, true, false, false, false}; // 9, 11, 19, 21, 99
    bool Add = true;
    bool Subtract = true;
    std::int32_t Low = 10;
    std::int32_t High = 100;
};

enum class TCarry : std::int32_t {
    Without = 0, // "sans retenue"
    With = 1,    // "avec retenue"
    Either = 2,
};

// "Additions et soustractions posées en tête": terms of Digits1 and Digits2 digits.
struct TColumnSetting : TSeriesKindSetting {
    std::int32_t Digits1 = 2;
    std::int32_t Digits2 = 2;
    bool Add = true;
    bool Subtract = true;
    TCarry Carry = TCarry::Either;
};

// "Nombre manquant": a op b = c with a, b (for ":", the divisor and the quotient) in
// Low..High, one of first term, second term or result hidden.
struct TMissingSetting : TSeriesKindSetting {
    std::array<bool, 4> Operations{true, true, true, true}; // +, -, x, :
    std::array<bool, 3> Hidden{true, true, false};          // first term, second term, result
    std::int32_t Low = 1;
    std::int32_t High = 10;
};

// "Nombres décimaux": additions and subtractions, × and : by 10, 100, 1000, complements to 1,
// 10 and 100, doubles and halves, on decimals of Places places (1, or 1 and 2) whose whole
// part is in Low..High. Every result exact and never negative.
struct TDecimalsSetting : TSeriesKindSetting {
    // additions, subtractions, × and : by 10, 100, 1000, complements, doubles and halves
    std::array<bool, 5> Exercises{true, true, false, false, false};
    std::int32_t Places = 1; // 1: terms of one place; 2: of one or two, one at least of two
    TCarry Carry = TCarry::Either;
    std::array<bool, 3> Powers{true, true, true};    // 10, 100, 1000
    std::array<bool, 3> Targets{true, false, false}; // complements to 1, 10, 100
    std::int32_t Low = 0;
    std::int32_t High = 9;
};

// "Fractions": a fraction of a quantity ("Le quart de 20", whole results), decimal fractions
// ("7/10 = ?" as a decimal, and back), sums and differences of one denominator ("2/5 + 1/5"),
// the unit as a fraction ("1 = ?/4"); denominators in Low..High (10 and 100 for decimal
// fractions). Simplified: a fraction answered must be in lowest terms, and the question says so.
struct TFractionsSetting : TSeriesKindSetting {
    // of a quantity, decimal fractions, sums and differences, the unit
    std::array<bool, 4> Exercises{true, true, true, true};
    std::int32_t Low = 2;
    std::int32_t High = 10;
    bool Simplified = false; // "sous forme simplifiée"
};

// What holds for the whole series, whichever kinds it takes.
struct TSeriesOptions {
    bool NoDuplicates = true; // "sans doublon"
    bool Shuffle = true;      // "mélanger"
};

struct TSeriesSettings {
    TTablesSetting Tables;
    TAdditionTablesSetting AdditionTables;
    TComplementsSetting Complements;
    TDoublesSetting Doubles;
    TPowersSetting Powers;
    TNearSetting Near;
    TColumnSetting Column;
    TMissingSetting Missing;
    TDecimalsSetting Decimals;
    TFractionsSetting Fractions;
    TSeriesOptions Options;
};

// The kinds in the order a series takes them, each named by its descriptor's place in the list
// of kinds (SeriesKinds.h), where their count comes from.
enum class TSeriesKind : std::int32_t {
    Tables,
    AdditionTables,
    Complements,
    Doubles,
    Powers,
    Near,
    Column,
    Missing,
    Decimals,
    Fractions,
};

// The largest values a kind accepts: they keep each kind's facts few enough to list, and
// every result well inside 32 bits.
inline constexpr std::int32_t MaxTableFactor = 100;
inline constexpr std::int32_t MaxAdditionTerm = 100;
inline constexpr std::int32_t MaxDoublesNumber = 10000;
inline constexpr std::int32_t MaxPowersNumber = 1000;
inline constexpr std::int32_t MaxNearNumber = 1000;
inline constexpr std::int32_t MaxColumnDigits = 6;
inline constexpr std::int32_t MaxMissingTerm = 100;
inline constexpr std::int32_t MaxDecimalsWhole = 999; // the whole part of a decimal term
inline constexpr std::int32_t MaxFractionDenominator = 20;
inline constexpr std::int32_t MaxSeriesCount = 100;
inline constexpr std::int32_t MaxResultBound = 2'000'000; // the highest "résultat au plus"

// Every number clamped into its field's bounds (counts into 0 to 100), every range put in
// order, and what each kind adds: a complement's step made one of its target's, a choice
// outside its values made the kind's default.
[[nodiscard]] TSeriesSettings Normalised(TSeriesSettings settings);

// The count and bound of one kind.
[[nodiscard]] const TSeriesKindSetting& SeriesKindSetting(const TSeriesSettings& settings,
                                                          TSeriesKind kind);
[[nodiscard]] inline TSeriesKindSetting& SeriesKindSetting(TSeriesSettings& settings,
                                                           TSeriesKind kind) {
    return const_cast<TSeriesKindSetting&>(
        SeriesKindSetting(static_cast<const TSeriesSettings&>(settings), kind));
}
