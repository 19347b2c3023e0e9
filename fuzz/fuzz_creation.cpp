// CreateExercises from any setting values, with random numbers taken from the input too.
//
// Input: for each kind in the order addition, subtraction, multiplication, division, a flags
// byte (bit 0 ticked, bit 1 custom range) and the count, low and high as 32-bit little-endian
// numbers; then the quotient range as a flags byte (bit 1 custom, bit 0 "mélanger", bit 2
// "sans doublon") with its low and high; then the random numbers, 32-bit little-endian. Missing
// bytes read 0, so a source that gives 0 for ever is tried too.

#include "Creation.h"
#include "ExerciseSet.h"
#include "FuzzInput.h"
#include "Operation.h"
#include "RandomSource.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <set>
#include <tuple>

namespace {

TRangeSetting ReadRange(TInput& input, std::uint8_t flags) {
    TRangeSetting range;
    range.Custom = (flags & 2) != 0;
    range.Low = input.Int();
    range.High = input.Int();
    return range;
}

TKindSetting ReadKind(TInput& input) {
    const std::uint8_t flags = input.Byte();
    TKindSetting kind;
    kind.Ticked = (flags & 1) != 0;
    kind.Count = input.Int();
    kind.Range = ReadRange(input, flags);
    return kind;
}

struct TBounds {
    std::uint32_t Low;
    std::uint32_t High;
};

TBounds BoundsOf(const TRangeSetting& range) {
    if (!range.Custom)
        return {1, 10};
    return {static_cast<std::uint32_t>(range.Low), static_cast<std::uint32_t>(range.High)};
}

// From low upward, wrapping past the largest integer, up to high; all 2^32 values when high is
// just below low.
bool InRange(std::int32_t value, TBounds bounds) {
    return static_cast<std::uint32_t>(value) - bounds.Low <= bounds.High - bounds.Low;
}

constexpr TOperation Marker{0x5EED5EED5EED, static_cast<TKind>(-1), 0x5EED5EED, 0x5EED5EED5EED};

bool IsMarker(const TOperation& op) {
    return op.Operand1 == Marker.Operand1 && op.Kind == Marker.Kind &&
           op.Operand2 == Marker.Operand2 && op.Solution == Marker.Solution;
}

// Every result is the exact value of its operands, which are 32-bit draws; no divisor is 0.
void CheckExercise(const TOperation& op, TBounds range, TBounds quotient) {
    const std::int64_t a = op.Operand1;
    const std::int64_t b = op.Operand2;
    const std::int64_t s = op.Solution;
    const auto isInt32 = [](std::int64_t v) {
        return v >= std::numeric_limits<std::int32_t>::min() &&
               v <= std::numeric_limits<std::int32_t>::max();
    };
    switch (op.Kind) {
    case TKind::Addition:
    case TKind::Subtraction:
    case TKind::Multiplication:
        Require(isInt32(a) && InRange(static_cast<std::int32_t>(a), range));
        Require(InRange(op.Operand2, range));
        if (op.Kind == TKind::Addition)
            Require(s == a + b);
        else if (op.Kind == TKind::Subtraction)
            Require(a >= b && s == a - b && s >= 0);
        else
            Require(s == a * b);
        break;
    case TKind::Division:
        // A drawn divisor or quotient of 0 becomes 1.
        Require(op.Operand2 != 0 && s != 0);
        Require(InRange(op.Operand2, range) || (op.Operand2 == 1 && InRange(0, range)));
        Require(isInt32(s));
        Require(InRange(static_cast<std::int32_t>(s), quotient) ||
                (s == 1 && InRange(0, quotient)));
        Require(a == s * b && a / b == s && a % b == 0);
        break;
    default:
        Require(false);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TInput input(data, size);
    TCreationSettings settings;
    settings.Addition = ReadKind(input);
    settings.Subtraction = ReadKind(input);
    settings.Multiplication = ReadKind(input);
    settings.Division = ReadKind(input);
    const std::uint8_t quotientFlags = input.Byte();
    settings.Quotient = ReadRange(input, quotientFlags);
    settings.Shuffle = (quotientFlags & 1) != 0;
    settings.NoDuplicates = (quotientFlags & 4) != 0;
    TInputRandom random(input);

    TExerciseSet set;
    set.Operations.fill(Marker);
    set.NextPos = -7;
    set.EndPos = 1000;
    const TCreationResult result = CreateExercises(set, settings, random);

    const bool none = NoKindTicked(settings);
    const std::array<const TKindSetting*, 4> kinds = {&settings.Addition, &settings.Subtraction,
                                                      &settings.Multiplication, &settings.Division};
    std::int64_t wanted = 0;
    for (const TKindSetting* kind : kinds) {
        if (kind->Ticked || (none && kind == &settings.Addition))
            wanted += std::max(kind->Count, 0);
    }
    Require(set.EndPos - 1 == std::min<std::int64_t>(wanted, MaxExercises));
    // What was asked for is what was made and what is reported as not created.
    std::int64_t notCreated = 0;
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        Require(result.NotCreated[k] >= 0);
        if (!kinds[k]->Ticked && !(none && k == 0))
            Require(result.NotCreated[k] == 0);
        notCreated += result.NotCreated[k];
    }
    Require(notCreated == wanted - (set.EndPos - 1));
    Require(result.Capped() == (notCreated > 0));
    Require(set.NextPos == 1);
    // Two draws per exercise, then one per position from the last down to 2 for the shuffle;
    // "sans doublon" draws again what it has already made.
    const std::int32_t made = set.EndPos - 1;
    const int shuffleDraws = settings.Shuffle ? std::max(made - 1, 0) : 0;
    if (settings.NoDuplicates)
        Require(random.Draws >= 2 * made + shuffleDraws);
    else
        Require(random.Draws == 2 * made + shuffleDraws);

    // Kinds in the fixed order, each with as many exercises as its count allows; shuffled, the
    // same number of each kind in any order.
    std::array<std::int32_t, 4> perKind{};
    std::size_t pos = 1;
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        const TKindSetting& kind = *kinds[k];
        if (!kind.Ticked && !(none && k == 0))
            continue;
        for (std::int32_t i = 0; i < kind.Count && pos < std::size_t(set.EndPos); ++i, ++pos) {
            ++perKind[k];
            if (!settings.Shuffle)
                Require(set.Operations[pos].Kind == static_cast<TKind>(k + 1));
        }
    }
    Require(pos == std::size_t(set.EndPos));
    const TBounds quotient = BoundsOf(settings.Quotient);
    for (std::size_t p = 1; p < pos; ++p) {
        const TOperation& op = set.Operations[p];
        Require(op.Kind >= TKind::Addition && op.Kind <= TKind::Division);
        const std::size_t k = static_cast<std::size_t>(op.Kind) - 1;
        --perKind[k];
        CheckExercise(op, BoundsOf(kinds[k]->Range), quotient);
    }
    for (const std::int32_t left : perKind)
        Require(left == 0);

    // "sans doublon": a kind repeats an exercise only when it says so, and no more than it says.
    std::array<std::set<std::tuple<std::int64_t, std::int32_t>>, 4> different;
    std::array<std::int32_t, 4> ofKind{};
    for (std::size_t p = 1; p < pos; ++p) {
        const TOperation& op = set.Operations[p];
        const std::size_t k = static_cast<std::size_t>(op.Kind) - 1;
        different[k].emplace(op.Operand1, op.Operand2);
        ++ofKind[k];
    }
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        const auto repeats = ofKind[k] - static_cast<std::int32_t>(different[k].size());
        if (settings.NoDuplicates)
            Require(result.Repeated[k] == repeats);
        else
            Require(result.Repeated[k] == 0);
    }

    Require(IsMarker(set.Operations[0]));
    for (std::size_t p = pos; p < set.Operations.size(); ++p)
        Require(IsMarker(set.Operations[p]));
    return 0;
}
