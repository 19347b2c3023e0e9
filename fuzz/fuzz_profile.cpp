// The adapted display's text: a profile's text form read from anything (a settings file or a
// class list edited by hand) and the place-value colours of any question.
//   - a text read as a profile writes back within its bound, and that text reads as the same
//     profile, whole; a text read whole reads as the same profile;
//   - each coloured digit is an ASCII digit of the text, at its UTF-16 place, in order;
//   - the spacing keeps every UTF-16 place, so that the colours still fall on their digits.

#include "DisplayProfile.h"
#include "FuzzInput.h"
#include "PlaceValue.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The text's UTF-16 units as a decoder gives them: U+FFFD for a byte that starts no sequence.
std::u16string Utf16(std::string_view text) {
    std::u16string units;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t code = length == 1 ? lead : lead & (0x3F >> (length - 1));
        bool valid = lead < 0x80 || (lead >= 0xC2 && lead <= 0xF4);
        for (std::size_t k = 1; valid && k < length; ++k) {
            valid = i + k < text.size() && (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
            if (valid)
                code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        const char32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        valid = valid && (length == 1 || code >= least) && code <= 0x10FFFF &&
                !(code >= 0xD800 && code <= 0xDFFF);
        if (!valid) {
            units += u'\uFFFD';
            i += 1;
            continue;
        }
        if (code >= 0x10000) {
            units += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            units += static_cast<char16_t>(code);
        }
        i += length;
    }
    return units;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TInput input(data, size);
    const std::uint8_t mode = input.Byte();
    const std::string text(reinterpret_cast<const char*>(data) + (size > 0 ? 1 : 0),
                           size > 0 ? size - 1 : 0);

    if (const std::optional<TDisplayProfile> profile = ReadProfile(text)) {
        const std::string written = ProfileText(*profile);
        Require(written.size() <= MaxProfileTextBytes);
        Require(written.find_first_of("\t\r\n") == std::string::npos);
        Require(ReadProfile(written) == profile);
        Require(ReadWholeProfile(written) == profile);
    }
    if (const std::optional<TDisplayProfile> whole = ReadWholeProfile(text))
        Require(whole == ReadProfile(text));

    const auto colours = static_cast<TDigitColours>(mode % 3);
    const std::u16string units = Utf16(text);
    const std::vector<TDigitRange> ranges = PlaceValueRanges(text, colours);
    std::size_t next = 0;
    for (const TDigitRange& range : ranges) {
        Require(range.Length == 1 && range.Start >= next && range.Start < units.size());
        Require(units[range.Start] >= u'0' && units[range.Start] <= u'9');
        Require(colours == TDigitColours::UnitsToThousands || range.Place == TPlace::Units ||
                range.Place == TPlace::Tens);
        next = range.Start + 1;
    }
    Require(colours != TDigitColours::None || ranges.empty());
    const std::string spaced = SpacedText(text, TSpacing::Large);
    Require(Utf16(spaced).size() == units.size());
    Require(PlaceValueRanges(spaced, colours) == ranges);
    return 0;
}
