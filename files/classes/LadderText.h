#pragma once

#include "Ladder.h"

#include <cstddef>
#include <string>
#include <string_view>

// A ladder of belts as one small text file that a teacher shares (".zfc"), in the way of a
// preset: a header, then "key=value" lines. Each belt starts at its "ceinture=" line and holds
// its test's numbers and its series' choices, with the keys of a preset file, inline: the file
// needs nothing else to be used on another computer.
//
//   Zifrano échelle 1
//   nom=Tables de multiplication
//   ceinture=blanche
//   questions=20
//   secondes=180
//   reussite=18
//   tables.nombre=20
//   tables.tables=1,2
//   ...
//   ceinture=jaune
//   ...
//
// A series' key left out keeps the series' default (every kind off), so a short hand-written
// belt means what it says; a test's number left out keeps the belt's (20 questions in 3 minutes,
// 18 to pass).

inline constexpr std::string_view LadderHeader = "Zifrano échelle ";
inline constexpr int LadderVersion = 1;
// A ladder of 20 belts written in full is about 30 KiB.
inline constexpr std::size_t MaxLadderBytes = 256 * 1024;
inline constexpr std::size_t MaxLadderNameBytes = 120;
inline constexpr std::string_view LadderSuffix = "zfc";

enum class TLadderStatus {
    Ok,
    NotALadder, // no header: some other file
    Newer,      // a later format
    TooLarge,
    NoBelt, // a header and nothing to climb
};

struct TLadderReading {
    TLadderStatus Status = TLadderStatus::NotALadder;
    TLadder Ladder; // meaningful when Ok; normalised
    // As a preset's reading: lines skipped (unknown keys, a series' key before any belt,
    // values that do not read, belts past MaxBelts) and values brought into range.
    std::size_t Skipped = 0;
    std::size_t Clamped = 0;
};

// The file's bytes: the header, the name, then each belt with every choice of its series.
[[nodiscard]] std::string LadderText(const TLadder& ladder);

// Any bytes, from anywhere: at most MaxLadderBytes, never throws for what the bytes hold.
[[nodiscard]] TLadderReading ReadLadder(std::string_view bytes);

// The name without control characters, cut to MaxLadderNameBytes.
[[nodiscard]] std::string CleanLadderName(std::string_view name);
