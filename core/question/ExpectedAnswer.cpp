/*
 * Strips blanks and one leading "?=" from an answer, then reads the rest both as a number and as
 * text.
 */
#include "ExpectedAnswer.h"

#include "WrittenText.h"

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

TExpectedAnswer ExpectedAnswer(std::string_view answer) {
    answer = Trimmed(answer);
    // "?= 56" leaves " 56" after the cut, hence the second trim.
    if (answer.substr(0, 2) == "?=")
        answer = Trimmed(answer.substr(2));
    return {NumberValue(answer), std::string(answer), ExactValue(answer)};
}
