#pragma once

#include "ExerciseSet.h"
#include "PracticeDialog.h"
#include "PracticeWindow.h"
#include "RandomSource.h"

#include <string>
#include <vector>

// What can be practised: the set, the file, and every preset (shipped, then the user's own).
[[nodiscard]] TPracticeOffer PracticeOffer(bool set, bool file, const TSettings& settings);

struct TPracticeStart {
    TPracticeMaterial Material;
    TPracticeSetup Setup;
};

// The first round of what the dialog chose, and how the next ones are drawn. A preset is drawn
// now from random, and afresh for every round started again. lines: the file's, as
// QuestionLines gives them.
[[nodiscard]] TPracticeStart PracticeOfChoice(const TPracticeDialog& dialog,
                                              const TExerciseSet& set,
                                              const std::vector<std::string>& lines,
                                              const QString& fileName, const QString& resultsPath,
                                              TRandomSource& random);
