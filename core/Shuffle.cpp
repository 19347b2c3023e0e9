#include "Shuffle.h"

#include <algorithm>
#include <cstddef>
#include <utility>

void ShuffleExercises(TExerciseSet& set, TRandomSource& random) {
    for (std::int32_t last = std::min(set.Count(), MaxExercises); last >= 2; --last) {
        const std::int32_t drawn = DrawFromRange(random, 1, last);
        std::swap(set.Operations[static_cast<std::size_t>(last)],
                  set.Operations[static_cast<std::size_t>(drawn)]);
    }
}
