#include "ResultLine.h"

#include <array>
#include <charconv>

namespace {

constexpr std::size_t kFields = 7;

// What a spreadsheet takes for the start of a formula (or, for a tab or a carriage return, for
// a cell to run into the next).
bool StartsFormula(char c) {
    return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r';
}

// A field that a spreadsheet would run as a formula ("=1+1", "+ 3/5") gets an apostrophe in
// front, which spreadsheets read as "text follows"; so does one that already starts with
// apostrophes before such a character, so that reading takes exactly one off. Any other field,
// an apostrophe in front or not, is written as it is: every file written before reads the same.
bool NeedsApostrophe(std::string_view text) {
    const std::size_t first = text.find_first_not_of('\'');
    return first != std::string_view::npos && StartsFormula(text[first]);
}

std::string Field(std::string text) {
    for (char& c : text)
        if (c == '\r' || c == '\n')
            c = ' ';
    if (NeedsApostrophe(text))
        text.insert(text.begin(), '\'');
    if (text.find_first_of(";\"") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

// Splits the line into exactly fields.size() fields; false when it has another count or leaves
// a quote open. A quote anywhere opens a quoted part, "" inside one is a quote: what the
// program's first reader did, so that every file it read reads the same.
bool SplitFields(std::string_view line, const std::array<std::string*, kFields>& fields) {
    std::size_t field = 0;
    fields[0]->clear();
    bool quoted = false;
    std::size_t i = 0;
    while (i < line.size()) {
        if (!quoted) {
            // A plain loop: find_first_of searches the two characters anew at each byte.
            std::size_t stop = i;
            while (stop < line.size() && line[stop] != ';' && line[stop] != '"')
                ++stop;
            fields[field]->append(line.data() + i, stop - i);
            if (stop == line.size())
                break;
            if (line[stop] == '"') {
                quoted = true;
            } else {
                if (++field == fields.size())
                    return false;
                fields[field]->clear();
            }
            i = stop + 1;
        } else {
            const std::size_t stop = line.find('"', i);
            if (stop == std::string_view::npos)
                return false;
            fields[field]->append(line.data() + i, stop - i);
            if (stop + 1 < line.size() && line[stop + 1] == '"') {
                *fields[field] += '"';
                i = stop + 2;
            } else {
                quoted = false;
                i = stop + 1;
            }
        }
    }
    return !quoted && field + 1 == fields.size();
}

// What WholeNumber reads ("-" then digits, within 64 bits), in one pass: from_chars takes
// neither "+" nor spaces, and must use the whole text.
std::optional<std::int64_t> Whole(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// The field as it was before Field gave it an apostrophe.
void TakeApostrophe(std::string& field) {
    if (field.starts_with('\'') && NeedsApostrophe(field))
        field.erase(0, 1);
}

} // namespace

std::string ResultLine(const TRoundResult& result) {
    return Field(result.Date) + ';' + Field(result.Name) + ';' +
           Field(result.Redo ? result.Source + std::string(RedoMark) : result.Source) + ';' +
           std::to_string(result.Questions) + ';' + std::to_string(result.Right) + ';' +
           std::to_string(result.Seconds) + ';' + Field(result.PerOperation);
}

bool ParseResultLine(std::string_view line, TRoundResult& into) {
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    // Numbers are short: their strings stay within the small-string buffer, on the stack.
    std::string questionsText, rightText, secondsText;
    std::array<std::string_view, kFields> numbers;
    if (line.find('"') == std::string_view::npos) {
        // The program quotes only fields with ";" or quotes in them: most lines have none, and
        // their fields are what lies between the ";".
        std::array<std::string_view, kFields> fields;
        std::size_t field = 0;
        for (std::size_t start = 0;; ++field) {
            const std::size_t end = line.find(';', start);
            if (field == kFields)
                return false;
            fields[field] = line.substr(start, end == std::string_view::npos ? end : end - start);
            if (end == std::string_view::npos)
                break;
            start = end + 1;
        }
        if (field + 1 != kFields)
            return false;
        into.Date.assign(fields[0]);
        into.Name.assign(fields[1]);
        into.Source.assign(fields[2]);
        into.PerOperation.assign(fields[6]);
        numbers = fields;
    } else {
        if (!SplitFields(line, {&into.Date, &into.Name, &into.Source, &questionsText, &rightText,
                                &secondsText, &into.PerOperation}))
            return false;
        numbers[3] = questionsText;
        numbers[4] = rightText;
        numbers[5] = secondsText;
    }
    for (std::string* field : {&into.Date, &into.Name, &into.Source, &into.PerOperation})
        TakeApostrophe(*field);
    if (into.Date.empty())
        return false;
    const auto questions = Whole(numbers[3]);
    const auto right = Whole(numbers[4]);
    const auto seconds = Whole(numbers[5]);
    if (!questions || !right || !seconds || *questions < 0 || *questions > INT32_MAX ||
        *right < 0 || *right > *questions || *seconds < 0)
        return false;
    into.Questions = static_cast<std::int32_t>(*questions);
    into.Right = static_cast<std::int32_t>(*right);
    into.Seconds = *seconds;
    into.Redo = into.Source.ends_with(RedoMark);
    if (into.Redo)
        into.Source.resize(into.Source.size() - RedoMark.size());
    return true;
}

std::optional<TRoundResult> ParseResultLine(std::string_view line) {
    TRoundResult round;
    if (!ParseResultLine(line, round))
        return std::nullopt;
    return round;
}
