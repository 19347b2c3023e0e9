#include "Shuffle.h"

#include <algorithm>
#include <cstddef>

void ShuffleExercises(TExerciseSet& set, TRandomSource& random) {
    const auto count = static_cast<std::size_t>(std::max(0, std::min(set.Count(), MaxExercises)));
    ShuffleItems(std::span(set.Operations).subspan(1, count), random);
}
