#include "FrameTick.h"
#include "CountdownBar.h"
#include "Seance.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using namespace std::chrono_literals;
using TTime = TQuestionClock::TTime;

constexpr TTime kFrame = 16ms;

struct TTickCase {
    std::int32_t Seconds; // the step's time
    TCountdownShown Shown;
};
void PrintTo(const TTickCase& c, std::ostream* os) {
    *os << c.Seconds << " s, " << c.Shown.BarPixels << " px"
        << (c.Shown.Seconds ? ", seconds" : "");
}

// What the countdown shows with `left` to go: the bar's end as the bar draws it, and the seconds.
struct TShown {
    int End;
    std::int64_t Seconds;
    bool operator==(const TShown&) const = default;
};

class FrameTickTest : public ::testing::TestWithParam<TTickCase> {
protected:
    void SetUp() override { bar.resize(std::max(1, GetParam().Shown.BarPixels), 8); }
    TShown ShownAt(TTime left) {
        const TTime step = std::chrono::seconds(GetParam().Seconds);
        bar.SetFraction(double(left.count()) / double(step.count()));
        return {GetParam().Shown.BarPixels > 0 ? bar.EndX() : 0,
                GetParam().Shown.Seconds ? ShownSeconds(left) : 0};
    }
    TCountdownBar bar;
};

// Woken at each wake-up it asks for, from the step's start to its deadline: nothing it shows
// changes between two wake-ups unless they are a frame apart, and each wake-up shows a change.
TEST_P(FrameTickTest, WakesAtEachVisibleChangeAndOnlyThen) {
    const TTime step = std::chrono::seconds(GetParam().Seconds);
    const TTime deadline = 1000s + step;
    TTime now = 1000s;
    int wakeups = 0;
    while (now < deadline) {
        const TTime next = NextCountdownChange(deadline, step, GetParam().Shown, now);
        ASSERT_GT(next, now);
        ASSERT_LE(next, deadline);
        const TShown before = ShownAt(deadline - now);
        // 2 ns before: at an exact tie (a left of exactly e - 1/2 pixel) the bar's arithmetic
        // in double may round 1 ns early.
        if (next - now > kFrame) {
            ASSERT_EQ(ShownAt(deadline - next + 2ns), before)
                << "a change missed before wake-up " << wakeups;
        } else {
            ASSERT_TRUE(next - now == kFrame || next == deadline) << "at most one a frame";
        }
        if (next - now > kFrame && next < deadline) {
            ASSERT_NE(ShownAt(deadline - next), before) << "woken for nothing at " << wakeups;
        }
        now = next;
        ++wakeups;
    }
    const TCountdownShown shown = GetParam().Shown;
    const int changes = (shown.BarPixels > 0 ? shown.BarPixels : 0) +
                        (shown.Seconds ? GetParam().Seconds - 1 : 0) + 1; // and the deadline
    const auto frames = int(step / kFrame);
    EXPECT_LE(wakeups, std::max(changes, 1));
    EXPECT_GE(wakeups, std::min(std::max(shown.BarPixels, 1), frames));
}

INSTANTIATE_TEST_SUITE_P(Steps, FrameTickTest,
                         ::testing::Values(TTickCase{600, {1728, true}},
                                           TTickCase{600, {3456, true}}, TTickCase{600, {0, true}},
                                           TTickCase{600, {0, false}}, TTickCase{45, {1366, false}},
                                           TTickCase{10, {1728, true}}, TTickCase{2, {3456, true}},
                                           TTickCase{1, {7, true}}));

// A 600 s question on a projector 1920 wide (a bar of 1728 pixels): four wake-ups a second
// instead of 62.
TEST(FrameTick, ALongQuestionWakesAFewTimesASecond) {
    const TTime step = 600s;
    TTime now{};
    int wakeups = 0;
    while (now < step) {
        now = NextCountdownChange(step, step, {1728, true}, now);
        ++wakeups;
    }
    EXPECT_GE(wakeups, 3 * 600);
    EXPECT_LE(wakeups, 6 * 600);
}

} // namespace
