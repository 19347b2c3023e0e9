/*
 * Runs one round of questions in which the number of answers given is also the position in the
 * order, so appending an answer is what moves the round on. Answer() does it for a typed answer
 * and Update() for time that ran out, and both then stop or restart the timer through StartTime().
 * Deadlines take effect only when Update() is called. Scores, missed questions and the text per
 * sign are worked out from the answers on demand.
 */
#include "PracticeRound.h"

#include "ExerciseText.h"
#include "Shuffle.h"

#include <array>
#include <stdexcept>

TPracticeRound::TPracticeRound(std::vector<TQuestion> questions, std::vector<std::int32_t> order,
                               std::int32_t seconds, const TQuestionClock& clock,
                               bool startWhenSaid, TRoundTime time, TTimeFactor factor)
    : questions_(std::move(questions)), order_(std::move(order)), clock_(clock), time_(time),
      timer_(seconds, startWhenSaid && time == TRoundTime::PerQuestion, clock, factor),
      started_(clock.Now()) {
    // Checked once here, so the unchecked lookups in questions_ further down stay in range. An
    // empty order passes and gives a round that is finished from the start.
    for (const std::int32_t index : order_)
        if (index < 0 || index >= static_cast<std::int32_t>(questions_.size()))
            throw std::out_of_range("practice question");
    StartTime();
}

const TQuestion& TPracticeRound::Current() const {
    return questions_.at(static_cast<std::size_t>(order_.at(answers_.size())));
}

void TPracticeRound::StartTime() {
    if (Finished())
        timer_.Stop();
    else if (time_ == TRoundTime::PerQuestion || answers_.empty())
        timer_.Start(); // timed whole: once, at the round's start
}

void TPracticeRound::Said() {
    timer_.Said();
}

// Without the test, a call before the first answer would give a round timed whole its full time
// again.
void TPracticeRound::RestartTime() {
    if (time_ == TRoundTime::PerQuestion)
        StartTime();
}

const TPracticeAnswer& TPracticeRound::Answer(std::string_view typed) {
    if (Finished())
        throw std::logic_error("practice round finished");
    // Read before push_back, which moves the position on. The reference returned at the end points
    // into answers_, so it holds only until another answer is appended.
    const std::int32_t index = order_[answers_.size()];
    const bool right = IsRightAnswer(Current().Expected, typed);
    answers_.push_back({index, std::string(Trimmed(typed)), right, false});
    if (Finished())
        finished_ = clock_.Now();
    StartTime();
    return answers_.back();
}

bool TPracticeRound::Update() {
    if (Finished() || !timer_.Due())
        return false;
    // With 10 questions and 7 answered, one call appends 3 timed-out answers when the round is
    // timed whole, but a single one when timed per question.
    answers_.push_back({order_[answers_.size()], {}, false, true});
    // The whole round's time is up: every question left is answered with it.
    while (time_ == TRoundTime::Whole && !Finished())
        answers_.push_back({order_[answers_.size()], {}, false, true});
    if (Finished())
        finished_ = clock_.Now();
    StartTime();
    return true;
}

std::int32_t TPracticeRound::RightCount() const {
    std::int32_t count = 0;
    for (const auto& answer : answers_)
        count += answer.Right ? 1 : 0;
    return count;
}

// Gives indices into questions_, not positions in the round, so the result can serve as the order
// of another round over the same questions.
std::vector<std::int32_t> TPracticeRound::Missed() const {
    std::vector<std::int32_t> missed;
    for (const auto& answer : answers_)
        if (!answer.Right)
            missed.push_back(answer.Question);
    return missed;
}

std::int64_t TPracticeRound::Seconds() const {
    const TTime end = finished_ ? *finished_ : clock_.Now();
    return std::chrono::duration_cast<std::chrono::seconds>(end - started_).count();
}

std::string TPracticeRound::PerOperation() const {
    // Slot 0 holds the questions that name no operation.
    std::array<std::int32_t, 5> asked{};
    std::array<std::int32_t, 5> right{};
    for (const auto& answer : answers_) {
        const TKind kind = questions_[static_cast<std::size_t>(answer.Question)].Kind;
        // The kind's own value is the slot, so a kind that has a sign must have a value below 5.
        const std::size_t slot = SignText(kind) ? static_cast<std::size_t>(kind) : 0;
        ++asked[slot];
        right[slot] += answer.Right ? 1 : 0;
    }
    std::string text;
    for (const std::size_t slot : {1U, 2U, 3U, 4U, 0U}) {
        if (asked[slot] == 0)
            continue;
        if (!text.empty())
            text += ' ';
        text += std::string(SignText(static_cast<TKind>(slot)).value_or("?")) + ' ' +
                std::to_string(right[slot]) + '/' + std::to_string(asked[slot]);
    }
    return text;
}

std::vector<std::int32_t> InOrder(std::int32_t count) {
    std::vector<std::int32_t> order;
    for (std::int32_t i = 0; i < count; ++i)
        order.push_back(i);
    return order;
}

std::vector<std::int32_t> Shuffled(std::vector<std::int32_t> questions, TRandomSource& random) {
    ShuffleItems(std::span(questions), random);
    return questions;
}

// Minutes are not carried into hours: 3600 gives "en 60 min 0 s".
std::string DurationText(std::int64_t seconds) {
    if (seconds < 60)
        return "en " + std::to_string(seconds) + " s";
    return "en " + std::to_string(seconds / 60) + " min " + std::to_string(seconds % 60) + " s";
}
