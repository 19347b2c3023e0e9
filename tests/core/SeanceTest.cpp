#include "Seance.h"
#include "ManualClock.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

struct TSeanceFixture : ::testing::Test {
    TManualQuestionClock clock;

    TSeance Make(std::int32_t count, std::int32_t seconds, bool answers = false,
                 bool correction = true) {
        return TSeance({count, seconds, answers, correction}, clock);
    }
    // Moves time on and lets the séance see it.
    void Wait(TSeance& seance, TQuestionClock::TTime by) {
        clock.Advance(by);
        seance.Update();
    }
};

std::string Where(const TSeanceView& v) {
    switch (v.Screen) {
    case TSeanceScreen::Correction:
        return "correction";
    case TSeanceScreen::End:
        return "fin";
    case TSeanceScreen::Question:
        break;
    }
    return "q" + std::to_string(v.Index + 1) + (v.AnswerShown ? "+r" : "");
}

} // namespace

TEST_F(TSeanceFixture, MovesOnAtEachDeadlineAndNotBefore) {
    TSeance seance = Make(3, 10);
    EXPECT_EQ(Where(seance.View()), "q1");
    Wait(seance, 9999ms);
    EXPECT_EQ(Where(seance.View()), "q1");
    EXPECT_EQ(ShownSeconds(*seance.Remaining()), 1);
    Wait(seance, 1ms);
    EXPECT_EQ(Where(seance.View()), "q2");
    EXPECT_EQ(*seance.Remaining(), 10s);
    Wait(seance, 10s);
    EXPECT_EQ(Where(seance.View()), "q3");
    Wait(seance, 10s);
    EXPECT_EQ(Where(seance.View()), "correction");
    EXPECT_FALSE(seance.Remaining());
}

// A late wake-up does not push the later deadlines back.
TEST_F(TSeanceFixture, LateUpdatesDoNotDrift) {
    TSeance seance = Make(20, 2);
    const auto start = clock.Now();
    for (int i = 1; i < 20; ++i) {
        clock.Advance(2s + 15ms - (i > 1 ? 15ms : 0ms)); // the first tick comes 15 ms late
        seance.Update();
        ASSERT_EQ(seance.View().Index, i);
        EXPECT_EQ(*seance.Deadline(), start + (i + 1) * 2s) << "question " << i + 1;
    }
}

// A wake-up after several deadlines passes every one of them.
TEST_F(TSeanceFixture, OneLateUpdateCatchesUp) {
    TSeance seance = Make(5, 2, true);
    Wait(seance, 5s);
    EXPECT_EQ(Where(seance.View()), "q2"); // q1, its answer, then q2 from 4 s
    EXPECT_EQ(*seance.Remaining(), 1s);
}

TEST_F(TSeanceFixture, AnswerShowsForTheSameTimeAgain) {
    TSeance seance = Make(2, 4, true);
    std::vector<std::string> seen{Where(seance.View())};
    for (int i = 0; i < 4; ++i) {
        Wait(seance, 4s);
        seen.push_back(Where(seance.View()));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"q1", "q1+r", "q2", "q2+r", "correction"}));
}

TEST_F(TSeanceFixture, PauseKeepsTheTimeLeft) {
    TSeance seance = Make(3, 10);
    Wait(seance, 3s);
    seance.TogglePause();
    EXPECT_TRUE(seance.View().Paused);
    Wait(seance, 1h);
    EXPECT_EQ(Where(seance.View()), "q1");
    EXPECT_EQ(*seance.Remaining(), 7s);
    seance.TogglePause();
    Wait(seance, 6999ms);
    EXPECT_EQ(Where(seance.View()), "q1");
    Wait(seance, 1ms);
    EXPECT_EQ(Where(seance.View()), "q2");
}

TEST_F(TSeanceFixture, NextAndPreviousRestartTheTime) {
    TSeance seance = Make(3, 10);
    Wait(seance, 8s);
    seance.Next();
    EXPECT_EQ(Where(seance.View()), "q2");
    EXPECT_EQ(*seance.Remaining(), 10s);
    Wait(seance, 6s);
    seance.Previous();
    EXPECT_EQ(Where(seance.View()), "q1");
    EXPECT_EQ(*seance.Remaining(), 10s);
    seance.Previous(); // at the first: the same question again, its time afresh
    EXPECT_EQ(Where(seance.View()), "q1");
}

TEST_F(TSeanceFixture, NextWhilePausedStaysPausedWithAFullTime) {
    TSeance seance = Make(3, 10);
    Wait(seance, 4s);
    seance.TogglePause();
    seance.Next();
    Wait(seance, 1h);
    EXPECT_EQ(Where(seance.View()), "q2");
    EXPECT_EQ(*seance.Remaining(), 10s);
}

struct TEndCase {
    bool Correction;
    const char* After;
};
void PrintTo(const TEndCase& c, std::ostream* os) {
    *os << (c.Correction ? "with correction" : "without correction");
}
class TSeanceEnd : public TSeanceFixture, public ::testing::WithParamInterface<TEndCase> {};

TEST_P(TSeanceEnd, AfterTheLastQuestion) {
    TSeance seance = Make(2, 0, false, GetParam().Correction);
    EXPECT_FALSE(seance.Remaining()); // by hand: nothing counts down
    Wait(seance, 1h);
    EXPECT_EQ(Where(seance.View()), "q1");
    seance.Next();
    seance.Next();
    EXPECT_EQ(Where(seance.View()), GetParam().After);
    seance.Next(); // stays
    EXPECT_EQ(Where(seance.View()), GetParam().After);
    seance.Previous(); // back to the last question
    EXPECT_EQ(Where(seance.View()), "q2");
}
INSTANTIATE_TEST_SUITE_P(Seance, TSeanceEnd,
                         ::testing::Values(TEndCase{true, "correction"}, TEndCase{false, "fin"}));

TEST_F(TSeanceFixture, CorrectionOnDemandStopsTheTime) {
    TSeance seance = Make(4, 10, false, false);
    Wait(seance, 12s);
    seance.ShowCorrection();
    EXPECT_EQ(Where(seance.View()), "correction");
    EXPECT_FALSE(seance.Deadline());
    seance.Previous();
    EXPECT_EQ(Where(seance.View()), "q4");
    EXPECT_EQ(*seance.Remaining(), 10s);
}

// The black screen holds the time as a pause does; the teacher's pause (P) outlasts it. Each
// case: keys pressed 3 s into a question of 10 s, an hour apart while the time is held.
struct TBlackCase {
    const char* Keys; // "B" black screen, "P" pause
    bool PausedAfter; // the teacher's pause still on once the keys are pressed
};
void PrintTo(const TBlackCase& c, std::ostream* os) {
    *os << c.Keys;
}
class TSeanceBlack : public TSeanceFixture, public ::testing::WithParamInterface<TBlackCase> {};

TEST_P(TSeanceBlack, HoldsTheTimeLeftAndKeepsThePause) {
    TSeance seance = Make(2, 10);
    Wait(seance, 3s);
    for (const char* key = GetParam().Keys; *key; ++key) {
        if (*key == 'B')
            seance.ToggleBlack();
        else
            seance.TogglePause();
        if (seance.View().Black || seance.View().Paused)
            Wait(seance, 1h);
        EXPECT_EQ(Where(seance.View()), "q1") << "after " << *key;
        EXPECT_EQ(seance.Remaining(), 7s) << "after " << *key;
    }
    ASSERT_FALSE(seance.View().Black);
    EXPECT_EQ(seance.View().Paused, GetParam().PausedAfter);
    if (GetParam().PausedAfter) {
        seance.TogglePause();
        Wait(seance, 7s);
        EXPECT_EQ(Where(seance.View()), "q2") << "the pause let go";
        return;
    }
    Wait(seance, 6999ms);
    EXPECT_EQ(Where(seance.View()), "q1") << "the time runs on from where it was";
    Wait(seance, 1ms);
    EXPECT_EQ(Where(seance.View()), "q2");
}
INSTANTIATE_TEST_SUITE_P(Seance, TSeanceBlack,
                         ::testing::Values(TBlackCase{"BB", false}, TBlackCase{"PBB", true},
                                           TBlackCase{"BPB", true}, TBlackCase{"BPPB", false},
                                           TBlackCase{"PBPB", false}, TBlackCase{"PBBP", false},
                                           TBlackCase{"BPBP", false}));

// Moving on in the dark shows the next question with its whole time, kept until the light.
TEST_F(TSeanceFixture, StepsInTheDarkKeepTheirWholeTime) {
    TSeance seance = Make(3, 10);
    Wait(seance, 4s);
    seance.ToggleBlack();
    seance.Next();
    Wait(seance, 1h);
    EXPECT_EQ(Where(seance.View()), "q2");
    EXPECT_TRUE(seance.View().Black);
    EXPECT_EQ(seance.Remaining(), 10s);
    seance.ShowCorrection();
    seance.Previous();
    Wait(seance, 1h);
    EXPECT_EQ(Where(seance.View()), "q3");
    EXPECT_EQ(seance.Remaining(), 10s);
    seance.ToggleBlack();
    Wait(seance, 10s);
    EXPECT_EQ(Where(seance.View()), "correction");
}

TEST_F(TSeanceFixture, NothingToShowGoesToTheLastScreen) {
    TSeance seance = Make(0, 10, false, false);
    EXPECT_EQ(Where(seance.View()), "fin");
    seance.Previous();
    seance.Next();
    EXPECT_EQ(Where(seance.View()), "fin");
}

struct TClockCase {
    std::chrono::nanoseconds Left;
    const char* Text;
};
void PrintTo(const TClockCase& c, std::ostream* os) {
    *os << c.Left.count() << " ns";
}
class ClockTextTest : public ::testing::TestWithParam<TClockCase> {};

TEST_P(ClockTextTest, RoundsUpToWholeSeconds) {
    EXPECT_EQ(ClockText(ShownSeconds(GetParam().Left)), GetParam().Text);
}
INSTANTIATE_TEST_SUITE_P(Seance, ClockTextTest,
                         ::testing::Values(TClockCase{0ns, "0:00"}, TClockCase{-5s, "0:00"},
                                           TClockCase{1ns, "0:01"}, TClockCase{7s, "0:07"},
                                           TClockCase{6001ms, "0:07"}, TClockCase{90s, "1:30"},
                                           TClockCase{600s, "10:00"}));

// Read aloud, each step's time starts once its sentence has been said, however long it took.
TEST_F(TSeanceFixture, TimeStartsWhenTheSentenceHasBeenSaid) {
    TSeance seance({2, 10, true, true, true}, clock);
    const auto first = seance.Step();
    EXPECT_TRUE(seance.Waiting());
    EXPECT_EQ(seance.Remaining(), 10s) << "the whole time, not counting";
    EXPECT_FALSE(seance.Deadline());
    Wait(seance, 1h);
    EXPECT_EQ(Where(seance.View()), "q1");
    seance.Said();
    EXPECT_FALSE(seance.Waiting());
    Wait(seance, 9s);
    EXPECT_EQ(ShownSeconds(*seance.Remaining()), 1);
    seance.Said(); // a sentence said again starts nothing afresh
    EXPECT_EQ(ShownSeconds(*seance.Remaining()), 1);
    // A late wake-up moves on one step only: the answer waits for its own sentence.
    Wait(seance, 25s);
    EXPECT_EQ(Where(seance.View()), "q1+r");
    EXPECT_TRUE(seance.Waiting());
    EXPECT_GT(seance.Step(), first);
    seance.Said();
    Wait(seance, 10s);
    EXPECT_EQ(Where(seance.View()), "q2");
    EXPECT_TRUE(seance.Waiting());
}

TEST_F(TSeanceFixture, StepsWaitingForTheirSentenceThroughPausesAndMoves) {
    TSeance seance({3, 10, false, true, true}, clock);
    // Paused before the sentence ends: the whole time is kept for the resume.
    seance.TogglePause();
    seance.Said();
    Wait(seance, 1min);
    EXPECT_EQ(seance.Remaining(), 10s);
    seance.TogglePause();
    Wait(seance, 4s);
    EXPECT_EQ(seance.Remaining(), 6s);
    // The same question shown afresh is a new step with its sentence to wait for.
    const auto step = seance.Step();
    seance.Previous();
    EXPECT_EQ(Where(seance.View()), "q1");
    EXPECT_NE(seance.Step(), step);
    EXPECT_TRUE(seance.Waiting());
    seance.Next();
    EXPECT_TRUE(seance.Waiting());
    seance.ShowCorrection();
    EXPECT_FALSE(seance.Waiting());
    EXPECT_FALSE(seance.Remaining());
}

// Untimed, nothing waits; each question is still a new step to say.
TEST_F(TSeanceFixture, UntimedStepsStillCount) {
    TSeance seance({2, 0, false, true, true}, clock);
    const auto step = seance.Step();
    EXPECT_FALSE(seance.Waiting());
    seance.Next();
    EXPECT_NE(seance.Step(), step);
    EXPECT_FALSE(seance.Remaining());
}
