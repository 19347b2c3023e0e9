/*
 * Writes an operation as text, from single numbers and signs up to whole lines. The display and
 * the saved line both start from OperationQuestion, so they agree up to "=" and differ in what
 * follows it.
 */
#include "ExerciseText.h"

std::string IntegerText(std::int64_t value) {
    return std::to_string(value);
}

std::string OperandText(std::int64_t value) {
    // The frame keeps a minus apart from the operation's sign: 3 minus -4 reads "3-( -4 )=".
    if (value < 0) {
        return "( " + IntegerText(value) + " )";
    }
    return IntegerText(value);
}

std::optional<std::string_view> SignText(TKind kind) {
    switch (kind) {
    case TKind::Addition:
        return "+";
    case TKind::Subtraction:
        return "-";
    case TKind::Multiplication:
        return "x";
    case TKind::Division:
        return ":";
    default:
        return std::nullopt;
    }
}

std::string QuestionText(std::string_view first, TKind kind, std::string_view second) {
    std::string text(first);
    // A kind outside the four adds no sign, so a slot left at its zero defaults gives "00=".
    text += SignText(kind).value_or(std::string_view{});
    text += second;
    text += EqualsText;
    return text;
}

namespace {

// The question part shared by the display and the saved line, up to and including "=".
std::string OperationQuestion(const TOperation& op) {
    return QuestionText(OperandText(op.Operand1), op.Kind, OperandText(op.Operand2));
}

} // namespace

std::string DisplayText(const TOperation& op, bool withSolution) {
    std::string text = OperationQuestion(op);
    if (withSolution) {
        text += IntegerText(op.Solution);
    }
    return text;
}

std::string FileLine(const TOperation& op) {
    std::string text = OperationQuestion(op);
    text += FileMiddleText;
    text += IntegerText(op.Solution);
    return text;
}
