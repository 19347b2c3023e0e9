/*
 * Checks the spaced review of missed facts, from the answer that files a fact in a box to the
 * round that asks it again and the summary for a class. A wrong answer puts a fact in the first
 * box, right answers on due days move it up, and a right answer from the last box takes it out as
 * learnt. Days are plain numbers passed in by the tests, so no real clock is read. The fact's text
 * is the key throughout: it is made from a question, finds the box, gives the question back and
 * names the groups it counts in.
 */
#include "ReviewBoxes.h"
#include "ClassReview.h"
#include "DayClock.h"
#include "Progress.h"
#include "QuestionSources.h"
#include "ScriptedRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr const char* kFact = "7x8=@56";

// One answer and the state expected right after it. Steps of a case share the same boxes, so each
// one starts from what the steps before it left.
struct TStep {
    std::int32_t Day;
    bool Right;
    std::int32_t Box; // after the answer; 0: in no box
    std::int32_t Due; // after the answer, when in a box
};

// Learnt is compared once, after the last step, and counts the facts that left the last box, not
// those absent from the boxes.
struct TReviewCase {
    const char* Why;
    std::vector<TStep> Steps;
    std::int64_t Learnt = 0;
};

class ReviewRuleTest : public testing::TestWithParam<TReviewCase> {};

TEST_P(ReviewRuleTest, MovesTheFactAsItIsAnswered) {
    const TReviewCase& c = GetParam();
    TReviewBoxes boxes;
    for (std::size_t i = 0; i < c.Steps.size(); ++i) {
        const TStep& step = c.Steps[i];
        boxes.Answer(kFact, step.Right, step.Day);
        const TReviewFact* fact = boxes.Find(kFact);
        // A fact in no box is not found at all, so there is no box or day to read and the step
        // ends here.
        if (step.Box == 0) {
            EXPECT_EQ(fact, nullptr) << c.Why << ", answer " << i + 1;
            continue;
        }
        ASSERT_NE(fact, nullptr) << c.Why << ", answer " << i + 1;
        EXPECT_EQ(fact->Box, step.Box) << c.Why << ", answer " << i + 1;
        EXPECT_EQ(fact->Due, step.Due) << c.Why << ", answer " << i + 1;
    }
    EXPECT_EQ(boxes.Learnt(), c.Learnt) << c.Why;
}

// Boxes 1 to 4 wait 1, 3, 7 and 21 days, counted from the day of the answer and not from the day
// due: a fact due on day 11 but answered right on day 30 goes to box 2, due 30 + 3 = 33. A right
// answer before the due day changes nothing, while a wrong one resets the fact at any time. In the
// case missed again after being learnt, the count stays at 1 although the fact is back in box 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReviewRuleTest,
    testing::Values(
        TReviewCase{"right, never missed: in no box", {{10, true, 0, 0}}},
        TReviewCase{"missed: the first box, due the next day", {{10, false, 1, 11}}},
        TReviewCase{"right on each day due: 1, 3, 7 then 21 days, then learnt",
                    {{10, false, 1, 11},
                     {11, true, 2, 14},
                     {14, true, 3, 21},
                     {21, true, 4, 42},
                     {42, true, 0, 0}},
                    1},
        TReviewCase{"wrong in any box: back to the first",
                    {{10, false, 1, 11}, {11, true, 2, 14}, {14, true, 3, 21}, {21, false, 1, 22}}},
        TReviewCase{"late by days: one box up, its days from the answer",
                    {{10, false, 1, 11}, {30, true, 2, 33}, {40, true, 3, 47}}},
        TReviewCase{"seen twice a day: right again before it is due stays",
                    {{10, false, 1, 11}, {10, true, 1, 11}, {11, true, 2, 14}, {11, true, 2, 14}}},
        TReviewCase{"missed then right in the same evening: not learnt at once",
                    {{10, false, 1, 11}, {10, true, 1, 11}, {10, true, 1, 11}}},
        TReviewCase{"right then wrong on its day: the first box again",
                    {{10, false, 1, 11}, {11, true, 2, 14}, {11, false, 1, 12}}},
        TReviewCase{"wrong twice a day: still due the next day",
                    {{10, false, 1, 11}, {10, false, 1, 11}}},
        TReviewCase{"learnt, then missed again: back in the first box",
                    {{1, false, 1, 2},
                     {2, true, 2, 5},
                     {5, true, 3, 12},
                     {12, true, 4, 33},
                     {33, true, 0, 0},
                     {50, false, 1, 51}},
                    1},
        TReviewCase{"a clock set back: not due, it stays",
                    {{10, false, 1, 11}, {5, true, 1, 11}}}));

TEST(ReviewBoxes, DueFactsAreTheMostOverdueFirstUpToTheLimit) {
    TReviewBoxes boxes;
    boxes.Answer("a", false, 10); // due 11
    boxes.Answer("b", false, 8);  // due 9
    boxes.Answer("c", false, 12); // due 13
    boxes.Answer("d", false, 9);  // due 10
    // Answered on its due day, so it moves up and is due 10 + 3 = 13, the same day as "c". This
    // tie is what shows the order by box below.
    boxes.Answer("d", true, 10);  // box 2, due 13
    EXPECT_EQ(boxes.Size(), 4U);
    EXPECT_EQ(boxes.DueCount(8), 0U);
    EXPECT_EQ(boxes.DueCount(11), 2U);
    EXPECT_EQ(boxes.DueCount(13), 4U);
    const auto names = [](const std::vector<const TReviewFact*>& due) {
        std::vector<std::string> facts;
        for (const TReviewFact* fact : due)
            facts.push_back(fact->Fact);
        return facts;
    };
    EXPECT_EQ(names(boxes.Due(13)), (std::vector<std::string>{"b", "a", "c", "d"}))
        << "by day due, then the lower box";
    // The limit cuts after sorting: the two kept are those due on days 9 and 11, not the first two
    // added.
    EXPECT_EQ(names(boxes.Due(13, 2)), (std::vector<std::string>{"b", "a"}));
    EXPECT_TRUE(boxes.Due(8).empty());
}

// Boxes keep only the fact's text, so question and expected answer must both come back from it,
// for a worded question as for a calculation.
TEST(ReviewBoxes, ADueFactIsAskedAsItWasWritten) {
    const TQuestion asked = QuestionOfLine("7x8=@56");
    const std::string fact = FactOfQuestion(asked);
    EXPECT_EQ(fact, "7x8=@56");
    const TQuestion again = QuestionOfFact(fact);
    EXPECT_EQ(again.Shown, asked.Shown);
    EXPECT_EQ(again.Expected, asked.Expected);
    const TQuestion series = QuestionOfLine("Double de 35=?@70");
    EXPECT_EQ(QuestionOfFact(FactOfQuestion(series)).Expected, series.Expected);
}

TEST(ReviewBoxes, AFactIsOneLineOfBoundedLength) {
    // A line break inside the question would split the fact in two wherever facts are kept one to
    // a line.
    TQuestion question = QuestionOfLine("Capitale\r\nde la France ?@Paris");
    EXPECT_EQ(FactOfQuestion(question).find_first_of("\r\n"), std::string::npos);
    question.Written = std::string(500, 'x') + "é";
    EXPECT_LE(FactOfQuestion(question).size(), MaxFactBytes);
}

TEST(ReviewBoxes, TheDaysRoundTrip) {
    // Includes day zero of the Unix calendar and the leap day of 2000, a century year that has one
    // because it divides by 400.
    for (const char* day : {"1970-01-01", "2000-02-29", "2026-03-02", "2099-12-31"}) {
        const auto number = DayNumber(day);
        ASSERT_TRUE(number.has_value()) << day;
        EXPECT_EQ(DayText(*number), day);
    }
    EXPECT_EQ(FrenchDayText(*DayNumber("2026-03-02")), "02/03/2026");
}

TEST(ReviewBoxes, TheRoundOfReviewsHoldsEveryDueFact) {
    TReviewBoxes boxes;
    for (const char* fact : {"2x3=@6", "4x5=@20", "6x7=@42"})
        boxes.Answer(fact, false, 1);
    TScriptedRandom random;
    // One scripted value for each draw of the shuffle. The facts are sorted before they are
    // compared, so the test holds whatever order these draws give.
    random.Values = {0, 0};
    const std::vector<TQuestion> questions = ReviewQuestions(boxes.Due(2), random);
    ASSERT_EQ(questions.size(), 3U);
    std::vector<std::string> facts;
    for (const TQuestion& question : questions)
        facts.push_back(FactOfQuestion(question));
    std::ranges::sort(facts);
    EXPECT_EQ(facts, (std::vector<std::string>{"2x3=@6", "4x5=@20", "6x7=@42"}));
    EXPECT_EQ(random.Calls.size(), 2U) << "shuffled: three questions take two draws";
}

} // namespace

namespace {

struct TGroupCase {
    const char* Fact;
    std::vector<std::string> Groups;
};

class FactGroupsTest : public testing::TestWithParam<TGroupCase> {};

TEST_P(FactGroupsTest, NameTheTablesAndKinds) {
    EXPECT_EQ(FactGroups(GetParam().Fact), GetParam().Groups) << GetParam().Fact;
}

// A product counts in the table of each factor written, once only when both are equal, and an
// unknown factor names none: "6 × ? = 42" is in × 6 alone. A division counts under its divisor, so
// 56:8 is in : 8 and not in : 7.
INSTANTIATE_TEST_SUITE_P(
    Cases, FactGroupsTest,
    testing::Values(TGroupCase{"7x8=@56", {"× 7", "× 8"}}, TGroupCase{"7x7=@49", {"× 7"}},
                    TGroupCase{"6 × ? = 42@7", {"× 6"}}, TGroupCase{"56:8=@7", {": 8"}},
                    TGroupCase{"7+?=10@3", {"+"}}, TGroupCase{"10-7=@3", {"−"}},
                    TGroupCase{"Double de 35=?@70", {"Doubles et moitiés"}},
                    TGroupCase{"Moitié de 70=?@35", {"Doubles et moitiés"}},
                    TGroupCase{"Capitale ?@Paris", {"Autres"}}));

// Each product counts in two tables, so the seven right answers to 7x3 fill × 3 as well as × 7.
// For × 7 that makes 7 of 11, or 63.6, shown as 64. Names follow the number of misses, highest
// first, and Zoé is left out as she misses none. Groups come out in a fixed order, tables by
// number and then "+", not in the order the answers were added.
TEST(ClassReview, SaysTheShareRightAndWhoMissesMost) {
    TClassReview review;
    // × 7: 7 right of 11; Tom misses 3, Lina 1, Zoé 0.
    for (int i = 0; i < 3; ++i)
        review.Add("Tom", "7x8=@56", false);
    review.Add("Lina", "6x7=@42", false);
    for (int i = 0; i < 7; ++i)
        review.Add("Zoé", "7x3=@21", true);
    review.Add("Zoé", "5+5=@10", true);
    const std::vector<TReviewGroup> groups = review.Groups();
    std::vector<std::string> lines;
    for (const TReviewGroup& group : groups)
        lines.push_back(group.Line());
    EXPECT_EQ(lines,
              (std::vector<std::string>{"× 3\u202F: 100\u202F%", "× 6\u202F: 0\u202F% — Lina",
                                        "× 7\u202F: 64\u202F% — Tom, Lina",
                                        "× 8\u202F: 0\u202F% — Tom", "+\u202F: 100\u202F%"}));
}

TEST(ClassReview, APercentIsRoundedExactly) {
    EXPECT_EQ((TReviewGroup{"x", 3, 2, {}}.Percent()), 67);
    EXPECT_EQ((TReviewGroup{"x", 8, 1, {}}.Percent()), 13) << "12.5 rounds up";
    // A group with no answers gives 0 instead of dividing by zero.
    EXPECT_EQ((TReviewGroup{"x", 0, 0, {}}.Percent()), 0);
}

} // namespace
