#include "AnswerCheck.h"

#include "WrittenText.h"

#include <charconv>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether a number typed in this form answers a number expected in that one: a decimal is
// right for a whole number and the other way round ("1,0" for 1, "2" for 2,0); a fraction
// wants a fraction or a whole number ("1" for 4/4), in lowest terms when it is asked so.
bool FormAnswers(const TExactNumber& expected, const TExactNumber& typed, bool simplified) {
    if (expected.Form != TNumberForm::Fraction)
        return typed.Form != TNumberForm::Fraction;
    if (typed.Form == TNumberForm::Decimal)
        return false;
    return !simplified || typed.Form == TNumberForm::Whole || typed.LowestTerms;
}

} // namespace

std::optional<std::int64_t> WholeNumber(std::string_view text) {
    const std::string_view digits = !text.empty() && text.front() == '-' ? text.substr(1) : text;
    if (digits.empty())
        return std::nullopt;
    for (const char c : digits)
        if (!IsDigit(c))
            return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

bool AcceptableTyping(std::string_view typed) {
    bool mark = false;
    bool bar = false;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        const char c = typed[i];
        if (IsDigit(c))
            continue;
        if (c == '-' && i == 0)
            continue;
        if ((c == ',' || c == '.') && !mark && !bar) {
            mark = true;
            continue;
        }
        if (c == '/' && !bar && !mark && i > 0 && IsDigit(typed[i - 1])) {
            bar = true;
            continue;
        }
        return false;
    }
    return true;
}

bool IsRightAnswer(const TExpectedAnswer& expected, std::string_view typed) {
    typed = Trimmed(typed);
    if (typed.empty())
        return false;
    if (expected.Exact) {
        const std::optional<TExactNumber> number = ExactValue(typed);
        return number && number->Value == expected.Exact->Value &&
               FormAnswers(*expected.Exact, *number, expected.Simplified);
    }
    return typed == expected.Text;
}
