#pragma once

#include "SeriesPreset.h"

#include <string_view>
#include <vector>

// The presets that ship with the program, one per level from CP to 6e, in the preset file
// format itself: they are read as an imported file is, and a user can export one as a start.
[[nodiscard]] const std::vector<std::string_view>& ShippedPresetTexts();

// The shipped presets, read.
[[nodiscard]] std::vector<TSeriesPreset> ShippedPresets();
