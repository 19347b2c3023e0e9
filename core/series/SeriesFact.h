#pragma once

#include "ExerciseForm.h"
#include "Operation.h"

#include <cstdint>
#include <memory>
#include <tuple>
#include <utility>

// Which term of "a op b = c" the question hides. Hiding the result is the plain exercise.
enum class THidden : std::int32_t { Result, First, Second };
// How the question is worded: the operation, or "Double de n" / "Moitié de n".
enum class TWording : std::int32_t { Operation, Double, Half };

// The wording of an exercise on decimals or fractions, held behind a pointer that stays null for
// the whole-number kinds: a kind lists a hundred thousand facts and draws a hundred, so a fact
// must stay a few words, not two strings. Copies share the text; it is compared by value.
class TFactWording {
public:
    TFactWording() = default;
    explicit TFactWording(TExerciseForm form)
        : form_(form.Question.empty() && form.Answer.empty()
                    ? nullptr
                    : std::make_shared<const TExerciseForm>(std::move(form))) {}

    [[nodiscard]] bool Empty() const noexcept { return Form().Empty(); }
    [[nodiscard]] const TExerciseForm& Form() const noexcept { return form_ ? *form_ : None(); }
    // Read as the form it holds, the empty one when it holds none.
    operator const TExerciseForm&() const noexcept { return Form(); }
    const TExerciseForm* operator->() const noexcept { return &Form(); }

private:
    static const TExerciseForm& None() noexcept {
        static const TExerciseForm none{};
        return none;
    }

    std::shared_ptr<const TExerciseForm> form_;
};

// One exercise of a series: the whole operation (its result in Solution) and how it is asked.
struct TSeriesFact {
    TOperation Op;
    THidden Hidden = THidden::Result;
    TWording Wording = TWording::Operation;
    // The wording of an exercise on decimals or fractions, as the set and a file carry it
    // ({"0,5+0,25=?", "0,75"}, {"Le quart de 20=?", "5"}); its Op then holds only the operation
    // its question counts under. Empty for the whole-number kinds, whose wording follows from Op.
    TFactWording Written{};
};

inline auto FactKey(const TSeriesFact& f) {
    return std::tie(f.Op.Operand1, f.Op.Kind, f.Op.Operand2, f.Op.Solution, f.Hidden, f.Wording,
                    f.Written->Question, f.Written->Answer);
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
