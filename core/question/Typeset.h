#pragma once

#include "WrittenText.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The typography of the séance, practice and the pupils' screens: "7 × 8 = ?", "56 : 8 = ?",
// thin spaces around the signs, a negative operand framed "(−4)", a negative result bare "−4",
// numbers of five digits or more grouped by threes ("66 000"), a decimal comma ("0,75", also
// for "0.75" and ",75"), fractions as "3/4" (screens that can draw them stacked cut them out
// with TypesetRuns). UTF-8.

[[nodiscard]] std::string TypesetExercise(const TWrittenExercise& exercise);
[[nodiscard]] std::string TypesetNumber(std::int64_t value);
// A written question (a file's line, a guided series' wording): an exercise ("7x8=?",
// "( -4 )+12=?", "7+?=12") typeset, and a series' worded question (AskedWording: "Moitié de
// 4,6=?") with its numbers and its "= ?"; anything else exactly as written.
[[nodiscard]] std::string TypesetQuestion(std::string_view question);
// The question typeset for paper: an exercise's hidden term, or a worded question's "?", as
// "…", where the pupil writes; anything else exactly as written.
[[nodiscard]] std::string TypesetForPaper(std::string_view question);
[[nodiscard]] std::string TypesetForPaper(TWrittenExercise exercise);
// A written answer without the "?=" that repeats the question mark, a whole number typeset.
[[nodiscard]] std::string TypesetAnswer(std::string_view answer);
// The question with its answer in place of its hidden term ("?", "…"): an exercise typeset
// whole, its answer framed where an operand is; other text with the answer in place of its last
// "?", or after it.
[[nodiscard]] std::string TypesetCorrection(std::string_view question, std::string_view answer);

// A typeset text in the pieces a screen draws: text as it stands, and fractions, which it
// stacks (numerator over a bar over denominator).
struct TTypesetRun {
    std::string Text;        // empty for a fraction
    std::string Numerator;   // a fraction's, as shown ("3", "?", "…")
    std::string Denominator; // empty for text

    [[nodiscard]] bool IsFraction() const noexcept { return !Denominator.empty(); }
};
// "2/5 + 1/5 = ?" is a fraction, text " + ", a fraction, text " = ?"; a text without a fraction
// is one run.
[[nodiscard]] std::vector<TTypesetRun> TypesetRuns(std::string_view text);

// A typeset text less a note in parentheses that closes it ("2/6 + 1/6 = ? (sous forme
// simplifiée)"): screens draw the note on a line of its own, smaller. A note holds a letter and
// stands after a space; "(−4)" is an operand, not a note. Without one, the note is empty and the
// question the whole text.
struct TTrailingNote {
    std::string_view Question; // its spaces before the note left off
    std::string_view Note;     // "(sous forme simplifiée)"
};
[[nodiscard]] TTrailingNote TrailingNote(std::string_view text);
