#include "ResultLine.h"

#include "AnswerCheck.h"

#include <array>

namespace {

constexpr std::size_t kFields = 7;

std::string Field(std::string text) {
    for (char& c : text)
        if (c == '\r' || c == '\n')
            c = ' ';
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
    if (!SplitFields(line, {&into.Date, &into.Name, &into.Source, &questionsText, &rightText,
                            &secondsText, &into.PerOperation}) ||
        into.Date.empty())
        return false;
    const auto questions = WholeNumber(questionsText);
    const auto right = WholeNumber(rightText);
    const auto seconds = WholeNumber(secondsText);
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
