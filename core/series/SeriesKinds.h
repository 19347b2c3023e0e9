#pragma once

#include "RandomSource.h"
#include "SeriesFact.h"
#include "SeriesSettings.h"

#include <cstdint>
#include <optional>
#include <vector>

// Every fact of a listed kind that obeys its rule and its "résultat au plus", in a fixed
// order (table by table, then factor by factor...). The settings are Normalised ones. Column
// exercises are not listed (their terms run to six digits): they are drawn.
[[nodiscard]] std::vector<TSeriesFact> KindFacts(const TSeriesSettings& settings, TSeriesKind kind);

// True when a + b adds two digits of one column to more than 9 (a, b >= 0).
[[nodiscard]] bool HasCarry(std::int32_t a, std::int32_t b);
// True when a - b takes a column's digit of b from a smaller digit of a (a >= b >= 0).
[[nodiscard]] bool HasBorrow(std::int32_t a, std::int32_t b);

// How many tries a drawn exercise gets before its kind gives up: enough that a rule which
// can be met fails only with a negligible chance, few enough to answer at once when it can't.
inline constexpr std::int32_t ColumnTries = 200;
// The most candidate pairs a drawn kind lists when its draws find nothing new: about 10 ms at
// the most; terms of three and two digits fit, with both operations (162,000 pairs). Larger
// kinds have so many exercises that only a rule that almost never holds exhausts the draws.
inline constexpr std::int64_t ColumnListingPairs = 200'000;

// One column exercise obeying the setting, drawn uniformly over its facts where the rule
// lets it be built digit by digit, else by rejection within ColumnTries draws. accept tells
// whether a drawn fact may be taken (no duplicate); nullopt when no fact was found.
template <class Accept>
std::optional<TSeriesFact> DrawColumn(const TColumnSetting& setting, TRandomSource& random,
                                      Accept accept);

// Every column exercise the setting allows, in order, when listing them takes at most
// maxPairs candidate pairs; nullopt for a larger kind. For a kind whose draws cannot find a new
// exercise: a small kind then gives each of its exercises once instead of stopping short.
[[nodiscard]] std::optional<std::vector<TSeriesFact>> ColumnFacts(const TColumnSetting& setting,
                                                                  std::int64_t maxPairs);

// The non-template part of DrawColumn: one candidate, not yet checked against accept.
[[nodiscard]] std::optional<TSeriesFact> DrawColumnCandidate(const TColumnSetting& setting,
                                                             TRandomSource& random);

template <class Accept>
std::optional<TSeriesFact> DrawColumn(const TColumnSetting& setting, TRandomSource& random,
                                      Accept accept) {
    for (std::int32_t i = 0; i < ColumnTries; ++i) {
        if (auto fact = DrawColumnCandidate(setting, random); fact && accept(*fact))
            return fact;
    }
    return std::nullopt;
}
