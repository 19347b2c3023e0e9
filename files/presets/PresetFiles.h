#pragma once

#include "SeriesPreset.h"
#include "Settings.h"

#include <QString>

#include <vector>

// The preset file's suffix, and the name a dialog's filter shows.
inline constexpr const char* PresetSuffix = "zfp";

// Writes the preset as a save writes a file (ReplaceFile). Throws EInOutError or
// ENotRegularFileError.
void WritePresetFile(const QString& path, const TSeriesPreset& preset);

// Reads a preset file from anywhere, at most MaxPresetBytes of it. A file that is no preset,
// one of a later version or too large throws EPlatformError with a clear message and nothing
// else happens; an unnamed preset takes the file's name.
[[nodiscard]] TSeriesPreset ReadPresetFile(const QString& path);

// The presets the user saved, in the order saved, kept in the settings beside the choices.
[[nodiscard]] std::vector<TSeriesPreset> SavedPresets(const TSettings& settings);
// Saves the preset under its name, replacing one of the same name.
void SavePreset(TSettings& settings, const TSeriesPreset& preset);
void RemoveSavedPreset(TSettings& settings, const QString& name);
