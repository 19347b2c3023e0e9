#include "Creation.h"

#include "Wrap32.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>

namespace {

struct TRange {
    std::int32_t Low;
    std::int32_t High;
};

TRange RangeOf(const TRangeSetting& setting) {
    if (setting.Custom) {
        return {setting.Low, setting.High};
    }
    return {1, 10};
}

std::int32_t Draw(TRandomSource& random, TRange range) {
    return DrawFromRange(random, range.Low, range.High);
}

// range is the operands' range; for a division it is the divisor's, and quotient is used.
TOperation DrawExercise(std::int32_t kind, TRange range, TRange quotient, TRandomSource& random) {
    TOperation op;
    op.Kind = kind;
    if (kind == KindDivision) {
        op.Operand2 = Draw(random, range);
        op.Solution = Draw(random, quotient);
        if (op.Solution == 0) {
            op.Solution = 1;
        }
        op.Operand1 = WrapMul(op.Solution, op.Operand2);
        return op;
    }
    op.Operand1 = Draw(random, range);
    op.Operand2 = Draw(random, range);
    switch (kind) {
    case KindAddition:
        op.Solution = WrapAdd(op.Operand1, op.Operand2);
        break;
    case KindSubtraction:
        if (op.Operand1 < op.Operand2) {
            std::swap(op.Operand1, op.Operand2);
        }
        op.Solution = WrapSub(op.Operand1, op.Operand2);
        break;
    default:
        op.Solution = WrapMul(op.Operand1, op.Operand2);
        break;
    }
    return op;
}

} // namespace

bool NoKindTicked(const TCreationSettings& settings) noexcept {
    return !settings.Addition.Ticked && !settings.Subtraction.Ticked &&
           !settings.Multiplication.Ticked && !settings.Division.Ticked;
}

TCreationResult CreateExercises(TExerciseSet& set, const TCreationSettings& settings,
                                TRandomSource& random) {
    TCreationResult result;
    set.NextPos = 1;
    const bool additionTicked = settings.Addition.Ticked || NoKindTicked(settings);
    const struct {
        std::int32_t Kind;
        bool Ticked;
        const TKindSetting& Setting;
    } kinds[] = {
        {KindAddition, additionTicked, settings.Addition},
        {KindSubtraction, settings.Subtraction.Ticked, settings.Subtraction},
        {KindMultiplication, settings.Multiplication.Ticked, settings.Multiplication},
        {KindDivision, settings.Division.Ticked, settings.Division},
    };
    for (std::size_t k = 0; k < std::size(kinds); ++k) {
        const auto& kind = kinds[k];
        if (!kind.Ticked) {
            continue;
        }
        const TRange range = RangeOf(kind.Setting.Range);
        const TRange quotient = RangeOf(settings.Quotient);
        // The table ends at MaxExercises: once it is full, further exercises are dropped.
        std::int32_t made = 0;
        for (; made < kind.Setting.Count && set.NextPos <= MaxExercises; ++made) {
            set.Operations[static_cast<std::size_t>(set.NextPos)] =
                DrawExercise(kind.Kind, range, quotient, random);
            ++set.NextPos;
        }
        result.NotCreated[k] = std::max(kind.Setting.Count, std::int32_t{0}) - made;
    }
    set.EndPos = set.NextPos;
    set.NextPos = 1;
    return result;
}
