#pragma once

#include "ExerciseSet.h"
#include "Question.h"
#include "RandomSource.h"
#include "SeriesSettings.h"

#include <string>
#include <string_view>
#include <vector>

// The one way to questions from each source.

// The set's exercises: an operation from its terms, a guided series' exercise from its wording.
[[nodiscard]] std::vector<TQuestion> QuestionsOfSet(const TExerciseSet& set);

// A file's line, split at its first "@": the question before, the answer after.
[[nodiscard]] TQuestion QuestionOfLine(std::string_view line);
// The lines that hold something, in order; a line's own line end is not part of it.
[[nodiscard]] std::vector<TQuestion> QuestionsOfLines(const std::vector<std::string>& lines);

struct TDrawnQuestions {
    std::vector<TQuestion> Questions;
    std::vector<std::string> Notes; // what the draw could not do as asked
};

// A series drawn afresh from a preset's settings, asked as the set it would fill.
[[nodiscard]] TDrawnQuestions QuestionsOfSeries(const TSeriesSettings& settings,
                                                TRandomSource& random);
