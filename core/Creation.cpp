#include "Creation.h"

#include "Shuffle.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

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

// The exercise of two draws: for a division, first is the divisor and second the quotient.
// Results are exact: two 32-bit operands give a sum, difference or product that 64 bits hold.
TOperation MakeExercise(TKind kind, std::int32_t first, std::int32_t second) {
    TOperation op;
    op.Kind = kind;
    if (kind == TKind::Division) {
        // A divisor of 0 becomes 1 as a quotient of 0 does: "0:0" has no answer.
        op.Operand2 = NonZero(first);
        op.Solution = NonZero(second);
        op.Operand1 = op.Solution * op.Operand2;
        return op;
    }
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

// range is the operands' range; for a division it is the divisor's, and quotient is used.
// The divisor is drawn before the quotient, the first operand before the second.
TOperation DrawExercise(TKind kind, TRange range, TRange quotient, TRandomSource& random) {
    const std::int32_t first = Draw(random, range);
    const std::int32_t second = Draw(random, kind == TKind::Division ? quotient : range);
    return MakeExercise(kind, first, second);
}

// --- "sans doublon" -----------------------------------------------------------------------

// More different exercises than this are as good as endless: no set holds as many.
constexpr std::uint64_t kEnough = MaxExercises + 1;

std::uint32_t Offset(TRange range, std::int32_t value) {
    return static_cast<std::uint32_t>(value) - static_cast<std::uint32_t>(range.Low);
}

// 1 to 2^32: a range runs from its low end upward, past the largest integer if it must.
std::uint64_t ValuesOf(TRange range) {
    return std::uint64_t{Offset(range, range.High)} + 1;
}

bool InRange(TRange range, std::int32_t value) {
    return Offset(range, value) <= Offset(range, range.High);
}

// The value after value in the range's order, back to its low end after its high end.
std::int32_t NextInRange(TRange range, std::int32_t value) {
    return value == range.High ? range.Low
                               : static_cast<std::int32_t>(static_cast<std::uint32_t>(value) + 1U);
}

// A divisor's or a quotient's values once 0 has become 1.
std::uint64_t NonZeroValuesOf(TRange range) {
    return ValuesOf(range) - (InRange(range, 0) && InRange(range, 1) ? 1 : 0);
}

std::uint64_t Product(std::uint64_t a, std::uint64_t b) {
    return std::min(std::min(a, kEnough) * std::min(b, kEnough), kEnough);
}

// The different exercises a kind's ranges hold, counted up to kEnough.
std::uint64_t DifferentExercises(TKind kind, TRange range, TRange quotient) {
    switch (kind) {
    case TKind::Subtraction: {
        // The larger term first: a pair of values is one exercise whichever comes first.
        const std::uint64_t n = std::min(ValuesOf(range), kEnough);
        return std::min(n * (n + 1) / 2, kEnough);
    }
    case TKind::Division:
        return Product(NonZeroValuesOf(range), NonZeroValuesOf(quotient));
    default:
        return Product(ValuesOf(range), ValuesOf(range));
    }
}

// One kind's exercises without a repeat: a draw that gives an exercise already in the set is
// drawn again, until every exercise of the ranges has come once; then another round begins,
// so that each comes as often as the others or once more, and never twice in a row.
class TDifferentDraws {
public:
    TDifferentDraws(TKind kind, TRange range, TRange quotient)
        : kind_(kind), first_(range), second_(kind == TKind::Division ? quotient : range),
          different_(DifferentExercises(kind, range, quotient)) {}

    TOperation Next(TRandomSource& random) {
        if (drawn_.size() >= different_) {
            drawn_.clear();
            notLast_ = different_ >= 2;
        }
        std::int32_t first = 0;
        std::int32_t second = 0;
        TOperation op;
        for (int attempt = 0; attempt < kAttempts; ++attempt) {
            first = Draw(random, first_);
            second = Draw(random, second_);
            op = MakeExercise(kind_, first, second);
            if (Fresh(op))
                return Keep(op);
        }
        // A random source that keeps giving the same few numbers (a test's, a fuzzer's) must
        // not hold the window: step from the last draw to the next exercise not yet made. An
        // exercise comes from at most 4 pairs of draws (a 0 and a 1 both make a divisor or a
        // quotient 1, a subtraction's terms come in either order), so a few hundred steps do.
        do {
            second = NextInRange(second_, second);
            if (second == second_.Low)
                first = NextInRange(first_, first);
            op = MakeExercise(kind_, first, second);
        } while (!Fresh(op));
        return Keep(op);
    }

    // The exercises made beyond the different ones the ranges hold.
    [[nodiscard]] std::int32_t Repeated() const {
        return made_ > different_ ? static_cast<std::int32_t>(made_ - different_) : 0;
    }

private:
    // Tries before stepping instead. With one exercise left, the step finds the one further
    // tries would; with more left, only a source that keeps giving the same numbers fails as
    // often.
    static constexpr int kAttempts = 100;

    // Within a kind, the operands make the exercise.
    using TKey = std::pair<std::int64_t, std::int32_t>;
    static TKey KeyOf(const TOperation& op) { return {op.Operand1, op.Operand2}; }

    [[nodiscard]] bool Fresh(const TOperation& op) const {
        const TKey key = KeyOf(op);
        return !drawn_.contains(key) && !(notLast_ && key == KeyOf(last_));
    }

    TOperation Keep(const TOperation& op) {
        drawn_.insert(KeyOf(op));
        last_ = op;
        notLast_ = false;
        ++made_;
        return op;
    }

    TKind kind_;
    TRange first_;
    TRange second_;
    std::uint64_t different_;
    std::set<TKey> drawn_; // this round's
    TOperation last_;
    bool notLast_ = false; // a round's first exercise: any but the one the last round ended on
    std::uint64_t made_ = 0;
};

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
        std::optional<TDifferentDraws> different;
        if (settings.NoDuplicates)
            different.emplace(kind.Kind, range, quotient);
        // The table ends at MaxExercises: once it is full, further exercises are dropped.
        std::int32_t made = 0;
        for (; made < kind.Setting.Count && set.NextPos <= MaxExercises; ++made) {
            set.Operations[static_cast<std::size_t>(set.NextPos)] =
                different ? different->Next(random)
                          : DrawExercise(kind.Kind, range, quotient, random);
            ++set.NextPos;
        }
        result.NotCreated[k] = std::max(kind.Setting.Count, std::int32_t{0}) - made;
        if (different)
            result.Repeated[k] = different->Repeated();
    }
    set.EndPos = set.NextPos;
    set.NextPos = 1;
    if (settings.Shuffle) {
        ShuffleExercises(set, random);
    }
    return result;
}

std::string RepeatNote(const TCreationResult& result) {
    static constexpr const char* kKinds[][2] = {
        {"addition", "additions"},
        {"soustraction", "soustractions"},
        {"multiplication", "multiplications"},
        {"division", "divisions"},
    };
    std::vector<std::string> parts;
    std::int64_t total = 0;
    for (std::size_t k = 0; k < result.Repeated.size(); ++k) {
        const std::int32_t n = result.Repeated[k];
        if (n <= 0)
            continue;
        total += n;
        parts.push_back(std::to_string(n) + ' ' + kKinds[k][n == 1 ? 0 : 1]);
    }
    if (parts.empty())
        return {};
    std::string list = parts.back();
    parts.pop_back();
    if (!parts.empty()) {
        std::string first = parts.front();
        for (std::size_t i = 1; i < parts.size(); ++i)
            first += ", " + parts[i];
        list = first + " et " + list;
    }
    return "Pas assez d’exercices différents\u202F: " + list +
           (total == 1 ? " répétée" : " répétées");
}
