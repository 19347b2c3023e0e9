#pragma once

#include "Question.h"
#include "RandomSource.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Spaced review: every fact a pupil misses goes into the first box; answered right once it is
// due, it moves to the next box, asked again after that box's days; answered wrong at any time,
// it goes back to the first. Right in the last box, it is learnt and leaves the boxes.
//
// A fact is answered right before it is due (twice in a day, or in a round of the day after
// the round that missed it): it stays in its box, due on the same day; so a fact cannot climb
// the boxes in one evening. A fact answered late (a pupil away for a week) moves up one box and
// counts its next days from the day it was answered.

// The days after which a fact of box 1, 2, 3, 4 is due again.
inline constexpr std::array<std::int32_t, 4> ReviewDays{1, 3, 7, 21};
inline constexpr std::int32_t ReviewBoxCount = static_cast<std::int32_t>(ReviewDays.size());
// The most facts a round of "Révisions du jour" asks: the most overdue first.
inline constexpr std::size_t MaxReviewsPerRound = 30;
// A fact as the boxes keep it is a question and its answer; longer ones are cut.
inline constexpr std::size_t MaxFactBytes = 200;

struct TReviewFact {
    std::string Fact;         // "7x8=@56": the question and its answer, as a file's line
    std::int32_t Box = 0;     // 1 to ReviewBoxCount; 0: not in the boxes (learnt)
    std::int32_t Due = 0;     // the day it is asked again
    std::int32_t Entered = 0; // the order it entered the boxes, for the ties
};

class TReviewBoxes {
public:
    // One answer to a fact, on a day, in the order the answers were given.
    void Answer(std::string_view fact, bool right, std::int32_t day);

    // The facts in the boxes.
    [[nodiscard]] std::size_t Size() const noexcept { return inBoxes_; }
    // The fact as the boxes hold it; nullptr when it is in none.
    [[nodiscard]] const TReviewFact* Find(std::string_view fact) const;
    // How many facts are due on day (due then or before).
    [[nodiscard]] std::size_t DueCount(std::int32_t day) const;
    // At most limit of the facts due on day: the longest overdue first, then the lower box, then
    // the first to have entered.
    [[nodiscard]] std::vector<const TReviewFact*> Due(std::int32_t day,
                                                      std::size_t limit = MaxReviewsPerRound) const;
    // The facts that left the last box.
    [[nodiscard]] std::int64_t Learnt() const noexcept { return learnt_; }

private:
    std::vector<TReviewFact> facts_; // every fact seen in the boxes, learnt ones with Box 0
    std::unordered_map<std::string, std::size_t> index_;
    std::size_t inBoxes_ = 0;
    std::int64_t learnt_ = 0;
    std::int32_t entered_ = 0;
};

// The fact of a question: its question as written, "@", its answer; line ends become spaces,
// and it is cut to MaxFactBytes.
[[nodiscard]] std::string FactOfQuestion(const TQuestion& question);
// The question of a fact, as a file's line is read (QuestionOfLine).
[[nodiscard]] TQuestion QuestionOfFact(std::string_view fact);

// The questions of "Révisions du jour": the facts chosen, in a new random order.
[[nodiscard]] std::vector<TQuestion> ReviewQuestions(const std::vector<const TReviewFact*>& due,
                                                     TRandomSource& random);
