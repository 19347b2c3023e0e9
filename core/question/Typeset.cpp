#include "Typeset.h"

#include <optional>

namespace {

constexpr std::string_view kThin = "\xE2\x80\x89";  // U+2009
constexpr std::string_view kMinus = "\xE2\x88\x92"; // U+2212

std::string_view Sign(TKind kind) {
    switch (kind) {
    case TKind::Addition:
        return "+";
    case TKind::Subtraction:
        return kMinus;
    case TKind::Multiplication:
        return "\xC3\x97"; // ×
    case TKind::Division:
        return ":";
    default:
        return {};
    }
}

// From five digits on, groups of three from the right, parted by a narrow no-break space: "66 000",
// never cut at a line's end. "1000" stays whole, as French typography writes it.
std::string Grouped(const std::string& digits) {
    constexpr std::string_view kGroupSpace = "\xE2\x80\xAF"; // U+202F
    if (digits.size() < 5)
        return digits;
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += kGroupSpace;
        text += digits[i];
    }
    return text;
}

std::string Term(const TWrittenTerm& term, bool operand) {
    if (term.IsHidden())
        return term.Hidden;
    if (!term.Negative)
        return Grouped(term.Digits);
    const std::string negative = std::string(kMinus) + Grouped(term.Digits);
    return operand ? "(" + negative + ")" : negative;
}

std::string_view WithoutAsk(std::string_view answer) {
    if (answer.substr(0, 2) == "?=")
        answer.remove_prefix(2);
    return answer;
}

} // namespace

std::string TypesetExercise(const TWrittenExercise& exercise) {
    std::string text;
    for (std::size_t i = 0; i < exercise.Terms.size(); ++i) {
        if (i > 0) {
            text += kThin;
            text += Sign(exercise.Signs[i - 1]);
            text += kThin;
        }
        text += Term(exercise.Terms[i], true);
    }
    text += kThin;
    text += '=';
    text += kThin;
    return text + Term(exercise.Result, false);
}

std::string TypesetNumber(std::int64_t value) {
    return Term(TermOfNumber(value), false);
}

std::string TypesetQuestion(std::string_view question) {
    const std::optional<TWrittenExercise> exercise = ReadExercise(question);
    return exercise ? TypesetExercise(*exercise) : std::string(question);
}

std::string TypesetForPaper(TWrittenExercise exercise) {
    constexpr std::string_view kEllipsis = "\xE2\x80\xA6"; // …
    for (TWrittenTerm& term : exercise.Terms)
        if (term.IsHidden())
            term.Hidden = kEllipsis;
    if (exercise.Result.IsHidden())
        exercise.Result.Hidden = kEllipsis;
    return TypesetExercise(exercise);
}

std::string TypesetForPaper(std::string_view question) {
    const std::optional<TWrittenExercise> exercise = ReadExercise(question);
    return exercise ? TypesetForPaper(*exercise) : std::string(question);
}

std::string TypesetAnswer(std::string_view answer) {
    const std::string_view bare = WithoutAsk(answer);
    const std::optional<TWrittenTerm> number = ReadNumber(bare);
    return number ? Term(*number, false) : std::string(bare);
}

std::string TypesetCorrection(std::string_view question, std::string_view answer) {
    std::optional<TWrittenExercise> exercise = ReadExercise(question);
    const std::optional<TWrittenTerm> number = ReadNumber(WithoutAsk(answer));
    if (exercise && number && FillHidden(*exercise, *number))
        return TypesetExercise(*exercise);
    std::string text = TypesetQuestion(question);
    const std::string shown = TypesetAnswer(answer);
    const std::size_t mark = text.rfind('?');
    if (mark == std::string::npos)
        return shown.empty() ? text : text + std::string(kThin) + shown;
    text.replace(mark, 1, shown);
    return text;
}
