#pragma once

#include "ExerciseSet.h"
#include "Question.h"
#include "RandomSource.h"
#include "SeriesSettings.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The one way to questions from each source.

// The set's exercises: an operation from its terms, a guided series' exercise from its wording.
[[nodiscard]] std::vector<TQuestion> QuestionsOfSet(const TExerciseSet& set);

// The most questions a file gives a séance, a practice round or a worksheet: its first lines
// that hold something. A memo takes 200,000 lines; a class never goes through more than a few
// dozen at once, and laying out a correction grid or a sheet of thousands held the window still
// for seconds.
inline constexpr std::size_t MaxFileQuestions = 200;

// The most characters a file's question, and its answer, keep. A memo's line holds 16,384: no
// projection, practice window or sheet shows a tenth of that legibly, and laying out 200 such
// questions, in both directions, held the window for seconds.
inline constexpr std::size_t MaxFileQuestionLength = 200;

// A file's line, split at its first "@": the question before, the answer after, each cut after
// MaxFileQuestionLength characters.
[[nodiscard]] TQuestion QuestionOfLine(std::string_view line);
// True when the line holds more than blanks: it is a question.
[[nodiscard]] bool HoldsQuestion(std::string_view line);
// The first MaxFileQuestions lines that hold something, in order; a line's own line end is not
// part of it.
[[nodiscard]] std::vector<TQuestion> QuestionsOfLines(const std::vector<std::string>& lines);
// True when more than MaxFileQuestions of the lines hold something: their questions are cut.
[[nodiscard]] bool PastFileQuestions(const std::vector<std::string>& lines);

struct TDrawnQuestions {
    std::vector<TQuestion> Questions;
    std::vector<std::string> Notes; // what the draw could not do as asked
};

// A series drawn afresh from a preset's settings, asked as the set it would fill.
[[nodiscard]] TDrawnQuestions QuestionsOfSeries(const TSeriesSettings& settings,
                                                TRandomSource& random);
