/*
 * Writes a ladder as text and reads it back leniently. Where a line cannot be used it adds to
 * Skipped, and a value that had to be altered adds to Clamped, so the caller can tell the user
 * what was lost. Settings apply to the last belt opened. Only after the last line are nameless and
 * repeated belts removed and the ladder normalised, and the status is settled from what remains.
 */
#include "LadderText.h"

#include "ExpectedAnswer.h"
#include "SeriesPreset.h"
#include "TextLines.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace {

// A whole number into low..high: false when it does not read; clamped counts a value brought in.
bool ReadBounded(std::string_view text, std::int32_t low, std::int32_t high, std::int32_t& into,
                 std::size_t& clamped) {
    // from_chars takes no plus sign. Just one is removed, so "+5" reads as 5 and "++5" does not
    // read.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    // Wider than the result, so that a value such as 3000000000 is read and then clamped instead
    // of failing.
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || end != text.data() + text.size())
        return false;
    // On overflow from_chars consumes the digits but leaves value at 0, so the sign picks the
    // bound: twenty nines give high.
    if (error == std::errc::result_out_of_range)
        value = text.front() == '-' ? low : high;
    else if (error != std::errc())
        return false;
    const std::int64_t bounded = std::clamp<std::int64_t>(value, low, high);
    // An overflowed value already sits on its bound and equals bounded, so the error is what gets
    // it counted.
    if (bounded != value || error != std::errc())
        ++clamped;
    into = static_cast<std::int32_t>(bounded);
    return true;
}

} // namespace

std::string CleanLadderName(std::string_view name) {
    return CleanLine(name, MaxLadderNameBytes);
}

// "ceinture=" has to come first for each belt, because ReadLadder gives the lines after it to that
// belt.
std::string LadderText(const TLadder& ladder) {
    std::string text = std::string(LadderHeader) + std::to_string(LadderVersion) + "\n";
    text += "nom=" + CleanLadderName(ladder.Name) + "\n";
    for (const TBelt& belt : ladder.Belts) {
        text += "ceinture=" + CleanLine(belt.Name, MaxBeltNameBytes) + "\n";
        text += "questions=" + std::to_string(belt.Questions) + "\n";
        text += "secondes=" + std::to_string(belt.Seconds) + "\n";
        text += "reussite=" + std::to_string(belt.PassMark) + "\n";
        text += SeriesChoicesText(belt.Series);
    }
    return text;
}

TLadderReading ReadLadder(std::string_view bytes) {
    TLadderReading reading;
    if (bytes.size() > MaxLadderBytes) {
        reading.Status = TLadderStatus::TooLarge;
        return reading;
    }
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    const std::optional<THeader> header = ReadHeader(NextLine(bytes), LadderHeader, LadderVersion);
    if (!header)
        return reading; // NotALadder
    if (*header == THeader::Newer) {
        reading.Status = TLadderStatus::Newer;
        return reading;
    }

    TLadder& ladder = reading.Ladder;
    bool past = false; // belts past MaxBelts: their lines are skipped
    while (!bytes.empty()) {
        const std::string_view line = Trimmed(NextLine(bytes));
        if (line.empty() || line.front() == '#')
            continue;
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            ++reading.Skipped;
            continue;
        }
        const std::string_view key = Trimmed(line.substr(0, equals));
        const std::string_view value = Trimmed(line.substr(equals + 1));
        if (key == "nom") {
            ladder.Name = CleanLadderName(value);
            // A name that cleaning changed counts once, whether it was cut short or had characters
            // altered.
            if (ladder.Name != value)
                ++reading.Clamped;
            continue;
        }
        if (key == "ceinture") {
            // Once MaxBelts belts are held this is true for each further belt, and its setting
            // lines are counted as skipped along with it.
            past = ladder.Belts.size() == MaxBelts;
            if (past) {
                ++reading.Skipped;
                continue;
            }
            TBelt belt;
            belt.Name = CleanLine(value, MaxBeltNameBytes);
            if (belt.Name != value)
                ++reading.Clamped;
            ladder.Belts.push_back(std::move(belt));
            continue;
        }
        // A setting before the first belt has nothing to apply to. Without this check back() would
        // be called on an empty vector.
        if (ladder.Belts.empty() || past) {
            ++reading.Skipped;
            continue;
        }
        TBelt& belt = ladder.Belts.back();
        // "reussite" is bounded by MaxBeltQuestions and not by this belt's own questions, whose
        // line may come later. The two are compared once the loop is done.
        bool read = true;
        if (key == "questions")
            read = ReadBounded(value, 1, MaxBeltQuestions, belt.Questions, reading.Clamped);
        else if (key == "secondes")
            read = ReadBounded(value, 1, MaxBeltSeconds, belt.Seconds, reading.Clamped);
        else if (key == "reussite")
            read = ReadBounded(value, 1, MaxBeltQuestions, belt.PassMark, reading.Clamped);
        else
            read = ReadSeriesChoice(key, value, belt.Series, reading.Skipped, reading.Clamped);
        if (!read)
            ++reading.Skipped;
    }
    // A pass mark above the questions, and belts without a name, are what normalising mends.
    for (const TBelt& belt : ladder.Belts)
        if (belt.PassMark > belt.Questions)
            ++reading.Clamped;
    // A pupil's belts are known by name: a belt without one, or of a name taken above, is none.
    std::vector<std::string> names;
    // Names are noted as the belts go by, so the first of a name stays: of "blanche", "jaune",
    // "blanche" the third goes and Skipped grows by one.
    std::erase_if(ladder.Belts, [&](const TBelt& belt) {
        const bool none = belt.Name.empty() || std::ranges::find(names, belt.Name) != names.end();
        names.push_back(belt.Name);
        reading.Skipped += none ? 1 : 0;
        return none;
    });
    NormaliseLadder(ladder);
    // Settled last, because the removal above may leave nothing: a file whose belts are all
    // nameless is NoBelt, not Ok.
    reading.Status = ladder.Belts.empty() ? TLadderStatus::NoBelt : TLadderStatus::Ok;
    return reading;
}
