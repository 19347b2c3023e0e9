#pragma once

#include "AnswerCheck.h"
#include "Question.h"
#include "QuestionTimer.h"
#include "RandomSource.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct TPracticeAnswer {
    std::int32_t Question = 0; // index into the round's questions
    std::string Typed;
    bool Right = false;
    bool TimedOut = false;
};

// How a round is timed: each question its own time, or one time for the whole round (a belt's
// test), counted from its start.
enum class TRoundTime { PerQuestion, Whole };

// A round: the questions in order, one answer each. With a time limit, a question whose deadline
// has passed is answered wrong by Update(); the next question's time starts when it is shown.
// Timed whole, the round's deadline answers every question left wrong at once.
class TPracticeRound {
public:
    using TTime = TQuestionClock::TTime;

    // startWhenSaid: a question's time starts when it has been said (Said()), not when shown; a
    // round timed whole starts at once. seconds: per question, or for the whole round.
    // factor: the pupil's longer time, or none.
    TPracticeRound(std::vector<TQuestion> questions, std::vector<std::int32_t> order,
                   std::int32_t seconds, const TQuestionClock& clock, bool startWhenSaid = false,
                   TRoundTime time = TRoundTime::PerQuestion, TTimeFactor factor = {});

    [[nodiscard]] bool Finished() const noexcept { return answers_.size() == order_.size(); }
    [[nodiscard]] std::int32_t Count() const noexcept {
        return static_cast<std::int32_t>(order_.size());
    }
    // 0-based position of the question on screen (Count() once finished).
    [[nodiscard]] std::int32_t Position() const noexcept {
        return static_cast<std::int32_t>(answers_.size());
    }
    [[nodiscard]] const TQuestion& Current() const;
    // The index of the current question among the round's questions.
    [[nodiscard]] std::int32_t CurrentIndex() const { return order_.at(answers_.size()); }
    // Checks the typed answer to the current question and moves on.
    const TPracticeAnswer& Answer(std::string_view typed);
    // Answers the current question wrong once its time has run out; true when it did.
    bool Update();
    // Starts the current question's time afresh (after the pupil read a correction).
    void RestartTime();
    // The current question has been said: its time starts now, if it waits for that.
    void Said();
    [[nodiscard]] bool Waiting() const noexcept { return timer_.Waiting(); }
    // All of the time while it waits for the question to be said.
    [[nodiscard]] std::optional<TTime> Remaining() const { return timer_.Remaining(); }
    [[nodiscard]] std::optional<TTime> Deadline() const noexcept { return timer_.Deadline(); }
    // A question's whole time (the round's, timed whole), for the countdown bar's length.
    [[nodiscard]] TTime QuestionTime() const { return timer_.StepTime(); }
    [[nodiscard]] TRoundTime Time() const noexcept { return time_; }

    [[nodiscard]] const std::vector<TQuestion>& Questions() const noexcept { return questions_; }
    [[nodiscard]] const std::vector<TPracticeAnswer>& Answers() const noexcept { return answers_; }
    [[nodiscard]] std::int32_t RightCount() const;
    // The questions answered wrong, in the order they were asked.
    [[nodiscard]] std::vector<std::int32_t> Missed() const;
    // Whole seconds from the round's start to its last answer (or to now), rounded down.
    [[nodiscard]] std::int64_t Seconds() const;
    // "+ 3/4 x 5/6": right/asked per sign present, in the order + - x :, then "? n/m" for lines
    // without a known sign.
    [[nodiscard]] std::string PerOperation() const;

private:
    void StartTime();

    std::vector<TQuestion> questions_;
    std::vector<std::int32_t> order_;
    const TQuestionClock& clock_;
    TRoundTime time_;
    TQuestionTimer timer_;
    std::vector<TPracticeAnswer> answers_;
    TTime started_;
    std::optional<TTime> finished_;
};

// 0, 1, ..., count - 1.
[[nodiscard]] std::vector<std::int32_t> InOrder(std::int32_t count);
// The given questions in a new random order (ShuffleItems, the one shuffle of the program).
[[nodiscard]] std::vector<std::int32_t> Shuffled(std::vector<std::int32_t> questions,
                                                 TRandomSource& random);

// "en 1 min 12 s", "en 45 s".
[[nodiscard]] std::string DurationText(std::int64_t seconds);
