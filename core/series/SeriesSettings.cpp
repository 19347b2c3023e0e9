/*
 * Brings a copy of the settings into the bounds that the kinds' descriptors state, one kind after
 * another.
 */
#include "SeriesSettings.h"

#include "SeriesKinds.h"

#include <algorithm>

TSeriesSettings Normalised(TSeriesSettings s) {
    for (const TSeriesKindDescriptor& kind : SeriesKinds()) {
        for (const TSeriesRow& row : kind.Rows) {
            for (const TSeriesField& field : row.Fields)
                if (field.Type == TSeriesField::TType::Number)
                    field.Set(s, std::clamp(field.Get(s), field.Min, field.Max));
            if (row.Shape == TSeriesRow::TShape::Range) {
                const TSeriesField& low = row.Fields[0];
                const TSeriesField& high = row.Fields[1];
                // Both ends are read before either is written: 10 and 3 become 3 and 10, where
                // writing low first would lose the 10.
                const std::int32_t a = low.Get(s);
                const std::int32_t b = high.Get(s);
                low.Set(s, std::min(a, b));
                high.Set(s, std::max(a, b));
            }
        }
        if (kind.Normalise)
            kind.Normalise(s);
    }
    return s;
}
