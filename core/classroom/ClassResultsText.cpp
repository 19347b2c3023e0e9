/*
 * Turns a class's results into the short French texts a teacher reads and into semicolon-separated
 * tables. ClassResultsCsv writes the counts as they are and passes names, questions and verdicts
 * through Field; the overload for groups puts one such table after another.
 */
#include "ClassResultsText.h"

namespace {

std::string Field(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r')
            c = ' ';
    // The apostrophe goes in before the quoting step, so a field that needs both has it inside the
    // quotes.
    if (!text.empty() && std::string_view("=+-@\t").find(text.front()) != std::string_view::npos)
        text.insert(text.begin(), '\'');
    if (text.find_first_of(";\"") == std::string::npos)
        return text;
    std::string quoted = "\"";
    // A quote inside the field is doubled, which is how a spreadsheet tells it from the closing
    // one.
    for (const char c : text) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

} // namespace

std::string ScoreText(std::int32_t right, std::int32_t count) {
    return std::to_string(right) + " sur " + std::to_string(count);
}

std::string SecondsText(std::int64_t seconds) {
    if (seconds < 60)
        return std::to_string(seconds) + " s";
    // 72 gives "1 min 12 s" and 60 gives "1 min 0 s".
    return std::to_string(seconds / 60) + " min " + std::to_string(seconds % 60) + " s";
}

std::string QuestionResultText(const TQuestionResult& question) {
    return question.Corrected + " : " + std::to_string(question.Right) + " justes sur " +
           std::to_string(question.Pupils);
}

std::string BeltResultText(const TClassResults& results, const TPupilResult& pupil) {
    if (!results.Belt)
        return {};
    return pupil.Belt ? BeltVerdict(*results.Belt, *pupil.Belt) : "Autre ceinture";
}

std::string ClassResultsCsv(const TClassResults& results) {
    std::string text = "prénom;justes;questions;secondes";
    text += results.Belt ? ";ceinture\n" : "\n";
    for (const TPupilResult& pupil : results.Pupils) {
        text += Field(pupil.Name) + ';' + std::to_string(pupil.Right) + ';' +
                std::to_string(pupil.Count) + ';' + std::to_string(pupil.Seconds);
        // Tested on the results, as for the header, and not on the pupil, so each pupil's line has
        // as many columns as the header.
        if (results.Belt)
            text += ';' + Field(BeltResultText(results, pupil));
        text += '\n';
    }
    text += "\nquestion;justes;élèves\n";
    for (const TQuestionResult& question : results.Questions)
        text += Field(question.Corrected) + ';' + std::to_string(question.Right) + ';' +
                std::to_string(question.Pupils) + '\n';
    return text;
}

std::string ClassResultsCsv(const std::vector<TGroupResults>& groups) {
    std::string text;
    for (const TGroupResults& group : groups) {
        // A table already ends with a line end, so one more makes the empty line between groups.
        if (!text.empty())
            text += '\n';
        text += "groupe;" + Field(group.Name) + '\n' + ClassResultsCsv(group.Results);
    }
    return text;
}
