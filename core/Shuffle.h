#pragma once

#include "ExerciseSet.h"
#include "RandomSource.h"

// Puts the exercises of the set in a uniformly random order (Fisher–Yates): from the last
// position down to 2, each swaps with a position drawn from 1 to itself, so a set of n
// exercises takes n - 1 draws and every order is equally likely.
void ShuffleExercises(TExerciseSet& set, TRandomSource& random);
