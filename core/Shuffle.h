#pragma once

#include "ExerciseSet.h"
#include "RandomSource.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

// Puts the items in a uniformly random order (Fisher–Yates): from the last position down to the
// second, each swaps with a position drawn from the first to itself, so n items take n - 1
// draws (asking for n, n - 1, ..., 2 values) and every order is equally likely.
template <class T> void ShuffleItems(std::span<T> items, TRandomSource& random) {
    for (std::size_t last = items.size(); last >= 2; --last) {
        const std::int32_t drawn = DrawFromRange(random, 1, static_cast<std::int32_t>(last));
        std::swap(items[last - 1], items[static_cast<std::size_t>(drawn) - 1]);
    }
}

// The exercises of the set in a uniformly random order, by ShuffleItems over positions 1 to n.
void ShuffleExercises(TExerciseSet& set, TRandomSource& random);
