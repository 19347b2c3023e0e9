#pragma once

#include "PracticeRound.h"
#include "Question.h"
#include "QuestionSources.h"
#include "RandomSource.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// What a pupil practises: the questions that have an answer to check, and what was left out.
struct TPracticeMaterial {
    std::vector<TQuestion> Questions;
    int Skipped = 0;                // questions without an answer (a file's line with no "@")
    std::vector<std::string> Notes; // what a drawn series could not do as asked
};

// The questions with an answer; the others are counted as skipped.
[[nodiscard]] TPracticeMaterial PracticeMaterial(std::vector<TQuestion> questions);
// A preset drawn afresh; a preset that asks for nothing says so.
[[nodiscard]] TPracticeMaterial PracticeMaterial(TDrawnQuestions drawn);

enum class TPracticeStage { Question, Correction, End };

// Practice corrects each wrong answer at once and times each question; a test (a belt's) says
// nothing of an answer until the end, and its time is the whole round's.
enum class TRoundKind { Practice, Test };

// A pupil's practice, without any window: one question at a time, a wrong answer corrected
// before going on, the end of each round, and the rounds that follow it (the missed questions
// again, or the whole round again: a preset is a recipe, so it is drawn afresh).
class TPracticeFlow {
public:
    using TDraw = std::function<TPracticeMaterial(TRandomSource&)>;

    // seconds: per question, or for a test the whole round's; time: the pupil's longer time, or
    // none.
    TPracticeFlow(TPracticeMaterial material, std::int32_t seconds, bool startWhenSaid,
                  const TQuestionClock& clock, TRandomSource& random, TDraw draw = {},
                  TRoundKind kind = TRoundKind::Practice, TTimeFactor time = {});

    [[nodiscard]] TRoundKind Kind() const noexcept { return kind_; }
    [[nodiscard]] TPracticeStage Stage() const noexcept { return stage_; }
    [[nodiscard]] const TPracticeRound& Round() const noexcept { return *round_; }
    [[nodiscard]] const TPracticeMaterial& Material() const noexcept { return material_; }
    // The question on screen, in the question and the correction stages.
    [[nodiscard]] const TQuestion& Current() const;
    // The answer being corrected, in the correction stage.
    [[nodiscard]] const TPracticeAnswer& Corrected() const;
    // True when the answer just given was right: the next question says so.
    [[nodiscard]] bool JustRight() const noexcept { return justRight_; }
    // "Non : " or "Temps écoulé : ", before the corrected question.
    [[nodiscard]] std::string Verdict() const;
    // Counts the screens begun (a question, a correction, an end): a new value is a new
    // sentence to say.
    [[nodiscard]] std::int64_t Step() const noexcept { return step_; }
    // Counts the rounds that came to their end: a new value is a round to record.
    [[nodiscard]] std::int64_t Ended() const noexcept { return ended_; }

    // Enter: checks the typed answer to the question, or goes on after a correction. An empty
    // answer is no answer: a second Enter must not mark a question the pupil has not yet seen.
    // True when the screen changed.
    bool Enter(std::string_view typed);
    // "Je ne sais pas": the question is answered wrong and corrected; true when it was.
    bool DontKnow();
    // A question whose time has run out is answered wrong; true when it was.
    bool Update();
    // The question on screen has been said: its time starts now, if it waits for that.
    void Said();
    // The missed questions again, in a new order (practice only: a test is sat once).
    void Redo();
    // The whole round again (practice only).
    void Restart();

private:
    void Start(std::vector<std::int32_t> order);
    void AfterAnswer(const TPracticeAnswer& answer);
    void Go(TPracticeStage stage);

    TPracticeMaterial material_;
    std::int32_t secondsPerQuestion_;
    TTimeFactor time_;
    bool startWhenSaid_;
    const TQuestionClock& clock_;
    TRandomSource& random_;
    TDraw draw_;
    TRoundKind kind_;
    std::unique_ptr<TPracticeRound> round_;
    TPracticeStage stage_ = TPracticeStage::Question;
    bool justRight_ = false;
    std::int64_t step_ = 0;
    std::int64_t ended_ = 0;
};
