/*
 * Runs a question timer on a clock moved by hand, so that deadlines compare exactly and no test
 * sleeps. Each test starts a step, advances the clock, then reads Due, Remaining and Deadline.
 * While a step is paused or waits for its sentence there is no deadline, yet Remaining still gives
 * the time kept.
 */
#include "QuestionTimer.h"
#include "ManualClock.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

TEST(QuestionTimer, FollowingStepsCountFromTheDeadlineNotFromTheLateWakeUp) {
    TManualQuestionClock clock;
    TQuestionTimer timer(10, false, clock);
    timer.Start();
    const auto first = *timer.Deadline();
    EXPECT_EQ(first, clock.Now() + 10s);
    clock.Advance(10s + 300ms); // woken late
    ASSERT_TRUE(timer.Due());
    timer.Follow();
    EXPECT_EQ(*timer.Deadline(), first + 10s);
    // The second deadline is 20 s after the start and the clock stands at 10.3 s, so the late
    // wake-up shortens the second step to 9.7 s.
    EXPECT_EQ(*timer.Remaining(), 9s + 700ms);
}

TEST(QuestionTimer, APauseKeepsTheTimeLeft) {
    TManualQuestionClock clock;
    TQuestionTimer timer(10, false, clock);
    timer.Start();
    clock.Advance(4s);
    timer.Pause();
    EXPECT_EQ(timer.Deadline(), std::nullopt);
    // A minute goes by in the pause, far past the old deadline, and the 10 - 4 = 6 s left stay as
    // they were.
    clock.Advance(60s);
    EXPECT_FALSE(timer.Due());
    EXPECT_EQ(*timer.Remaining(), 6s);
    timer.Start(); // a step begun while paused keeps its whole time until the pause ends
    EXPECT_EQ(*timer.Remaining(), 10s);
    timer.Resume();
    EXPECT_EQ(*timer.Deadline(), clock.Now() + 10s);
}

TEST(QuestionTimer, StartsWhenSaid) {
    TManualQuestionClock clock;
    TQuestionTimer timer(5, true, clock);
    timer.Start();
    EXPECT_TRUE(timer.Waiting());
    clock.Advance(30s);
    EXPECT_FALSE(timer.Due());
    EXPECT_EQ(*timer.Remaining(), 5s);
    timer.Said();
    EXPECT_FALSE(timer.Waiting());
    EXPECT_EQ(*timer.Deadline(), clock.Now() + 5s);
    clock.Advance(5s);
    ASSERT_TRUE(timer.Due());
    timer.Follow(); // the next step waits for its own sentence
    EXPECT_TRUE(timer.Waiting());
    EXPECT_EQ(timer.Deadline(), std::nullopt);
}

TEST(QuestionTimer, UntimedOrStoppedCountsNothing) {
    TManualQuestionClock clock;
    TQuestionTimer untimed(0, false, clock);
    untimed.Start();
    EXPECT_EQ(untimed.Remaining(), std::nullopt);
    TQuestionTimer timer(10, false, clock);
    timer.Start();
    timer.Stop();
    // Twice the step's length, so the timer would be due had Stop not ended the step.
    clock.Advance(20s);
    EXPECT_FALSE(timer.Due());
    EXPECT_EQ(timer.Remaining(), std::nullopt);
}

} // namespace
