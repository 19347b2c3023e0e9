/*
 * Writes a display profile as one line of "key=value" parts and reads it back. Both directions go
 * through the same tables of names, so a name written by ProfileText is one the reader finds
 * again. ReadProfile and ReadWholeProfile run one parser and differ only in what a part it does
 * not know does: it is skipped, or it refuses the whole text. ValidFamily guards the one free-form
 * value on the way out and on the way in.
 */
#include "DisplayProfile.h"

#include "Utf8.h"

#include <array>
#include <utility>

namespace {

constexpr std::string_view kFamily = "police";
constexpr std::string_view kSpacing = "espacement";
constexpr std::string_view kDigits = "chiffres";
constexpr std::string_view kContrast = "contraste";
constexpr std::string_view kTime = "temps";
constexpr std::string_view kReadAloud = "voix";

// Each choice's value in the text form; the first is the default's, never written.
constexpr std::array<std::pair<TSpacing, std::string_view>, 2> kSpacings{{
    {TSpacing::Normal, "normal"},
    {TSpacing::Large, "large"},
}};
constexpr std::array<std::pair<TDigitColours, std::string_view>, 3> kDigitColours{{
    {TDigitColours::None, "aucune"},
    {TDigitColours::UnitsTens, "dizaines"},
    {TDigitColours::UnitsToThousands, "milliers"},
}};
constexpr std::array<std::pair<TContrast, std::string_view>, 3> kContrasts{{
    {TContrast::BlackOnWhite, "blanc"},
    {TContrast::BlackOnCream, "creme"},
    {TContrast::WhiteOnBlack, "noir"},
}};
// The comma of "1,5" needs no escape: the reader splits only at ";" and at a part's first "=".
constexpr std::array<std::pair<TProfileTime, std::string_view>, 4> kTimes{{
    {TProfileTime::Normal, "normal"},
    {TProfileTime::OneAndHalf, "1,5"},
    {TProfileTime::Double, "2"},
    {TProfileTime::NoLimit, "sans"},
}};
constexpr std::array<std::pair<bool, std::string_view>, 2> kReadAlouds{{
    {false, "non"},
    {true, "oui"},
}};

template <class T, std::size_t N>
std::string_view NameOf(const std::array<std::pair<T, std::string_view>, N>& names, T value) {
    for (const auto& [known, name] : names)
        if (known == value)
            return name;
    // A value in no row takes the first row's name.
    return names.front().second;
}

// Whether the text is one of the names, value then its choice.
template <class T, std::size_t N>
bool ReadInto(const std::array<std::pair<T, std::string_view>, N>& names, std::string_view text,
              T& value) {
    for (const auto& [known, name] : names)
        if (name == text) {
            value = known;
            return true;
        }
    // value is untouched here, so the reader keeps the default, or what an earlier part with the
    // same key gave.
    return false;
}

template <class T, std::size_t N>
void Write(std::string& text, std::string_view key,
           const std::array<std::pair<T, std::string_view>, N>& names, T value) {
    // A key left out is read back as the default, which holds only while each table's first row
    // matches the member's initialiser in TDisplayProfile.
    if (value == names.front().first)
        return;
    if (!text.empty())
        text += ';';
    text += key;
    text += '=';
    text += NameOf(names, value);
}

} // namespace

TDisplayProfile PaperProfile(const TDisplayProfile& profile) {
    // Starts from the defaults, so contrast, time and voice stay the usual ones; a field added to
    // the profile reaches paper only once it is copied here.
    TDisplayProfile paper;
    paper.Family = profile.Family;
    paper.Spacing = profile.Spacing;
    paper.Digits = profile.Digits;
    return paper;
}

TTimeFactor TimeFactorOf(TProfileTime time) {
    switch (time) {
    case TProfileTime::Normal:
        return {1, 1};
    case TProfileTime::OneAndHalf:
        return {3, 2};
    case TProfileTime::Double:
        return {2, 1};
    case TProfileTime::NoLimit:
        return kNoTimeLimit;
    }
    // Reached only by a value outside the enumerators.
    return {};
}

bool ValidFamily(std::string_view family) {
    // The bound counts bytes, not letters: 33 letters "é" make 66 bytes and are refused.
    if (family.size() > MaxProfileFamilyBytes || family.starts_with(' ') || family.ends_with(' '))
        return false;
    for (std::size_t i = 0; i < family.size();) {
        char32_t code = 0;
        // A length of 0 means no valid sequence starts at i; it must be refused before the step
        // below, which would otherwise never advance.
        const std::size_t length = Utf8SequenceAt(family, i, code);
        // Control characters (C0, DEL, C1) and the text form's own marks.
        if (length == 0 || code < 0x20 || (code >= 0x7F && code < 0xA0) || code == ';' ||
            code == '=')
            return false;
        i += length;
    }
    return true;
}

std::string ProfileText(const TDisplayProfile& profile) {
    std::string text;
    // A family that is not valid is left out rather than written: "a;voix=oui" would come back as
    // two parts and switch the voice on.
    if (!profile.Family.empty() && ValidFamily(profile.Family)) {
        text += kFamily;
        text += '=';
        text += profile.Family;
    }
    // The order is fixed, so equal profiles give the same text.
    Write(text, kSpacing, kSpacings, profile.Spacing);
    Write(text, kDigits, kDigitColours, profile.Digits);
    Write(text, kContrast, kContrasts, profile.Contrast);
    Write(text, kTime, kTimes, profile.Time);
    Write(text, kReadAloud, kReadAlouds, profile.ReadAloud);
    return text;
}

namespace {

// whole: every part known, as a file that is written again needs.
std::optional<TDisplayProfile> ReadProfileText(std::string_view text, bool whole) {
    // Once the text is known to be UTF-8, cutting it at ";" and "=" cannot split a character,
    // since the bytes of longer sequences are all 0x80 or above.
    if (text.size() > MaxProfileTextBytes || !ValidUtf8(text))
        return std::nullopt;
    // Parts only change what they name, so an empty text gives the default profile.
    TDisplayProfile profile;
    while (!text.empty()) {
        const std::size_t end = text.find(';');
        // Without a ";" end is npos, and substr takes all that is left.
        const std::string_view part = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (part.empty())
            continue; // "a;;b", a last ";"
        // The first "=" parts key from value; a second one stays in the value, which then matches
        // no name and is no valid family.
        const std::size_t equals = part.find('=');
        if (equals == std::string_view::npos)
            return std::nullopt;
        // Checked before the key is looked up, so a tab or a line end refuses the text even in a
        // part the lenient reading would skip.
        for (const char c : part)
            if (c == '\n' || c == '\r' || c == '\t')
                return std::nullopt;
        const std::string_view key = part.substr(0, equals);
        const std::string_view value = part.substr(equals + 1);
        bool known = false;
        if (key == kFamily) {
            known = ValidFamily(value);
            // A bad family clears one given earlier, unlike the other keys, where a bad value
            // leaves the earlier one. "police=" alone is known: the empty family is valid.
            profile.Family = known ? std::string(value) : std::string();
        } else if (key == kSpacing) {
            known = ReadInto(kSpacings, value, profile.Spacing);
        } else if (key == kDigits) {
            known = ReadInto(kDigitColours, value, profile.Digits);
        } else if (key == kContrast) {
            known = ReadInto(kContrasts, value, profile.Contrast);
        } else if (key == kTime) {
            known = ReadInto(kTimes, value, profile.Time);
        } else if (key == kReadAloud) {
            known = ReadInto(kReadAlouds, value, profile.ReadAloud);
        }
        // "chiffres=rose" or an unheard-of key ends the strict reading here; the lenient one goes
        // on to the next part.
        if (whole && !known)
            return std::nullopt;
    }
    return profile;
}

} // namespace

std::optional<TDisplayProfile> ReadProfile(std::string_view text) {
    return ReadProfileText(text, false);
}

std::optional<TDisplayProfile> ReadWholeProfile(std::string_view text) {
    return ReadProfileText(text, true);
}
