#pragma once

#include "ExerciseSet.h"
#include "PracticeRound.h"
#include "SeanceItems.h"

#include <QStringList>

#include <vector>

// What a round asks, with the séance's typography for showing it.
struct TPracticeMaterial {
    std::vector<TPracticeQuestion> Questions;
    std::vector<TSeanceItem> Shown; // the same questions as shown, their expected answers
    int Skipped = 0;                // lines without an answer
};

[[nodiscard]] TPracticeMaterial PracticeOfSet(const TExerciseSet& set);
// Lines without an answer are skipped and counted; blank lines are not lines.
[[nodiscard]] TPracticeMaterial PracticeOfLines(const QStringList& lines);
