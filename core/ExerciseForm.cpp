/*
 * Gives the text of one set position for display, for the answer key and for the saved line. Each
 * path first tests the position's form: an empty one sends the work to the operation's text
 * functions, otherwise the form's own strings are used. The position indexes the arrays directly,
 * so it must lie within 0 to MaxExercises.
 */
#include "ExerciseForm.h"

#include "ExerciseSet.h"
#include "ExerciseText.h"

#include <cstddef>

namespace {

const TExerciseForm& FormAt(const TExerciseSet& set, std::int32_t pos) {
    return set.Forms[static_cast<std::size_t>(pos)];
}
const TOperation& OperationAt(const TExerciseSet& set, std::int32_t pos) {
    return set.Operations[static_cast<std::size_t>(pos)];
}

} // namespace

std::string SetDisplayText(const TExerciseSet& set, std::int32_t pos, bool withSolution) {
    const TExerciseForm& form = FormAt(set, pos);
    if (form.Empty())
        return DisplayText(OperationAt(set, pos), withSolution);
    std::string text = form.Question;
    // Just the first "?" gives way: "7+?=12" with answer "5" becomes "7+5=12". A question without
    // "?" comes back unchanged.
    if (const auto mark = text.find('?'); withSolution && mark != std::string::npos)
        text.replace(mark, 1, form.Answer);
    return text;
}

std::string SetSolutionText(const TExerciseSet& set, std::int32_t pos) {
    const TExerciseForm& form = FormAt(set, pos);
    return form.Empty() ? IntegerText(OperationAt(set, pos).Solution) : form.Answer;
}

std::string SetFileLine(const TExerciseSet& set, std::int32_t pos) {
    const TExerciseForm& form = FormAt(set, pos);
    if (form.Empty())
        return FileLine(OperationAt(set, pos));
    return form.Question + "@?=" + form.Answer;
}
