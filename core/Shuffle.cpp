/*
 * Shuffles the filled positions of a set, swapping operations and forms in step so that each
 * exercise keeps its wording.
 */
#include "Shuffle.h"

#include <algorithm>
#include <cstddef>

void ShuffleExercises(TExerciseSet& set, TRandomSource& random) {
    const auto count = static_cast<std::size_t>(std::max(0, std::min(set.Count(), MaxExercises)));
    ShuffleBy(count, random, [&set](std::size_t i, std::size_t j) {
        std::swap(set.Operations[i + 1], set.Operations[j + 1]);
        std::swap(set.Forms[i + 1], set.Forms[j + 1]);
    });
}
