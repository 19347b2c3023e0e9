#include "PlaceValue.h"

#include "Utf8.h"

namespace {

struct TCode {
    char32_t Code = 0;
    std::size_t Utf16 = 0; // where it starts, in UTF-16 units
    std::size_t Byte = 0;  // where it starts, in the UTF-8 text
};

// The text's code points; a byte that starts no valid sequence stands for U+FFFD, as a
// decoder shows it.
std::vector<TCode> Codes(std::string_view text) {
    std::vector<TCode> codes;
    std::size_t utf16 = 0;
    for (std::size_t i = 0; i < text.size();) {
        char32_t code = 0;
        std::size_t length = Utf8SequenceAt(text, i, code);
        if (length == 0) {
            code = 0xFFFD;
            length = 1;
        }
        codes.push_back({code, utf16, i});
        utf16 += code >= 0x10000 ? 2 : 1;
        i += length;
    }
    return codes;
}

bool IsDigit(char32_t code) {
    return code >= '0' && code <= '9';
}

// Latin letters, with their accents; × and ÷ are signs.
bool IsLetter(char32_t code) {
    if ((code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z'))
        return true;
    return code >= 0xC0 && code <= 0x24F && code != 0xD7 && code != 0xF7;
}

bool IsGroupSpace(char32_t code) {
    return code == ' ' || code == 0xA0 || code == 0x2009 || code == 0x202F;
}

bool DigitAt(const std::vector<TCode>& codes, std::size_t i) {
    return i < codes.size() && IsDigit(codes[i].Code);
}

constexpr char32_t kNarrowCode = 0x202F;

// How many codes from i part a number's groups: a space, or the large spacing's two narrow
// ones; 0 for none.
std::size_t GroupGapAt(const std::vector<TCode>& codes, std::size_t i) {
    if (i >= codes.size() || !IsGroupSpace(codes[i].Code))
        return 0;
    return codes[i].Code == kNarrowCode && i + 1 < codes.size() && codes[i + 1].Code == kNarrowCode
               ? 2
               : 1;
}

bool LetterAt(const std::vector<TCode>& codes, std::size_t i) {
    return i < codes.size() && IsLetter(codes[i].Code);
}

// From a number's first digit: the indices of its whole part's digits, and where it ends (past
// its decimals).
std::size_t ReadNumberAt(const std::vector<TCode>& codes, std::size_t i,
                         std::vector<std::size_t>& digits) {
    digits.clear();
    while (DigitAt(codes, i))
        digits.push_back(i++);
    if (digits.size() <= 3) {
        // Groups of exactly three after a space: "1 234", never "12 34" nor "1 2345".
        for (std::size_t gap = GroupGapAt(codes, i);
             gap > 0 && DigitAt(codes, i + gap) && DigitAt(codes, i + gap + 1) &&
             DigitAt(codes, i + gap + 2) && !DigitAt(codes, i + gap + 3);
             gap = GroupGapAt(codes, i)) {
            digits.insert(digits.end(), {i + gap, i + gap + 1, i + gap + 2});
            i += gap + 3;
        }
    }
    if (i + 1 < codes.size() && codes[i].Code == ',' && DigitAt(codes, i + 1)) {
        i += 1;
        while (DigitAt(codes, i))
            ++i;
    }
    return i;
}

bool Coloured(TPlace place, TDigitColours colours) {
    switch (colours) {
    case TDigitColours::None:
        return false;
    case TDigitColours::UnitsTens:
        return place == TPlace::Units || place == TPlace::Tens;
    case TDigitColours::UnitsToThousands:
        return true;
    }
    return false;
}

} // namespace

std::vector<TDigitRange> PlaceValueRanges(std::string_view text, TDigitColours colours) {
    std::vector<TDigitRange> ranges;
    if (colours == TDigitColours::None)
        return ranges;
    const std::vector<TCode> codes = Codes(text);
    std::vector<std::size_t> digits;
    for (std::size_t i = 0; i < codes.size();) {
        if (!IsDigit(codes[i].Code)) {
            ++i;
            continue;
        }
        const bool afterLetter = i > 0 && LetterAt(codes, i - 1);
        const std::size_t end = ReadNumberAt(codes, i, digits);
        const bool beforeLetter = LetterAt(codes, end);
        i = end;
        if (afterLetter || beforeLetter)
            continue;
        // Up to 9 999 a digit's place is its rank; past it, its rank within its group of three.
        const std::size_t count = digits.size();
        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t rank = count - 1 - k;
            const auto place = static_cast<TPlace>(count <= 4 ? rank : rank % 3);
            if (Coloured(place, colours))
                ranges.push_back({codes[digits[k]].Utf16, 1, place});
        }
    }
    return ranges;
}

std::string SpacedText(std::string_view text, TSpacing spacing) {
    if (spacing == TSpacing::Normal)
        return std::string(text);
    constexpr std::string_view kEn = "\xE2\x80\x82";     // U+2002
    constexpr std::string_view kNarrow = "\xE2\x80\xAF"; // U+202F
    const std::vector<TCode> codes = Codes(text);
    std::string spaced;
    std::size_t copied = 0;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const char32_t code = codes[i].Code;
        // Between two digits a thin or narrow space parts a number's groups.
        const bool groups = i > 0 && DigitAt(codes, i - 1) && DigitAt(codes, i + 1);
        if (code != 0x2009 && !(code == kNarrowCode && groups))
            continue;
        spaced += text.substr(copied, codes[i].Byte - copied);
        spaced += groups ? std::string(kNarrow) + std::string(kNarrow) : std::string(kEn);
        copied = codes[i].Byte + 3; // both are three bytes in UTF-8
    }
    spaced += text.substr(copied);
    return spaced;
}
