/*
 * Writes a class as "key=value" lines and reads it back. Reading depends on order: the class's own
 * lines come before the first pupil, and a pupil's lines apply to the last pupil added. It is also
 * strict, since one line that does not read empties the list and reports the line's number. The
 * helpers for passes and tests change the pupil only once their whole value has been checked, and
 * ReadClass turns their refusal into Damaged.
 */
#include "ClassText.h"

#include "DayClock.h"
#include "ExpectedAnswer.h"
#include "Ladder.h"
#include "Progress.h"
#include "TextLines.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <vector>

namespace {

// from_chars stops at the first character it cannot use, so the end is compared too: "12" reads,
// while "12a", "-1", "+5" and a number too large for 32 bits do not.
std::optional<std::int32_t> Count(std::string_view text) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0)
        return std::nullopt;
    return value;
}

// "a;b;c" into exactly count fields.
std::optional<std::vector<std::string_view>> Fields(std::string_view text, std::size_t count) {
    // The fields are views into text, so they are good only while the caller's characters live.
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t semicolon = text.find(';');
        // Without a semicolon left, substr takes all the rest. An ending semicolon gives one more,
        // empty field: "a;b;" has three.
        fields.push_back(Trimmed(text.substr(0, semicolon)));
        if (semicolon == std::string_view::npos)
            break;
        text.remove_prefix(semicolon + 1);
    }
    if (fields.size() != count)
        return std::nullopt;
    return fields;
}

// The day of "2026-03-02" exactly: no time after it.
std::optional<std::int32_t> Day(std::string_view text) {
    if (text.size() != 10)
        return std::nullopt;
    return DayNumber(text);
}

// The value is belt, day and printed flag, and the flag must be exactly "0" or "1". A pupil who
// already has MaxPasses passes makes the line fail, so nothing is dropped silently.
bool ReadPass(std::string_view value, TPupil& pupil) {
    const auto fields = Fields(value, 3);
    if (!fields || pupil.Passes.size() >= MaxPasses)
        return false;
    const auto day = Day((*fields)[1]);
    const std::string belt = CleanName((*fields)[0], MaxBeltNameBytes);
    if (!day || belt.empty() || ((*fields)[2] != "0" && (*fields)[2] != "1"))
        return false;
    pupil.Passes.push_back({belt, *day, (*fields)[2] == "1"});
    return true;
}

// Here the day comes first and the belt second, unlike in a pass. A pupil has one test, so a
// second line is refused. "16" right of "20" reads, "21" of "20" does not.
bool ReadTest(std::string_view value, TPupil& pupil) {
    const auto fields = Fields(value, 4);
    if (!fields || pupil.LastTest)
        return false;
    const auto day = Day((*fields)[0]);
    const std::string belt = CleanName((*fields)[1], MaxBeltNameBytes);
    const auto right = Count((*fields)[2]);
    const auto questions = Count((*fields)[3]);
    if (!day || belt.empty() || !right || !questions || *right > *questions)
        return false;
    pupil.LastTest = TBeltTest{*day, belt, *right, *questions};
    return true;
}

} // namespace

// "eleve=" has to open each pupil, because the reader gives the lines after it to that pupil.
// Lines for an absent ladder, family name, profile or test are left out, not written empty. Limits
// given to CleanName here must match those of ReadClass, or a name could change between a save and
// the next reading.
std::string ClassText(const TClassList& list) {
    std::string text = std::string(ClassHeader) + std::to_string(ClassVersion) + "\n";
    text += "nom=" + CleanName(list.Name, MaxClassNameBytes) + "\n";
    if (!list.Ladder.empty())
        text += "echelle=" + CleanName(list.Ladder, MaxClassNameBytes * 2) + "\n";
    for (const TPupil& pupil : list.Pupils) {
        text += "eleve=" + CleanName(pupil.FirstName, MaxPupilNameBytes) + "\n";
        if (!pupil.LastName.empty())
            text += "nom_de_famille=" + CleanName(pupil.LastName, MaxPupilNameBytes) + "\n";
        if (const std::string profile = ProfileText(pupil.Profile); !profile.empty())
            text += "affichage=" + profile + "\n";
        for (const TBeltPass& pass : pupil.Passes)
            text += "ceinture=" + CleanName(pass.Belt, MaxBeltNameBytes) + ";" + DayText(pass.Day) +
                    ";" + (pass.Printed ? "1" : "0") + "\n";
        if (const auto& test = pupil.LastTest)
            text += "test=" + DayText(test->Day) + ";" + CleanName(test->Belt, MaxBeltNameBytes) +
                    ";" + std::to_string(test->Right) + ";" + std::to_string(test->Questions) +
                    "\n";
    }
    return text;
}

TClassReading ReadClass(std::string_view bytes) {
    TClassReading reading;
    if (bytes.size() > MaxClassBytes) {
        reading.Status = TClassStatus::TooLarge;
        return reading;
    }
    // The mark would otherwise stand before the header text and keep it from being recognised.
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    const std::optional<THeader> header = ReadHeader(NextLine(bytes), ClassHeader, ClassVersion);
    if (!header)
        return reading;
    if (*header == THeader::Newer) {
        reading.Status = TClassStatus::Newer;
        return reading;
    }
    TClassList& list = reading.List;
    std::size_t number = 1;
    // The list is emptied so that a caller cannot take the pupils read so far for the whole class
    // and save them.
    const auto damaged = [&] {
        reading.Status = TClassStatus::Damaged;
        reading.Line = number;
        reading.List = {};
        return reading;
    };
    while (!bytes.empty()) {
        // Counted before blank lines and "#" comments are passed over, so the number is the one a
        // text editor shows.
        ++number;
        const std::string_view line = Trimmed(NextLine(bytes));
        if (line.empty() || line.front() == '#')
            continue;
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            return damaged();
        const std::string_view key = Trimmed(line.substr(0, equals));
        const std::string_view value = Trimmed(line.substr(equals + 1));
        // Looked up again for each line, since adding a pupil may move the vector's elements and
        // leave an older pointer dangling.
        TPupil* pupil = list.Pupils.empty() ? nullptr : &list.Pupils.back();
        if (key == "nom" && !pupil) {
            list.Name = CleanName(value, MaxClassNameBytes);
        } else if (key == "echelle" && !pupil) {
            list.Ladder = CleanName(value, MaxClassNameBytes * 2);
        } else if (key == "eleve") {
            // A prénom twice (a hand edit) is told apart as the class list does.
            if (!AddPupil(list, value, {}))
                return damaged();
        } else if (key == "nom_de_famille" && pupil && pupil->LastName.empty()) {
            // A second family name does not match this branch once the first is set: it falls
            // through to the last one and counts as damage.
            pupil->LastName = CleanName(value, MaxPupilNameBytes);
        } else if (key == "affichage" && pupil && pupil->Profile.IsDefault()) {
            // A part it does not know would be lost to the next save.
            const std::optional<TDisplayProfile> profile = ReadWholeProfile(value);
            if (!profile)
                return damaged();
            pupil->Profile = *profile;
        } else if (key == "ceinture" && pupil) {
            if (!ReadPass(value, *pupil))
                return damaged();
        } else if (key == "test" && pupil) {
            if (!ReadTest(value, *pupil))
                return damaged();
        } else {
            // Besides unknown keys, this catches known ones out of place, such as "nom" after a
            // pupil or "test" before the first.
            return damaged();
        }
    }
    reading.Status = TClassStatus::Ok;
    return reading;
}
