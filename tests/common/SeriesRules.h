#pragma once

// What every exercise of a guided series must be, checked from the outside: shared by the
// core tests and the fuzz target. No GoogleTest here, so the fuzz target can use it.

#include "Series.h"
#include "SeriesSettings.h"

#include <cstdint>
#include <string>

// Digits of a number (0 has one).
inline std::int32_t DigitCount(std::int32_t n) {
    std::int32_t digits = 1;
    for (; n >= 10; n /= 10)
        ++digits;
    return digits;
}

// Empty when the item obeys its kind's rule, else what it breaks.
inline std::string SeriesRuleBroken(const TSeriesSettings& raw, const TSeriesItem& item) {
    const TSeriesSettings s = Normalised(raw);
    const TSeriesFact& f = item.Fact;
    const TOperation& op = f.Op;
    const std::int64_t a = op.Operand1, b = op.Operand2, c = op.Solution;
    if (a < 0 || b < 0 || c < 0)
        return "a negative term";
    const bool plain = f.Wording == TWording::Operation;
    switch (op.Kind) {
    case TKind::Addition:
        if (a + b != c)
            return "a wrong sum";
        break;
    case TKind::Subtraction:
        if (a - b != c)
            return "a wrong difference";
        break;
    case TKind::Multiplication:
        if (a * b != c)
            return "a wrong product";
        break;
    case TKind::Division:
        if (b == 0 || b * c != a)
            return "a division that is not whole";
        break;
    default:
        return "no operation";
    }
    const auto inRange = [](std::int64_t v, std::int32_t low, std::int32_t high) {
        return v >= low && v <= high;
    };
    const TSeriesKindSetting& common = SeriesKindSetting(s, item.Kind);
    if (common.Count == 0)
        return "a kind that is not used";
    if (common.Capped && c > common.MaxResult)
        return "a result over the bound";
    if (item.Kind != TSeriesKind::Missing && item.Kind != TSeriesKind::Complements &&
        f.Hidden != THidden::Result)
        return "a hidden term";
    if (item.Kind != TSeriesKind::Doubles && !plain)
        return "a double's wording";
    switch (item.Kind) {
    case TSeriesKind::Tables:
        if (op.Kind != TKind::Multiplication || !inRange(a, 1, 12) ||
            !s.Tables.Tables[static_cast<std::size_t>(a)] ||
            !inRange(b, s.Tables.Low, s.Tables.High))
            return "not a product of the chosen tables";
        break;
    case TSeriesKind::AdditionTables:
        if (op.Kind != TKind::Addition ||
            !inRange(a, s.AdditionTables.Low, s.AdditionTables.High) ||
            !inRange(b, s.AdditionTables.Low, s.AdditionTables.High))
            return "not a sum of the table";
        break;
    case TSeriesKind::Complements: {
        const std::int32_t t = s.Complements.Target;
        const bool missing = op.Kind == TKind::Addition && c == t && f.Hidden == THidden::Second;
        const bool difference =
            op.Kind == TKind::Subtraction && a == t && f.Hidden == THidden::Result;
        if (!(missing ? s.Complements.Form != TComplementForm::Difference
                      : difference && s.Complements.Form != TComplementForm::Missing))
            return "not a complement to the target in the chosen form";
        const std::int64_t known = missing ? a : b;
        if (known % s.Complements.Step != 0)
            return "a complement off its step";
        if (known == 0 || known == t)
            return "a complement of 0 or of the target";
        break;
    }
    case TSeriesKind::Doubles:
        if (f.Wording == TWording::Double) {
            if (!s.Doubles.Doubles || op.Kind != TKind::Addition || a != b ||
                !inRange(a, s.Doubles.Low, s.Doubles.High))
                return "not a double in the range";
        } else if (f.Wording == TWording::Half) {
            if (!s.Doubles.Halves || op.Kind != TKind::Division || b != 2 || a % 2 != 0 ||
                !inRange(a, s.Doubles.Low, s.Doubles.High))
                return "not a half of an even number in the range";
        } else {
            return "a double without its wording";
        }
        break;
    case TSeriesKind::Powers: {
        const std::int64_t p = b;
        const std::size_t i = p == 10 ? 0 : p == 100 ? 1 : p == 1000 ? 2 : 3;
        if (i == 3 || !s.Powers.Powers[i])
            return "not a chosen power of ten";
        const bool times = op.Kind == TKind::Multiplication && s.Powers.Multiply;
        const bool divided = op.Kind == TKind::Division && s.Powers.Divide;
        if (!(times || divided) || !inRange(times ? a : c, s.Powers.Low, s.Powers.High))
            return "not a chosen operation by a power of ten in the range";
        break;
    }
    case TSeriesKind::Near: {
        const std::size_t i = b == 9    ? 0
                              : b == 11 ? 1
                              : b == 19 ? 2
                              : b == 21 ? 3
                              : b == 99 ? 4
                                        : 5;
        if (i == 5 || !s.Near.Deltas[i])
            return "not a chosen near number";
        const bool add = op.Kind == TKind::Addition && s.Near.Add;
        const bool sub = op.Kind == TKind::Subtraction && s.Near.Subtract;
        if (!(add || sub) || !inRange(a, s.Near.Low, s.Near.High))
            return "not a chosen operation on a number in the range";
        break;
    }
    case TSeriesKind::Column: {
        const bool add = op.Kind == TKind::Addition && s.Column.Add;
        const bool sub = op.Kind == TKind::Subtraction && s.Column.Subtract;
        if (!add && !sub)
            return "not a chosen operation";
        std::int32_t d1 = s.Column.Digits1, d2 = s.Column.Digits2;
        if (sub && d2 > d1)
            std::swap(d1, d2);
        if (DigitCount(op.Operand1) != d1 || DigitCount(op.Operand2) != d2)
            return "terms of other lengths";
        bool carry = false;
        for (std::int64_t x = a, y = b; x > 0 || y > 0; x /= 10, y /= 10)
            carry = carry || (add ? x % 10 + y % 10 > 9 : x % 10 < y % 10);
        if ((s.Column.Carry == TCarry::Without && carry) ||
            (s.Column.Carry == TCarry::With && !carry))
            return "a carry that was not asked for";
        break;
    }
    case TSeriesKind::Missing: {
        const std::size_t h = f.Hidden == THidden::First ? 0 : f.Hidden == THidden::Second ? 1 : 2;
        if (!s.Missing.Hidden[h])
            return "a hidden position that was not chosen";
        const std::size_t o = static_cast<std::size_t>(op.Kind) - 1;
        if (!s.Missing.Operations[o])
            return "an operation that was not chosen";
        const std::int64_t x = op.Kind == TKind::Division ? c : a;
        if (!inRange(x, s.Missing.Low, s.Missing.High) ||
            !inRange(b, s.Missing.Low, s.Missing.High))
            return "terms out of the range";
        break;
    }
    }
    return {};
}
