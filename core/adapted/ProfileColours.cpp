/*
 * Chooses the text, ground and digit colours for each contrast and writes a colour as hexadecimal
 * for a style sheet.
 */
#include "ProfileColours.h"

#include <array>

TRgb TextColour(TContrast contrast) {
    return contrast == TContrast::WhiteOnBlack ? TRgb{255, 255, 255} : TRgb{0, 0, 0};
}

TRgb BackColour(TContrast contrast) {
    switch (contrast) {
    case TContrast::BlackOnWhite:
        return {255, 255, 255};
    case TContrast::BlackOnCream:
        return {255, 246, 213}; // a pale cream: less glare than white, the digits still as clear
    case TContrast::WhiteOnBlack:
        return {0, 0, 0};
    }
    return {255, 255, 255};
}

TRgb PlaceColour(TPlace place, TContrast contrast) {
    // Cream counts as a light ground and shares white's digit colours.
    const bool dark = contrast == TContrast::WhiteOnBlack;
    switch (place) {
    case TPlace::Units:
        return dark ? TRgb{110, 170, 255} : TRgb{0, 70, 220};
    case TPlace::Tens:
        return dark ? TRgb{255, 100, 100} : TRgb{215, 0, 15};
    case TPlace::Hundreds:
        return dark ? TRgb{80, 215, 110} : TRgb{0, 135, 45};
    case TPlace::Thousands:
        // Thousands have no colour of their own and fall through to the text's: white on black,
        // black on the two light grounds.
        break;
    }
    return TextColour(contrast);
}

std::string HexColour(TRgb colour) {
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string text = "#";
    for (const std::uint8_t part : std::array{colour.Red, colour.Green, colour.Blue}) {
        // High half, then low half, so each part takes two digits: 213 gives "d5", 15 gives "0f".
        text += kDigits[part >> 4];
        text += kDigits[part & 0xF];
    }
    return text;
}
