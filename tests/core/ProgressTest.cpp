#include "Progress.h"

#include <gtest/gtest.h>

namespace {

TRoundResult Round(const char* date, const char* name, std::int32_t questions, std::int32_t right,
                   std::int64_t seconds) {
    return {date, name, "série", questions, right, seconds, ""};
}

// Three days of two pupils, in the order the file holds them, with a line of no day and an
// empty round that the chart leaves out.
const std::vector<TRoundResult> kRounds{
    Round("2026-03-02T09:15:00+01:00", "Léa", 10, 8, 60),
    Round("2026-03-02T09:20:00+01:00", "Tom", 10, 5, 100),
    Round("2026-03-02T09:25:00+01:00", "Léa", 5, 5, 20),
    Round("2026-03-02T23:59:59-10:00", "Léa", 10, 10, 30),
    Round("hier", "Tom", 10, 10, 10),
    Round("2026-03-05T10:00:00+01:00", "Léa", 0, 0, 0),
    Round("2026-03-04T10:00:00+01:00", "Tom", 4, 1, 40),
};

TEST(Progress, NamesOnceInTheOrderTheyCame) {
    EXPECT_EQ(PupilNames(kRounds), (std::vector<std::string>{"Léa", "Tom"}));
    EXPECT_TRUE(PupilNames({}).empty());
}

TEST(Progress, RoundsOfANameNewestFirst) {
    const auto tom = RoundsOf(kRounds, std::string("Tom"));
    ASSERT_EQ(tom.size(), 3U);
    EXPECT_EQ(tom[0], kRounds[6]);
    EXPECT_EQ(tom[1], kRounds[4]);
    EXPECT_EQ(tom[2], kRounds[1]);
    const auto all = RoundsOf(kRounds, std::nullopt);
    ASSERT_EQ(all.size(), kRounds.size());
    EXPECT_EQ(all.front(), kRounds.back());
    EXPECT_EQ(all.back(), kRounds.front());
    EXPECT_TRUE(RoundsOf(kRounds, std::string("Zoé")).empty());
}

// A day's score is its questions' (not the mean of its rounds'); its time is the median of its
// rounds' seconds per question, the middle pair's mean for an even count. The day is the one
// the date was written in, whatever its offset.
TEST(Progress, ScoreAndMedianTimePerDay) {
    const auto lea = ProgressByDay(RoundsOf(kRounds, std::string("Léa")));
    EXPECT_EQ(lea, (std::vector<TProgressDay>{{"2026-03-02", 100.0 * 23 / 25, 4.0, 3}}));
    const auto all = ProgressByDay(kRounds);
    ASSERT_EQ(all.size(), 2U);
    EXPECT_EQ(all[0], (TProgressDay{"2026-03-02", 100.0 * 28 / 35, 5.0, 4}));
    EXPECT_EQ(all[1], (TProgressDay{"2026-03-04", 25.0, 10.0, 1}));
}

TEST(Progress, AScoreStaysWithinItsRound) {
    // A hand-edited line with more right than asked counts as all right, never past 100 %.
    const auto days = ProgressByDay({Round("2026-03-02T09:15:00+01:00", "Léa", 4, 9, 8)});
    ASSERT_EQ(days.size(), 1U);
    EXPECT_EQ(days[0].Score, 100.0);
}

struct TDayCase {
    const char* Date;
    const char* Day; // nullptr: none
};

class DayOfTest : public testing::TestWithParam<TDayCase> {};

TEST_P(DayOfTest, ReadsTheDayAtTheStart) {
    const auto day = DayOf(GetParam().Date);
    if (GetParam().Day == nullptr)
        EXPECT_FALSE(day.has_value()) << *day;
    else
        EXPECT_EQ(day, std::optional<std::string_view>(GetParam().Day));
}

INSTANTIATE_TEST_SUITE_P(Cases, DayOfTest,
                         testing::Values(TDayCase{"2026-03-02T09:15:00+01:00", "2026-03-02"},
                                         TDayCase{"2026-03-02", "2026-03-02"},
                                         TDayCase{"2026-3-02T09:15", nullptr},
                                         TDayCase{"2026/03/02", nullptr}, TDayCase{"", nullptr},
                                         TDayCase{"hier", nullptr}));

} // namespace
