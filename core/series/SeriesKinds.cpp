#include "SeriesKinds.h"

#include <cstddef>

const TSeriesKindDescriptor& SeriesKind(TSeriesKind kind) {
    return SeriesKindList.at(static_cast<std::size_t>(kind))();
}

const TSeriesKindSetting& SeriesKindSetting(const TSeriesSettings& settings, TSeriesKind kind) {
    return SeriesKind(kind).Setting(settings);
}
