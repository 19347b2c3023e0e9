/*
 * Builds questions from a set's exercises, a file's lines or a freshly drawn series. A series is
 * first laid into a temporary set, so it takes the same path as a set. There an exercise is built
 * from its operation when its form is empty, else from its wording. A file's line is split and
 * capped, then takes the wording path too. Both paths fill all the texts of the question at once.
 */
#include "QuestionSources.h"

#include "ExerciseText.h"
#include "Series.h"
#include "SpokenText.h"
#include "Typeset.h"
#include "WrittenText.h"

#include <memory>

namespace {

// A written question and its answer, as a file's line or a series' wording holds them.
TQuestion OfWritten(std::string_view written, std::string_view answer, TKind kind) {
    TQuestion q;
    q.Written = std::string(written);
    q.Expected = ExpectedAnswer(answer);
    const std::string_view asked = Trimmed(written);
    const TAskedForm form = AskedForm(asked);
    q.Expected.Simplified = form.Simplified;
    // "3/5+2/5=?@1": the sum is a fraction that happens to be whole, and 5/5 says it too.
    const std::optional<TWrittenExercise> exercise = ReadExercise(form.Question);
    // Only the form changes: the exact value and the whole Number stay as the answer was read.
    if (q.Expected.Exact && q.Expected.Exact->Form == TNumberForm::Whole && exercise &&
        AsksFraction(*exercise))
        q.Expected.Exact->Form = TNumberForm::Fraction;
    q.Shown = TypesetQuestion(asked);
    q.Printed = TypesetForPaper(asked);
    q.ShownAnswer = TypesetAnswer(q.Expected.Text);
    q.Corrected = TypesetCorrection(asked, q.Expected.Text);
    q.Said = SpokenQuestion(asked);
    q.SaidAnswer = SpokenAnswer(asked, q.Expected.Text);
    q.Kind = kind;
    return q;
}

TQuestion OfOperation(const TOperation& op) {
    TQuestion q;
    q.Written = DisplayText(op, false);
    TWrittenExercise exercise = ExerciseOfOperation(op);
    q.Shown = TypesetExercise(exercise);
    q.Printed = TypesetForPaper(exercise);
    q.ShownAnswer = TypesetNumber(op.Solution);
    // Filling the hidden term changes the exercise itself, so the question and its paper form must
    // be typeset before this, and the correction after.
    FillHidden(exercise, TermOfNumber(op.Solution));
    q.Corrected = TypesetExercise(exercise);
    q.Said = SpokenQuestion(op);
    q.SaidAnswer = SpokenAnswer(op);
    q.Expected = {op.Solution, IntegerText(op.Solution),
                  TExactNumber{TNumberForm::Whole, WholeFraction(op.Solution), true}};
    q.Kind = op.Kind;
    return q;
}

// A part of a file's line as it is, unless it holds more than MaxFileQuestionLength characters
// (code points of UTF-8) once trimmed: then those first characters, never cut inside one.
std::string_view Capped(std::string_view part) {
    const std::string_view text = Trimmed(part);
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // A byte 10xxxxxx continues a character, so "é" (two bytes) counts once. The first byte of
        // the 201st character ends the loop, with i just past the 200th.
        if ((byte & 0xC0) != 0x80 && characters++ == MaxFileQuestionLength)
            return Trimmed(text.substr(0, i));
    }
    // Short enough: handed back with its outer blanks, which Written then keeps.
    return part;
}

} // namespace

std::vector<TQuestion> QuestionsOfSet(const TExerciseSet& set) {
    std::vector<TQuestion> questions;
    // Positions count from 1 and index both arrays directly; the first one not held ends the list.
    for (std::int32_t pos = 1; set.Holds(pos); ++pos) {
        const auto slot = static_cast<std::size_t>(pos);
        const TOperation& op = set.Operations[slot];
        const TExerciseForm& form = set.Forms[slot];
        questions.push_back(form.Empty() ? OfOperation(op)
                                         : OfWritten(form.Question, form.Answer, op.Kind));
    }
    return questions;
}

TQuestion QuestionOfLine(std::string_view line) {
    if (line.ends_with('\r'))
        line.remove_suffix(1);
    const std::size_t at = line.find('@');
    const std::string_view question = Capped(line.substr(0, at));
    // Without "@", at + 1 would wrap to 0 and make the whole line its own answer; the test gives
    // an empty answer instead.
    const std::string_view answer =
        at == std::string_view::npos ? std::string_view() : Capped(line.substr(at + 1));
    return OfWritten(question, answer, WrittenKind(question));
}

bool HoldsQuestion(std::string_view line) {
    return !Trimmed(line).empty();
}

std::vector<TQuestion> QuestionsOfLines(const std::vector<std::string>& lines) {
    std::vector<TQuestion> questions;
    for (const std::string& line : lines) {
        if (questions.size() == MaxFileQuestions)
            break;
        if (HoldsQuestion(line))
            questions.push_back(QuestionOfLine(line));
    }
    return questions;
}

bool PastFileQuestions(const std::vector<std::string>& lines) {
    std::size_t held = 0;
    // Blank lines do not count; the 201st line that holds something settles it, and the rest go
    // unread.
    for (const std::string& line : lines)
        if (HoldsQuestion(line) && ++held > MaxFileQuestions)
            return true;
    return false;
}

TDrawnQuestions QuestionsOfSeries(const TSeriesSettings& settings, TRandomSource& random) {
    const TSeries series = DrawSeries(settings, random);
    auto set = std::make_unique<TExerciseSet>(); // a set of its own: the window's stays as it is
    FillSet(*set, series);
    return {QuestionsOfSet(*set), series.Notes};
}
