#pragma once

#include "ExerciseForm.h"
#include "Operation.h"

#include <cstdint>
#include <tuple>

// Which term of "a op b = c" the question hides. Hiding the result is the plain exercise.
enum class THidden : std::int32_t { Result, First, Second };
// How the question is worded: the operation, or "Double de n" / "Moitié de n".
enum class TWording : std::int32_t { Operation, Double, Half };

// One exercise of a series: the whole operation (its result in Solution) and how it is asked.
struct TSeriesFact {
    TOperation Op;
    THidden Hidden = THidden::Result;
    TWording Wording = TWording::Operation;
    // The wording of an exercise on decimals or fractions, as the set and a file carry it
    // ({"0,5+0,25=?", "0,75"}, {"Le quart de 20=?", "5"}); its Op then holds only the operation
    // its question counts under. Empty for the whole-number kinds, whose wording follows from Op.
    TExerciseForm Written{};
};

inline auto FactKey(const TSeriesFact& f) {
    return std::tie(f.Op.Operand1, f.Op.Kind, f.Op.Operand2, f.Op.Solution, f.Hidden, f.Wording,
                    f.Written.Question, f.Written.Answer);
}
inline bool operator<(const TSeriesFact& a, const TSeriesFact& b) {
    return FactKey(a) < FactKey(b);
}
inline bool operator==(const TSeriesFact& a, const TSeriesFact& b) {
    return FactKey(a) == FactKey(b);
}

// The text the set carries for the fact: empty for a plain "a op b =" exercise, else e.g.
// {"7+?=12", "5"}, {"Double de 35=?", "70"} or its Written.
[[nodiscard]] TExerciseForm FormOf(const TSeriesFact& fact);
// The value the question asks for: the hidden term, or the result (a whole-number kind's).
[[nodiscard]] std::int64_t AnswerOf(const TSeriesFact& fact);
