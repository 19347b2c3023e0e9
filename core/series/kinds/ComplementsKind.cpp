// "Compléments": to Target (10, 20, 100 or 1000), by Step (1, 5 or 10 for 100; 10, 50 or 100
// for 1000; 1 otherwise), as a missing term or as a difference. The complements of 0 and of the
// target itself are left out: "0+?=10" and "10+?=10" give their answer away.
#include "KindFacts.h"
#include "KindFields.h"
#include "SeriesKinds.h"

#include <algorithm>
#include <utility>

namespace {

// The steps a target is counted in.
std::vector<std::int32_t> Steps(std::int32_t target) {
    if (target == 100)
        return {1, 5, 10};
    if (target == 1000)
        return {10, 50, 100};
    return {1};
}

std::vector<TSeriesFact> Facts(const TSeriesSettings& settings) {
    const TComplementsSetting& s = settings.Complements;
    TFacts facts(s);
    const std::int32_t target = s.Target;
    for (std::int32_t x = s.Step; x < target; x += s.Step) {
        if (s.Form != TComplementForm::Difference)
            facts.Add(Fact(x, TKind::Addition, target - x, target, THidden::Second));
        if (s.Form != TComplementForm::Missing)
            facts.Add(Fact(target, TKind::Subtraction, x, target - x));
    }
    return std::move(facts.List);
}

// Another target becomes 10, a step that is not the target's its first, another form the
// missing term.
void Normalise(TSeriesSettings& settings) {
    TComplementsSetting& s = settings.Complements;
    const std::int32_t target = s.Target;
    s.Target = target == 20 || target == 100 || target == 1000 ? target : 10;
    const std::vector<std::int32_t> steps = Steps(s.Target);
    if (std::ranges::find(steps, s.Step) == steps.end())
        s.Step = steps.front();
    const auto form = static_cast<std::int32_t>(s.Form);
    if (form < 0 || form > 2)
        s.Form = TComplementForm::Missing;
}

} // namespace

const TSeriesKindDescriptor& ComplementsKind() {
    static const TSeriesKindDescriptor kind = [] {
        const TKindFields<&TSeriesSettings::Complements> f("complements");
        using S = TComplementsSetting;
        return TSeriesKindDescriptor{
            .Kind = TSeriesKind::Complements,
            .Key = f.Key,
            .Name = "Compléments",
            .Rows = f.Rows({
                f.Choice("cible", "À", {10, 20, 100, 1000}, {"10", "20", "100", "1000"},
                         &S::Target),
                f.FollowingChoice("pas", "De", {1, 5, 10, 50, 100},
                                  {"1 en 1", "5 en 5", "10 en 10", "50 en 50", "100 en 100"},
                                  &S::Step, "cible", Steps),
                f.Choice("forme", "Forme", {0, 1, 2},
                         {"7 + … = 10", "10 − 7 = ?", "l'une ou l'autre"}, &S::Form),
            }),
            .Setting = f.Setting,
            .Normalise = Normalise,
            .Making = TListedKind{.Facts = Facts},
        };
    }();
    return kind;
}
