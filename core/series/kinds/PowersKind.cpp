// "Multiplier ou diviser par 10, 100, 1000": n x p, and (n x p) : p so the result is n.
#include "KindFacts.h"
#include "KindFields.h"
#include "SeriesKinds.h"

#include <array>
#include <cstddef>
#include <utility>

namespace {

// Lists facts power by power, the product before the quotient for each n. The cap in TFacts weighs
// each result on its own: at most 100, n = 25 and p = 10 lose 25 × 10 = 250 but keep 250 : 10 =
// 25.
std::vector<TSeriesFact> Facts(const TSeriesSettings& settings) {
    const TPowersSetting& s = settings.Powers;
    TFacts facts(s);
    facts.List.reserve(static_cast<std::size_t>(s.High - s.Low + 1) * 3 * 2);
    constexpr std::array<std::int32_t, 3> powers{10, 100, 1000};
    for (std::size_t i = 0; i < powers.size(); ++i) {
        // Powers[i] belongs to powers[i] and to the box at the same place in PowersKind, so the
        // three orders must stay the same.
        if (!s.Powers[i])
            continue;
        const std::int32_t p = powers[i];
        for (std::int32_t n = s.Low; n <= s.High; ++n) {
            if (s.Multiply)
                facts.Add(Fact(n, TKind::Multiplication, p, n * p));
            // The dividend is built from n, so no division leaves a remainder, and the range
            // bounds the quotient: n = 7 with 100 gives 700 : 100 = 7.
            if (s.Divide)
                facts.Add(Fact(n * p, TKind::Division, p, n));
        }
    }
    return std::move(facts.List);
}

} // namespace

const TSeriesKindDescriptor& PowersKind() {
    static const TSeriesKindDescriptor kind = [] {
        const TKindFields<&TSeriesSettings::Powers> f("puissances");
        using S = TPowersSetting;
        return TSeriesKindDescriptor{
            .Kind = TSeriesKind::Powers,
            .Key = f.Key,
            .Name = "Multiplier ou diviser par 10, 100, 1000",
            .Rows = f.Rows({
                f.Flags("par", "Par", {10, 100, 1000}, {"10", "100", "1000"}, &S::Powers),
                f.Toggle("multiplier", "Multiplier", &S::Multiply),
                f.Toggle("diviser", "Diviser", &S::Divide),
                f.Range("de", "Nombres de", "a", 0, MaxPowersNumber, &S::Low, &S::High),
            }),
            .Setting = f.Setting,
            .Making = TListedKind{.Facts = Facts},
        };
    }();
    return kind;
}
