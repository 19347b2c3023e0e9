// "Nombre manquant": a op b = c with a, b (for ":", the divisor and the quotient) in
// Low..High, one of first term, second term or result hidden.
#include "KindFacts.h"
#include "KindFields.h"
#include "SeriesKinds.h"

#include <array>
#include <cstddef>
#include <utility>

namespace {

std::vector<TSeriesFact> Facts(const TSeriesSettings& settings) {
    const TMissingSetting& s = settings.Missing;
    TFacts facts(s);
    // At most every pair, operation and hidden term: one allocation, not a dozen growths.
    const auto side = static_cast<std::size_t>(s.High - s.Low + 1);
    facts.List.reserve(side * side * s.Operations.size() * s.Hidden.size());
    constexpr std::array<THidden, 3> hidden{THidden::First, THidden::Second, THidden::Result};
    const auto addAll = [&](std::int32_t a, TKind kind, std::int32_t b, std::int32_t c) {
        for (std::size_t h = 0; h < hidden.size(); ++h)
            if (s.Hidden[h])
                facts.Add(Fact(a, kind, b, c, hidden[h]));
    };
    for (std::int32_t a = s.Low; a <= s.High; ++a) {
        for (std::int32_t b = s.Low; b <= s.High; ++b) {
            if (s.Operations[0])
                addAll(a, TKind::Addition, b, a + b);
            if (s.Operations[1] && a >= b)
                addAll(a, TKind::Subtraction, b, a - b);
            if (s.Operations[2])
                addAll(a, TKind::Multiplication, b, a * b);
            // a is the quotient, b the divisor: every division comes out whole.
            if (s.Operations[3] && b >= 1)
                addAll(a * b, TKind::Division, b, a);
        }
    }
    return std::move(facts.List);
}

} // namespace

const TSeriesKindDescriptor& MissingKind() {
    static const TSeriesKindDescriptor kind = [] {
        const TKindFields<&TSeriesSettings::Missing> f("manquant");
        using S = TMissingSetting;
        return TSeriesKindDescriptor{
            .Kind = TSeriesKind::Missing,
            .Key = f.Key,
            .Name = "Nombre manquant",
            .Rows = f.Rows({
                f.Flags("operations", "Opérations", {1, 2, 3, 4}, {"+", "−", "×", ":"},
                        &S::Operations),
                f.Flags("cache", "Caché", {1, 2, 3}, {"premier terme", "second terme", "résultat"},
                        &S::Hidden),
                f.Range("de", "Termes de", "a", 0, MaxMissingTerm, &S::Low, &S::High),
            }),
            .Setting = f.Setting,
            .Making = TListedKind{.Facts = Facts},
        };
    }();
    return kind;
}
