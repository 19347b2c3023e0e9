/*
 * Checks the belt rules from end to end: which belt a pupil sits next on a ladder, how many
 * questions and seconds a test gets, how it is marked and worded, and how a timed round of kind
 * Test runs. Ladders and pupils are built in memory and handed over as plain values, so the cases
 * turn on names, positions and counts. The rounds run on a manual clock, so time passes where a
 * case advances it. Two cases on the class list come last: adding pupils under distinct names, and
 * sorting them.
 */
#include "ClassList.h"
#include "Ladder.h"
#include "ManualClock.h"
#include "PracticeFlow.h"
#include "QuestionSources.h"
#include "ScriptedRandom.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Each belt gets 20 questions, 180 seconds and a pass mark of 18, so ladders built here differ in
// the names and their order alone. The empty braces are a series that asks for nothing, so a case
// that draws questions needs a belt of its own.
TLadder Colours(std::initializer_list<const char*> names) {
    TLadder ladder{"Essai", {}};
    for (const char* name : names)
        ladder.Belts.push_back({name, {}, 20, 180, 18});
    return ladder;
}

struct TPlaceCase {
    const char* Why;
    std::vector<const char*> Ladder;
    std::vector<std::string> Obtained;
    // An index into Ladder, counted from 0. Rows that expect Completed put 0 here, and it is not
    // compared.
    std::size_t Belt;
    bool Completed;
};

class PlaceOnLadderTest : public testing::TestWithParam<TPlaceCase> {};

TEST_P(PlaceOnLadderTest, IsTheBeltAfterTheHighestObtained) {
    const TPlaceCase& c = GetParam();
    TLadder ladder{"Essai", {}};
    for (const char* name : c.Ladder)
        ladder.Belts.push_back({name, {}, 20, 180, 18});
    const TBeltPlace place = PlaceOnLadder(ladder, c.Obtained);
    EXPECT_EQ(place.Completed, c.Completed) << c.Why;
    // A completed ladder leaves no belt to point at, so the index is checked only when one is left
    // to sit.
    if (!c.Completed) {
        EXPECT_EQ(place.Belt, c.Belt) << c.Why;
    }
}

// The order is the ladder's order and the cases count on it: verte is at 3, so a pupil holding
// verte alone is expected at 4.
const std::vector<const char*> kSeven{"blanche", "jaune",  "orange", "verte",
                                      "bleue",   "marron", "noire"};

// The expected index is one past the highest obtained belt that the ladder still has. Holding
// orange, blanche and jaune in any order, the highest is at 2, so 3. With jaune gone from the
// ladder, only blanche at 0 still counts, so 1. Names the ladder does not have are passed over,
// and if none is left the pupil starts at 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlaceOnLadderTest,
    testing::Values(
        TPlaceCase{"a new pupil starts white", kSeven, {}, 0, false},
        TPlaceCase{"white obtained: yellow", kSeven, {"blanche"}, 1, false},
        TPlaceCase{
            "the order obtained does not matter", kSeven, {"orange", "blanche", "jaune"}, 3, false},
        TPlaceCase{"the last belt obtained completes the ladder",
                   kSeven,
                   {"blanche", "jaune", "orange", "verte", "bleue", "marron", "noire"},
                   0,
                   true},
        TPlaceCase{"the highest counts, a gap below is never asked", kSeven, {"verte"}, 4, false},
        // The pupil held blanche and jaune and sat orange; orange is removed.
        TPlaceCase{"a removed belt being sat: the one after it",
                   {"blanche", "jaune", "verte", "bleue", "marron", "noire"},
                   {"blanche", "jaune"},
                   2,
                   false},
        // The pupil's highest belt is removed: they stand after the highest they still hold.
        TPlaceCase{"the highest belt held removed",
                   {"blanche", "orange", "verte", "bleue", "marron", "noire"},
                   {"blanche", "jaune"},
                   1,
                   false},
        TPlaceCase{
            "belts of another ladder only: the first", {"rouge", "rose"}, {"jaune"}, 0, false},
        TPlaceCase{"a belt added below the ones held is skipped",
                   {"blanche", "rose", "jaune", "orange"},
                   {"blanche", "jaune"},
                   3,
                   false},
        TPlaceCase{"an empty ladder has nothing to sit", {}, {"jaune"}, 0, true}));

// Questions is used twice: as the number the belt asks and as the number the pupil was asked.
struct TMarkCase {
    std::int32_t Right;
    std::int32_t Questions;
    std::int32_t PassMark;
    bool Passed;
    const char* Verdict;
};

class MarkBeltTestTest : public testing::TestWithParam<TMarkCase> {};

TEST_P(MarkBeltTestTest, PassesAtThePassMark) {
    const TMarkCase& c = GetParam();
    const TBelt belt{"jaune", {}, c.Questions, 180, c.PassMark};
    const TBeltOutcome outcome = MarkBeltTest(belt, c.Right, c.Questions);
    EXPECT_EQ(outcome.Passed, c.Passed);
    EXPECT_EQ(BeltVerdict(belt, outcome), c.Verdict);
}

// The pass mark is inclusive: 18 of 20 passes and 17 does not. The verdicts are compared whole, so
// the narrow no-break space, U+202F, before the exclamation mark and the colon has to be there; an
// ordinary space would fail.
INSTANTIATE_TEST_SUITE_P(
    Cases, MarkBeltTestTest,
    testing::Values(TMarkCase{18, 20, 18, true, "Ceinture jaune obtenue\u202F!"},
                    TMarkCase{20, 20, 18, true, "Ceinture jaune obtenue\u202F!"},
                    TMarkCase{17, 20, 18, false, "Pas encore\u202F: 17 sur 20 (il en faut 18)"},
                    TMarkCase{16, 20, 18, false, "Pas encore\u202F: 16 sur 20 (il en faut 18)"},
                    TMarkCase{0, 30, 27, false, "Pas encore\u202F: 0 sur 30 (il en faut 27)"},
                    TMarkCase{27, 30, 27, true, "Ceinture jaune obtenue\u202F!"}));

// Passed is looked at only when Sits is true; the rows where the test does not count put false.
struct TClassTestCase {
    const char* Why;
    std::vector<std::string> Obtained;
    std::int32_t Right;
    bool Sits;   // the test counts for the pupil
    bool Passed; // and is passed
};

class ClassBeltTestTest : public testing::TestWithParam<TClassTestCase> {};

// The class sits jaune in a séance, 20 questions, 18 to pass.
TEST_P(ClassBeltTestTest, IsTheTestOfThePupilsWhoseBeltItIs) {
    const TClassTestCase& c = GetParam();
    const TLadder ladder = Colours({"blanche", "jaune", "orange"});
    // The class sits Belts[1], jaune, whatever belt the pupil is on. The result is empty unless
    // jaune is the very belt the pupil would sit next.
    const std::optional<TBeltOutcome> outcome =
        ClassBeltTest(ladder, c.Obtained, ladder.Belts[1], c.Right, 20);
    // A mismatch stops the case here. The test on outcome below is still needed, because an empty
    // result is the right one for some rows.
    ASSERT_EQ(outcome.has_value(), c.Sits) << c.Why;
    if (outcome) {
        EXPECT_EQ(outcome->Passed, c.Passed) << c.Why;
        EXPECT_EQ(outcome->Right, c.Right) << c.Why;
        EXPECT_EQ(outcome->Questions, 20) << c.Why;
    }
}

// The last four rows have 20 right answers out of 20 and still give no outcome: a perfect score
// does not make up for being on another belt. In the last one jaune is held without blanche, so
// the pupil already stands at orange.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClassBeltTestTest,
    testing::Values(
        TClassTestCase{"on jaune, at the pass mark", {"blanche"}, 18, true, true},
        TClassTestCase{"on jaune, one short", {"blanche"}, 17, true, false},
        TClassTestCase{"on blanche still", {}, 20, false, false},
        TClassTestCase{"jaune obtained already", {"blanche", "jaune"}, 20, false, false},
        TClassTestCase{"the ladder climbed", {"blanche", "jaune", "orange"}, 20, false, false},
        TClassTestCase{"a gap below counts for nothing", {"jaune"}, 20, false, false}));

// A pupil holding blanche stands at orange here, and jaune matches no place on the ladder, so even
// 20 out of 20 gives nothing. An empty ladder has no belt to sit at all.
TEST(Belt, TheClassesTestOfABeltOffItsLadderIsNoOnes) {
    const TLadder ladder = Colours({"blanche", "orange"});
    EXPECT_FALSE(ClassBeltTest(ladder, {"blanche"}, {"jaune", {}, 20, 180, 18}, 20, 20));
    EXPECT_FALSE(ClassBeltTest(TLadder{}, {}, {"jaune", {}, 20, 180, 18}, 20, 20));
}

// The seconds are divided by the questions and rounded down: 59 over 20 is 2.95, so 2. When that
// gives 0, as 10 over 20 does, it is raised to 1, and the questions then take 20 seconds in all,
// more than the belt's 10.
TEST(Belt, ASeanceSplitsTheTestsTimeIntoWholeSecondsPerQuestion) {
    const struct {
        std::int32_t Questions;
        std::int32_t Seconds;
        std::int32_t Each;
    } cases[] = {
        {20, 180, 9}, // the shipped belts
        {30, 120, 4}, // the black belt
        {20, 59, 2},  // rounded down
        {20, 10, 1},  // at least a second
        {1, 3600, 3600},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BeltSecondsPerQuestion({"jaune", {}, c.Questions, c.Seconds, 1}), c.Each)
            << c.Questions << " in " << c.Seconds;
}

TEST(Belt, TextsNameTheBelt) {
    const TBelt belt{"orange", {}, 20, 180, 18};
    EXPECT_EQ(SitBeltText(belt), "Passer ma ceinture (orange)");
    EXPECT_EQ(BeltSource(belt), "ceinture orange");
}

// The verdict goes to the pupils' devices: within its bound whatever the belt holds.
TEST(Belt, TheVerdictStaysWithinItsBound) {
    // These belts have not been through NormaliseLadder, so BeltVerdict has to keep the bound by
    // itself, with a name 30 bytes over its own limit.
    const std::string longest(MaxBeltNameBytes + 30, 'x');
    // Despite its name this is the lowest 32-bit value, -2147483648. With its sign it takes 11
    // characters, the longest text such a number can have, so it stretches the failing verdict
    // furthest.
    constexpr std::int32_t big = std::numeric_limits<std::int32_t>::min();
    const struct {
        TBelt Belt;
        TBeltOutcome Outcome;
    } cases[] = {
        {{longest, {}, 20, 180, 18}, {true, 20, 20, 18}},
        {{"jaune\n;" + longest, {}, 20, 180, 18}, {true, 20, 20, 18}},
        {{longest, {}, 20, 180, 18}, {false, big, big, big}},
    };
    for (const auto& c : cases) {
        const std::string verdict = BeltVerdict(c.Belt, c.Outcome);
        EXPECT_LE(verdict.size(), MaxBeltVerdictBytes) << verdict;
        EXPECT_EQ(verdict.find('\n'), std::string::npos);
    }
    // Names and numbers of an ordinary size come through uncut, so the bound is not kept by
    // shortening every verdict.
    EXPECT_EQ(BeltVerdict({"jaune", {}, 20, 180, 18}, {true, 19, 20, 18}),
              "Ceinture jaune obtenue\u202F!");
    EXPECT_EQ(BeltVerdict({"jaune", {}, 20, 180, 18}, {false, 16, 20, 18}),
              "Pas encore\u202F: 16 sur 20 (il en faut 18)");
}

// The last belt passed: the pupil holds every belt and has none left to sit.
TEST(Belt, TheLastBeltPassedCompletesTheLadder) {
    const TLadder ladder = Colours({"blanche", "jaune", "noire"});
    TPupil pupil{"Tom", "", {{"blanche", 1, false}, {"jaune", 2, false}}, {}};
    const TBeltPlace place = PlaceOnLadder(ladder, pupil.Obtained());
    // This has to stop the case on failure: the index is used on the ladder just below, and it
    // points at a belt only while the ladder is not completed.
    ASSERT_FALSE(place.Completed);
    const TBelt& last = ladder.Belts[place.Belt];
    EXPECT_EQ(last.Name, "noire");
    ASSERT_TRUE(MarkBeltTest(last, 18, 20).Passed);
    // MarkBeltTest is given the belt and the counts, not the pupil, so it records nothing. The
    // pass is added by hand before the place is worked out again from Obtained().
    pupil.Passes.push_back({last.Name, 3, false});
    EXPECT_TRUE(PlaceOnLadder(ladder, pupil.Obtained()).Completed);
}

// NormaliseLadder changes the ladder in place and returns true only if it was within bounds
// already, so false means that something was corrected.
TEST(Belt, NormalisingBringsEveryValueIntoItsBounds) {
    TLadder ladder = Colours({"blanche"});
    EXPECT_TRUE(NormaliseLadder(ladder)) << "a ladder within bounds stays as it is";
    ladder.Belts[0] = {" ja;une\t ", {}, 500, 0, 600};
    EXPECT_FALSE(NormaliseLadder(ladder));
    EXPECT_EQ(ladder.Belts[0].Name, "jaune");
    EXPECT_EQ(ladder.Belts[0].Questions, MaxBeltQuestions);
    EXPECT_EQ(ladder.Belts[0].Seconds, 1);
    // The pass mark is held to the number of questions after that number has itself been cut. Held
    // to the 500 first written, 600 would have ended as 500, above what the belt now asks.
    EXPECT_EQ(ladder.Belts[0].PassMark, MaxBeltQuestions) << "never more than the questions";
    // The extra belts all copy the first, name included. The size still comes out at MaxBelts, so
    // belts over the limit are dropped and repeated names are not.
    ladder.Belts.resize(MaxBelts + 3, ladder.Belts[0]);
    EXPECT_FALSE(NormaliseLadder(ladder));
    EXPECT_EQ(ladder.Belts.size(), MaxBelts);
}

// A table is switched on by its own number as the index, so {5, 10} sets entries 5 and 10. Count
// is how many questions the series asks for, which need not be what the belt wants.
TSeriesSettings Tables(std::initializer_list<int> tables, int count) {
    TSeriesSettings settings;
    for (const int table : tables)
        settings.Tables.Tables[static_cast<std::size_t>(table)] = true;
    settings.Tables.Count = count;
    return settings;
}

struct TDrawCase {
    const char* Why;
    TSeriesSettings Series;
    std::int32_t Questions;
    // Equal to Questions as long as the series can give any question; 0 when it gives none.
    std::size_t Asked;
};

class BeltQuestionsTest : public testing::TestWithParam<TDrawCase> {};

TEST_P(BeltQuestionsTest, AreAsManyAsTheBeltAsks) {
    const TDrawCase& c = GetParam();
    TScriptedRandom random;
    const TBelt belt{"jaune", c.Series, c.Questions, 180, 1};
    const TDrawnQuestions test = BeltQuestions(belt, random);
    EXPECT_EQ(test.Questions.size(), c.Asked) << c.Why;
    for (const TQuestion& question : test.Questions)
        EXPECT_FALSE(question.Expected.Text.empty()) << c.Why;
}

// For table 3 and 25 questions, two draws give 20 and a third is cut after 5. The last row matters
// for drawing again: a series that gives nothing must end the drawing, or it would go on for ever.
INSTANTIATE_TEST_SUITE_P(
    Cases, BeltQuestionsTest,
    testing::Values(TDrawCase{"a series of as many", Tables({5, 10}, 20), 20, 20},
                    TDrawCase{"a longer series is cut", Tables({5, 10}, 20), 12, 12},
                    // Table 3 has 10 products: "sans doublon" gives 10 a draw, drawn again.
                    TDrawCase{"a series of fewer facts drawn again", Tables({3}, 20), 25, 25},
                    TDrawCase{"a series that asks for nothing", TSeriesSettings{}, 20, 0}));

TEST(Belt, ASeriesThatAsksForNothingSaysSo) {
    TScriptedRandom random;
    const TDrawnQuestions test = BeltQuestions({"jaune", {}, 20, 180, 18}, random);
    EXPECT_TRUE(test.Questions.empty());
    // PracticeMaterial is handed a copy, as test is const. With no question to show, the notes are
    // all the window has to go on.
    const TPracticeMaterial material = PracticeMaterial(TDrawnQuestions(test));
    EXPECT_FALSE(material.Notes.empty()) << "the practice window says why there is nothing";
}

// A belt's test: nothing said of an answer until the end, and one time for the whole test.
class BeltRoundTest : public testing::Test {
protected:
    // Question i is i times 2, so the right answers run 2, 4, 6 and on. With TRoundKind::Test the
    // seconds cover the whole round, not one question. The flow follows the fixture's own clock,
    // so it must not outlive the fixture.
    TPracticeFlow Test(std::int32_t count, std::int32_t seconds) {
        std::vector<std::string> lines;
        for (std::int32_t i = 1; i <= count; ++i)
            lines.push_back(std::to_string(i) + "x2=@" + std::to_string(2 * i));
        return TPracticeFlow(PracticeMaterial(QuestionsOfLines(lines)), seconds, false, clock,
                             random, {}, TRoundKind::Test);
    }
    TManualQuestionClock clock;
    TScriptedRandom random;
};

TEST_F(BeltRoundTest, AWrongAnswerIsNotCorrectedBeforeTheEnd) {
    TPracticeFlow flow = Test(3, 60);
    ASSERT_TRUE(flow.Enter("5")); // 1x2 answered wrong
    // The round is already at its second question, counted from 0, with no stop to show the
    // correction.
    EXPECT_EQ(flow.Stage(), TPracticeStage::Question);
    EXPECT_EQ(flow.Round().Position(), 1);
    EXPECT_FALSE(flow.JustRight());
    ASSERT_TRUE(flow.Enter("4"));
    EXPECT_FALSE(flow.JustRight()) << "a right answer is not said either";
    ASSERT_TRUE(flow.DontKnow());
    EXPECT_EQ(flow.Stage(), TPracticeStage::End);
    EXPECT_EQ(flow.Round().RightCount(), 1);
    // Missed holds positions from 0: the wrong first answer and the third, given up with DontKnow,
    // which counts as missed.
    EXPECT_EQ(flow.Round().Missed(), (std::vector<std::int32_t>{0, 2}));
}

TEST_F(BeltRoundTest, OneCountdownForTheWholeTest) {
    TPracticeFlow flow = Test(4, 60);
    // For a test, QuestionTime holds the time of the whole round: 60 seconds, not 15 for each of
    // the four questions.
    EXPECT_EQ(flow.Round().QuestionTime(), 60s);
    clock.Advance(25s);
    ASSERT_TRUE(flow.Enter("2"));
    ASSERT_TRUE(flow.Enter("4"));
    ASSERT_TRUE(flow.Round().Remaining().has_value());
    EXPECT_EQ(*flow.Round().Remaining(), 35s) << "an answer does not start the time again";
    clock.Advance(34s);
    // 25 and 34 seconds have gone, so one is left and Update has nothing to do. The next second
    // brings it to exactly 60, which is already time up.
    EXPECT_FALSE(flow.Update());
    clock.Advance(1s);
    ASSERT_TRUE(flow.Update());
    EXPECT_EQ(flow.Stage(), TPracticeStage::End) << "every question left is answered at once";
    ASSERT_EQ(flow.Round().Answers().size(), 4U);
    EXPECT_TRUE(flow.Round().Answers()[2].TimedOut);
    EXPECT_TRUE(flow.Round().Answers()[3].TimedOut);
    // The two answers given in time still count; the two that timed out are simply not right.
    EXPECT_EQ(flow.Round().RightCount(), 2);
}

TEST_F(BeltRoundTest, ATestIsSatOnce) {
    TPracticeFlow flow = Test(2, 60);
    // Both questions are missed on purpose, so that Redo would have errors to ask again if a test
    // allowed it.
    flow.DontKnow();
    flow.DontKnow();
    ASSERT_EQ(flow.Stage(), TPracticeStage::End);
    const std::int64_t step = flow.Step();
    flow.Redo();
    flow.Restart();
    EXPECT_EQ(flow.Step(), step) << "neither the errors nor the whole test again";
    EXPECT_EQ(flow.Stage(), TPracticeStage::End);
}

// The name is cleaned before it is compared, so "  Léa\t" is stored as Léa and the next ones
// become Léa 2 and Léa 3. The first name alone decides, as the first Léa's surname does not keep
// her apart. A null result means that nobody was added.
TEST(ClassList, AnAddedPupilNeverTakesANameTheClassHolds) {
    TClassList list{"CE2 A", "Tables de multiplication", {}};
    ASSERT_NE(AddPupil(list, "  Léa\t", "Martin"), nullptr);
    ASSERT_NE(AddPupil(list, "Léa", ""), nullptr);
    ASSERT_NE(AddPupil(list, "Léa", ""), nullptr);
    EXPECT_EQ(AddPupil(list, " ;\x01 ", ""), nullptr) << "nothing left of the name";
    ASSERT_EQ(list.Pupils.size(), 3U);
    EXPECT_EQ(list.Pupils[0].FirstName, "Léa");
    EXPECT_EQ(list.Pupils[0].LastName, "Martin");
    EXPECT_EQ(list.Pupils[1].FirstName, "Léa 2");
    EXPECT_EQ(list.Pupils[2].FirstName, "Léa 3");
    // This loop ends only because each further Tom is taken under a new name. If a repeated name
    // were refused, the list would stop growing and the loop would never finish.
    while (list.Pupils.size() < MaxPupils)
        AddPupil(list, "Tom", "");
    EXPECT_EQ(AddPupil(list, "Zoé", ""), nullptr) << "a full class";
}

// Accents and capitals do not decide here: Élise, Éloïse, émile and Eva follow their second
// letters l, l, m, v, and i comes before o. A plain comparison of UTF-8 bytes would give Eva,
// Yanis, Zoé, adam, Élise, Éloïse, émile.
TEST(ClassList, PupilsSortInTheFrenchOrder) {
    TClassList list;
    for (const char* name : {"Zoé", "émile", "Eva", "Éloïse", "adam", "Élise", "Yanis"})
        AddPupil(list, name, "");
    SortPupils(list);
    std::vector<std::string> names;
    for (const TPupil& pupil : list.Pupils)
        names.push_back(pupil.FirstName);
    EXPECT_EQ(names, (std::vector<std::string>{"adam", "Élise", "Éloïse", "émile", "Eva", "Yanis",
                                               "Zoé"}));
}

} // namespace
