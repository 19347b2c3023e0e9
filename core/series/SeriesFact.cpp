/*
 * Turns a fact into its question text and expected answer. FormOf takes the answer from AnswerOf,
 * so both agree on which term is hidden.
 */
#include "SeriesFact.h"

#include "ExerciseText.h"

#include <string>

std::int64_t AnswerOf(const TSeriesFact& fact) {
    // Hidden counts only for the operation wording: a double or a half asks for the result even if
    // Hidden names a term.
    if (fact.Wording != TWording::Operation)
        return fact.Op.Solution;
    switch (fact.Hidden) {
    case THidden::First:
        return fact.Op.Operand1;
    case THidden::Second:
        return fact.Op.Operand2;
    case THidden::Result:
        break;
    }
    return fact.Op.Solution;
}

TExerciseForm FormOf(const TSeriesFact& fact) {
    if (!fact.Written.Empty())
        return fact.Written.Form();
    const std::string answer = IntegerText(AnswerOf(fact));
    switch (fact.Wording) {
    case TWording::Double:
        return {"Double de " + IntegerText(fact.Op.Operand1) + "=?", answer};
    case TWording::Half:
        return {"Moitié de " + IntegerText(fact.Op.Operand1) + "=?", answer};
    case TWording::Operation:
        break;
    }
    if (fact.Hidden == THidden::Result)
        return {};
    // At most one side becomes "?": 9-4=5 with First hidden keeps the 4 and the 5 in the question
    // and answers 9.
    const std::string first = fact.Hidden == THidden::First ? "?" : OperandText(fact.Op.Operand1);
    const std::string second = fact.Hidden == THidden::Second ? "?" : OperandText(fact.Op.Operand2);
    return {QuestionText(first, fact.Op.Kind, second) + IntegerText(fact.Op.Solution), answer};
}
