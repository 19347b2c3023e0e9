#pragma once

#include "SeriesSettings.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Every choice of the guided series as one table: the dialog builds its controls from it and
// the preset format names its values by it, so a new choice is added in one place.
struct TSeriesField {
    enum class TType {
        Number, // a whole number from Min to Max
        Toggle, // 0 or 1
        Choice, // one of Values
        Flags,  // a bit per entry of Values
    };

    std::string Key; // "tables.low": the kind's key, a dot, the choice's
    TSeriesKind Kind;
    const char* Label; // French, as the dialog shows it
    TType Type;
    std::int32_t Min = 0;
    std::int32_t Max = 1;
    std::vector<std::int32_t> Values;  // Choice and Flags
    std::vector<const char*> Captions; // what each value reads in the dialog
    std::function<std::int32_t(const TSeriesSettings&)> Get;
    std::function<void(TSeriesSettings&, std::int32_t)> Set;
    // A choice whose values depend on another choice: that choice's key, and the values offered
    // for each of its values (a complement's step follows its target). Empty when it has none.
    std::string Follows{};
    std::function<std::vector<std::int32_t>(std::int32_t)> Offered{};
};

// The choices of every kind in the dialog's order, then the series' own ("sans doublon",
// "mélanger", whose Kind is the last kind and key starts with "serie.").
[[nodiscard]] const std::vector<TSeriesField>& SeriesFields();
// The kind's key in the table ("tables", "complements"...).
[[nodiscard]] const char* SeriesKindKey(TSeriesKind kind);
