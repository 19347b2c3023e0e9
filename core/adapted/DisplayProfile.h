#pragma once

#include "TimeFactor.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// "Affichage adapté": how a pupil who needs it (a PAP, a PPS) sees the questions: a face they
// read better, more room, digits coloured by place value, another contrast, more time or none,
// the questions read aloud. The default profile is the program's usual display.

enum class TSpacing { Normal, Large };
// The Cartable Fantastique's code: unités bleu, dizaines rouge, centaines vert, milliers noir.
enum class TDigitColours { None, UnitsTens, UnitsToThousands };
enum class TContrast { BlackOnWhite, BlackOnCream, WhiteOnBlack };
enum class TProfileTime { Normal, OneAndHalf, Double, NoLimit };

// A face's family is a name of at most this many bytes (fontconfig's names are far shorter).
inline constexpr std::size_t MaxProfileFamilyBytes = 64;
// What a profile's text form may hold: its keys, a family and room to spare.
inline constexpr std::size_t MaxProfileTextBytes = 256;

struct TDisplayProfile {
    std::string Family; // UTF-8; empty: the usual face (Liberation Sans)
    TSpacing Spacing = TSpacing::Normal;
    TDigitColours Digits = TDigitColours::None;
    TContrast Contrast = TContrast::BlackOnWhite;
    TProfileTime Time = TProfileTime::Normal;
    bool ReadAloud = false; // the questions read aloud by default

    [[nodiscard]] bool IsDefault() const { return *this == TDisplayProfile{}; }
    friend bool operator==(const TDisplayProfile&, const TDisplayProfile&) = default;
};

// What of the profile a printed page takes: its face, spacing and digit colours; paper is black
// on white (ink, not contrast), and has no time nor voice.
[[nodiscard]] TDisplayProfile PaperProfile(const TDisplayProfile& profile);

// The ratio of the time per question a profile gives: 1, 3/2, 2, or no time at all.
[[nodiscard]] TTimeFactor TimeFactorOf(TProfileTime time);

// A family a profile may name: valid UTF-8, printable, at most MaxProfileFamilyBytes, without
// the text form's ";" and "=" nor a space at either end (which a line of a file loses). The
// empty family (the usual face) is one.
[[nodiscard]] bool ValidFamily(std::string_view family);

// The profile as one line of text, for a settings file or a class list:
// "police=OpenDyslexic;espacement=large;chiffres=milliers;contraste=creme;temps=1,5;voix=oui",
// each key present only when it is not the default's, so that the default profile is "". At
// most MaxProfileTextBytes, no line end, no tab.
[[nodiscard]] std::string ProfileText(const TDisplayProfile& profile);
// The profile a text form gives. A key or a value it does not know (a later version's) leaves
// that part as the default's; a family that is not valid is the usual face. nullopt for a text
// that is no profile's: longer than MaxProfileTextBytes, not UTF-8, a line end or a part
// without "=".
[[nodiscard]] std::optional<TDisplayProfile> ReadProfile(std::string_view text);
// The same, for a file that must lose nothing it holds when it is written again (a class
// list): nullopt also for a key or a value it does not know and for a family that is not valid.
[[nodiscard]] std::optional<TDisplayProfile> ReadWholeProfile(std::string_view text);
