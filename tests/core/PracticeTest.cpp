/*
 * Checks a pupil's practice from the typed answer to the saved result, without a window and with a
 * clock and a random source that the tests drive by hand. Expected answers are parsed once into
 * questions, a round asks these in a given order and scores them, and a flow wraps rounds with
 * corrections, an end screen and redo rounds. Rounds refer to questions by their index in the full
 * list, so the missed ones of one round can serve as the order of the next. The last part writes a
 * finished round as one line of seven fields separated by ";" and reads it back, refusing what is
 * not a round.
 */
#include "AnswerCheck.h"
#include "ManualClock.h"
#include "PracticeFlow.h"
#include "PracticeRound.h"
#include "ResultLine.h"
#include "ScriptedRandom.h"
#include "WrittenText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

struct TAnswerCase {
    const char* Answer;
    const char* Typed;
    bool Right;
};

class AnswerCheckTest : public testing::TestWithParam<TAnswerCase> {};

// The expected text is parsed first, so a leading "?=" and outer spaces are gone before the
// comparison. Whole numbers then compare as numbers: "-07" is right for "-7", and "-0" for "0".
TEST_P(AnswerCheckTest, ComparesTheTypedAnswer) {
    const auto& c = GetParam();
    EXPECT_EQ(IsRightAnswer(ExpectedAnswer(c.Answer), c.Typed), c.Right)
        << "answer '" << c.Answer << "' typed '" << c.Typed << "'";
}

// Among the edges, 9223372036854775808 is one past the largest 64-bit integer and must be wrong,
// not wrapped or cut down to the expected 9223372036854775807. An empty answer stays wrong even
// where the expected text is empty too. Trailing zeros are accepted in "0,50" but not in "0,1000".
INSTANTIATE_TEST_SUITE_P(
    Cases, AnswerCheckTest,
    testing::Values(TAnswerCase{"56", "56", true}, TAnswerCase{"56", "57", false},
                    TAnswerCase{"?=56", "56", true}, TAnswerCase{" ?= 56 ", "56", true},
                    TAnswerCase{"-12", "-12", true}, TAnswerCase{"-12", "12", false},
                    TAnswerCase{"-7", "-07", true}, TAnswerCase{"0", "-0", true},
                    TAnswerCase{"56", "", false}, TAnswerCase{"56", "  ", false},
                    TAnswerCase{"56", "-", false}, TAnswerCase{"-4294967296", "-4294967296", true},
                    TAnswerCase{"9223372036854775807", "9223372036854775808", false},
                    TAnswerCase{"3,5", "3,5", true}, TAnswerCase{" Été ", "Été", true},
                    TAnswerCase{"Été", "été", false}, TAnswerCase{"Été", "Ete", false},
                    TAnswerCase{"?=3 r 2", "3 r 2", true}, TAnswerCase{"", "", false},
                    // A file's answer is read as its exercises are: a typeset minus is a minus.
                    TAnswerCase{"\u221212", "-12", true}, TAnswerCase{"?=( -12 )", "-12", true},
                    TAnswerCase{"\u221212", "12", false},
                    // Decimals and fractions compare by value, in the form asked.
                    TAnswerCase{"0,5", "0.5", true}, TAnswerCase{"0,5", ",5", true},
                    TAnswerCase{"0,5", "0,50", true}, TAnswerCase{"0,5", "1/2", false},
                    TAnswerCase{"\u22120,3", "-0,3", true}, TAnswerCase{"-0,3", "0,3", false},
                    TAnswerCase{"1 000,25", "1000,25", true},
                    TAnswerCase{"1000,25", "1 000,25", true}, TAnswerCase{"1/2", "2/4", true},
                    TAnswerCase{"1/2", "0,5", false}, TAnswerCase{"2", "2,0", true},
                    TAnswerCase{"2", "4/2", false}, TAnswerCase{"0,1", "0,1000", false}));

// Number is set for a whole number only. "1/2" leaves it empty and keeps its text without the
// outer spaces, so code that reads Number has to test it first.
TEST(AnswerCheck, ExpectedAnswerKeepsTheShownText) {
    const auto number = ExpectedAnswer("?=-56");
    ASSERT_TRUE(number.Number.has_value());
    EXPECT_EQ(*number.Number, -56);
    EXPECT_EQ(number.Text, "-56");
    const auto text = ExpectedAnswer(" 1/2 ");
    EXPECT_FALSE(text.Number.has_value());
    EXPECT_EQ(text.Text, "1/2");
}

// The check runs on unfinished text, so it must let through beginnings that are not yet answers,
// such as "-", "," or "3/"; refusing them would make "-45" or "3/4" impossible to type. It refuses
// what no further key could repair: a second separator, a slash without a numerator, or a decimal
// mixed with a fraction.
TEST(AnswerCheck, TypingTakesANumberOnItsWay) {
    for (const char* ok : {"", "0", "123", "-", "-45", "1.5", "1,5", ",", "-,5", "0,", "3/", "3/4",
                           "-3/4", "12/100"})
        EXPECT_TRUE(AcceptableTyping(ok)) << ok;
    for (const char* bad : {"1-", "--1", "+1", " 1", "a", "1e3", "1,5,", "1,5.", "/4", "-/4",
                            "3//4", "3/4/", "0,5/2", "3/4,5"})
        EXPECT_FALSE(AcceptableTyping(bad)) << bad;
}

TQuestion Asked(const char* shown, const char* answer, TKind kind) {
    TQuestion question;
    question.Shown = shown;
    question.Expected = ExpectedAnswer(answer);
    question.Kind = kind;
    return question;
}

// The tests below count on this order and these kinds: indices 1 and 3 are the multiplications,
// and indices 0 and 2 share the answer 5. Changing an entry changes the expected missed lists and
// the counts per operation.
std::vector<TQuestion> Questions() {
    return {Asked("2 + 3 = ?", "5", TKind::Addition),
            Asked("7 × 8 = ?", "56", TKind::Multiplication),
            Asked("9 − 4 = ?", "5", TKind::Subtraction),
            Asked("6 × 6 = ?", "36", TKind::Multiplication)};
}

// The third argument is the time limit in seconds, and 0 means none.
TEST(PracticeRound, ScoresEachAnswerAndTheRound) {
    TManualQuestionClock clock;
    TPracticeRound round(Questions(), InOrder(4), 0, clock);
    EXPECT_EQ(round.Current().Shown, "2 + 3 = ?");
    EXPECT_TRUE(round.Answer("5").Right);
    clock.Advance(30s);
    // 54 is not 56, and an empty answer is taken by the round as a wrong one. It is the flow,
    // tested further down, that holds back an empty Enter.
    EXPECT_FALSE(round.Answer("54").Right);
    EXPECT_FALSE(round.Answer("").Right);
    clock.Advance(42500ms);
    EXPECT_EQ(round.Position(), 3);
    EXPECT_TRUE(round.Answer("36").Right);
    EXPECT_TRUE(round.Finished());
    clock.Advance(100s); // the end screen's time is not the round's
    EXPECT_EQ(round.RightCount(), 2);
    // These are indices into the question list, not positions in the round or question numbers.
    EXPECT_EQ(round.Missed(), (std::vector<std::int32_t>{1, 2}));
    // 30 s and 42.5 s make 72.5 s, cut down to whole seconds.
    EXPECT_EQ(round.Seconds(), 72);
    // Of the two multiplications, 7 × 8 was missed and 6 × 6 was right, hence "x 1/2". Divisions
    // were not asked and so do not appear.
    EXPECT_EQ(round.PerOperation(), "+ 1/1 - 0/1 x 1/2");
    EXPECT_EQ(round.Answers()[1].Typed, "54");
    // Once the last question is answered there is nothing left to score, so callers must check
    // Finished before answering.
    EXPECT_THROW(round.Answer("1"), std::logic_error);
}

TEST(PracticeRound, ATimeOutCountsWrongAndStartsTheNextQuestionsTime) {
    TManualQuestionClock clock;
    TPracticeRound round(Questions(), InOrder(2), 10, clock);
    // One millisecond short of the limit nothing happens; the time-out falls exactly at 10 s, and
    // Update returns true for it.
    clock.Advance(9999ms);
    EXPECT_FALSE(round.Update());
    ASSERT_TRUE(round.Remaining());
    EXPECT_EQ(*round.Remaining(), 1ms);
    clock.Advance(1ms);
    EXPECT_TRUE(round.Update());
    EXPECT_TRUE(round.Answers()[0].TimedOut);
    EXPECT_FALSE(round.Answers()[0].Right);
    EXPECT_EQ(*round.Remaining(), 10s);
    clock.Advance(3s);
    EXPECT_TRUE(round.Answer("56").Right);
    EXPECT_TRUE(round.Finished());
    // A finished round has no running time, so Remaining is empty and must not be dereferenced,
    // and Update has nothing more to time out.
    EXPECT_FALSE(round.Remaining());
    EXPECT_FALSE(round.Update());
    EXPECT_EQ(round.RightCount(), 1);
}

TEST(PracticeRound, WithoutALimitNothingTimesOut) {
    TManualQuestionClock clock;
    TPracticeRound round(Questions(), InOrder(1), 0, clock);
    clock.Advance(10h);
    EXPECT_FALSE(round.Update());
    EXPECT_FALSE(round.Remaining());
}

TEST(PracticeRound, RestartTimeGivesTheWholeTimeAgain) {
    TManualQuestionClock clock;
    TPracticeRound round(Questions(), InOrder(2), 5, clock);
    clock.Advance(4s);
    // Without this call the two waits would add up to 8 s and pass the limit of 5 s. With it, only
    // the second 4 s count, which leaves 1 s.
    round.RestartTime();
    clock.Advance(4s);
    EXPECT_FALSE(round.Update());
    EXPECT_EQ(*round.Remaining(), 1s);
}

// Read aloud, a question's time starts once it has been said, after an answer as after a time-out.
TEST(PracticeRound, TimeStartsWhenTheQuestionHasBeenSaid) {
    TManualQuestionClock clock;
    // The last argument makes the round wait for Said before a question's time runs. Until then
    // Remaining shows the whole 10 s and stays there.
    TPracticeRound round(Questions(), InOrder(3), 10, clock, true);
    EXPECT_TRUE(round.Waiting());
    EXPECT_EQ(round.Remaining(), 10s);
    clock.Advance(1h);
    EXPECT_FALSE(round.Update()) << "no time runs out before the question is said";
    round.Said();
    clock.Advance(10s);
    EXPECT_TRUE(round.Update());
    EXPECT_TRUE(round.Waiting()) << "the next question waits for its sentence";
    round.Said();
    clock.Advance(2s);
    round.Said(); // said again: the time goes on
    EXPECT_EQ(round.Remaining(), 8s);
    round.Answer("0");
    EXPECT_TRUE(round.Waiting());
    // Restarting the time does not stand in for Said: the question goes on waiting for its
    // sentence.
    round.RestartTime();
    EXPECT_TRUE(round.Waiting());
}

TEST(PracticeRound, RedoRoundsAskOnlyTheMissedUntilNoneIs) {
    TManualQuestionClock clock;
    TScriptedRandom random;
    TPracticeRound first(Questions(), InOrder(4), 0, clock);
    // Only "56" is right here, so the questions at 0, 2 and 3 are missed.
    for (const char* typed : {"1", "56", "2", "3"})
        (void)first.Answer(typed);
    ASSERT_EQ(first.Missed(), (std::vector<std::int32_t>{0, 2, 3}));

    random.Values = {0, 0}; // i=3 swaps with 0, i=2 swaps with 0
    // The shuffle works from the end: {0, 2, 3} becomes {3, 2, 0} after the first swap and {2, 3,
    // 0} after the second. The bounds asked of the source are the sizes still open, 3 and then 2.
    const auto order = Shuffled(first.Missed(), random);
    EXPECT_EQ(order, (std::vector<std::int32_t>{2, 3, 0}));
    EXPECT_EQ(random.Calls, (std::vector<std::uint64_t>{3, 2}));

    // The redo round takes the full question list with a shorter order, which keeps the indices
    // valid from round to round. Passing only the missed questions would renumber them.
    TPracticeRound redo(first.Questions(), order, 0, clock);
    EXPECT_EQ(redo.Count(), 3);
    EXPECT_EQ(redo.Current().Shown, "9 − 4 = ?");
    // In the order 2, 3, 0 these answer 9 − 4 rightly, 6 × 6 wrongly and 2 + 3 rightly, which
    // leaves index 3 alone.
    for (const char* typed : {"5", "0", "5"})
        (void)redo.Answer(typed);
    EXPECT_EQ(redo.Missed(), (std::vector<std::int32_t>{3}));

    TPracticeRound last(redo.Questions(), Shuffled(redo.Missed(), random), 0, clock);
    EXPECT_EQ(last.Current().Shown, "6 × 6 = ?");
    (void)last.Answer("36");
    EXPECT_TRUE(last.Missed().empty());
}

TEST(PracticeRound, ShuffleKeepsEveryQuestion) {
    TScriptedRandom random;
    random.Values = {4, 1, 2, 0, 0};
    auto order = Shuffled(InOrder(6), random);
    // Sorting undoes the shuffle, so the comparison fails if an index was lost or doubled,
    // whatever order the draws gave.
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, InOrder(6));
}

TEST(PracticeRound, RefusesAnOrderOutsideItsQuestions) {
    TManualQuestionClock clock;
    // Four questions have indices 0 to 3, so 4 is refused when the round is built and not when the
    // question would be asked.
    EXPECT_THROW(TPracticeRound(Questions(), {4}, 0, clock), std::out_of_range);
}

// The operation has to be found between the operands: the minus that belongs to -4 must not turn a
// multiplication into a subtraction. Plain text gives the empty kind, even when an "x" follows a
// number, as in "3 xylophones".
TEST(PracticeRound, KindOfAFileQuestion) {
    EXPECT_EQ(WrittenKind("2+3=?"), TKind::Addition);
    EXPECT_EQ(WrittenKind("( -4 )-3=?"), TKind::Subtraction);
    EXPECT_EQ(WrittenKind("-4 x 3 = ?"), TKind::Multiplication);
    EXPECT_EQ(WrittenKind("( -4 )x3=?"), TKind::Multiplication);
    EXPECT_EQ(WrittenKind("12:4=?"), TKind::Division);
    EXPECT_EQ(WrittenKind("6 × 7 = ?"), TKind::Multiplication);
    EXPECT_EQ(WrittenKind("Capitale de la France ?"), TKind{});
    EXPECT_EQ(WrittenKind("Ex: 3 xylophones"), TKind{});
}

// The whole of a pupil's practice runs without a window: a wrong answer is corrected before the
// next question, the end of a round counts once, and the rounds after it ask what they should.
TEST(PracticeFlow, CorrectsThenGoesOnThenEndsAndRedoesTheMissed) {
    TManualQuestionClock clock;
    TScriptedRandom random;
    // No time limit, and the false says that the questions are not read aloud.
    TPracticeFlow flow(PracticeMaterial(Questions()), 0, false, clock, random);
    ASSERT_EQ(flow.Stage(), TPracticeStage::Question);
    flow.Enter("5");
    EXPECT_EQ(flow.Stage(), TPracticeStage::Question);
    EXPECT_TRUE(flow.JustRight());
    flow.Enter("54");
    ASSERT_EQ(flow.Stage(), TPracticeStage::Correction);
    // During the correction the current question is still the one just missed, so that it can be
    // shown beside the typed answer.
    EXPECT_EQ(flow.Current().Shown, "7 × 8 = ?");
    EXPECT_EQ(flow.Verdict(), "Non\u202F: ");
    EXPECT_EQ(flow.Corrected().Typed, "54");
    // On a correction Enter carries no answer; it only leads on to the next question.
    flow.Enter("");
    EXPECT_EQ(flow.Stage(), TPracticeStage::Question);
    EXPECT_FALSE(flow.JustRight());
    EXPECT_EQ(flow.Current().Shown, "9 − 4 = ?");
    flow.Enter("5");
    EXPECT_EQ(flow.Ended(), 0);
    flow.Enter("36");
    EXPECT_EQ(flow.Stage(), TPracticeStage::End);
    EXPECT_EQ(flow.Ended(), 1);
    flow.Enter("1"); // nothing to answer on the end screen
    EXPECT_EQ(flow.Ended(), 1);
    // Only 7 × 8 was missed, so the new round holds that one question, and its end raises the
    // count of ended rounds to 2.
    flow.Redo();
    ASSERT_EQ(flow.Stage(), TPracticeStage::Question);
    EXPECT_EQ(flow.Round().Count(), 1);
    EXPECT_EQ(flow.Current().Shown, "7 × 8 = ?");
    flow.Enter("56");
    EXPECT_EQ(flow.Ended(), 2);
}

// A second Enter lands on the next question's empty field: it must not answer it. A pupil who
// does not know says so, and is corrected as after a wrong answer.
TEST(PracticeFlow, AnEmptyEnterDoesNothingAndDontKnowIsCorrectedAsWrong) {
    TManualQuestionClock clock;
    TScriptedRandom random;
    TPracticeFlow flow(PracticeMaterial(Questions()), 0, false, clock, random);
    EXPECT_TRUE(flow.Enter("5"));
    // The step is compared before and after the empty entries: if it moved, the same question
    // would be taken for a new one.
    const std::int64_t step = flow.Step();
    for (const char* empty : {"", " ", "\t "}) {
        EXPECT_FALSE(flow.Enter(empty)) << "'" << empty << "'";
        EXPECT_EQ(flow.Stage(), TPracticeStage::Question);
        EXPECT_EQ(flow.Round().Position(), 1);
        EXPECT_EQ(flow.Step(), step) << "nothing new to draw or say";
        EXPECT_TRUE(flow.JustRight()) << "the last verdict stays";
    }

    EXPECT_TRUE(flow.DontKnow());
    ASSERT_EQ(flow.Stage(), TPracticeStage::Correction);
    EXPECT_EQ(flow.Current().Shown, "7 × 8 = ?");
    EXPECT_EQ(flow.Verdict(), "Non\u202F: ");
    // Nothing typed and no time-out is how a given-up question differs from a wrong answer and
    // from one whose time ran out.
    EXPECT_TRUE(flow.Corrected().Typed.empty());
    EXPECT_FALSE(flow.Corrected().Right);
    EXPECT_FALSE(flow.Corrected().TimedOut);
    EXPECT_FALSE(flow.DontKnow()) << "nothing to give up on a correction";
    // The round has already moved on to position 2 while the flow still shows 7 × 8. During a
    // correction, take the question from the flow and not from the round's position.
    EXPECT_EQ(flow.Round().Position(), 2);
    EXPECT_TRUE(flow.Enter("")) << "Enter goes on after a correction";
    EXPECT_EQ(flow.Current().Shown, "9 − 4 = ?");

    EXPECT_TRUE(flow.DontKnow());
    EXPECT_TRUE(flow.Enter(""));
    EXPECT_TRUE(flow.Enter("36"));
    ASSERT_EQ(flow.Stage(), TPracticeStage::End);
    EXPECT_FALSE(flow.DontKnow());
    EXPECT_FALSE(flow.Enter(""));
    EXPECT_EQ(flow.Round().RightCount(), 2);
    EXPECT_EQ(flow.Round().Missed(), (std::vector<std::int32_t>{1, 2}));
    // The questions given up count as asked and missed, with the same totals as for wrong answers.
    EXPECT_EQ(flow.Round().PerOperation(), "+ 1/1 - 0/1 x 1/2");
}

TEST(PracticeFlow, ATimeOutIsCorrectedAndTheNextQuestionHasItsWholeTime) {
    TManualQuestionClock clock;
    TScriptedRandom random;
    TPracticeFlow flow(PracticeMaterial(Questions()), 10, false, clock, random);
    clock.Advance(10s);
    ASSERT_TRUE(flow.Update());
    EXPECT_EQ(flow.Stage(), TPracticeStage::Correction);
    EXPECT_EQ(flow.Verdict(), "Temps écoulé\u202F: ");
    // If the next question's time were already running, this hour would use up its 10 s and the
    // Update below would return true.
    clock.Advance(1h); // reading the correction takes no question's time
    EXPECT_FALSE(flow.Update());
    flow.Enter("");
    EXPECT_EQ(flow.Round().Remaining(), std::chrono::seconds(10));
}

TEST(PracticeFlow, ARestartDrawsTheRoundAfresh) {
    TManualQuestionClock clock;
    TScriptedRandom random;
    int draws = 0;
    // The first round uses the material passed in. The function given last is called by Restart,
    // once, to draw new material; it holds a reference to draws, which therefore has to outlive
    // the flow.
    TPracticeFlow flow(
        PracticeMaterial(Questions()), 0, false, clock, random, [&draws](TRandomSource&) {
            ++draws;
            return PracticeMaterial(
                std::vector<TQuestion>{Asked("1 + 1 = ?", "2", TKind::Addition), TQuestion{}});
        });
    flow.Restart();
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(flow.Round().Count(), 1) << "a question without an answer is left out";
    EXPECT_EQ(flow.Material().Skipped, 1);
    EXPECT_EQ(flow.Current().Shown, "1 + 1 = ?");
}

// Minutes appear from 60 s on and are not gathered into hours: 3600 s reads as 60 min.
TEST(PracticeRound, DurationText) {
    EXPECT_EQ(DurationText(0), "en 0 s");
    EXPECT_EQ(DurationText(59), "en 59 s");
    EXPECT_EQ(DurationText(72), "en 1 min 12 s");
    EXPECT_EQ(DurationText(3600), "en 60 min 0 s");
}

class ResultLineTest : public testing::TestWithParam<TRoundResult> {};

// A line must hold no line break, since one line is one round. A carriage return left at its end,
// as in a file with Windows line endings, must not become part of the last field.
TEST_P(ResultLineTest, RoundTrips) {
    const std::string line = ResultLine(GetParam());
    EXPECT_EQ(line.find('\n'), std::string::npos);
    const auto back = ParseResultLine(line);
    ASSERT_TRUE(back.has_value()) << line;
    EXPECT_EQ(*back, GetParam());
    EXPECT_EQ(ParseResultLine(line + "\r"), GetParam());
}

// The fields hold separators, quotes, leading formula signs and leading apostrophes, and some are
// empty. Since the names and sources come back exactly, whatever the writer adds has to be undone
// by the reader without ambiguity.
INSTANTIATE_TEST_SUITE_P(
    Names, ResultLineTest,
    testing::Values(
        TRoundResult{"2026-03-02T09:15:00+01:00", "Léa", "série", 10, 8, 72, "+ 3/4 x 5/6"},
        TRoundResult{"2026-03-02T09:15:00+01:00", "", "tables.zfo", 0, 0, 0, ""},
        TRoundResult{"2026-03-02T09:15:00-05:00", "Zoé; Chloé", "a;b.zfo", 3, 3, 5, "x 3/3"},
        TRoundResult{"2026-03-02T09:15:00+00:00", "Jean \"Jeannot\" Müller", "\"q\".zfo", 2, 1, 9,
                     ": 1/2"},
        TRoundResult{"2026-03-02T09:15:00+02:00", "\"", ";", 1, 0, 600, "? 0/1"},
        TRoundResult{"2026-03-02T09:20:00+01:00", "Léa", "série", 2, 1, 12, "+ 1/2", true},
        TRoundResult{"2026-03-02T09:20:00+01:00", "Zoé", "a;b.zfo", 1, 1, 3, "x 1/1", true},
        TRoundResult{"2026-03-02T09:20:00+01:00", "Tom", "", 1, 0, 3, "- 0/1", true},
        TRoundResult{"2026-03-02T09:20:00+01:00", "=1+1", "=a;b.zfo", 1, 1, 3, "+ 1/1", true},
        TRoundResult{"2026-03-02T09:20:00+01:00", "''=x", "'y", 1, 1, 3, "'", false},
        TRoundResult{"2026-03-02T09:20:00+01:00", "=cmd|'/c calc'!A1", "@SUM(1)", 1, 1, 3,
                     "\t+ 1/1"}));

struct TFormulaCase {
    const char* Field;   // as typed: a name
    const char* Written; // as the line holds it
};

// GoogleTest finds this function through the type's namespace and shows the field in its messages
// instead of the raw bytes of the struct.
void PrintTo(const TFormulaCase& c, std::ostream* out) {
    *out << c.Field;
}

class FormulaFieldTest : public testing::TestWithParam<TFormulaCase> {};

// What a spreadsheet would run as a formula is written after an apostrophe, and read back
// without it; whatever else begins with an apostrophe is written as it is.
TEST_P(FormulaFieldTest, IsWrittenAsTextAndReadBackAsTyped) {
    const TRoundResult round{
        "2026-03-02T09:15:00+01:00", GetParam().Field, "série", 1, 1, 3, "x 1/1"};
    const std::string line = ResultLine(round);
    EXPECT_EQ(line, std::string("2026-03-02T09:15:00+01:00;") + GetParam().Written +
                        ";série;1;1;3;x 1/1");
    EXPECT_EQ(ParseResultLine(line), round);
}

// A field that needs both treatments gets the apostrophe first and the quotes around it, as the
// HYPERLINK case shows. "'=1+1" gains a second apostrophe, because written unchanged it would read
// back as "=1+1". Only the first character counts: "Léa=1" and " =1" stay as they are.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormulaFieldTest,
    testing::Values(TFormulaCase{"=1+1", "'=1+1"},
                    TFormulaCase{"=HYPERLINK(\"http://x\";\"y\")",
                                 "\"'=HYPERLINK(\"\"http://x\"\";\"\"y\"\")\""},
                    TFormulaCase{"=cmd|'/c calc'!A1", "'=cmd|'/c calc'!A1"},
                    TFormulaCase{"+33 6", "'+33 6"}, TFormulaCase{"-Léa", "'-Léa"},
                    TFormulaCase{"@Léa", "'@Léa"}, TFormulaCase{"\tLéa", "'\tLéa"},
                    TFormulaCase{"'=1+1", "''=1+1"}, TFormulaCase{"'Léa", "'Léa"},
                    TFormulaCase{"Léa=1", "Léa=1"}, TFormulaCase{" =1", " =1"},
                    TFormulaCase{"'", "'"}));

// The "par opération" field begins with its operation's sign: written after an apostrophe, it
// reads back as it was; a line written before, without the apostrophe, reads as it always did.
TEST(ResultLine, TheCountsPerOperationReadBackWithTheirSign) {
    const TRoundResult round{"2026-03-02T09:15:00+01:00", "Léa", "série", 5, 3, 40, "+ 3/5"};
    EXPECT_EQ(ResultLine(round), "2026-03-02T09:15:00+01:00;Léa;série;5;3;40;'+ 3/5");
    EXPECT_EQ(ParseResultLine("2026-03-02T09:15:00+01:00;Léa;série;5;3;40;'+ 3/5"), round);
    EXPECT_EQ(ParseResultLine("2026-03-02T09:15:00+01:00;Léa;série;5;3;40;+ 3/5"), round);
    // Here the fields are quoted as well, so the quotes have to come off before the apostrophe is
    // looked for. If the line were refused, value_or would supply an empty round and the
    // comparison would fail without reading a missing value.
    EXPECT_EQ(ParseResultLine("2026-03-02T09:15:00+01:00;\"'=1+1\";série;5;3;40;\"'- 3/5\"")
                  .value_or(TRoundResult{})
                  .PerOperation,
              "- 3/5");
}

// A redo round says so at the end of its source field and keeps the seven fields, so that an
// earlier reader still takes the line as a round; a line without the mark is a first pass.
TEST(ResultLine, ARedoRoundIsMarkedInItsSource) {
    EXPECT_EQ(
        ResultLine({"2026-03-02T09:20:00+01:00", "Léa", "tables.zfo", 2, 1, 12, "+ 1/2", true}),
        "2026-03-02T09:20:00+01:00;Léa;tables.zfo (refaire les erreurs);2;1;12;'+ 1/2");
    const auto old = ParseResultLine("2026-03-02T09:15:00+01:00;Léa;tables.zfo;10;8;72;+ 8/10");
    ASSERT_TRUE(old.has_value());
    EXPECT_FALSE(old->Redo);
    EXPECT_EQ(old->Source, "tables.zfo");
    // The mark is found after the quotes and the carriage return have been dealt with, and it is
    // taken off the source, which reads "série" again. The date field is not checked for its form:
    // "d" will do.
    const auto redo = ParseResultLine("d;Léa;\"série (refaire les erreurs)\";2;1;12;+ 1/2\r");
    ASSERT_TRUE(redo.has_value());
    EXPECT_TRUE(redo->Redo);
    EXPECT_EQ(redo->Source, "série");
    const auto inside = ParseResultLine("d;Léa;(refaire les erreurs) série;2;1;12;+ 1/2");
    ASSERT_TRUE(inside.has_value());
    EXPECT_FALSE(inside->Redo) << "only the end of the field marks a redo round";
}

// A line without quotes is split at its ";" alone; with every field quoted it goes the long way,
// and must read the same, a round or not.
TEST(ResultLine, QuotedOrNotALineReadsTheSame) {
    for (const std::string line :
         {"2026-03-02T09:15:00+01:00;Léa;série (refaire les erreurs);10;8;72;+ 3/4 x 5/6",
          "d;n;s;10;8;3;", "d;n;s;10;8;3;+ 8/10;extra", "d;n;s;10;8", ";n;s;1;1;1;", "d;;;0;0;0;",
          "d;n;s;-1;0;5;", "d;n;s;10;11;5;", "d;n;s;+10;8;3;", "d;n;s;10;8;99999999999999999999;",
          "d;n;s;2147483648;0;0;", "d;n;s;2147483647;0;0;"}) {
        // Builds the quoted twin by closing and reopening the quotes around each ";", so d;n
        // becomes "d";"n". None of the lines holds a quote itself, so none has to be doubled.
        std::string quoted = "\"";
        for (const char c : line)
            quoted += c == ';' ? std::string("\";\"") : std::string(1, c);
        quoted += '"';
        // The optional results are compared, so a line refused in one form must be refused in the
        // other. The counts 2147483647 and 2147483648 lie on either side of the 32-bit limit.
        EXPECT_EQ(ParseResultLine(line), ParseResultLine(quoted)) << line << "\n" << quoted;
    }
}

// One round reused line after line reads each as a fresh one would, whatever came before.
TEST(ResultLine, AReusedRoundReadsEachLineAfresh) {
    // The first line sets the redo mark and a quoted name, which the third must clear again. The
    // second, with its unclosed quote, and the fourth, with an eighth field, are refused in
    // between, and the last has empty fields where leftovers would show.
    const std::vector<std::string> lines{
        "2026-03-02T09:15:00+01:00;\"Zoé; \"\"Zo\"\"\";série (refaire les erreurs);10;8;72;+ 8/10",
        "d;\"n;s;1;1;1;",
        "2026-03-03T10:00:00+01:00;Léa;tables.zfo;4;4;9;x 4/4",
        "d;n;s;10;8;3;+ 8/10;extra",
        "e;;;0;0;0;",
    };
    TRoundResult reused;
    for (const std::string& line : lines) {
        const auto fresh = ParseResultLine(line);
        EXPECT_EQ(ParseResultLine(line, reused), fresh.has_value()) << line;
        // After a refused line only the return value is compared; callers should not count on what
        // the reused round then holds.
        if (fresh) {
            EXPECT_EQ(reused, *fresh) << line;
        }
    }
}

TEST(ResultLine, WritesTheFieldsInOrder) {
    EXPECT_EQ(
        ResultLine({"2026-03-02T09:15:00+01:00", "Zoé; \"Zo\"", "série", 10, 8, 72, "+ 3/4 x 5/6"}),
        "2026-03-02T09:15:00+01:00;\"Zoé; \"\"Zo\"\"\";série;10;8;72;'+ 3/4 x 5/6");
    // The line break inside the name is written as a space, so this name does not read back as it
    // was typed.
    EXPECT_EQ(ResultLine({"d", "a\nb", "s", 1, 1, 1, ""}), "d;a b;s;1;1;1;");
}

TEST(ResultLine, RefusesWhatIsNotARound) {
    const std::string whole =
        ResultLine({"2026-03-02T09:15:00+01:00", "Zoé; Chloé", "série", 10, 8, 72, "+ 8/10"});
    // Cuts the line at each length that ends before the last separator, so at least one field is
    // missing. The loop stops there because a line ending in that ";" is a complete round with
    // empty counts per operation.
    for (std::size_t cut = 0; cut < whole.size() - std::string("'+ 8/10").size(); ++cut)
        EXPECT_FALSE(ParseResultLine(whole.substr(0, cut))) << whole.substr(0, cut);
    EXPECT_FALSE(ParseResultLine(ResultsHeader));
    // Most of these differ from a valid line in one point: more right answers than questions, a
    // negative number, a plus sign or space beside a number, an empty date, an eighth field, an
    // unclosed quote or a number too large to hold.
    for (const char* line :
         {"", "d;n;s;10;11;5;", "d;n;s;-1;0;5;", "d;n;s;10;8;-3;", "d;n;s;dix;8;3;",
          "d;n;s;10;8;3;+ 8/10;extra", ";n;s;1;1;1;", "d;\"n;s;1;1;1;", "d;n;s;+10;8;3;",
          "d;n;s;10; 8;3;", "d;n;s;10;8;3 ;", "d;n;s;-;8;3;", "d;n;s;10;8;99999999999999999999;"})
        EXPECT_FALSE(ParseResultLine(line)) << line;
}

} // namespace
