#pragma once

#include "ExerciseSet.h"
#include "PracticeRound.h"
#include "RandomSource.h"
#include "SeanceItems.h"
#include "SeriesSettings.h"

#include <QStringList>

#include <vector>

// What a round asks, with the séance's typography for showing it.
struct TPracticeMaterial {
    std::vector<TPracticeQuestion> Questions;
    std::vector<TSeanceItem> Shown; // the same questions as shown, their expected answers
    int Skipped = 0;                // lines without an answer
    QStringList Notes;              // what a drawn series could not do as asked
};

// A guided series' exercise is asked in its own wording ("7+?=12"), its answer the hidden term.
[[nodiscard]] TPracticeMaterial PracticeOfSet(const TExerciseSet& set);
// A series drawn afresh from a preset's settings, asked as the set it would fill.
[[nodiscard]] TPracticeMaterial PracticeOfSeries(const TSeriesSettings& settings,
                                                 TRandomSource& random);
// Lines without an answer are skipped and counted; blank lines are not lines.
[[nodiscard]] TPracticeMaterial PracticeOfLines(const QStringList& lines);
