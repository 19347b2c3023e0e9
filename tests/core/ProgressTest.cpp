#include "Progress.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

TRoundResult Round(const char* date, const char* name, std::int32_t questions, std::int32_t right,
                   std::int64_t seconds, bool redo = false) {
    return {date, name, "série", questions, right, seconds, "", redo};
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

// The rounds counted as a results file is read: again into Relisted() when the latest names
// are not the ones listed. rereads counts the times the rounds were handed back again.
TProgress Counted(const std::vector<TRoundResult>& rounds, int* rereads = nullptr,
                  TProgress progress = TProgress()) {
    for (const TRoundResult& round : rounds)
        progress.Add(round);
    if (progress.ListsOtherThanTheLatest()) {
        progress = progress.Relisted();
        for (const TRoundResult& round : rounds)
            progress.Add(round);
    }
    progress.Finish([&](const auto& again) {
        if (rereads)
            ++*rereads;
        for (const TRoundResult& round : rounds)
            again(round);
    });
    return progress;
}

std::int32_t Day(const char* date) {
    const auto day = DayNumber(date);
    EXPECT_TRUE(day.has_value()) << date;
    return day.value_or(0);
}

TEST(Progress, NamesOnceInTheOrderTheyCame) {
    const TProgress progress = Counted(kRounds);
    EXPECT_EQ(progress.Names(), (std::vector<std::string>{"Léa", "Tom"}));
    EXPECT_EQ(progress.PupilOf("Tom"), std::optional<std::size_t>(1));
    EXPECT_FALSE(progress.PupilOf("Zoé").has_value());
    EXPECT_TRUE(Counted({}).Names().empty());
}

// Every round counts as a round of its pupil; only those with a day and questions are charted.
TEST(Progress, RoundsAndDaysOfEachPupil) {
    int rereads = 0;
    const TProgress progress = Counted(kRounds, &rereads);
    EXPECT_EQ(rereads, 0) << "a file in the order of the days is read once";
    EXPECT_EQ(progress.Rounds(), 7);
    EXPECT_EQ(progress.Rounds(0), 4);
    EXPECT_EQ(progress.Rounds(1), 3);
    EXPECT_EQ(progress.DayCount(0), 1U);
    EXPECT_EQ(progress.DayCount(1), 2U);
    EXPECT_EQ(progress.DayCount(), 2U) << "2 and 4 March, whoever played";
}

// A day's score is its questions' (not the mean of its rounds'); its time is the median of its
// rounds' seconds per question. The day is the one the date was written in, whatever its offset.
TEST(Progress, ScoreAndMedianTimePerDay) {
    const TProgress progress = Counted(kRounds);
    EXPECT_EQ(progress.Days(0),
              (std::vector<TProgressDay>{{Day("2026-03-02"), 3, 100.0 * 23 / 25, 4.0, 0, 0}}));
    EXPECT_EQ(progress.Days(1),
              (std::vector<TProgressDay>{{Day("2026-03-02"), 1, 50.0, 10.0, 0, 0},
                                         {Day("2026-03-04"), 1, 25.0, 10.0, 0, 0}}));
}

struct TMedianCase {
    std::vector<std::int64_t> Seconds; // of rounds of 10 questions
    double Median;
};

class MedianTest : public testing::TestWithParam<TMedianCase> {};

// The middle value, or the middle pair's mean for an even count, in any order of the file.
TEST_P(MedianTest, OfTheDaysRounds) {
    std::vector<TRoundResult> rounds;
    for (const std::int64_t seconds : GetParam().Seconds)
        rounds.push_back(Round("2026-03-02T09:15:00+01:00", "Léa", 10, 5, seconds));
    const auto days = Counted(rounds).Days(0);
    ASSERT_EQ(days.size(), 1U);
    EXPECT_EQ(days[0].SecondsPerQuestion, GetParam().Median);
}

INSTANTIATE_TEST_SUITE_P(Cases, MedianTest,
                         testing::Values(TMedianCase{{60}, 6.0}, TMedianCase{{60, 100}, 8.0},
                                         TMedianCase{{60, 40, 30}, 4.0},
                                         TMedianCase{{60, 100, 40, 30}, 5.0},
                                         TMedianCase{{90, 10, 50, 70, 30, 20}, 4.0}));

TEST(Progress, AScoreStaysWithinItsRound) {
    // A hand-edited line with more right than asked counts as all right, never past 100 %.
    const auto days = Counted({Round("2026-03-02T09:15:00+01:00", "Léa", 4, 9, 8)}).Days(0);
    ASSERT_EQ(days.size(), 1U);
    EXPECT_EQ(days[0].Score, 100.0);
}

// A first pass of 60 % and its mistakes redone right: the day stays at 60 %, the redo round is
// counted apart, and its time (the missed questions, slow) stays out of the median.
TEST(Progress, RedoRoundsCountApartFromTheFirstPasses) {
    const auto days = Counted({Round("2026-03-02T09:15:00+01:00", "Léa", 10, 6, 50),
                               Round("2026-03-02T09:17:00+01:00", "Léa", 4, 4, 400, true),
                               Round("2026-03-02T09:30:00+01:00", "Léa", 15, 9, 75),
                               Round("2026-03-02T09:32:00+01:00", "Léa", 6, 5, 30, true)})
                          .Days(0);
    ASSERT_EQ(days.size(), 1U);
    EXPECT_EQ(days[0],
              (TProgressDay{Day("2026-03-02"), 2, 100.0 * 15 / 25, 5.0, 2, 100.0 * 9 / 10}));
}

TEST(Progress, ADayOfRedoRoundsOnlyHasNoFirstPass) {
    const auto days = Counted({Round("2026-03-02T23:50:00+01:00", "Léa", 10, 6, 50),
                               Round("2026-03-03T00:01:00+01:00", "Léa", 4, 3, 20, true)})
                          .Days(0);
    ASSERT_EQ(days.size(), 2U);
    EXPECT_EQ(days[1], (TProgressDay{Day("2026-03-03"), 0, 0.0, 0.0, 1, 75.0}));
}

// A clock set back, or lines pasted from another file: a day that comes again later joins its
// tally, its median taken over all its times (read again: they were let go when a later day
// came), and the days stay in the calendar's order.
TEST(Progress, ADayOutOfTheFilesOrderJoinsItsDay) {
    int rereads = 0;
    const auto days = Counted({Round("2026-03-04T09:00:00+01:00", "Léa", 10, 10, 30),
                               Round("2026-03-04T09:00:00+01:00", "Tom", 10, 10, 30),
                               Round("2026-03-06T09:00:00+01:00", "Léa", 10, 9, 30),
                               Round("2026-03-02T09:00:00+01:00", "Léa", 10, 2, 50),
                               Round("2026-03-04T10:00:00+01:00", "Léa", 10, 6, 70),
                               Round("2026-03-03T09:00:00+01:00", "Léa", 10, 5, 50)},
                              &rereads)
                          .Days(0);
    EXPECT_EQ(rereads, 1) << "the rounds handed back once";
    std::vector<std::int32_t> order;
    for (const TProgressDay& day : days)
        order.push_back(day.Day);
    EXPECT_EQ(order, (std::vector<std::int32_t>{Day("2026-03-02"), Day("2026-03-03"),
                                                Day("2026-03-04"), Day("2026-03-06")}));
    EXPECT_EQ(days[2], (TProgressDay{Day("2026-03-04"), 2, 80.0, 5.0, 0, 0}));
}

std::vector<TRoundResult> OfNames(const std::string& names) {
    std::vector<TRoundResult> rounds;
    for (const char name : names)
        rounds.push_back(
            Round("2026-03-02T09:15:00+01:00", std::string(1, name).c_str(), 10, 5, 60));
    return rounds;
}

struct TListedCase {
    const char* Names; // a round each, in the file's order
    bool ReadAgain;    // the first three listed are not the latest three
    std::vector<std::string> Listed;
    std::int64_t OthersRounds; // 0: no "Autres"
};

void PrintTo(const TListedCase& c, std::ostream* out) {
    *out << c.Names;
}

class ListedNamesTest : public testing::TestWithParam<TListedCase> {};

// Three names listed at most: those whose last round is the newest, in the order they first
// appear; the others' rounds are summed as "Autres".
TEST_P(ListedNamesTest, AreTheLatestAndTheRestAreSummed) {
    const TListedCase& c = GetParam();
    const std::vector<TRoundResult> rounds = OfNames(c.Names);
    TProgress first(3);
    for (const TRoundResult& round : rounds)
        first.Add(round);
    EXPECT_EQ(first.ListsOtherThanTheLatest(), c.ReadAgain);
    const TProgress progress = Counted(rounds, nullptr, TProgress(3));
    EXPECT_EQ(progress.Names(), c.Listed);
    EXPECT_EQ(progress.Rounds(), std::int64_t(rounds.size()));
    if (c.OthersRounds == 0) {
        EXPECT_FALSE(progress.Others().has_value());
        return;
    }
    ASSERT_TRUE(progress.Others().has_value());
    EXPECT_EQ(progress.Rounds(*progress.Others()), c.OthersRounds);
    EXPECT_EQ(progress.DayCount(*progress.Others()), 1U);
    for (const std::string& name : c.Listed)
        EXPECT_NE(progress.CountedUnder(name), *progress.Others()) << name;
}

INSTANTIATE_TEST_SUITE_P(Cases, ListedNamesTest,
                         testing::Values(TListedCase{"ABC", false, {"A", "B", "C"}, 0},
                                         TListedCase{"ABCABC", false, {"A", "B", "C"}, 0},
                                         TListedCase{"ABCD", true, {"B", "C", "D"}, 1},
                                         TListedCase{"ABCAD", true, {"A", "C", "D"}, 1},
                                         TListedCase{"ABCDA", true, {"A", "C", "D"}, 1},
                                         TListedCase{"ABCDEFGHCAB", false, {"A", "B", "C"}, 5},
                                         TListedCase{"ABCDDDABC", false, {"A", "B", "C"}, 3}));

// A name too long to be one is summed under "Autres", and takes no place of the listed ones.
TEST(Progress, ANameTooLongIsNeverListed) {
    const std::string longName(MostListedNameBytes + 1, 'n');
    std::vector<TRoundResult> rounds = OfNames("AB");
    rounds.insert(rounds.begin() + 1,
                  Round("2026-03-02T09:15:00+01:00", longName.c_str(), 4, 4, 8));
    const TProgress progress = Counted(rounds, nullptr, TProgress(2));
    EXPECT_EQ(progress.Names(), (std::vector<std::string>{"A", "B"}));
    ASSERT_TRUE(progress.Others().has_value());
    EXPECT_EQ(progress.CountedUnder(longName), *progress.Others());
    EXPECT_EQ(progress.Days(*progress.Others()),
              (std::vector<TProgressDay>{{Day("2026-03-02"), 1, 100.0, 2.0, 0, 0}}));
}

// "Autres" is a pupil of the chart like the others: a day's score over all its questions, the
// median over all its rounds, whoever played them.
TEST(Progress, AutresSumsThePupilsNotListed) {
    const TProgress progress = Counted({Round("2026-03-02T09:15:00+01:00", "Léa", 10, 8, 60),
                                        Round("2026-03-02T09:20:00+01:00", "Tom", 10, 5, 100),
                                        Round("2026-03-02T09:25:00+01:00", "Zoé", 5, 5, 20),
                                        Round("2026-03-03T09:25:00+01:00", "Tom", 10, 2, 30)},
                                       nullptr, TProgress(1));
    EXPECT_EQ(progress.Names(), (std::vector<std::string>{"Tom"}));
    ASSERT_TRUE(progress.Others().has_value());
    EXPECT_EQ(progress.Days(*progress.Others()),
              (std::vector<TProgressDay>{{Day("2026-03-02"), 2, 100.0 * 13 / 15, 5.0, 0, 0}}));
    EXPECT_EQ(progress.DayCount(), 2U);
}

// Past the days it keeps, a round is counted and not charted; the days kept go on.
TEST(Progress, DaysPastThoseKeptAreCountedNotCharted) {
    std::vector<TRoundResult> rounds{Round("2026-03-02T09:00:00+01:00", "Léa", 10, 5, 60),
                                     Round("2026-03-03T09:00:00+01:00", "Léa", 10, 5, 60),
                                     Round("2026-03-03T09:00:00+01:00", "Tom", 10, 5, 60),
                                     Round("2026-03-04T09:00:00+01:00", "Léa", 10, 5, 60),
                                     Round("2026-03-02T10:00:00+01:00", "Léa", 10, 10, 60)};
    const TProgress progress = Counted(rounds, nullptr, TProgress(MostListedNames, 2));
    EXPECT_EQ(progress.Rounds(), 5);
    EXPECT_EQ(progress.Uncharted(), 2) << "Tom's day, and Léa's third";
    ASSERT_EQ(progress.DayCount(0), 2U);
    EXPECT_EQ(progress.Days(0)[0].Score, 75.0) << "a day kept takes its rounds still";
    EXPECT_EQ(progress.DayCount(1), 0U);
}

// A day's median is that of its first MostTimesADay first passes: what it keeps is bounded.
TEST(Progress, ADaysMedianIsThatOfItsFirstTimes) {
    std::vector<TRoundResult> rounds;
    for (std::size_t i = 0; i < MostTimesADay + 500; ++i)
        rounds.push_back(Round("2026-03-02T09:00:00+01:00", "Léa", 10, 5,
                               i < MostTimesADay / 2 ? 10
                               : i < MostTimesADay   ? 30
                                                     : 90));
    const auto days = Counted(rounds).Days(0);
    ASSERT_EQ(days.size(), 1U);
    EXPECT_EQ(days[0].Rounds, std::int32_t(rounds.size()));
    EXPECT_EQ(days[0].SecondsPerQuestion, 2.0) << "1 s and 3 s, half each";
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

struct TDayNumberCase {
    const char* Date;
    std::optional<std::int32_t> Number; // days since 1970-01-01, as Python's date arithmetic counts
};

class DayNumberTest : public testing::TestWithParam<TDayNumberCase> {};

TEST_P(DayNumberTest, CountsTheCalendarsDays) {
    EXPECT_EQ(DayNumber(GetParam().Date), GetParam().Number) << GetParam().Date;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DayNumberTest,
    testing::Values(
        TDayNumberCase{"1970-01-01T00:00:00+00:00", 0}, TDayNumberCase{"1969-12-31", -1},
        TDayNumberCase{"2026-03-02T09:15", 20514}, TDayNumberCase{"2000-02-29", 11016},
        TDayNumberCase{"2024-02-29", 19782}, TDayNumberCase{"0001-01-01", -719162},
        TDayNumberCase{"9999-12-31", 2932896}, TDayNumberCase{"2026-02-29", std::nullopt},
        TDayNumberCase{"1900-02-29", std::nullopt}, TDayNumberCase{"2026-13-01", std::nullopt},
        TDayNumberCase{"2026-00-10", std::nullopt}, TDayNumberCase{"2026-04-31", std::nullopt},
        TDayNumberCase{"2026-04-00", std::nullopt}, TDayNumberCase{"hier", std::nullopt}));

} // namespace
