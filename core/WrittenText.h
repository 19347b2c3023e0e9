#pragma once

#include "Operation.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Text written by a teacher ("7x8=?", "( -4 )+12=?", "7 + ? = 12", "Capitale ?") cut into the
// pieces that both reading aloud and the projection's typography look at. UTF-8 throughout.

enum class TPiece { Number, Sign, Equals, Query, Open, Close, Space, Text };

struct TToken {
    TPiece Piece = TPiece::Text;
    std::string Text;      // as written
    std::string_view Said; // a sign's words
    bool Negative = false; // a number written "-4" or "( -4 )"
    TKind Kind{};          // a sign's operation
};

// How a sign is read aloud: "plus", "moins", "fois", "divisé par"; empty for a value that names
// no kind.
[[nodiscard]] std::string_view SaidSign(TKind kind);

// The pieces of text as written: digits, the signs + - x X × − : ÷ (an "x" only when no letter
// touches it), "=", "?" or "…", parentheses, spaces (thin ones too), anything else as text.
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

// One term of a written exercise: a whole number, or the hidden term the pupil finds.
struct TWrittenTerm {
    std::string Digits;    // as written; empty for a hidden term
    bool Negative = false; // "-4", "( -4 )", "−4"
    std::string Hidden;    // "?" or "…", for a hidden term

    [[nodiscard]] bool IsHidden() const noexcept { return Digits.empty(); }
};

// Two terms or more joined by signs, "=", then the result: "7x8=?", "7+?=12", "( -4 )+12=?".
struct TWrittenExercise {
    std::vector<TWrittenTerm> Terms;
    std::vector<TKind> Signs; // Signs[i] stands between Terms[i] and Terms[i + 1]
    TWrittenTerm Result;
};

// The exercise a question writes; nullopt for anything else ("Double de 35=?", "Capitale ?",
// "7 X 8" without its "=", digits grouped by spaces).
[[nodiscard]] std::optional<TWrittenExercise> ReadExercise(std::string_view question);
// A whole number alone ("56", "-12", "( -12 )", "−12"); nullopt for anything else.
[[nodiscard]] std::optional<TWrittenTerm> ReadNumber(std::string_view text);
// The value of a whole number written as ReadNumber reads it; nullopt for anything else or past
// 64 bits.
[[nodiscard]] std::optional<std::int64_t> NumberValue(std::string_view text);
// The operation a question asks: its first sign between two terms ("6 × 7 = ?", "( -4 )x3=?",
// "7x8"); zero when it has none ("Double de 35=?", "Ex: 3 xylophones").
[[nodiscard]] TKind WrittenKind(std::string_view question);
// The term of a number: its digits and its sign.
[[nodiscard]] TWrittenTerm TermOfNumber(std::int64_t value);
// The exercise of an operation, its result hidden as "?".
[[nodiscard]] TWrittenExercise ExerciseOfOperation(const TOperation& op);
// Puts answer in place of the last hidden term; false when the exercise hides none.
bool FillHidden(TWrittenExercise& exercise, const TWrittenTerm& answer);
