/*
 * Builds the style sheet that shows a question in a profile's face, spacing and colours.
 * ProfileCss writes an optional font rule, then the rule of the selector itself, then one colour
 * rule for each digit class. The class names come from DigitClass, which the page's spans must use
 * too for the colours to apply.
 */
#include "ProfileCss.h"

#include "ProfileColours.h"

#include <array>

namespace {

// A family as a quoted CSS string: ValidFamily leaves no line end to escape, only quotes and
// backslashes.
std::string Quoted(std::string_view family) {
    std::string text = "\"";
    for (const char c : family) {
        if (c == '"' || c == '\\')
            text += '\\';
        text += c;
    }
    return text + '"';
}

// A URL in url("…"): quotes, backslashes and anything below a space are escaped as CSS writes
// a code point ("\22 ").
std::string QuotedUrl(std::string_view url) {
    constexpr std::string_view kHex = "0123456789abcdef";
    std::string text = "url(\"";
    for (const char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\' || byte < 0x20 || byte == 0x7F) {
            text += '\\';
            // No leading zero is written: a quote becomes "\22 ", a line feed "\a ".
            if (byte >= 0x10)
                text += kHex[byte >> 4];
            text += kHex[byte & 0xF];
            // The space ends the escape and is swallowed by CSS; without it a following "b" would
            // be read as one more hexadecimal digit.
            text += ' ';
        } else {
            text += c;
        }
    }
    return text + "\")";
}

} // namespace

std::string_view DigitClass(TPlace place) {
    switch (place) {
    case TPlace::Units:
        return "u";
    case TPlace::Tens:
        return "d";
    case TPlace::Hundreds:
        return "c";
    case TPlace::Thousands:
        return "m";
    }
    return "u";
}

std::string ProfileCss(const TDisplayProfile& profile, std::string_view selector,
                       std::string_view fontUrl) {
    // Checked again because Family is a plain member anyone can set, and Quoted relies on there
    // being no line end in it.
    const std::string family =
        ValidFamily(profile.Family) && !profile.Family.empty() ? profile.Family : std::string();
    std::string css;
    // Without a URL no font rule is written, and the name below can only match a face the device
    // has.
    if (!family.empty() && !fontUrl.empty())
        css += "@font-face { font-family: " + Quoted(family) + "; src: " + QuotedUrl(fontUrl) +
               "; }\n";
    css += std::string(selector) + " { font-family: ";
    // The profile's face goes first; the usual ones stay behind it as fallbacks.
    if (!family.empty())
        css += Quoted(family) + ", ";
    css += "\"Liberation Sans\", Arial, sans-serif; color: " +
           HexColour(TextColour(profile.Contrast)) +
           "; background: " + HexColour(BackColour(profile.Contrast)) + ";";
    if (profile.Spacing == TSpacing::Large)
        css += " letter-spacing: 0.1em;";
    css += " }\n";
    // With the selector ".q", the units' rule begins ".q .u".
    for (const TPlace place :
         std::array{TPlace::Units, TPlace::Tens, TPlace::Hundreds, TPlace::Thousands})
        css += std::string(selector) + " ." + std::string(DigitClass(place)) +
               " { color: " + HexColour(PlaceColour(place, profile.Contrast)) + "; }\n";
    return css;
}
