#pragma once

#include <cstdint>
#include <string>

struct TExerciseSet;

// The text of an exercise that "a op b" cannot say ("7+?=12", "Double de 35=?"), carried by
// the set beside its operation. Question holds "?" where the answer goes; an empty Question
// means the operation's own text, as every exercise of the creation tab has.
struct TExerciseForm {
    std::string Question;
    std::string Answer;

    [[nodiscard]] bool Empty() const noexcept { return Question.empty(); }
};

// The display of position pos: the operation's DisplayText, or the form's question with its
// "?" replaced by the answer when the solution is asked for.
[[nodiscard]] std::string SetDisplayText(const TExerciseSet& set, std::int32_t pos,
                                         bool withSolution);
// The bare answer of position pos, as the answer key shows it.
[[nodiscard]] std::string SetSolutionText(const TExerciseSet& set, std::int32_t pos);
// The saved line of position pos: FileLine, or the form's question, "@?=" and its answer.
[[nodiscard]] std::string SetFileLine(const TExerciseSet& set, std::int32_t pos);
