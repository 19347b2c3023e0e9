// The adapted display's text: a profile's text form read from anything (a settings file or a
// class list edited by hand) and the place-value colours of any question.
//   - a text read as a profile writes back within its bound, and that text reads as the same
//     profile, whole; a text read whole reads as the same profile;
//   - each coloured digit is an ASCII digit of the text, at its UTF-16 place, in order;
//   - the spacing keeps every UTF-16 place, so that the colours still fall on their digits.

#include "DisplayProfile.h"
#include "FuzzInput.h"
#include "PlaceValue.h"
#include "Utf16Units.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
    // The large spacing only widens spaces: the same digits are coloured alike, each range on
    // its digit in the spaced text.
    const std::string spaced = SpacedText(text, TSpacing::Large);
    const std::u16string spacedUnits = Utf16(spaced);
    const std::vector<TDigitRange> spacedRanges = PlaceValueRanges(spaced, colours);
    Require(spacedUnits.size() >= units.size() && spacedRanges.size() == ranges.size());
    for (std::size_t i = 0; i < ranges.size(); ++i)
        Require(spacedRanges[i].Place == ranges[i].Place && spacedRanges[i].Length == 1 &&
                spacedRanges[i].Start < spacedUnits.size() &&
                spacedUnits[spacedRanges[i].Start] == units[ranges[i].Start]);
    return 0;
}
