#include "GroupSeance.h"
#include "ManualClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

// Each group as its half shows it: "q3", "q3+r" with its answer, "terminé" once it has ended;
// the séance's own last screens for both.
std::string Where(const TGroupSeance& seance, int group) {
    switch (seance.View().Screen) {
    case TSeanceScreen::Correction:
        return "correction";
    case TSeanceScreen::End:
        return "fin";
    case TSeanceScreen::Question:
        break;
    }
    if (seance.Ended(group))
        return "terminé";
    const TSeanceView& view = seance.Group(group).View();
    return "q" + std::to_string(view.Index + 1) + (view.AnswerShown ? "+r" : "");
}

std::string Both(const TGroupSeance& seance) {
    return Where(seance, 0) + " | " + Where(seance, 1);
}

struct TGroupSeanceFixture : ::testing::Test {
    TManualQuestionClock clock;

    TGroupSeance Make(TGroupTime first, TGroupTime second, bool answers = false,
                      bool correction = true, bool said = false, TTimeFactor time = {}) {
        return TGroupSeance({{first, second}, answers, correction, said, time}, clock);
    }
    void Wait(TGroupSeance& seance, TQuestionClock::TTime by) {
        clock.Advance(by);
        seance.Update();
    }
};

// Two groups, each its count and its time per question, and the class's profile's longer
// time on both.
struct TTimingCase {
    TGroupTime First;
    TGroupTime Second;
    TTimeFactor Time{};
};
void PrintTo(const TTimingCase& c, std::ostream* os) {
    *os << c.First.Count << " × " << c.First.SecondsPerQuestion << " s and " << c.Second.Count
        << " × " << c.Second.SecondsPerQuestion << " s, times " << c.Time.Numerator << "/"
        << c.Time.Denominator;
}
class GroupSeanceTiming : public TGroupSeanceFixture,
                          public ::testing::WithParamInterface<TTimingCase> {};

// A step of the group at the séance's factor, in milliseconds (× 1,5 of 7 s: 10 500).
std::int64_t StepMillis(TGroupTime group, TTimeFactor time) {
    return std::int64_t{group.SecondsPerQuestion} * 1000 * time.Numerator / time.Denominator;
}

// The course as each group's own clock has it: at t ms from the start, a group of steps of
// s ms shows question floor(t / s) + 1 until it has shown its last, then "terminé"; the
// correction once both have ended.
std::string Expected(TGroupTime group, TTimeFactor time, std::int64_t millis) {
    const std::int64_t index = millis / StepMillis(group, time);
    return index < group.Count ? "q" + std::to_string(index + 1) : "terminé";
}

TEST_P(GroupSeanceTiming, EachGroupMovesOnAtItsOwnDeadlines) {
    const TTimingCase c = GetParam();
    TGroupSeance seance = Make(c.First, c.Second, false, true, false, c.Time);
    for (int g = 0; g < kSeanceGroups; ++g)
        EXPECT_EQ(seance.Group(g).StepTime(),
                  std::chrono::milliseconds(StepMillis(g == 0 ? c.First : c.Second, c.Time)));
    const std::int64_t end = std::max(c.First.Count * StepMillis(c.First, c.Time),
                                      c.Second.Count * StepMillis(c.Second, c.Time));
    std::int64_t now = 0;
    // Every half second and a millisecond before each one, so also a millisecond before each
    // whole second, where the deadlines fall: a group moves on at its deadline and not before.
    for (std::int64_t t = 0; t < end; t += 500) {
        for (std::int64_t at : {t, t + 499}) {
            Wait(seance, std::chrono::milliseconds(at - now));
            now = at;
            ASSERT_EQ(Both(seance),
                      Expected(c.First, c.Time, at) + " | " + Expected(c.Second, c.Time, at))
                << "at " << at << " ms";
        }
    }
    Wait(seance, std::chrono::milliseconds(end - now));
    EXPECT_EQ(Both(seance), "correction | correction") << "both have ended";
    EXPECT_FALSE(seance.Deadline());
}
INSTANTIATE_TEST_SUITE_P(
    GroupSeance, GroupSeanceTiming,
    ::testing::Values(TTimingCase{{4, 5}, {4, 5}}, // the same time, the same count
                      TTimingCase{{4, 5}, {4, 8}}, // one time each
                      TTimingCase{{6, 3}, {4, 4}}, // one time each, the faster ends later
                      TTimingCase{{2, 5}, {5, 5}}, // the same time, the first group shorter
                      TTimingCase{{5, 6}, {2, 6}}, // the second shorter
                      TTimingCase{{3, 7}, {7, 3}}, // both end at 21 s
                      // The class's profile: × 1,5 of 4 s and 7 s, 6 s and 10.5 s each.
                      TTimingCase{{4, 4}, {3, 7}, {3, 2}},
                      TTimingCase{{3, 5}, {2, 8}, {2, 1}})); // × 2: 10 s and 16 s

// A late wake-up passes each group's deadlines, and the later deadlines stay where they were.
TEST_F(TGroupSeanceFixture, LateWakeUpsDoNotDriftEitherGroup) {
    TGroupSeance seance = Make({20, 2}, {20, 3});
    const auto start = clock.Now();
    Wait(seance, 6s + 40ms); // a wake-up 40 ms late, past 3 deadlines of one and 2 of the other
    EXPECT_EQ(Both(seance), "q4 | q3");
    EXPECT_EQ(*seance.Group(0).Deadline(), start + 8s);
    EXPECT_EQ(*seance.Group(1).Deadline(), start + 9s);
    EXPECT_EQ(*seance.Deadline(), start + 8s) << "the earliest of the two";
    EXPECT_EQ(*seance.Group(1).Remaining(), 9s - 6040ms);
}

TEST_F(TGroupSeanceFixture, AShorterGroupHasEndedUntilTheOtherEnds) {
    TGroupSeance seance = Make({1, 10}, {3, 10}, false, false);
    Wait(seance, 10s);
    EXPECT_EQ(Both(seance), "terminé | q2");
    EXPECT_TRUE(seance.Ended(0));
    EXPECT_FALSE(seance.Ended(1));
    EXPECT_FALSE(seance.Group(0).Remaining()) << "nothing counts down in its half";
    EXPECT_EQ(seance.View().Screen, TSeanceScreen::Question);
    Wait(seance, 20s);
    EXPECT_EQ(Both(seance), "fin | fin") << "no correction asked for";
    EXPECT_FALSE(seance.Ended(0));
}

TEST_F(TGroupSeanceFixture, AnswersShowForEachGroupsOwnTime) {
    TGroupSeance seance = Make({2, 4}, {2, 6}, true);
    std::vector<std::string> seen{Both(seance)};
    for (int t = 0; t < 24; t += 2) {
        Wait(seance, 2s);
        if (seen.back() != Both(seance))
            seen.push_back(Both(seance));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"q1 | q1", "q1+r | q1", "q1+r | q1+r", "q2 | q1+r",
                                              "q2+r | q2", "terminé | q2", "terminé | q2+r",
                                              "correction | correction"}));
}

// The keys act on both groups: each moves a step, its time afresh.
TEST_F(TGroupSeanceFixture, NextAndPreviousMoveBothGroups) {
    TGroupSeance seance = Make({2, 10}, {3, 20});
    Wait(seance, 7s);
    seance.Next();
    EXPECT_EQ(Both(seance), "q2 | q2");
    EXPECT_EQ(seance.Group(0).Remaining(), 10s);
    EXPECT_EQ(seance.Group(1).Remaining(), 20s);
    seance.Next();
    EXPECT_EQ(Both(seance), "terminé | q3");
    seance.Previous(); // the group that had ended comes back to its last question
    EXPECT_EQ(Both(seance), "q2 | q2");
    seance.Next();
    seance.Next();
    EXPECT_EQ(Both(seance), "correction | correction");
    seance.Next(); // stays
    EXPECT_EQ(Both(seance), "correction | correction");
    seance.Previous(); // back to each group's last question
    EXPECT_EQ(Both(seance), "q2 | q3");
    EXPECT_EQ(seance.Group(1).Remaining(), 20s);
}

TEST_F(TGroupSeanceFixture, TheCorrectionOnDemandStopsBothTimes) {
    TGroupSeance seance = Make({4, 10}, {4, 5}, false, false);
    Wait(seance, 6s);
    seance.ShowCorrection();
    EXPECT_EQ(Both(seance), "correction | correction");
    EXPECT_FALSE(seance.Deadline());
    Wait(seance, 1h);
    EXPECT_EQ(Both(seance), "correction | correction");
    seance.Previous();
    EXPECT_EQ(Both(seance), "q4 | q4");
}

// The pause and the black screen hold both times; each runs on from where it was.
struct THoldCase {
    const char* Keys; // "B" black screen, "P" pause
    bool PausedAfter;
};
void PrintTo(const THoldCase& c, std::ostream* os) {
    *os << c.Keys;
}
class GroupSeanceHold : public TGroupSeanceFixture,
                        public ::testing::WithParamInterface<THoldCase> {};

TEST_P(GroupSeanceHold, HoldsBothTimesLeft) {
    TGroupSeance seance = Make({3, 10}, {3, 6});
    Wait(seance, 4s);
    for (const char* key = GetParam().Keys; *key; ++key) {
        if (*key == 'B')
            seance.ToggleBlack();
        else
            seance.TogglePause();
        if (seance.View().Black || seance.View().Paused)
            Wait(seance, 1h);
        EXPECT_EQ(Both(seance), "q1 | q1") << "after " << *key;
        EXPECT_EQ(seance.Group(0).Remaining(), 6s) << "after " << *key;
        EXPECT_EQ(seance.Group(1).Remaining(), 2s) << "after " << *key;
        for (int group = 0; group < kSeanceGroups; ++group) {
            EXPECT_EQ(seance.Group(group).View().Black, seance.View().Black);
            EXPECT_EQ(seance.Group(group).View().Paused, seance.View().Paused);
        }
    }
    ASSERT_FALSE(seance.View().Black);
    ASSERT_EQ(seance.View().Paused, GetParam().PausedAfter);
    if (GetParam().PausedAfter)
        seance.TogglePause();
    Wait(seance, 1999ms);
    EXPECT_EQ(Both(seance), "q1 | q1");
    Wait(seance, 1ms);
    EXPECT_EQ(Both(seance), "q1 | q2");
    Wait(seance, 4s);
    EXPECT_EQ(Both(seance), "q2 | q2");
}
INSTANTIATE_TEST_SUITE_P(GroupSeance, GroupSeanceHold,
                         ::testing::Values(THoldCase{"P", true}, THoldCase{"BB", false},
                                           THoldCase{"PBB", true}, THoldCase{"BPB", true},
                                           THoldCase{"BPPB", false}, THoldCase{"PBBP", false}));

// Paused while one group has ended: brought back to its last question, that group is paused
// too, with its whole time.
TEST_F(TGroupSeanceFixture, AGroupBroughtBackTakesThePause) {
    TGroupSeance seance = Make({1, 5}, {3, 5});
    Wait(seance, 5s);
    ASSERT_EQ(Both(seance), "terminé | q2");
    seance.TogglePause();
    seance.Previous();
    EXPECT_EQ(Both(seance), "q1 | q1");
    EXPECT_TRUE(seance.Group(0).View().Paused);
    Wait(seance, 1h);
    EXPECT_EQ(Both(seance), "q1 | q1");
    EXPECT_EQ(seance.Group(0).Remaining(), 5s);
    seance.TogglePause();
    Wait(seance, 5s);
    EXPECT_EQ(Both(seance), "terminé | q2");
}

// Read aloud, each group's time starts once its own sentence has been said.
TEST_F(TGroupSeanceFixture, EachGroupsTimeWaitsForItsOwnSentence) {
    TGroupSeance seance = Make({2, 10}, {2, 10}, false, true, true);
    EXPECT_TRUE(seance.Group(0).Waiting());
    EXPECT_TRUE(seance.Group(1).Waiting());
    EXPECT_FALSE(seance.Deadline());
    Wait(seance, 1h);
    EXPECT_EQ(Both(seance), "q1 | q1");
    seance.Said(0);
    Wait(seance, 3s); // the second group's sentence takes 3 s
    seance.Said(1);
    EXPECT_EQ(seance.Group(0).Remaining(), 7s);
    EXPECT_EQ(seance.Group(1).Remaining(), 10s);
    Wait(seance, 7s);
    EXPECT_EQ(Both(seance), "q2 | q1");
    EXPECT_TRUE(seance.Group(0).Waiting());
    EXPECT_FALSE(seance.Group(1).Waiting());
}

// A group of no questions has ended from the start; two of none end the séance at once.
TEST_F(TGroupSeanceFixture, AGroupWithoutQuestionsHasEndedFromTheStart) {
    TGroupSeance one = Make({0, 10}, {2, 10});
    EXPECT_EQ(Both(one), "terminé | q1");
    one.Previous();
    EXPECT_EQ(Both(one), "terminé | q1");
    TGroupSeance none = Make({0, 10}, {0, 10}, false, false);
    EXPECT_EQ(Both(none), "fin | fin");
    none.Previous();
    EXPECT_EQ(Both(none), "fin | fin");
}

// The class's profile "sans limite": neither group moves on by itself, both by hand.
TEST_F(TGroupSeanceFixture, WithoutATimeLimitBothGroupsGoByHand) {
    TGroupSeance seance = Make({2, 10}, {3, 4}, false, true, false, kNoTimeLimit);
    EXPECT_FALSE(seance.Deadline());
    Wait(seance, 1h);
    EXPECT_EQ(Both(seance), "q1 | q1");
    EXPECT_FALSE(seance.Group(1).Remaining());
    seance.Next();
    EXPECT_EQ(Both(seance), "q2 | q2");
    Wait(seance, 1h);
    EXPECT_EQ(Both(seance), "q2 | q2");
}

// By hand for one group, timed for the other: only the timed one moves on by itself.
TEST_F(TGroupSeanceFixture, OneGroupByHand) {
    TGroupSeance seance = Make({2, 0}, {2, 5});
    Wait(seance, 5s);
    EXPECT_EQ(Both(seance), "q1 | q2");
    EXPECT_FALSE(seance.Group(0).Remaining());
    Wait(seance, 5s);
    EXPECT_EQ(Both(seance), "q1 | terminé");
    EXPECT_FALSE(seance.Deadline());
    seance.Next();
    EXPECT_EQ(Both(seance), "q2 | terminé");
    seance.Next();
    EXPECT_EQ(Both(seance), "correction | correction");
}

} // namespace
