/*
 * Judges one exercise of a guided series against the settings that asked for it, and answers with
 * a phrase naming the first rule broken, or an empty string. SeriesRuleBroken normalises the
 * settings and checks whole-number items on their operands and solution; decimals, fractions and
 * anything else with a written form go to WrittenRuleBroken. That one reads the answer's text once
 * and hands it to Decimals or Fractions, which read the question's text and recompute the result
 * with exact fractions. Nothing is kept between calls. The order of the checks matters: later ones
 * index, divide or dereference what earlier ones have established.
 */
#pragma once

// What every exercise of a guided series must be, checked from the outside: shared by the
// core tests and the fuzz target. No GoogleTest here, so the fuzz target can use it.

#include "Series.h"
#include "SeriesSettings.h"
#include "WrittenText.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>

// Digits of a number (0 has one).
inline std::int32_t DigitCount(std::int32_t n) {
    // Starting at 1 covers 0 and the other single digits; 507 becomes 50, then 5, and counts 3. A
    // negative number would never enter the loop and also count 1, so the caller rules negatives
    // out first.
    std::int32_t digits = 1;
    for (; n >= 10; n /= 10)
        ++digits;
    return digits;
}

// What an exercise on decimals or fractions writes, read back by the one reader and checked
// exactly: never from the numbers its kind drew, always from its text.
namespace written_rules {

inline bool IsNegative(const TExactNumber& n) {
    return n.Value < WholeFraction(0);
}

// A decimal term of the kind: one place, or one or two (the pair's other term decides the
// rest); its whole part in low..high.
inline bool DecimalTerm(const TWrittenTerm& t, std::int32_t places, std::int64_t low,
                        std::int64_t high) {
    // IsDecimal has to be tested before back() is read. A last decimal of 0 is refused (2,5
    // passes, 2,50 does not), so the length of Decimals is the number of places really needed.
    if (!t.IsDecimal() || t.Negative || t.Decimals.back() == '0' ||
        static_cast<std::int32_t>(t.Decimals.size()) > places)
        return false;
    // An empty whole part reads as 0. The range bears on the whole part alone: with a high of 9,
    // 9,75 is still in.
    const std::optional<std::int64_t> whole = NumberValue(t.Digits.empty() ? "0" : t.Digits);
    return whole && *whole >= low && *whole <= high;
}

// Stays optional because a term may have no exact value. The rules below mostly dereference it at
// once, so a new call belongs after the checks on the term's form.
inline std::optional<TExactNumber> Value(const TWrittenTerm& t) {
    return ExactValue(t);
}

// A computation that gave no result counts as a mismatch, so it is reported as a wrong answer.
// Values are compared, not the way they are written.
inline bool Is(const std::optional<TFraction>& computed, const TExactNumber& answer) {
    return computed && *computed == answer.Value;
}

// Tells whether the operation, set out in columns, needs a carry or, when subtracting, a borrow.
inline bool Carried(const TWrittenTerm& a, const TWrittenTerm& b, bool subtract) {
    const std::size_t places = std::max(a.Decimals.size(), b.Decimals.size());
    // Lines the two terms up on the same number of places by padding with zeros, then drops the
    // comma: 3,7 and 1,45 become 370 and 145.
    const auto units = [places](const TWrittenTerm& t) {
        std::string digits = (t.Digits.empty() ? "0" : t.Digits) + t.Decimals;
        digits.append(places - t.Decimals.size(), '0');
        return *NumberValue(digits);
    };
    std::int64_t x = units(a);
    std::int64_t y = units(b);
    // Goes from the right, one column at a time: 370 + 145 gives 0+5, then 7+4=11, a carry.
    // Carries coming in need no tracking, since the first carry comes from a column that received
    // none, and the loop stops there. The shorter number goes on as zeros.
    for (; x > 0 || y > 0; x /= 10, y /= 10)
        if (subtract ? x % 10 < y % 10 : x % 10 + y % 10 > 9)
            return true;
    return false;
}

inline std::string Decimals(const TSeriesSettings& s, const TExerciseForm& form,
                            const TExactNumber& answer) {
    const TDecimalsSetting& d = s.Decimals;
    // A result of this kind is written as a whole number or a decimal, even where a fraction would
    // have the right value.
    if (answer.Form == TNumberForm::Fraction)
        return "a fraction answered";
    // The bound itself is allowed, and without a cap any result passes.
    const auto bounded = [&](const TFraction& result) {
        return !d.Capped || result <= WholeFraction(d.MaxResult);
    };
    // Doubles and halves are worded rather than written as an operation, so they are recognised by
    // their opening words before the question is read as an exercise of two terms.
    for (const std::string_view wording : {"Double de ", "Moitié de "}) {
        if (!std::string_view(form.Question).starts_with(wording))
            continue;
        const bool half = wording == "Moitié de ";
        std::string_view rest = std::string_view(form.Question).substr(wording.size());
        // "Double de 2,5=?" leaves "2,5=?" here, and the two characters "=?" are cut off before
        // the number is read.
        if (!rest.ends_with("=?") || !d.Exercises[4])
            return "not a chosen double or half";
        rest.remove_suffix(2);
        const std::optional<TWrittenTerm> n = ReadNumber(rest);
        if (!n || !DecimalTerm(*n, d.Places, d.Low, d.High))
            return "a double or half of another number";
        const TFraction value = Value(*n)->Value;
        if (!Is(half ? Divide(value, WholeFraction(2)) : Multiply(value, WholeFraction(2)), answer))
            return "a wrong double or half";
        // Halving can add a place: half of 2,5 is 1,25, which is refused when the setting allows
        // one place. Reading the answer again without a test relies on WrittenRuleBroken having
        // turned away one that is not a number.
        if (static_cast<std::int32_t>(ReadNumber(form.Answer)->Decimals.size()) > d.Places)
            return "a result of more places than the terms'";
        return bounded(answer.Value) ? "" : "a result over the bound";
    }
    const std::optional<TWrittenExercise> e = ReadExercise(form.Question);
    // Everything below reads Terms[0], Terms[1] and Signs[0], so any other shape must leave here.
    if (!e || e->Terms.size() != 2)
        return "not an exercise of two terms";
    const TWrittenTerm& a = e->Terms[0];
    const TWrittenTerm& b = e->Terms[1];
    const TKind sign = e->Signs[0];
    // Gives 1 for a chosen power of ten, -1 for 10, 100 or 1000 when it was not chosen, and 0 for
    // any other term. The callers accept 1 alone.
    const auto power = [&](const TWrittenTerm& t) -> std::int32_t {
        const std::optional<std::int64_t> p = t.IsDecimal() ? std::nullopt : NumberValue(t.Digits);
        for (std::size_t i = 0; i < 3; ++i)
            if (p && *p == (i == 0 ? 10 : i == 1 ? 100 : 1000))
                return d.Powers[i] ? 1 : -1;
        return 0;
    };
    // Targets holds the choices for 1, 10 and 100 in that order; another number, or a decimal, is
    // no target.
    const auto target = [&](const TWrittenTerm& t) {
        const std::optional<std::int64_t> v = t.IsDecimal() ? std::nullopt : NumberValue(t.Digits);
        for (std::size_t i = 0; i < 3; ++i)
            if (v && *v == (i == 0 ? 1 : i == 1 ? 10 : 100))
                return d.Targets[i];
        return false;
    };
    // A complement: "0,7+?=1" or "1-0,7=?", to a chosen target, the decimal below it.
    if (sign == TKind::Addition && b.IsHidden() && !e->Result.IsHidden()) {
        // The kind's own Low and High do not apply to a complement. The decimal's whole part may
        // go from 0 to 99, which leaves room for 99,9 as a complement to 100.
        if (!d.Exercises[3] || !target(e->Result) || !DecimalTerm(a, d.Places, 0, 99))
            return "not a chosen complement";
        if (!Is(Subtract(Value(e->Result)->Value, Value(a)->Value), answer) || IsNegative(answer) ||
            answer.Value == WholeFraction(0))
            return "a wrong complement";
        // The result written here is the target, so the target is what the bound applies to. With
        // a bound of 5, 7,2+?=10 is refused, whereas 10-7,2=? passes below because its result is
        // 2,8.
        return bounded(Value(e->Result)->Value) ? "" : "a result over the bound";
    }
    // The missing-term complement has returned by now, so from here on the unknown can only be the
    // result.
    if (!e->Result.IsHidden())
        return "a hidden term where none is asked";
    // A whole first term is what sets a complement apart from an ordinary subtraction, whose terms
    // are both decimals. This must come first, or the check on decimal terms below would refuse
    // it.
    if (sign == TKind::Subtraction && !a.IsDecimal()) {
        if (!d.Exercises[3] || !target(a) || !DecimalTerm(b, d.Places, 0, 99))
            return "not a chosen complement";
        if (!Is(Subtract(Value(a)->Value, Value(b)->Value), answer) || IsNegative(answer) ||
            answer.Value == WholeFraction(0))
            return "a wrong complement";
        return bounded(answer.Value) ? "" : "a result over the bound";
    }
    if (sign == TKind::Addition || sign == TKind::Subtraction) {
        const bool subtract = sign == TKind::Subtraction;
        if (!d.Exercises[subtract ? 1 : 0])
            return "an operation that was not chosen";
        if (!DecimalTerm(a, d.Places, d.Low, d.High) || !DecimalTerm(b, d.Places, d.Low, d.High))
            return "terms of other places or whole parts";
        // With two places chosen, one term of two is enough: 3,4+1,25 passes, 3,4+1,2 does not.
        if (d.Places == 2 && a.Decimals.size() < 2 && b.Decimals.size() < 2)
            return "no term of two places";
        const bool carried = Carried(a, b, subtract);
        // A carry setting other than these two accepts exercises with and without one.
        if ((d.Carry == TCarry::Without && carried) || (d.Carry == TCarry::With && !carried))
            return "a carry that was not asked for";
        const TFraction x = Value(a)->Value;
        const TFraction y = Value(b)->Value;
        if (!Is(subtract ? Subtract(x, y) : Add(x, y), answer))
            return "a wrong sum or difference";
        if (IsNegative(answer) || answer.Value == WholeFraction(0))
            return "a result of 0 or below";
        return bounded(answer.Value) ? "" : "a result over the bound";
    }
    // One choice covers both multiplying and dividing by a power of ten.
    if (!d.Exercises[2])
        return "an operation that was not chosen";
    if (sign == TKind::Multiplication) {
        if (power(b) != 1 || !DecimalTerm(a, d.Places, d.Low, d.High))
            return "not a decimal times a chosen power";
        if (!Is(Multiply(Value(a)->Value, Value(b)->Value), answer))
            return "a wrong product";
        return bounded(answer.Value) ? "" : "a result over the bound";
    }
    if (sign == TKind::Division) {
        // For a division the rule bears on the quotient, not on the number divided: 25 by 10 gives
        // 2,5 and can pass, 30 by 10 gives 3 and is refused as no decimal.
        const std::optional<TWrittenTerm> quotient = ReadNumber(form.Answer);
        if (power(b) != 1 || !quotient || !DecimalTerm(*quotient, d.Places, d.Low, d.High))
            return "not a decimal quotient by a chosen power";
        if (!Is(Divide(Value(a)->Value, Value(b)->Value), answer))
            return "a wrong quotient";
        return bounded(answer.Value) ? "" : "a result over the bound";
    }
    return "no operation";
}

inline std::string Fractions(const TSeriesSettings& s, const TExerciseForm& form,
                             const TExactNumber& answer) {
    const TFractionsSetting& f = s.Fractions;
    // Separates the question from the note on how to write the answer. Each shape below then
    // requires the note that suits it, or none.
    const TAskedForm asked = AskedForm(form.Question);
    // The note says the writing asked, and asks the lowest terms only when they are not the
    // fraction as counted (over `counted`).
    const auto noted = [&](std::string_view plain, std::string_view simplified,
                           std::int64_t counted) {
        // With eighths, 1/8+3/8 is counted as 4/8 and answered 1/2: the denominator 2 differs from
        // 8, so the simplifying note is due. 1/8+2/8 stays 3/8 and keeps the plain one. The answer
        // is known to be in lowest terms whenever this matters, by the check just below.
        const bool changes = answer.Form == TNumberForm::Fraction && !IsWhole(answer.Value) &&
                             answer.Value.Denominator != counted;
        return asked.Note == (f.Simplified && changes ? simplified : plain);
    };
    if (f.Simplified && answer.Form == TNumberForm::Fraction && !answer.LowestTerms)
        return "a fraction not in lowest terms where they are asked";
    // 3/8+5/8 must be answered 1, never 8/8.
    if (answer.Form == TNumberForm::Fraction && IsWhole(answer.Value))
        return "a whole result written as a fraction";
    const auto bounded = [&] { return !f.Capped || answer.Value <= WholeFraction(f.MaxResult); };
    const auto inRange = [&](std::int64_t denominator) {
        return denominator >= f.Low && denominator <= f.High;
    };
    if (const std::optional<TFractionOf> part = ReadFractionOf(form.Question)) {
        const std::optional<std::int64_t> quantity =
            part->Quantity.IsDecimal() ? std::nullopt : NumberValue(part->Quantity.Digits);
        if (!asked.Note.empty())
            return "a note that does not say what is asked";
        // Denominators stop at 10 for this shape, even when the chosen range goes further.
        if (!f.Exercises[0] || !inRange(part->Denominator) || part->Denominator > 10)
            return "not a chosen fraction of a quantity";
        // The quantity is a multiple of the denominator, at most ten times it, and the fraction is
        // below 1 and in lowest terms. For 3/4 of 20: 20 divides by 4, is within 40, and 3 and 4
        // share no factor.
        if (!quantity || *quantity % part->Denominator != 0 || *quantity > 10 * part->Denominator ||
            std::gcd(part->Numerator, part->Denominator) != 1 ||
            part->Numerator >= part->Denominator)
            return "a quantity or a fraction out of the rule";
        // Dividing first is exact because the remainder was just found to be 0: 20/4*3 gives 15.
        if (answer.Form != TNumberForm::Whole ||
            answer.Value != WholeFraction(*quantity / part->Denominator * part->Numerator))
            return "a wrong part of the quantity";
        return bounded() ? "" : "a result over the bound";
    }
    const std::optional<TWrittenExercise> e = ReadExercise(asked.Question);
    if (!e)
        return "not an exercise";
    // Without a sign the question is a conversion, in one of three shapes: a fraction to write as
    // a decimal, a decimal to write as a fraction, or 1 to write over a given denominator.
    if (e->Signs.empty()) {
        const TWrittenTerm& t = e->Terms[0];
        if (t.IsFraction() && e->Result.IsHidden()) {
            const std::optional<std::int64_t> below = NumberValue(t.Over.front().Digits);
            if (!f.Exercises[1] || !below || (*below != 10 && *below != 100) ||
                answer.Form != TNumberForm::Decimal || answer.Value != Value(t)->Value)
                return "not a decimal fraction written as a decimal";
            if (!asked.Note.empty())
                return "a note that does not say what is asked";
            return bounded() ? "" : "a result over the bound";
        }
        if (t.IsDecimal() && e->Result.IsHidden()) {
            const std::size_t places = t.Decimals.size();
            if (!f.Exercises[1] || places > 2 || t.Decimals.back() == '0' ||
                answer.Form != TNumberForm::Fraction || answer.Value != Value(t)->Value)
                return "not a decimal written as its fraction";
            const std::optional<TWrittenTerm> fraction = ReadNumber(form.Answer);
            // Unless lowest terms are asked, the denominator must follow the places written: 0,5
            // is 5/10 and not 1/2, 0,25 is 25/100.
            const std::string over = places == 1 ? "10" : "100";
            if (!f.Simplified && fraction->Over.front().Digits != over)
                return "a decimal fraction over another denominator";
            if (!noted(FractionNote, SimplifiedFractionNote, *NumberValue(over)))
                return "a note that does not say what is asked";
            return bounded() ? "" : "a result over the bound";
        }
        // Here just the numerator of the result is hidden, as when asking how many quarters make
        // 1, so the answer must equal the denominator.
        if (e->Result.IsFraction() && !e->Result.Hidden.empty()) {
            const std::optional<std::int64_t> below = NumberValue(e->Result.Over.front().Digits);
            if (!f.Exercises[3] || Value(t)->Value != WholeFraction(1) || !below ||
                !inRange(*below) || answer.Value != WholeFraction(*below))
                return "not the unit as a fraction";
            if (!asked.Note.empty())
                return "a note that does not say what is asked";
            return "";
        }
        return "a conversion out of the rule";
    }
    if (e->Signs.size() != 1 || !e->Result.IsHidden() || !e->Terms[0].IsFraction() ||
        !e->Terms[1].IsFraction())
        return "not a sum or difference of two fractions";
    const bool subtract = e->Signs[0] == TKind::Subtraction;
    if (!f.Exercises[2] || (!subtract && e->Signs[0] != TKind::Addition))
        return "an operation that was not chosen";
    // Denominators are compared as written, so the two terms must show the same one and no
    // conversion is ever needed.
    const std::string& over = e->Terms[0].Over.front().Digits;
    const std::optional<std::int64_t> d = NumberValue(over);
    if (!d || e->Terms[1].Over.front().Digits != over || !inRange(*d))
        return "denominators that differ or are out of the range";
    if (!noted({}, SimplifiedNote, *d))
        return "a note that does not say what is asked";
    const TFraction x = Value(e->Terms[0])->Value;
    const TFraction y = Value(e->Terms[1])->Value;
    for (const TFraction term : {x, y})
        if (term <= WholeFraction(0) || term >= WholeFraction(1))
            return "a term that is not a fraction below the unit";
    if (!Is(subtract ? Subtract(x, y) : Add(x, y), answer))
        return "a wrong sum or difference";
    // The result may reach 1 exactly, as 3/8+5/8 does, but not 0 and nothing above 1.
    if (answer.Value <= WholeFraction(0) || answer.Value > WholeFraction(1))
        return "a result of 0 or past the unit";
    return bounded() ? "" : "a result over the bound";
}

} // namespace written_rules

// Empty when an exercise on decimals or fractions obeys its kind's rule, else what it breaks.
inline std::string WrittenRuleBroken(const TSeriesSettings& s, const TSeriesItem& item) {
    // Expects settings already normalised, as SeriesRuleBroken passes them.
    const TExerciseForm& form = item.Fact.Written;
    if (form.Empty())
        return "no wording";
    if (SeriesKindSetting(s, item.Kind).Count == 0)
        return "a kind that is not used";
    // The operation stored with the item must be the one its text reads as, or the exercise would
    // be counted under the wrong heading.
    if (item.Fact.Op.Kind != WrittenKind(form.Question))
        return "counted under another operation than it writes";
    const std::optional<TExactNumber> answer = ExactValue(form.Answer);
    if (!answer)
        return "an answer that is not a number";
    if (written_rules::IsNegative(*answer))
        return "a negative answer";
    if (item.Kind == TSeriesKind::Decimals)
        return written_rules::Decimals(s, form, *answer);
    if (item.Kind == TSeriesKind::Fractions)
        return written_rules::Fractions(s, form, *answer);
    // Reached when an item of a whole-number kind carries a written form, which is itself a broken
    // rule.
    return "a wording of a kind of whole numbers";
}

// Empty when the item obeys its kind's rule, else what it breaks.
inline std::string SeriesRuleBroken(const TSeriesSettings& raw, const TSeriesItem& item) {
    const TSeriesSettings s = Normalised(raw);
    const TSeriesFact& f = item.Fact;
    // A written form on any other kind is sent along too, so that it gets reported instead of
    // being ignored.
    if (item.Kind == TSeriesKind::Decimals || item.Kind == TSeriesKind::Fractions ||
        !f.Written.Empty())
        return WrittenRuleBroken(s, item);
    const TOperation& op = f.Op;
    // Widened to 64 bits before the sums and products below are computed.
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
        // Checked by multiplying back, which also catches a remainder: 17 by 5 answered 3 fails,
        // since 5*3 is 15.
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
    // The bound bears on the operation's result even when another term is the hidden one: with 3
    // and 5 making 8, it is 8 that counts.
    if (common.Capped && c > common.MaxResult)
        return "a result over the bound";
    if (item.Kind != TSeriesKind::Missing && item.Kind != TSeriesKind::Complements &&
        f.Hidden != THidden::Result)
        return "a hidden term";
    if (item.Kind != TSeriesKind::Doubles && !plain)
        return "a double's wording";
    switch (item.Kind) {
    case TSeriesKind::Tables:
        // The first factor is the table, and serves directly as the index of the choices; the test
        // on 1 to 12 must stay ahead of that lookup.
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
        // A form setting that is neither Difference nor Missing lets both writings through.
        if (!(missing ? s.Complements.Form != TComplementForm::Difference
                      : difference && s.Complements.Form != TComplementForm::Missing))
            return "not a complement to the target in the chosen form";
        // The known part is the first term of a sum but the second of a difference: 30 in both
        // 30+?=100 and 100-30=?.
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
            // The range applies to the number being halved, not to the half: for 14, a is 14, b is
            // 2 and the result 7.
            if (!s.Doubles.Halves || op.Kind != TKind::Division || b != 2 || a % 2 != 0 ||
                !inRange(a, s.Doubles.Low, s.Doubles.High))
                return "not a half of an even number in the range";
        } else {
            return "a double without its wording";
        }
        break;
    case TSeriesKind::Powers: {
        const std::int64_t p = b;
        // Index 3 stands for a second term that is no power of ten, and is refused before it can
        // reach the three choices.
        const std::size_t i = p == 10 ? 0 : p == 100 ? 1 : p == 1000 ? 2 : 3;
        if (i == 3 || !s.Powers.Powers[i])
            return "not a chosen power of ten";
        const bool times = op.Kind == TKind::Multiplication && s.Powers.Multiply;
        const bool divided = op.Kind == TKind::Division && s.Powers.Divide;
        // The range bears on the number without its added zeros: the first factor of a product,
        // the quotient of a division. For 40 by 10 it is 4 that is tested.
        if (!(times || divided) || !inRange(times ? a : c, s.Powers.Low, s.Powers.High))
            return "not a chosen operation by a power of ten in the range";
        break;
    }
    case TSeriesKind::Near: {
        // Maps the second term to its place among the five choices; 5 means none of them.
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
        // A subtraction puts the longer term first whichever way the lengths were chosen: lengths
        // 2 and 3 give 45+320, but 320-45. An addition keeps the chosen order.
        if (sub && d2 > d1)
            std::swap(d1, d2);
        if (DigitCount(op.Operand1) != d1 || DigitCount(op.Operand2) != d2)
            return "terms of other lengths";
        bool carry = false;
        // Compares digits column by column, as written_rules::Carried does for decimals; no carry
        // in needs adding, since an earlier column would already have set the flag.
        for (std::int64_t x = a, y = b; x > 0 || y > 0; x /= 10, y /= 10)
            carry = carry || (add ? x % 10 + y % 10 > 9 : x % 10 < y % 10);
        if ((s.Column.Carry == TCarry::Without && carry) ||
            (s.Column.Carry == TCarry::With && !carry))
            return "a carry that was not asked for";
        break;
    }
    case TSeriesKind::Decimals:
    case TSeriesKind::Fractions:
        break; // read from their wording above
    case TSeriesKind::Missing: {
        const std::size_t h = f.Hidden == THidden::First ? 0 : f.Hidden == THidden::Second ? 1 : 2;
        if (!s.Missing.Hidden[h])
            return "a hidden position that was not chosen";
        // Relies on the four operations being numbered from 1 in the order of these choices. Other
        // values were turned away by the first switch.
        const std::size_t o = static_cast<std::size_t>(op.Kind) - 1;
        if (!s.Missing.Operations[o])
            return "an operation that was not chosen";
        // A division is bounded by its divisor and quotient, not by the number divided: for 56 by
        // 8, the range is tested on 7 and 8.
        const std::int64_t x = op.Kind == TKind::Division ? c : a;
        if (!inRange(x, s.Missing.Low, s.Missing.High) ||
            !inRange(b, s.Missing.Low, s.Missing.High))
            return "terms out of the range";
        break;
    }
    }
    return {};
}
