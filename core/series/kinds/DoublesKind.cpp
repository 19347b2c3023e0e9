// "Doubles et moitiés": the double of n, the half of an even n, for n in Low..High.
#include "KindFacts.h"
#include "KindFields.h"
#include "SeriesKinds.h"

#include <cstddef>
#include <utility>

namespace {

// Walks n through Low..High and adds its double, then its half when n is even, as far as the two
// toggles allow. A double is kept as the addition n+n and a half as the division of n by 2, each
// with its own wording. The descriptor, built once, hands this listing over as a function of the
// settings.
std::vector<TSeriesFact> Facts(const TSeriesSettings& settings) {
    const TDoublesSetting& s = settings.Doubles;
    TFacts facts(s);
    // Room for two facts per number, the most the loop can add: 0..10 reserves 22 for 11 doubles
    // and 6 halves.
    facts.List.reserve(static_cast<std::size_t>(s.High - s.Low + 1) * 2);
    for (std::int32_t n = s.Low; n <= s.High; ++n) {
        if (s.Doubles)
            facts.Add(Fact(n, TKind::Addition, n, 2 * n, THidden::Result, TWording::Double));
        if (s.Halves && n % 2 == 0)
            facts.Add(Fact(n, TKind::Division, 2, n / 2, THidden::Result, TWording::Half));
    }
    // List is a member, so without the move it would be copied.
    return std::move(facts.List);
}

} // namespace

const TSeriesKindDescriptor& DoublesKind() {
    static const TSeriesKindDescriptor kind = [] {
        const TKindFields<&TSeriesSettings::Doubles> f("doubles");
        using S = TDoublesSetting;
        return TSeriesKindDescriptor{
            .Kind = TSeriesKind::Doubles,
            .Key = f.Key,
            .Name = "Doubles et moitiés",
            .Rows = f.Rows({
                f.Toggle("doubles", "Doubles", &S::Doubles),
                f.Toggle("moities", "Moitiés", &S::Halves),
                f.Range("de", "Nombres de", "a", 0, MaxDoublesNumber, &S::Low, &S::High),
            }),
            .Setting = f.Setting,
            .Making = TListedKind{.Facts = Facts},
        };
    }();
    return kind;
}
