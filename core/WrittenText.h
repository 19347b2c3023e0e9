#pragma once

#include "ExactNumber.h"
#include "Operation.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Text written by a teacher ("7x8=?", "( -4 )+12=?", "7 + ? = 12", "0,5+0,25=?", "2/5+1/5=?",
// "Capitale ?") cut into the pieces that reading aloud, the projection's typography and
// marking look at. UTF-8 throughout.

// One term as written: a whole or decimal number, a fraction, or the hidden term the pupil
// finds.
struct TWrittenTerm {
    // The whole part (a fraction's numerator), its group spaces left out: "1000" for "1 000,25";
    // empty for ",5" and for a hidden term.
    std::string Digits;
    bool Negative = false; // "-4", "( -4 )", "−0,3", "-3/4"
    std::string Hidden;    // "?" or "…": the term, or a fraction's numerator, to be found
    std::string Decimals;  // after the decimal comma or point: "25" for "1 000,25"
    // A fraction's denominator, this term being its numerator (its sign the fraction's); empty
    // for any other term. Its own Digits, or its Hidden when the pupil finds it.
    std::vector<TWrittenTerm> Over;

    [[nodiscard]] bool IsFraction() const noexcept { return !Over.empty(); }
    // The whole term is hidden ("?"), not a part of a fraction.
    [[nodiscard]] bool IsHidden() const noexcept { return !Hidden.empty() && Over.empty(); }
    // Some of it is hidden: the term, or a part of a fraction ("?/4", "3/?").
    [[nodiscard]] bool HidesSomething() const noexcept {
        return !Hidden.empty() || (IsFraction() && !Over.front().Hidden.empty());
    }
    [[nodiscard]] bool IsDecimal() const noexcept { return !Decimals.empty() && Over.empty(); }
};

enum class TPiece { Number, Sign, Equals, Query, Open, Close, Space, Text };

struct TToken {
    TPiece Piece = TPiece::Text;
    std::string Text;      // as written
    std::string_view Said; // a sign's words
    bool Negative = false; // a number written "-4" or "( -4 )"
    TKind Kind{};          // a sign's operation
    // A number's (a fraction's, a hidden term's) term as read; its sign is Negative above.
    TWrittenTerm Term{};
    // Where it stands in the text read, in bytes: [Begin, End).
    std::size_t Begin = 0;
    std::size_t End = 0;
};

// How a sign is read aloud: "plus", "moins", "fois", "divisé par"; empty for a value that names
// no kind.
[[nodiscard]] std::string_view SaidSign(TKind kind);

// The pieces of text as written: numbers (digits, grouped by threes with spaces or thin ones,
// a decimal comma or point: "1 000,25", "0.5", ",5"), fractions ("3/4", "?/4"), the signs
// + - x X × − : ÷ (an "x" only when no letter touches it), "=", "?" or "…", parentheses,
// spaces (thin ones too), anything else as text.
[[nodiscard]] std::vector<TToken> WrittenTokens(std::string_view text);
// What a term ends with: a number, a hidden term or ")"; what one starts with: the same, or "(".
[[nodiscard]] bool EndsTerm(const TToken& token);
[[nodiscard]] bool StartsTerm(const TToken& token);
// "( -4 )" and a "-4" where no term comes before become one negative number.
[[nodiscard]] std::vector<TToken> WithNegatives(const std::vector<TToken>& tokens);
// The index of the next token that is not a space, from i on; tokens.size() when none.
[[nodiscard]] std::size_t SkipSpaces(const std::vector<TToken>& tokens, std::size_t i);
// Going back from i: the index just past the last token before i that is not a space; 0 when
// none.
[[nodiscard]] std::size_t SkipSpacesBack(const std::vector<TToken>& tokens, std::size_t i);

// Two terms or more joined by signs, "=", then the result: "7x8=?", "7+?=12", "( -4 )+12=?";
// or a decimal or a fraction alone, "=", then the result: "7/10=?", "0,7=?", "1=?/4".
struct TWrittenExercise {
    std::vector<TWrittenTerm> Terms;
    std::vector<TKind> Signs; // Signs[i] stands between Terms[i] and Terms[i + 1]
    TWrittenTerm Result;
};

// The exercise a question writes; nullopt for anything else ("Double de 35=?", "Capitale ?",
// "7 X 8" without its "=", "12=?").
[[nodiscard]] std::optional<TWrittenExercise> ReadExercise(std::string_view question);
// A number alone, whole, decimal or fraction ("56", "-12", "( -12 )", "−0,3", "1 000,25",
// "3/4"); nullopt for anything else.
[[nodiscard]] std::optional<TWrittenTerm> ReadNumber(std::string_view text);
// The value of a whole number written as ReadNumber reads it; nullopt for anything else or past
// 64 bits.
[[nodiscard]] std::optional<std::int64_t> NumberValue(std::string_view text);
// The exact value of a number as ReadNumber reads it, whole, decimal (at most
// MaxDecimalPlaces places) or fraction; nullopt for anything else: a hidden part, a denominator
// of 0, more places, past 64 bits.
[[nodiscard]] std::optional<TExactNumber> ExactValue(std::string_view text);
[[nodiscard]] std::optional<TExactNumber> ExactValue(const TWrittenTerm& term);
// The operation a question asks: its first sign between two terms ("6 × 7 = ?", "( -4 )x3=?",
// "7x8", "2/5+1/5=?"); zero when it has none ("Double de 35=?", "Ex: 3 xylophones").
[[nodiscard]] TKind WrittenKind(std::string_view question);
// The term of a number: its digits and its sign.
[[nodiscard]] TWrittenTerm TermOfNumber(std::int64_t value);
// The exercise of an operation, its result hidden as "?".
[[nodiscard]] TWrittenExercise ExerciseOfOperation(const TOperation& op);
// True when the exercise holds a fraction and hides a whole term: its answer is a fraction,
// even one worth a whole number ("3/5+2/5=?" is 1 or 5/5).
[[nodiscard]] bool AsksFraction(const TWrittenExercise& exercise);
// Puts answer in place of the last hidden term, or of a fraction's hidden part when answer is
// whole; false when the exercise hides nothing it can take.
bool FillHidden(TWrittenExercise& exercise, const TWrittenTerm& answer);
// Puts answer where term hides something: the whole term, or a fraction's part when answer is
// a whole number that is not negative; false when it can't.
bool FillTerm(TWrittenTerm& term, const TWrittenTerm& answer);

// A question may close on a note of the form its answer takes: "(en fraction)" asks a decimal
// written as a fraction ("0,7 = ?" alone is answered by itself); "(sous forme simplifiée)" and
// "(en fraction simplifiée)" ask a fraction in its lowest terms, and only those are right. The
// notes as a series writes them.
inline constexpr std::string_view SimplifiedNote = "(sous forme simplifiée)";
inline constexpr std::string_view FractionNote = "(en fraction)";
inline constexpr std::string_view SimplifiedFractionNote = "(en fraction simplifiée)";
struct TAskedForm {
    std::string_view Question; // without the note and the spaces before it
    std::string_view Note;     // one of the notes above, or empty
    bool Simplified = false;
};
[[nodiscard]] TAskedForm AskedForm(std::string_view question);

// A fraction of a quantity as a series words it: "Le quart de 20", "Les trois quarts de 12",
// "La moitié de 10", "Les deux tiers de 4,5", with or without its closing "=?".
struct TFractionOf {
    std::int64_t Numerator = 1;   // 1 to 10
    std::int64_t Denominator = 2; // 2 to 10, or 100
    TWrittenTerm Quantity;        // a whole or decimal number
};
[[nodiscard]] std::optional<TFractionOf> ReadFractionOf(std::string_view question);
// The words a series' worded question asks, without its closing "=?": "Double de 35" for
// "Double de 35=?", "Moitié de 4,6", a fraction of a quantity ("Le quart de 20"); nullopt for
// anything else, and when the "=?" is missing.
[[nodiscard]] std::optional<std::string_view> AskedWording(std::string_view question);
// The name a denominator of a fraction of a quantity has: "moitié" (after "la"), "tiers",
// "quart", "cinquième" to "dixième", "centième", plural when numerator is 2 or more; empty
// for any other.
[[nodiscard]] std::string PartName(std::int64_t denominator, bool plural);
// "un" to "dix", the numerators such a part is counted with; empty for any other.
[[nodiscard]] std::string_view PartCount(std::int64_t numerator);
