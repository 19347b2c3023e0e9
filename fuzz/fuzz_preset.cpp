// A preset file from anywhere: never a crash, and what it reads is a preset the program could
// have written. Input: the file's bytes.
//
// When the bytes read as a preset, every choice is within its range, the settings are already
// normalised, the name is clean, and writing the preset then reading it back gives the same
// text with nothing skipped or clamped.

#include "FuzzInput.h"
#include "SeriesFields.h"
#include "SeriesPreset.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const TPresetReading reading = ReadPreset(bytes);
    if (reading.Status != TPresetStatus::Ok)
        return 0;
    const TSeriesPreset& preset = reading.Preset;
    for (const TSeriesField& field : SeriesFields()) {
        const std::int32_t value = field.Get(preset.Settings);
        if (field.Type == TSeriesField::TType::Number || field.Type == TSeriesField::TType::Toggle)
            Require(value >= field.Min && value <= field.Max);
        if (field.Type == TSeriesField::TType::Flags)
            Require(value >= 0 && value < (std::int32_t{1} << field.Values.size()));
    }
    Require(PresetText({preset.Name, Normalised(preset.Settings)}) == PresetText(preset));
    Require(preset.Name == CleanPresetName(preset.Name));
    Require(preset.Name.size() <= MaxPresetNameBytes);

    const std::string text = PresetText(preset);
    const TPresetReading again = ReadPreset(text);
    Require(again.Status == TPresetStatus::Ok);
    Require(again.Skipped == 0 && again.Clamped == 0);
    Require(PresetText(again.Preset) == text);
    return 0;
}
