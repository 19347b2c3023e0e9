#pragma once

#include "SeriesSettings.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// One choice of the guided series, a whole number kept in the settings: the dialog makes a
// control of it and the preset format and the remembered settings name its value by its key.
struct TSeriesField {
    enum class TType {
        Number, // a whole number from Min to Max
        Toggle, // 0 or 1
        Choice, // one of Values
        Flags,  // a bit per entry of Values
    };

    std::string Key;   // "tables.de": its kind's key, a dot, the choice's; "serie." for the options
    const char* Label; // French, as the dialog shows it
    TType Type;
    std::int32_t Min = 0;
    std::int32_t Max = 1;
    std::vector<std::int32_t> Values{};  // Choice and Flags
    std::vector<const char*> Captions{}; // what each value reads in the dialog
    std::function<std::int32_t(const TSeriesSettings&)> Get;
    std::function<void(TSeriesSettings&, std::int32_t)> Set;
    // A choice whose values depend on another choice: that choice's key, and the values offered
    // for each of its values (a complement's step follows its target). Empty when it has none.
    std::string Follows{};
    std::function<std::vector<std::int32_t>(std::int32_t)> Offered{};
};

// One line of a kind's group in the dialog: a field, or two that read as one phrase.
struct TSeriesRow {
    enum class TShape {
        Single, // a number or a choice after its label, a box, or boxes after their label
        Range,  // "Termes de [0] à [10]": the low end after the row's label, the high end
                // after its own ("à"); the two are kept in order
        Bound,  // "[x] Résultat au plus [100]": a box, then the number it enables
    };
    TShape Shape = TShape::Single;
    std::vector<TSeriesField> Fields; // one; two for a range (low, high) and a bound (box, number)
};

// Every choice: each kind's fields in the kinds' and their rows' order, then the series' own
// options. Derived from the descriptors; the order is the preset file's.
[[nodiscard]] const std::vector<TSeriesField>& SeriesFields();
// The series' own options, "sans doublon" and "mélanger", which belong to no kind.
[[nodiscard]] const std::vector<TSeriesField>& SeriesOptionFields();
