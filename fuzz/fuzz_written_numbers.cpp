// The reader of written numbers and exercises on any text: what it reads is exact and reduced,
// reads the same once typeset, and is right when typed back as written.

#include "AnswerCheck.h"
#include "ExpectedAnswer.h"
#include "FuzzInput.h"
#include "QuestionSources.h"
#include "Typeset.h"
#include "WrittenText.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

void CheckNumber(std::string_view text) {
    const std::optional<TExactNumber> number = ExactValue(text);
    if (!number)
        return;
    const TFraction value = number->Value;
    Require(value.Denominator > 0);
    Require(MakeFraction(value.Numerator, value.Denominator) == value);
    // As the projection shows it, the number reads back the same, in the same form.
    const std::optional<TExactNumber> shown = ExactValue(TypesetAnswer(text));
    Require(shown && shown->Value == value && shown->Form == number->Form);
    // Written again by the exact types, a decimal or a fraction is worth what was read.
    if (number->Form == TNumberForm::Decimal) {
        const std::optional<TDecimal> decimal = DecimalOf(value);
        Require(decimal.has_value());
        const std::optional<TExactNumber> again = ExactValue(DecimalText(*decimal));
        Require(again && again->Value == value);
    } else if (number->Form == TNumberForm::Fraction && !IsWhole(value)) {
        const std::optional<TExactNumber> again = ExactValue(FractionText(value));
        Require(again && again->Value == value && again->LowestTerms);
    }
}

void CheckExercise(std::string_view text) {
    const std::optional<TWrittenExercise> exercise = ReadExercise(text);
    if (!exercise)
        return;
    Require(exercise->Signs.size() + 1 == exercise->Terms.size());
    // Typeset, an exercise is the same exercise.
    const std::optional<TWrittenExercise> shown = ReadExercise(TypesetQuestion(text));
    Require(shown && shown->Terms.size() == exercise->Terms.size() &&
            shown->Signs == exercise->Signs);
}

// Typeset, a series' worded question is still one, and the same fraction of a quantity.
void CheckWording(std::string_view text) {
    if (!AskedWording(text))
        return;
    const std::string shown = TypesetQuestion(text);
    Require(AskedWording(shown).has_value());
    const std::optional<TFractionOf> part = ReadFractionOf(text);
    const std::optional<TFractionOf> shownPart = ReadFractionOf(shown);
    Require(part.has_value() == shownPart.has_value());
    if (part)
        Require(shownPart->Numerator == part->Numerator &&
                shownPart->Denominator == part->Denominator &&
                ExactValue(shownPart->Quantity) == ExactValue(part->Quantity));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    CheckNumber(text);
    CheckExercise(text);
    CheckWording(text);
    // Any line is a question; an answer typed as the file writes it is right.
    const TQuestion question = QuestionOfLine(text);
    (void)TypesetRuns(question.Shown);
    const std::string_view answer = Trimmed(text);
    if (!answer.empty() && !answer.starts_with("?=") && answer.find('@') == std::string::npos &&
        answer.find('\r') == std::string::npos)
        Require(IsRightAnswer(ExpectedAnswer(text), answer));
    return 0;
}
