/*
 * Keeps the facts pupils miss in spaced-review boxes and builds a round from those due. Answer
 * does all the moving between boxes; Find, DueCount and Due only read. Facts are never erased from
 * facts_, so the positions held in index_ stay valid, and a learnt fact keeps its slot with Box 0.
 * FactOfQuestion and QuestionOfFact convert between questions and the text used as key.
 */
#include "ReviewBoxes.h"

#include "ExpectedAnswer.h"
#include "QuestionSources.h"
#include "Shuffle.h"

#include <algorithm>
#include <span>
#include <tuple>

namespace {

// Boxes count from 1, so box must be 1 to ReviewBoxCount; 0 would index out of range.
std::int32_t DaysOf(std::int32_t box) {
    return ReviewDays[static_cast<std::size_t>(box - 1)];
}

} // namespace

void TReviewBoxes::Answer(std::string_view fact, bool right, std::int32_t day) {
    const auto found = index_.find(std::string(fact));
    // A learnt fact counts as not held, but found still leads to its slot, which is reused below
    // if it is missed again.
    TReviewFact* held =
        found == index_.end() || facts_[found->second].Box == 0 ? nullptr : &facts_[found->second];
    if (right) {
        if (!held || day < held->Due)
            return; // not in the boxes, or not due yet: asked again on its day
        if (held->Box == ReviewBoxCount) {
            held->Box = 0;
            --inBoxes_;
            ++learnt_;
            return;
        }
        ++held->Box;
        // Counts from the day of the answer, not from the old due day: right in box 1 on day 10
        // means box 2, due on day 13.
        held->Due = day + DaysOf(held->Box);
        return;
    }
    if (!held) {
        if (found == index_.end()) {
            // The position is taken before push_back, while size() is still the index the new fact
            // will get.
            index_.emplace(std::string(fact), facts_.size());
            facts_.push_back({std::string(fact), 0, 0, 0});
            held = &facts_.back();
        } else {
            held = &facts_[found->second];
        }
        held->Entered = entered_++;
        ++inBoxes_;
    }
    held->Box = 1;
    held->Due = day + DaysOf(1);
}

const TReviewFact* TReviewBoxes::Find(std::string_view fact) const {
    const auto found = index_.find(std::string(fact));
    if (found == index_.end() || facts_[found->second].Box == 0)
        return nullptr;
    return &facts_[found->second];
}

std::size_t TReviewBoxes::DueCount(std::int32_t day) const {
    std::size_t count = 0;
    for (const TReviewFact& fact : facts_)
        count += fact.Box != 0 && fact.Due <= day ? 1 : 0;
    return count;
}

// The pointers lead into facts_, so use them before the next Answer, which may add a fact and move
// the others.
std::vector<const TReviewFact*> TReviewBoxes::Due(std::int32_t day, std::size_t limit) const {
    std::vector<const TReviewFact*> due;
    for (const TReviewFact& fact : facts_)
        if (fact.Box != 0 && fact.Due <= day)
            due.push_back(&fact);
    const auto order = [](const TReviewFact* a, const TReviewFact* b) {
        return std::tuple(a->Due, a->Box, a->Entered) < std::tuple(b->Due, b->Box, b->Entered);
    };
    if (due.size() > limit) {
        // Brings the first limit facts to the front unsorted, so only those need the full sort.
        std::ranges::nth_element(due, due.begin() + static_cast<std::ptrdiff_t>(limit), order);
        due.resize(limit);
    }
    std::ranges::sort(due, order);
    return due;
}

std::string FactOfQuestion(const TQuestion& question) {
    std::string fact = std::string(Trimmed(question.Written)) + "@" + question.Expected.Text;
    for (char& c : fact)
        if (c == '\r' || c == '\n')
            c = ' ';
    if (fact.size() > MaxFactBytes) {
        std::size_t cut = MaxFactBytes;
        // Bytes of the form 10xxxxxx continue a UTF-8 character; stepping back over them keeps the
        // cut from splitting one.
        while (cut > 0 && (static_cast<unsigned char>(fact[cut]) & 0xc0) == 0x80)
            --cut;
        fact.resize(cut);
    }
    return fact;
}

TQuestion QuestionOfFact(std::string_view fact) {
    return QuestionOfLine(fact);
}

std::vector<TQuestion> ReviewQuestions(const std::vector<const TReviewFact*>& due,
                                       TRandomSource& random) {
    std::vector<TQuestion> questions;
    questions.reserve(due.size());
    for (const TReviewFact* fact : due)
        questions.push_back(QuestionOfFact(fact->Fact));
    ShuffleItems(std::span(questions), random);
    return questions;
}
