/*
 * Turns a series preset into text and back, with the table of SeriesFields driving both
 * directions. Reading checks size, header and version before it takes any choice, then passes each
 * choice through ReadValue, which sets the field or counts what it skipped or clamped.
 * ReadSeriesChoice shares that step for a single line. The name helpers keep a name on one line
 * and within its length.
 */
#include "SeriesPreset.h"

#include "AnswerCheck.h"
#include "SeriesFields.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>

namespace {

using TType = TSeriesField::TType;

// The next line of rest, which loses it and its end (CR LF, LF or CR).
std::string_view NextLine(std::string_view& rest) {
    const std::size_t end = rest.find_first_of("\r\n");
    const std::string_view line = rest.substr(0, end);
    if (end == std::string_view::npos) {
        rest = {};
        return line;
    }
    const bool crlf = rest[end] == '\r' && end + 1 < rest.size() && rest[end + 1] == '\n';
    rest.remove_prefix(end + (crlf ? 2 : 1));
    return line;
}

enum class TNumber { Ok, Below, Above, Bad };

// A decimal number; one past 64 bits says which side it is on, so it can be clamped.
TNumber ParseNumber(std::string_view text, std::int64_t& value) {
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return TNumber::Bad;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Checked before the error: from_chars runs to the last digit even when the number overflows,
    // so a long number followed by letters is Bad, not Above.
    if (end != text.data() + text.size())
        return TNumber::Bad;
    if (error == std::errc::result_out_of_range)
        return text.front() == '-' ? TNumber::Below : TNumber::Above;
    return error == std::errc() ? TNumber::Ok : TNumber::Bad;
}

const TSeriesField* FieldOf(std::string_view key) {
    for (const TSeriesField& field : SeriesFields())
        if (field.Key == key)
            return &field;
    return nullptr;
}

// One "key=value" line into the settings.
void ReadValue(const TSeriesField& field, std::string_view text, TPresetReading& reading) {
    TSeriesSettings& settings = reading.Preset.Settings;
    if (field.Type == TType::Flags) {
        // Bit i stands for field.Values[i]: with values 2,3,4,5 the text "3,5" gives 2 + 8 = 10,
        // which ValueText turns back into "3,5". Unreadable items are skipped one by one, and an
        // empty text sets 0, nothing ticked.
        std::int32_t bits = 0;
        while (!text.empty()) {
            const std::size_t comma = text.find(',');
            const std::string_view item = Trimmed(text.substr(0, comma));
            text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
            std::int64_t value = 0;
            if (ParseNumber(item, value) != TNumber::Ok) {
                ++reading.Skipped;
                continue;
            }
            const auto at = std::find(field.Values.begin(), field.Values.end(), value);
            if (at == field.Values.end()) {
                ++reading.Skipped;
                continue;
            }
            bits |= std::int32_t{1} << (at - field.Values.begin());
        }
        field.Set(settings, bits);
        return;
    }
    std::int64_t value = 0;
    const TNumber parsed = ParseNumber(text, value);
    if (parsed == TNumber::Bad) {
        ++reading.Skipped;
        return;
    }
    if (field.Type == TType::Choice) {
        const auto at = std::find(field.Values.begin(), field.Values.end(), value);
        // A number past 64 bits leaves value at 0, which the list may hold, so parsed is checked
        // too. An unlisted value is not moved to a near one: the field keeps what it had.
        if (parsed != TNumber::Ok || at == field.Values.end()) {
            ++reading.Skipped;
            return;
        }
        field.Set(settings, *at);
        return;
    }
    std::int64_t clamped = parsed == TNumber::Below ? field.Min
                           : parsed == TNumber::Above
                               ? field.Max
                               : std::clamp<std::int64_t>(value, field.Min, field.Max);
    // The first test counts an overflow even where the limit is 0: value is then still 0 and would
    // equal clamped.
    if (parsed != TNumber::Ok || clamped != value)
        ++reading.Clamped;
    field.Set(settings, static_cast<std::int32_t>(clamped));
}

std::string ValueText(const TSeriesField& field, std::int32_t value) {
    if (field.Type != TType::Flags)
        return std::to_string(value);
    std::string text;
    for (std::size_t i = 0; i < field.Values.size(); ++i) {
        if (((value >> i) & 1) == 0)
            continue;
        if (!text.empty())
            text += ',';
        text += std::to_string(field.Values[i]);
    }
    return text;
}

} // namespace

namespace {

// At most size bytes of text, cut on a character boundary, so no half character is left.
std::string CutTo(std::string_view text, std::size_t size) {
    if (text.size() <= size)
        return std::string(text);
    std::size_t cut = size;
    // text[cut] is the first byte left out; while it is a UTF-8 continuation byte, the cut falls
    // inside a character. Cutting "é" (C3 A9) at 1 steps back to 0.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xc0) == 0x80)
        --cut;
    return std::string(Trimmed(text.substr(0, cut)));
}

} // namespace

std::string CleanPresetName(std::string_view name) {
    std::string clean;
    // The cast keeps the bytes from 0x80 up, those of accented letters, where char is signed.
    // Dropping CR and LF keeps the name on its one line in PresetText.
    for (const char c : name)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f)
            clean += c;
    return CutTo(Trimmed(clean), MaxPresetNameBytes);
}

std::string FreePresetName(std::string_view name, const std::vector<std::string>& taken) {
    const auto free = [&taken](const std::string& candidate) {
        return std::ranges::find(taken, candidate) == taken.end();
    };
    std::string base = CleanPresetName(name);
    if (free(base))
        return base;
    // "Tables (2)" taken goes on to "Tables (3)", not "Tables (2) (2)".
    std::size_t number = 2;
    // For "Tables (2)", open is 6 and first to last spans "2", so number becomes 3 and base
    // "Tables". An ending such as "(02)" or "(x)" stays part of the name: "Tables (x)" taken goes
    // on to "Tables (x) (2)".
    if (const std::size_t open = base.rfind(" (");
        open != std::string::npos && base.ends_with(')')) {
        const char* first = base.data() + open + 2;
        const char* last = base.data() + base.size() - 1;
        std::size_t value = 0;
        if (first != last && *first != '0' && std::from_chars(first, last, value).ptr == last &&
            value < 1'000'000) {
            number = value + 1;
            base.resize(open);
        }
    }
    // One of these is free: taken holds fewer names.
    for (;; ++number) {
        const std::string suffix = " (" + std::to_string(number) + ")";
        // The suffix takes its bytes from the name's: for " (2)", 4 bytes, base keeps at most 116
        // of the 120.
        const std::string candidate = CutTo(base, MaxPresetNameBytes - suffix.size()) + suffix;
        if (free(candidate))
            return candidate;
    }
}

std::string SeriesChoicesText(const TSeriesSettings& settings) {
    std::string text;
    for (const TSeriesField& field : SeriesFields())
        text += field.Key + "=" + ValueText(field, field.Get(settings)) + "\n";
    return text;
}

std::string PresetText(const TSeriesPreset& preset) {
    std::string text = std::string(PresetHeader) + std::to_string(PresetVersion) + "\n";
    text += "nom=" + CleanPresetName(preset.Name) + "\n";
    return text + SeriesChoicesText(preset.Settings);
}

bool ReadSeriesChoice(std::string_view key, std::string_view value, TSeriesSettings& settings,
                      std::size_t& skipped, std::size_t& clamped) {
    const TSeriesField* field = FieldOf(key);
    if (!field)
        return false;
    // ReadValue works on a reading, so the settings pass through a temporary one. Normalised is
    // not applied here, unlike in ReadPreset. A skipped value still returns true: the key was
    // known.
    TPresetReading reading;
    reading.Preset.Settings = settings;
    ReadValue(*field, value, reading);
    settings = reading.Preset.Settings;
    skipped += reading.Skipped;
    clamped += reading.Clamped;
    return true;
}

TPresetReading ReadPreset(std::string_view bytes) {
    TPresetReading reading;
    if (bytes.size() > MaxPresetBytes) {
        reading.Status = TPresetStatus::TooLarge;
        return reading;
    }
    // A UTF-8 byte order mark, which some editors add, would keep the header from matching.
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    std::string_view header = Trimmed(NextLine(bytes));
    if (!header.starts_with(PresetHeader))
        return reading; // NotAPreset
    header.remove_prefix(PresetHeader.size());
    std::int64_t version = 0;
    const TNumber parsed = ParseNumber(header, version);
    // A version past 64 bits is Newer too; one that is zero, negative or unreadable falls to the
    // next test and stays NotAPreset.
    if (parsed == TNumber::Above || (parsed == TNumber::Ok && version > PresetVersion)) {
        reading.Status = TPresetStatus::Newer;
        return reading;
    }
    if (parsed != TNumber::Ok || version < 1)
        return reading;

    // NextLine shortens bytes on each pass, which ends the loop. When a key comes twice, the later
    // readable line wins.
    while (!bytes.empty()) {
        const std::string_view line = Trimmed(NextLine(bytes));
        if (line.empty() || line.front() == '#')
            continue;
        // Only the first "=" splits the line, so a name may hold others: "nom=a=b" gives "a=b".
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            ++reading.Skipped;
            continue;
        }
        const std::string_view key = Trimmed(line.substr(0, equals));
        const std::string_view value = Trimmed(line.substr(equals + 1));
        if (key == "nom") {
            reading.Preset.Name = CleanPresetName(value);
            if (reading.Preset.Name != value)
                ++reading.Clamped; // cut to its length, or rid of control characters
        } else if (const TSeriesField* field = FieldOf(key)) {
            ReadValue(*field, value, reading);
        } else {
            ++reading.Skipped;
        }
    }
    // Waits for the last line, so that it sees the settings whole, whatever the order of the keys.
    reading.Preset.Settings = Normalised(reading.Preset.Settings);
    reading.Status = TPresetStatus::Ok;
    return reading;
}

std::string PresetLevel(std::string_view name) {
    // Without " : " find gives npos and substr keeps the whole name; with several, the first one
    // ends the level.
    name = name.substr(0, name.find(" : "));
    const auto space = [](char c) { return c == ' ' || c == '\t'; };
    while (!name.empty() && space(name.front()))
        name.remove_prefix(1);
    while (!name.empty() && space(name.back()))
        name.remove_suffix(1);
    return std::string(name);
}
