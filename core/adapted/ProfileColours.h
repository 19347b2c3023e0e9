#pragma once

#include "DisplayProfile.h"
#include "PlaceValue.h"

#include <cstdint>
#include <string>

// The colours a profile draws with, the same on every surface (the window, the projection,
// paper, a pupil's page).
struct TRgb {
    std::uint8_t Red = 0;
    std::uint8_t Green = 0;
    std::uint8_t Blue = 0;

    friend bool operator==(const TRgb&, const TRgb&) = default;
};

[[nodiscard]] TRgb TextColour(TContrast contrast);
[[nodiscard]] TRgb BackColour(TContrast contrast);
// A digit's colour: blue, red, green, and the text's own colour for the thousands ("noir" on a
// light ground). On black the three are lighter, as bright against it as the dark ones on white.
[[nodiscard]] TRgb PlaceColour(TPlace place, TContrast contrast);
// "#rrggbb", for a style sheet.
[[nodiscard]] std::string HexColour(TRgb colour);
