/*
 * Builds two lists of fields, each once on its first call, and hands out references to them: the
 * series' own options, and the fields of the kinds followed by those options.
 */
#include "SeriesFields.h"

#include "SeriesKinds.h"

namespace {

// A box for one of the series' own options.
TSeriesField OptionField(const char* key, const char* label, bool TSeriesOptions::*option) {
    // The member pointer is captured by value, so both closures stay valid after this call; any
    // nonzero value turns the option on, and Get reads it back as 1.
    return {.Key = key,
            .Label = label,
            .Type = TSeriesField::TType::Toggle,
            .Get = [option](const TSeriesSettings& s) { return std::int32_t{s.Options.*option}; },
            .Set = [option](TSeriesSettings& s, std::int32_t v) { s.Options.*option = v != 0; }};
}

} // namespace

const std::vector<TSeriesField>& SeriesOptionFields() {
    static const std::vector<TSeriesField> fields{
        OptionField("serie.sans_doublon", "sans doublon", &TSeriesOptions::NoDuplicates),
        OptionField("serie.melanger", "mélanger", &TSeriesOptions::Shuffle),
    };
    return fields;
}

const std::vector<TSeriesField>& SeriesFields() {
    static const std::vector<TSeriesField> fields = [] {
        std::vector<TSeriesField> all;
        for (const TSeriesKindDescriptor& kind : SeriesKinds())
            for (const TSeriesRow& row : kind.Rows)
                all.insert(all.end(), row.Fields.begin(), row.Fields.end());
        // The call builds the option list if nothing has asked for it yet, so the two functions
        // can be called in either order.
        all.insert(all.end(), SeriesOptionFields().begin(), SeriesOptionFields().end());
        return all;
    }();
    return fields;
}
