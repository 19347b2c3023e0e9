// "Tables d'addition": both terms in Low..High.
#include "KindFacts.h"
#include "KindFields.h"
#include "SeriesKinds.h"

#include <utility>

namespace {

// Offers one addition fact for each ordered pair of terms in Low..High, so 2+3 and 3+2 are both
// put to the collector, in order of the first term and then the second. The descriptor is built
// once and carries Facts and EachOnce as functions of the settings, so both read the values
// current at the call.
std::vector<TSeriesFact> Facts(const TSeriesSettings& settings) {
    const TAdditionTablesSetting& s = settings.AdditionTables;
    TFacts facts(s);
    // Both ends are included: 2..4 offers nine pairs, from 2+2 to 4+4.
    for (std::int32_t a = s.Low; a <= s.High; ++a)
        for (std::int32_t b = s.Low; b <= s.High; ++b)
            facts.Add(Fact(a, TKind::Addition, b, a + b));
    return std::move(facts.List);
}

bool EachOnce(const TSeriesSettings& settings) {
    return settings.AdditionTables.EachOnce;
}

} // namespace

const TSeriesKindDescriptor& AdditionTablesKind() {
    static const TSeriesKindDescriptor kind = [] {
        const TKindFields<&TSeriesSettings::AdditionTables> f("additions");
        using S = TAdditionTablesSetting;
        return TSeriesKindDescriptor{
            .Kind = TSeriesKind::AdditionTables,
            .Key = f.Key,
            .Name = "Tables d'addition",
            .Rows = f.Rows({
                f.Range("de", "Termes de", "a", 0, MaxAdditionTerm, &S::Low, &S::High),
                f.Toggle("une_fois", "chaque somme une fois", &S::EachOnce),
            }),
            .Setting = f.Setting,
            .Making = TListedKind{.Facts = Facts, .EachOnce = EachOnce},
        };
    }();
    return kind;
}
