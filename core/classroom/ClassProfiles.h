#pragma once

#include "DisplayProfile.h"
#include "PlaceValue.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

// How the class's devices show the questions: the séance's profile (the projection's) for
// every pupil, and a pupil's own, which wins over it.
struct TClassProfiles {
    TDisplayProfile Seance;
    // By the pupil's name as it joins with it: the class list's names, cleaned as a join is.
    std::map<std::string, TDisplayProfile> Pupils;
};

// The profile of the pupil who joined with that name (already cleaned).
[[nodiscard]] const TDisplayProfile& ProfileOf(const TClassProfiles& profiles,
                                               std::string_view cleanedName);

// What of a profile a page shows: its face, spacing, colours and contrast. The time is the
// séance's (the projection sets the pace) and the voice is the projection's.
[[nodiscard]] TDisplayProfile PageProfile(const TDisplayProfile& profile);

// The coloured digits as the question message carries them: [[start,length,"u"],…], start and
// length in UTF-16 units of the message's text, the place as DigitClass names it.
[[nodiscard]] std::string DigitsJson(const std::vector<TDigitRange>& ranges);
