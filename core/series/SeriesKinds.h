#pragma once

#include "SeriesKind.h"
#include "SeriesSettings.h"

#include <array>
#include <cstdint>
#include <functional>

// Each kind's descriptor, made on first use, in its own file of kinds/.
[[nodiscard]] const TSeriesKindDescriptor& TablesKind();
[[nodiscard]] const TSeriesKindDescriptor& AdditionTablesKind();
[[nodiscard]] const TSeriesKindDescriptor& ComplementsKind();
[[nodiscard]] const TSeriesKindDescriptor& DoublesKind();
[[nodiscard]] const TSeriesKindDescriptor& PowersKind();
[[nodiscard]] const TSeriesKindDescriptor& NearKind();
[[nodiscard]] const TSeriesKindDescriptor& ColumnKind();
[[nodiscard]] const TSeriesKindDescriptor& MissingKind();
[[nodiscard]] const TSeriesKindDescriptor& DecimalsKind();
[[nodiscard]] const TSeriesKindDescriptor& FractionsKind();

// The kinds in the order a series takes them, the dialog shows them and a preset lists them.
// The n-th is the kind TSeriesKind n. A kind listed here is in every series, dialog and preset;
// the count is this list's.
inline constexpr std::array SeriesKindList{
    &TablesKind, &AdditionTablesKind, &ComplementsKind, &DoublesKind,  &PowersKind,
    &NearKind,   &ColumnKind,         &MissingKind,     &DecimalsKind, &FractionsKind,
};
inline constexpr std::int32_t SeriesKindCount = static_cast<std::int32_t>(SeriesKindList.size());

// Every kind's descriptor in order: for (const TSeriesKindDescriptor& kind : SeriesKinds()).
using TSeriesKinds =
    std::array<std::reference_wrapper<const TSeriesKindDescriptor>, SeriesKindList.size()>;
[[nodiscard]] const TSeriesKinds& SeriesKinds();

// The descriptor of a kind; std::out_of_range for a value past the list.
[[nodiscard]] const TSeriesKindDescriptor& SeriesKind(TSeriesKind kind);
