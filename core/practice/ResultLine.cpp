#include "ResultLine.h"

#include "AnswerCheck.h"

#include <vector>

namespace {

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

// The fields of a line; nullopt when a quote is left open.
std::optional<std::vector<std::string>> Fields(std::string_view line) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c != '"')
                fields.back() += c;
            else if (i + 1 < line.size() && line[i + 1] == '"')
                fields.back() += line[++i];
            else
                quoted = false;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ';') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    if (quoted)
        return std::nullopt;
    return fields;
}

} // namespace

std::string ResultLine(const TRoundResult& result) {
    return Field(result.Date) + ';' + Field(result.Name) + ';' + Field(result.Source) + ';' +
           std::to_string(result.Questions) + ';' + std::to_string(result.Right) + ';' +
           std::to_string(result.Seconds) + ';' + Field(result.PerOperation);
}

std::optional<TRoundResult> ParseResultLine(std::string_view line) {
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    const auto fields = Fields(line);
    if (!fields || fields->size() != 7 || (*fields)[0].empty())
        return std::nullopt;
    const auto questions = WholeNumber((*fields)[3]);
    const auto right = WholeNumber((*fields)[4]);
    const auto seconds = WholeNumber((*fields)[5]);
    if (!questions || !right || !seconds || *questions < 0 || *questions > INT32_MAX ||
        *right < 0 || *right > *questions || *seconds < 0)
        return std::nullopt;
    return TRoundResult{(*fields)[0],
                        (*fields)[1],
                        (*fields)[2],
                        static_cast<std::int32_t>(*questions),
                        static_cast<std::int32_t>(*right),
                        *seconds,
                        (*fields)[6]};
}
