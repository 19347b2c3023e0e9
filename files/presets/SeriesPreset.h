#pragma once

#include "SeriesSettings.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// A guided series' preset as a small text file that colleagues pass around:
//
//   Zifrano préréglage 1
//   nom=CE1 : doubles et tables
//   tables.nombre=20
//   tables.tables=2,3,4,5
//   ...
//
// one "key=value" line per choice, the keys of the table of choices (SeriesFields). A flag
// list names the values ticked; a choice names its value; a toggle is 0 or 1. A key left out
// keeps the series' default, so a short hand-written preset means what it says.

inline constexpr std::string_view PresetHeader = "Zifrano préréglage ";
inline constexpr int PresetVersion = 1;
// A preset is a few hundred bytes; anything past this is not one, and is not read further.
inline constexpr std::size_t MaxPresetBytes = 64 * 1024;
// A name is shown in a list: longer ones are cut (on a character boundary).
inline constexpr std::size_t MaxPresetNameBytes = 120;

struct TSeriesPreset {
    std::string Name;
    TSeriesSettings Settings;
};

enum class TPresetStatus {
    Ok,
    NotAPreset, // no header: some other file
    Newer,      // a later format this program does not know
    TooLarge,
};

struct TPresetReading {
    TPresetStatus Status = TPresetStatus::NotAPreset;
    TSeriesPreset Preset; // meaningful only when Ok; its settings are Normalised
    // Lines that were skipped (unknown keys, of a kind this version does not know, values that
    // are no number, no value a choice offers) and values brought into range (a name cut to its
    // length among them): a file from elsewhere is read as far as it makes sense, never refused
    // for it.
    std::size_t Skipped = 0;
    std::size_t Clamped = 0;
};

// The file's bytes: the header, the name, then every choice in the table's order, LF-ended.
[[nodiscard]] std::string PresetText(const TSeriesPreset& preset);

// Any bytes, from anywhere: reads at most MaxPresetBytes, ignores unknown keys, clamps
// values into what each choice accepts, and never throws for what the bytes hold.
[[nodiscard]] TPresetReading ReadPreset(std::string_view bytes);

// One "key=value" line of a choice into settings, read as a preset reads it (values brought into
// range, what cannot be read skipped), for the formats that hold a series among other lines;
// false for a key that names no choice. Adds what it skipped or clamped to the counts.
bool ReadSeriesChoice(std::string_view key, std::string_view value, TSeriesSettings& settings,
                      std::size_t& skipped, std::size_t& clamped);
// Every choice of the settings as "key=value" lines, LF-ended, in the table's order.
[[nodiscard]] std::string SeriesChoicesText(const TSeriesSettings& settings);

// The name cut to MaxPresetNameBytes and rid of control characters and surrounding spaces.
[[nodiscard]] std::string CleanPresetName(std::string_view name);

// The name cleaned, or when taken holds it, "name (2)", "name (3)"… the first that taken does
// not hold, the name cut so that its number fits.
[[nodiscard]] std::string FreePresetName(std::string_view name,
                                         const std::vector<std::string>& taken);

// A preset's level, the start of its name: "CE2" of "CE2 : tables de 6 à 9…"; a name without
// " : " is its own level. Spaces around it are not part of it.
[[nodiscard]] std::string PresetLevel(std::string_view name);
