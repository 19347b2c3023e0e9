#pragma once

#include "DisplayProfile.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The place of a digit in its number, for the Cartable Fantastique's colours: unités bleu,
// dizaines rouge, centaines vert, milliers noir (the text's own colour).
enum class TPlace { Units, Tens, Hundreds, Thousands };

// One coloured digit of a text. Start and Length count UTF-16 code units, as Qt's strings and a
// web page's scripts do, so that either draws the ranges over its copy of the text unchanged.
struct TDigitRange {
    std::size_t Start = 0;
    std::size_t Length = 0;
    TPlace Place = TPlace::Units;

    friend bool operator==(const TDigitRange&, const TDigitRange&) = default;
};

// The digits of a text (UTF-8) to colour, in the order they stand. A number is a run of digits
// that no letter touches ("CE2", "2e" are no numbers), with the groups of three that follow it
// after a space, a no-break, thin or narrow no-break space, or the two narrow ones of the large
// spacing ("1 234", "1 000 000"); after a
// comma between digits, its decimals are not coloured. Up to 9 999, each digit has its place;
// past it the code repeats by group of three (units, tens, hundreds of each group). "Unités et
// dizaines" colours only those two places; "aucune", nothing.
[[nodiscard]] std::vector<TDigitRange> PlaceValueRanges(std::string_view text,
                                                        TDigitColours colours);

// The text as a profile's spacing shows it: with "large", the thin spaces around the signs
// ("7 × 8") become en spaces, twice and a half as wide; the narrow or thin one between a
// number's groups ("43 700") becomes two narrow no-break spaces, so that the groups stand
// apart beyond the letters' own spacing, still closer than the signs. The ranges are the
// spaced text's own.
[[nodiscard]] std::string SpacedText(std::string_view text, TSpacing spacing);
