#pragma once

#include "DayClock.h"
#include "ExerciseSet.h"
#include "PracticeDialog.h"
#include "PracticeWindow.h"
#include "RandomSource.h"

#include <string>
#include <vector>

// What can be practised: the set, the file, and every preset (shipped, then the user's own);
// with a class chosen, its pupils, each with the belt they sit next and their facts due today.
[[nodiscard]] TPracticeOffer PracticeOffer(bool set, bool file, const TSettings& settings,
                                           std::int32_t today);

struct TPracticeStart {
    TPracticeMaterial Material;
    TPracticeSetup Setup;
};

// The first round of what the dialog chose, and how the next ones are drawn. A preset is drawn
// now from random, and afresh for every round started again. For a pupil of the class: their
// belt's test ("ceinture jaune", its questions and its one time), or the round after their
// facts due today ("Révisions du jour"), in a new order; and what the class keeps of each
// round (ClassRoundRecorder). lines: the file's, as QuestionLines gives them.
[[nodiscard]] TPracticeStart PracticeOfChoice(const TPracticeDialog& dialog,
                                              const TExerciseSet& set,
                                              const std::vector<std::string>& lines,
                                              const QString& fileName, const QString& resultsPath,
                                              TRandomSource& random, const TDayClock& days);
