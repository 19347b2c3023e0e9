#pragma once

#include "SeriesPreset.h"
#include "Settings.h"

#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <vector>

// The preset file's suffix, and the name a dialog's filter shows.
inline constexpr const char* PresetSuffix = "zfp";

// The user's presets are files of the preset format, one each, in a folder of the data folder:
// each is written as a save writes a file, so that a preset is kept whole or not at all, and a
// failed save says why and names its file. No more are kept than this.
inline constexpr qsizetype MaxSavedPresets = 500;

// "prereglages" in the data folder; made by the first preset saved.
[[nodiscard]] QString PresetFolder();

// Writes the preset as a save writes a file (ReplaceFile). Throws EInOutError or
// ENotRegularFileError.
void WritePresetFile(const QString& path, const TSeriesPreset& preset);

// Reads a preset file from anywhere, at most MaxPresetBytes of it, opened as every file is (a
// named pipe is refused, never waited on). A file that is no preset, one of a later version or
// too large throws EPlatformError with a clear message and nothing else happens; an unnamed
// preset takes the file's name. The reading says what was skipped or clamped.
[[nodiscard]] TPresetReading ReadPresetFile(const QString& path);

// What an import of the file at path skipped or clamped, as a short sentence for the teacher
// ("« reçu.zfp » importé : 2 réglages inconnus ou illisibles ignorés"); empty for nothing.
[[nodiscard]] QString PresetImportNote(const QString& path, const TPresetReading& reading);
// The same sentence for any import (a preset, a belt ladder) of what it skipped and clamped.
[[nodiscard]] QString ImportNote(const QString& path, std::size_t skipped, std::size_t clamped);

// The user's presets by name, in the French order, at most MaxSavedPresets; a file that cannot
// be read or is no preset is left out, and of two of one name the first file's is kept.
// The presets that an earlier version kept in the settings are moved into the folder the first
// time, the folder made whole before it is put in place; until that has succeeded they are read
// from the settings, which keep them as they were.
[[nodiscard]] std::vector<TSeriesPreset> SavedPresets(const TSettings& settings);
// Saves the preset under its name, replacing the file of one of that name. Throws
// EPlatformError naming the file when it cannot be written: the preset is then not kept.
void SavePreset(TSettings& settings, const TSeriesPreset& preset);
// Removes the file of the preset of that name; nothing when there is none.
void RemoveSavedPreset(TSettings& settings, const QString& name);
