#include "Creation.h"

#include "Shuffle.h"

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

std::int32_t NonZero(std::int32_t value) {
    return value == 0 ? 1 : value;
}

// range is the operands' range; for a division it is the divisor's, and quotient is used.
// Results are exact: two 32-bit operands give a sum, difference or product that 64 bits hold.
TOperation DrawExercise(TKind kind, TRange range, TRange quotient, TRandomSource& random) {
    TOperation op;
    op.Kind = kind;
    if (kind == TKind::Division) {
        // A divisor of 0 becomes 1 as a quotient of 0 does: "0:0" has no answer.
        op.Operand2 = NonZero(Draw(random, range));
        op.Solution = NonZero(Draw(random, quotient));
        op.Operand1 = op.Solution * op.Operand2;
        return op;
    }
    std::int32_t first = Draw(random, range);
    std::int32_t second = Draw(random, range);
    switch (kind) {
    case TKind::Addition:
        op.Solution = std::int64_t{first} + second;
        break;
    case TKind::Subtraction:
        if (first < second) {
            std::swap(first, second);
        }
        op.Solution = std::int64_t{first} - second;
        break;
    default:
        op.Solution = std::int64_t{first} * second;
        break;
    }
    op.Operand1 = first;
    op.Operand2 = second;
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
    set.Forms = {};
    const bool additionTicked = settings.Addition.Ticked || NoKindTicked(settings);
    const struct {
        TKind Kind;
        bool Ticked;
        const TKindSetting& Setting;
    } kinds[] = {
        {TKind::Addition, additionTicked, settings.Addition},
        {TKind::Subtraction, settings.Subtraction.Ticked, settings.Subtraction},
        {TKind::Multiplication, settings.Multiplication.Ticked, settings.Multiplication},
        {TKind::Division, settings.Division.Ticked, settings.Division},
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
    if (settings.Shuffle) {
        ShuffleExercises(set, random);
    }
    return result;
}
