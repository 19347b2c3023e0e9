// "Ajouter ou retrancher 9, 11, 19, 21, 99": n + d and n - d (n >= d), n in Low..High.
#include "KindFacts.h"
#include "KindFields.h"
#include "SeriesKinds.h"

#include <array>
#include <cstddef>
#include <utility>

namespace {

// Takes the ticked numbers one at a time and, for each n of the range, lists the sum and then the
// difference. With only 9 ticked and n from 9 to 10 that gives 9 + 9, 9 − 9, 10 + 9, 10 − 9.
std::vector<TSeriesFact> Facts(const TSeriesSettings& settings) {
    const TNearSetting& s = settings.Near;
    TFacts facts(s);
    // An upper bound, five numbers by two operations: a range of 0 to 100 reserves 101 × 10 = 1010
    // places.
    facts.List.reserve(static_cast<std::size_t>(s.High - s.Low + 1) * 5 * 2);
    constexpr std::array<std::int32_t, 5> deltas{9, 11, 19, 21, 99};
    for (std::size_t i = 0; i < deltas.size(); ++i) {
        // Deltas, deltas and the boxes in NearKind share one order, so Deltas[2] is the box "19";
        // change them together.
        if (!s.Deltas[i])
            continue;
        const std::int32_t d = deltas[i];
        for (std::int32_t n = s.Low; n <= s.High; ++n) {
            if (s.Add)
                facts.Add(Fact(n, TKind::Addition, d, n + d));
            // Keeps the result from going below zero: 15 gives 15 − 9 = 6 but nothing for 19.
            if (s.Subtract && n >= d)
                facts.Add(Fact(n, TKind::Subtraction, d, n - d));
        }
    }
    return std::move(facts.List);
}

} // namespace

const TSeriesKindDescriptor& NearKind() {
    static const TSeriesKindDescriptor kind = [] {
        const TKindFields<&TSeriesSettings::Near> f("presque_dix");
        using S = TNearSetting;
        return TSeriesKindDescriptor{
            .Kind = TSeriesKind::Near,
            .Key = f.Key,
            .Name = "Ajouter ou retrancher 9, 11, 19, 21, 99",
            .Rows = f.Rows({
                f.Flags("nombres", "Nombre", {9, 11, 19, 21, 99}, {"9", "11", "19", "21", "99"},
                        &S::Deltas),
                f.Toggle("ajouter", "Ajouter", &S::Add),
                f.Toggle("retrancher", "Retrancher", &S::Subtract),
                f.Range("de", "À des nombres de", "a", 0, MaxNearNumber, &S::Low, &S::High),
            }),
            .Setting = f.Setting,
            .Making = TListedKind{.Facts = Facts},
        };
    }();
    return kind;
}
