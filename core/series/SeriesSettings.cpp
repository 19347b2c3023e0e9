#include "SeriesSettings.h"

#include <algorithm>
#include <utility>

namespace {

void ClampRange(std::int32_t& low, std::int32_t& high, std::int32_t lowest, std::int32_t highest) {
    low = std::clamp(low, lowest, highest);
    high = std::clamp(high, lowest, highest);
    if (high < low)
        std::swap(low, high);
}

void ClampCommon(TSeriesKindSetting& kind) {
    kind.Count = std::clamp(kind.Count, 0, MaxSeriesCount);
    kind.MaxResult = std::max(kind.MaxResult, 0);
}

std::int32_t StepFor(std::int32_t target, std::int32_t step) {
    const std::vector<std::int32_t> steps = ComplementSteps(target);
    return std::ranges::find(steps, step) != steps.end() ? step : steps.front();
}

} // namespace

std::vector<std::int32_t> ComplementSteps(std::int32_t target) {
    if (target == 100)
        return {1, 5, 10};
    if (target == 1000)
        return {10, 50, 100};
    return {1};
}

TSeriesSettings Normalised(TSeriesSettings s) {
    for (std::int32_t k = 0; k < SeriesKindCount; ++k)
        ClampCommon(SeriesKindSetting(s, static_cast<TSeriesKind>(k)));
    s.Tables.Tables[0] = false;
    ClampRange(s.Tables.Low, s.Tables.High, 0, MaxTableFactor);
    ClampRange(s.AdditionTables.Low, s.AdditionTables.High, 0, MaxAdditionTerm);
    const std::int32_t target = s.Complements.Target;
    s.Complements.Target = target == 20 || target == 100 || target == 1000 ? target : 10;
    s.Complements.Step = StepFor(s.Complements.Target, s.Complements.Step);
    const auto form = static_cast<std::int32_t>(s.Complements.Form);
    if (form < 0 || form > 2)
        s.Complements.Form = TComplementForm::Missing;
    ClampRange(s.Doubles.Low, s.Doubles.High, 0, MaxDoublesNumber);
    ClampRange(s.Powers.Low, s.Powers.High, 0, MaxPowersNumber);
    ClampRange(s.Near.Low, s.Near.High, 0, MaxNearNumber);
    s.Column.Digits1 = std::clamp(s.Column.Digits1, 1, MaxColumnDigits);
    s.Column.Digits2 = std::clamp(s.Column.Digits2, 1, MaxColumnDigits);
    const auto carry = static_cast<std::int32_t>(s.Column.Carry);
    if (carry < 0 || carry > 2)
        s.Column.Carry = TCarry::Either;
    ClampRange(s.Missing.Low, s.Missing.High, 0, MaxMissingTerm);
    return s;
}

const TSeriesKindSetting& SeriesKindSetting(const TSeriesSettings& s, TSeriesKind kind) {
    switch (kind) {
    case TSeriesKind::Tables:
        return s.Tables;
    case TSeriesKind::AdditionTables:
        return s.AdditionTables;
    case TSeriesKind::Complements:
        return s.Complements;
    case TSeriesKind::Doubles:
        return s.Doubles;
    case TSeriesKind::Powers:
        return s.Powers;
    case TSeriesKind::Near:
        return s.Near;
    case TSeriesKind::Column:
        return s.Column;
    case TSeriesKind::Missing:
        break;
    }
    return s.Missing;
}

const char* SeriesKindName(TSeriesKind kind) {
    switch (kind) {
    case TSeriesKind::Tables:
        return "Tables de multiplication";
    case TSeriesKind::AdditionTables:
        return "Tables d'addition";
    case TSeriesKind::Complements:
        return "Compléments";
    case TSeriesKind::Doubles:
        return "Doubles et moitiés";
    case TSeriesKind::Powers:
        return "Multiplier ou diviser par 10, 100, 1000";
    case TSeriesKind::Near:
        return "Ajouter ou retrancher 9, 11, 19, 21, 99";
    case TSeriesKind::Column:
        return "Additions et soustractions posées en tête";
    case TSeriesKind::Missing:
        return "Nombre manquant";
    }
    return "";
}
