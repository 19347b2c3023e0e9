/*
 * Gathers the descriptors behind SeriesKindList into one array of references, and finds a single
 * kind by its number.
 */
#include "SeriesKinds.h"

#include <cstddef>
#include <utility>

namespace {

template <std::size_t... I> TSeriesKinds Describe(std::index_sequence<I...>) {
    // A reference_wrapper has no default state, so the array is filled as it is made, one element
    // per index.
    return {std::cref(SeriesKindList[I]())...};
}

} // namespace

const TSeriesKinds& SeriesKinds() {
    static const TSeriesKinds kinds = Describe(std::make_index_sequence<SeriesKindList.size()>());
    return kinds;
}

const TSeriesKindDescriptor& SeriesKind(TSeriesKind kind) {
    return SeriesKindList.at(static_cast<std::size_t>(kind))();
}

const TSeriesKindSetting& SeriesKindSetting(const TSeriesSettings& settings, TSeriesKind kind) {
    return SeriesKind(kind).Setting(settings);
}
