/*
 * Picks the display profile that applies to a pupil, reduces it to what a page shows, and writes
 * coloured digit ranges as JSON.
 */
#include "ClassProfiles.h"

#include "Json.h"
#include "ProfileCss.h"
#include "PupilName.h"

const TDisplayProfile& ProfileOf(const TClassProfiles& profiles, std::string_view cleanedName) {
    // Keys are cleaned before comparing, so one written differently from the joined name still
    // matches it.
    for (const auto& [name, profile] : profiles.Pupils)
        if (CleanName(name) == cleanedName)
            return profile;
    return profiles.Seance;
}

TDisplayProfile PageProfile(const TDisplayProfile& profile) {
    // Fields not copied keep their defaults, so a profile that differs only in those counts as the
    // usual display.
    TDisplayProfile shown;
    shown.Family = profile.Family;
    shown.Spacing = profile.Spacing;
    shown.Digits = profile.Digits;
    shown.Contrast = profile.Contrast;
    return shown;
}

std::string DigitsJson(const std::vector<TDigitRange>& ranges) {
    std::string json = "[";
    for (const TDigitRange& range : ranges) {
        if (json.size() > 1)
            json += ',';
        json += '[' + std::to_string(range.Start) + ',' + std::to_string(range.Length) + ',' +
                QuotedJson(DigitClass(range.Place)) + ']';
    }
    return json + ']';
}
