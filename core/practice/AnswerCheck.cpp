#include "AnswerCheck.h"

#include "WrittenText.h"

#include <charconv>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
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
    for (std::size_t i = 0; i < typed.size(); ++i)
        if (!IsDigit(typed[i]) && !(i == 0 && typed[i] == '-'))
            return false;
    return true;
}

bool IsRightAnswer(const TExpectedAnswer& expected, std::string_view typed) {
    typed = Trimmed(typed);
    if (typed.empty())
        return false;
    if (expected.Number)
        return NumberValue(typed) == expected.Number;
    return typed == expected.Text;
}
