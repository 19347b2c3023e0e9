#pragma once

#include "ExerciseSet.h"
#include "RandomSource.h"
#include "SeriesFact.h"
#include "SeriesSettings.h"

#include <string>
#include <vector>

struct TSeriesItem {
    TSeriesKind Kind;
    TSeriesFact Fact;
};

struct TSeries {
    std::vector<TSeriesItem> Items; // at most MaxExercises
    std::vector<std::string> Notes; // what the series could not do as asked, in French
};

// The guided series of the settings: the used kinds in their order, each with its count of
// exercises (every fact once for "chaque produit/somme une fois"), "sans doublon" across the
// whole series, then shuffled when asked. Exact and bounded: listed kinds sample without
// replacement from their facts; drawn kinds give up after a bounded number of tries.
[[nodiscard]] TSeries DrawSeries(const TSeriesSettings& settings, TRandomSource& random);

// Replaces the set by the series from position 1, as a creation does: EndPos past its last
// exercise, NextPos = 1, a form for every exercise that needs one and no other.
void FillSet(TExerciseSet& set, const TSeries& series);
