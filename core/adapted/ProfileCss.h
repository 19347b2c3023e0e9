#pragma once

#include "DisplayProfile.h"
#include "PlaceValue.h"

#include <string>
#include <string_view>

// What a pupil's page needs to show a question as a profile asks. The page shows
// SpacedText(question) in an element matched by `selector`, each range of PlaceValueRanges in a
// span of the class DigitClass(place); this style sheet gives them the profile's face, spacing
// and colours. fontUrl: where the page loads the profile's face from (served by the program);
// empty when the page's device is left to find it.
[[nodiscard]] std::string ProfileCss(const TDisplayProfile& profile, std::string_view selector,
                                     std::string_view fontUrl = {});
// "u", "d", "c", "m": unités, dizaines, centaines, milliers.
[[nodiscard]] std::string_view DigitClass(TPlace place);

// The extra room between letters with the large spacing: a tenth of the type's size, as style
// sheets write it, and the same in the window (a percentage of each letter's width there).
inline constexpr int kLargeLetterSpacingPercent = 120;
