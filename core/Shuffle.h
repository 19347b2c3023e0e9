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
// swap(i, j) exchanges the items at indices i and j (from 0), so that parallel tables can move
// together.
template <class Swap> void ShuffleBy(std::size_t count, TRandomSource& random, Swap swap) {
    for (std::size_t last = count; last >= 2; --last) {
        const std::int32_t drawn = DrawFromRange(random, 1, static_cast<std::int32_t>(last));
        swap(last - 1, static_cast<std::size_t>(drawn) - 1);
    }
}

template <class T> void ShuffleItems(std::span<T> items, TRandomSource& random) {
    ShuffleBy(items.size(), random,
              [items](std::size_t i, std::size_t j) { std::swap(items[i], items[j]); });
}

// The exercises of the set, with their wordings, in a uniformly random order: ShuffleBy over
// positions 1 to n.
void ShuffleExercises(TExerciseSet& set, TRandomSource& random);
