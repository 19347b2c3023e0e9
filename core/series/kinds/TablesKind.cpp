// "Tables de multiplication": table t times a factor of Low..High.
#include "KindFacts.h"
#include "KindFields.h"
#include "SeriesKinds.h"

#include <cstddef>
#include <utility>

namespace {

std::vector<TSeriesFact> Facts(const TSeriesSettings& settings) {
    const TTablesSetting& s = settings.Tables;
    TFacts facts(s);
    for (std::int32_t t = 1; t <= 12; ++t) {
        // Tables is indexed by the table's own number, not by the place of its box, so entry 0
        // stands for no table.
        if (!s.Tables[static_cast<std::size_t>(t)])
            continue;
        // The table stays the first factor and nothing is merged here: with tables 3 and 4 ticked,
        // both 3 × 4 and 4 × 3 are listed if the range holds 3 and 4.
        for (std::int32_t f = s.Low; f <= s.High; ++f)
            facts.Add(Fact(t, TKind::Multiplication, f, t * f));
    }
    return std::move(facts.List);
}

bool EachOnce(const TSeriesSettings& settings) {
    return settings.Tables.EachOnce;
}

// The boxes start at entry 1, so setting them leaves entry 0 as it was; this clears it.
void Normalise(TSeriesSettings& settings) {
    settings.Tables.Tables[0] = false; // no table of 0
}

} // namespace

const TSeriesKindDescriptor& TablesKind() {
    static const TSeriesKindDescriptor kind = [] {
        const TKindFields<&TSeriesSettings::Tables> f("tables");
        using S = TTablesSetting;
        // The 1 closing the "tables" row shifts the bits: bit 0 is table 1 and bit 11 is table 12.
        return TSeriesKindDescriptor{
            .Kind = TSeriesKind::Tables,
            .Key = f.Key,
            .Name = "Tables de multiplication",
            .Rows = f.Rows({
                f.Flags("tables", "Tables", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
                        {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}, &S::Tables,
                        1),
                f.Range("de", "Autre facteur de", "a", 0, MaxTableFactor, &S::Low, &S::High),
                f.Toggle("une_fois", "chaque produit une fois", &S::EachOnce),
            }),
            .Setting = f.Setting,
            .Normalise = Normalise,
            .Making = TListedKind{.Facts = Facts, .EachOnce = EachOnce},
        };
    }();
    return kind;
}
