#include "AnswerCheck.h"
#include "ClockRandom.h"
#include "ExerciseText.h"
#include "Limits32.h"
#include "ManualClock.h"
#include "PracticeRound.h"
#include "QuestionSources.h"
#include "Series.h"
#include "Typeset.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace {

// The expected texts write a thin space as "_" and the narrow space between digit groups as "'".
std::string Thin(const char* text) {
    std::string out;
    for (const char* c = text; *c; ++c)
        out += *c == '_'    ? std::string("\xE2\x80\x89")
               : *c == '\'' ? std::string("\xE2\x80\xAF")
                            : std::string(1, *c);
    return out;
}

// The projection shows the exact numbers of an exercise, however far past 32 bits a result or a
// dividend goes.
TEST(Questions, TypesetResultsAndDividendsPast32Bits) {
    TExerciseSet set;
    set.Operations[1] = {-4611686016279904256, TKind::Division, Int32Max, Int32Min};
    set.Operations[2] = {Int32Min, TKind::Multiplication, Int32Min, 4611686018427387904};
    set.NextPos = 1;
    set.EndPos = 3;

    const std::vector<TQuestion> items = QuestionsOfSet(set);

    ASSERT_EQ(items.size(), 2U);
    EXPECT_EQ(items[0].Shown, Thin("(−4'611'686'016'279'904'256)_:_2'147'483'647_=_?"));
    EXPECT_EQ(items[0].ShownAnswer, Thin("−2'147'483'648"));
    EXPECT_EQ(items[0].Expected.Number, Int32Min);
    EXPECT_EQ(items[1].Shown, Thin("(−2'147'483'648)_×_(−2'147'483'648)_=_?"));
    EXPECT_EQ(items[1].ShownAnswer, Thin("4'611'686'018'427'387'904"));
    EXPECT_EQ(items[1].Expected.Number, 4611686018427387904);
}

// A set saved and opened again is the same questions: shown, said, expected and counted alike.
TEST(Questions, ASavedLineIsTheQuestionOfItsOperation) {
    const TOperation operations[] = {
        {7, TKind::Multiplication, 8, 56},
        {56, TKind::Division, 8, 7},
        {-4, TKind::Addition, 12, 8},
        {7, TKind::Subtraction, -4, 11},
        {3, TKind::Subtraction, 10, -7},
        {Int32Min, TKind::Multiplication, Int32Min, 4611686018427387904},
    };
    TExerciseSet set;
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < std::size(operations); ++i) {
        set.Operations[i + 1] = operations[i];
        lines.push_back(FileLine(operations[i]));
    }
    set.NextPos = 1;
    set.EndPos = static_cast<std::int32_t>(std::size(operations)) + 1;

    const std::vector<TQuestion> ofSet = QuestionsOfSet(set);
    const std::vector<TQuestion> ofLines = QuestionsOfLines(lines);

    ASSERT_EQ(ofSet.size(), std::size(operations));
    ASSERT_EQ(ofLines.size(), std::size(operations));
    for (std::size_t i = 0; i < ofSet.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        EXPECT_EQ(ofLines[i].Shown, ofSet[i].Shown);
        EXPECT_EQ(ofLines[i].ShownAnswer, ofSet[i].ShownAnswer);
        EXPECT_EQ(ofLines[i].Corrected, ofSet[i].Corrected);
        EXPECT_EQ(ofLines[i].Said, ofSet[i].Said);
        EXPECT_EQ(ofLines[i].SaidAnswer, ofSet[i].SaidAnswer);
        EXPECT_EQ(ofLines[i].Expected.Number, ofSet[i].Expected.Number);
        EXPECT_EQ(ofLines[i].Kind, ofSet[i].Kind);
    }
}

struct TWrittenCase {
    const char* Name;     // the question as written
    const char* Answer;   // as a file's line holds it
    const char* Question; // projected
    const char* Shown;    // the projected answer
    const char* Corrected;
};

// A question written as an exercise is typeset as the set's are; anything else stays exactly as
// written, "=?" included. A file's line and a guided series' wording alike.
const TWrittenCase kWritten[] = {
    // Saved lines and lines written by hand.
    {"7x8=?", "?=56", "7_×_8_=_?", "56", "7_×_8_=_56"},
    {"( -4 )+12=?", "?=8", "(−4)_+_12_=_?", "8", "(−4)_+_12_=_8"},
    {"7-( -4 )=?", "?=11", "7_−_(−4)_=_?", "11", "7_−_(−4)_=_11"},
    {"3-10=?", "?=-7", "3_−_10_=_?", "−7", "3_−_10_=_−7"},
    {"56:8=?", "?=7", "56_:_8_=_?", "7", "56_:_8_=_7"},
    {" 63 ÷ 9 = ? ", "7", "63_:_9_=_?", "7", "63_:_9_=_7"},
    {"6 × 7 = ?", "42", "6_×_7_=_?", "42", "6_×_7_=_42"},
    {"7 X 8=?", "56", "7_×_8_=_?", "56", "7_×_8_=_56"},
    {"6\u00A0x\u00A07\u202F=\u202F?", "42", "6_×_7_=_?", "42", "6_×_7_=_42"},
    {"10 − 3 = ?", "7", "10_−_3_=_?", "7", "10_−_3_=_7"},
    {"-5+8=?", "3", "(−5)_+_8_=_?", "3", "(−5)_+_8_=_3"},
    {"( -6 )x( -7 )=?", "?=42", "(−6)_×_(−7)_=_?", "42", "(−6)_×_(−7)_=_42"},
    {"( -6 )x7=?", "?=( -42 )", "(−6)_×_7_=_?", "−42", "(−6)_×_7_=_−42"},
    {"2+3+4=?", "?=9", "2_+_3_+_4_=_?", "9", "2_+_3_+_4_=_9"},
    // From five digits, groups of three.
    {"66000+1000=?", "?=67000", "66'000_+_1000_=_?", "67'000", "66'000_+_1000_=_67'000"},
    {"123456-( -10000 )=?", "?=133456", "123'456_−_(−10'000)_=_?", "133'456",
     "123'456_−_(−10'000)_=_133'456"},
    {"4+4=8", "", "4_+_4_=_8", "", "4_+_4_=_8"},
    // Digits grouped by spaces, plain or thin, are one number, grouped again from five digits.
    {"1 000 000 : 10 = ?", "100 000", "1'000'000_:_10_=_?", "100'000", "1'000'000_:_10_=_100'000"},
    {"12\u2009500+7\u202F500=?", "20000", "12'500_+_7500_=_?", "20'000", "12'500_+_7500_=_20'000"},
    // Decimals with a comma, written with a point or without their 0; fractions as "3/4".
    {"0,5+0,25=?", "?=0,75", "0,5_+_0,25_=_?", "0,75", "0,5_+_0,25_=_0,75"},
    {"0.5+.25=?", "?=0.75", "0,5_+_0,25_=_?", "0,75", "0,5_+_0,25_=_0,75"},
    {"3,45x10=?", "34,5", "3,45_×_10_=_?", "34,5", "3,45_×_10_=_34,5"},
    {"1-0,3=?", "0,7", "1_−_0,3_=_?", "0,7", "1_−_0,3_=_0,7"},
    {"0,3-1=?", "-0,7", "0,3_−_1_=_?", "−0,7", "0,3_−_1_=_−0,7"},
    {"12345,5+1=?", "12346,5", "12'345,5_+_1_=_?", "12'346,5", "12'345,5_+_1_=_12'346,5"},
    {"0,7+?=1", "0,3", "0,7_+_?_=_1", "0,3", "0,7_+_0,3_=_1"},
    {"2/5+1/5=?", "3/5", "2/5_+_1/5_=_?", "3/5", "2/5_+_1/5_=_3/5"},
    {"4/5 - 1/5 = ?", "?=3/5", "4/5_−_1/5_=_?", "3/5", "4/5_−_1/5_=_3/5"},
    {"( -3/4 )+1=?", "1/4", "(−3/4)_+_1_=_?", "1/4", "(−3/4)_+_1_=_1/4"},
    // A decimal or a fraction alone asks for its other form; the unit asks a numerator.
    {"7/10=?", "0,7", "7/10_=_?", "0,7", "7/10_=_0,7"},
    {"0,7=?", "7/10", "0,7_=_?", "7/10", "0,7_=_7/10"},
    {"1=?/4", "4", "1_=_?/4", "4", "1_=_4/4"},
    // Its note kept after it, and left out once it is answered.
    {"2/6+1/6=? (sous forme simplifiée)", "1/2", "2/6_+_1/6_=_? (sous forme simplifiée)", "1/2",
     "2/6_+_1/6_=_1/2"},
    {"7,1=? (en fraction)", "71/10", "7,1_=_? (en fraction)", "71/10", "7,1_=_71/10"},
    {"0,5 = ? (en fraction simplifiée)", "1/2", "0,5_=_? (en fraction simplifiée)", "1/2",
     "0,5_=_1/2"},
    // Hidden terms, as guided series word them; a negative answer framed where an operand is.
    {"7+?=12", "5", "7_+_?_=_12", "5", "7_+_5_=_12"},
    {"?x8=56", "7", "?_×_8_=_56", "7", "7_×_8_=_56"},
    {"12+?=5", "-7", "12_+_?_=_5", "−7", "12_+_(−7)_=_5"},
    {"7+…=12", "?=5", "7_+_…_=_12", "5", "7_+_5_=_12"},
    {"12-?=5", "sept", "12_−_?_=_5", "sept", "12_−_sept_=_5"},
    // Worded as guided series word them: their numbers and their "= ?" typeset.
    {"Double de 35=?", "70", "Double de 35_=_?", "70", "Double de 35_=_70"},
    {"Moitié de 4.6 = ?", "2,3", "Moitié de 4,6_=_?", "2,3", "Moitié de 4,6_=_2,3"},
    {"Double de 35000=?", "70000", "Double de 35'000_=_?", "70'000", "Double de 35'000_=_70'000"},
    {"Le quart de 20=?", "5", "Le quart de 20_=_?", "5", "Le quart de 20_=_5"},
    {"Les trois quarts de 12 =?", "9", "Les trois quarts de 12_=_?", "9",
     "Les trois quarts de 12_=_9"},
    // Not exercises: as written.
    {"Double de 35 ?", "70", "Double de 35 ?", "70", "Double de 35 70"},
    {"Moitié de 3/4=?", "3/8", "Moitié de 3/4=?", "3/8", "Moitié de 3/4=3/8"},
    {"La moitié de 8 pommes=?", "4", "La moitié de 8 pommes=?", "4", "La moitié de 8 pommes=4"},
    {"12=?", "12", "12=?", "12", "12=12"},
    {"1,2,3=?", "6", "1,2,3=?", "6", "1,2,3=6"},
    {"Capitale ?", "Paris", "Capitale ?", "Paris", "Capitale Paris"},
    {"Combien font 3x4 ?", "12", "Combien font 3x4 ?", "12", "Combien font 3x4 12"},
    {"7 X 8", "56", "7 X 8", "56", "7 X 8_56"},
    {"(7+5)x2=?", "24", "(7+5)x2=?", "24", "(7+5)x2=24"},
    {"7x=?", "?=56", "7x=?", "56", "7x=56"},
    {"Ex: 3 xylophones", "", "Ex: 3 xylophones", "", "Ex: 3 xylophones"},
};

void PrintTo(const TWrittenCase& c, std::ostream* out) {
    *out << c.Name;
}

class WrittenQuestions : public testing::TestWithParam<TWrittenCase> {};

TEST_P(WrittenQuestions, AFileLine) {
    const TWrittenCase& c = GetParam();
    const std::string line = std::string(c.Name) + (*c.Answer ? "@" + std::string(c.Answer) : "");
    const std::vector<TQuestion> items = QuestionsOfLines({line});
    ASSERT_EQ(items.size(), 1U);
    EXPECT_EQ(items[0].Shown, Thin(c.Question));
    EXPECT_EQ(items[0].ShownAnswer, Thin(c.Shown));
    EXPECT_EQ(items[0].Corrected, Thin(c.Corrected));
}

TEST_P(WrittenQuestions, AGuidedSeriesWording) {
    const TWrittenCase& c = GetParam();
    std::string answer = c.Answer;
    if (answer.starts_with("?="))
        answer.erase(0, 2);
    TExerciseSet set;
    set.Operations[1] = {7, TKind::Addition, 5, 12}; // what the form stands for is not shown
    set.Forms[1] = {c.Name, answer};
    set.NextPos = 1;
    set.EndPos = 2;
    const std::vector<TQuestion> items = QuestionsOfSet(set);
    ASSERT_EQ(items.size(), 1U);
    EXPECT_EQ(items[0].Shown, Thin(c.Question));
    EXPECT_EQ(items[0].ShownAnswer, Thin(c.Shown));
    EXPECT_EQ(items[0].Corrected, Thin(c.Corrected));
}

INSTANTIATE_TEST_SUITE_P(Lines, WrittenQuestions, testing::ValuesIn(kWritten));

// A file's line is read once, by the reader of written exercises, for what it expects and for
// the operation its round counts it under.
struct TReadCase {
    const char* Name; // the line
    const char* Typed;
    bool Right;
    const char* PerOperation; // the round's counts once the typed answer is given
};

const TReadCase kRead[] = {
    {"7x8=?@?=56", "56", true, "x 1/1"},
    {"10-22=?@?=\u221212", "-12", true, "- 1/1"},
    {"10-22=?@( -12 )", "-12", true, "- 1/1"},
    {"10-22=?@\u221212", "12", false, "- 0/1"},
    {"6 \u00D7 7 = ?@42", "42", true, "x 1/1"},
    {"63 \u00F7 9 = ?@7", "7", true, ": 1/1"},
    {"( -4 )x3=?@?=-12", "-12", true, "x 1/1"},
    {"7x8@56", "56", true, "x 1/1"},
    {"Ex: 3 xylophones@3", "3", true, "? 1/1"},
    {"Double de 35=?@70", "70", true, "? 1/1"},
    {"Capitale ?@Paris", "Paris", true, "? 1/1"},
    // Decimals typed with a comma or a point; an equivalent fraction, unless the lowest terms
    // are asked.
    {"0,5+0,25=?@?=0,75", "0,75", true, "+ 1/1"},
    {"0,5+0,25=?@?=0,75", "0.75", true, "+ 1/1"},
    {"0,5+0,25=?@?=0,75", ",75", true, "+ 1/1"},
    {"0,5+0,25=?@?=0,75", "0,750", true, "+ 1/1"},
    {"0,5+0,25=?@?=0,75", "3/4", false, "+ 0/1"},
    {"0,5+0,25=?@?=0,75", "0,7", false, "+ 0/1"},
    {"3,45x10=?@?=34,5", "34,5", true, "x 1/1"},
    {"4,6:2=?@2,3", "2.3", true, ": 1/1"},
    {"1-0,3=?@0,7", "0,7", true, "- 1/1"},
    {"0,3+0,7=?@1", "1,0", true, "+ 1/1"},
    {"2/5+1/5=?@3/5", "3/5", true, "+ 1/1"},
    {"2/4+1/4=?@3/4", "6/8", true, "+ 1/1"},
    {"2/6+1/6=?@3/6", "1/2", true, "+ 1/1"},
    {"2/6+1/6=?@3/6", "0,5", false, "+ 0/1"},
    {"2/6+1/6=? (sous forme simplifiée)@1/2", "1/2", true, "+ 1/1"},
    {"2/6+1/6=? (sous forme simplifiée)@1/2", "3/6", false, "+ 0/1"},
    {"0,5=? (en fraction simplifiée)@1/2", "5/10", false, "? 0/1"},
    {"0,5=? (en fraction)@5/10", "1/2", true, "? 1/1"},
    {"3/5+2/5=?@1", "5/5", true, "+ 1/1"},
    {"3/5+2/5=?@5/5", "1", true, "+ 1/1"},
    {"Le quart de 20=?@?=5", "5", true, "? 1/1"},
    {"7/10=?@0,7", "0.7", true, "? 1/1"},
    {"0,7=?@7/10", "7/10", true, "? 1/1"},
    {"0,7=?@7/10", "0,7", false, "? 0/1"},
    {"1=?/4@4", "4", true, "? 1/1"},
};

void PrintTo(const TReadCase& c, std::ostream* out) {
    *out << c.Name;
}

class ReadQuestions : public testing::TestWithParam<TReadCase> {};

TEST_P(ReadQuestions, MarkedAndCountedAsWritten) {
    const TReadCase& c = GetParam();
    std::vector<TQuestion> questions = QuestionsOfLines({c.Name});
    ASSERT_EQ(questions.size(), 1U);
    const TManualQuestionClock clock;
    TPracticeRound round(std::move(questions), {0}, 0, clock);
    EXPECT_EQ(round.Answer(c.Typed).Right, c.Right);
    EXPECT_EQ(round.PerOperation(), c.PerOperation);
}

INSTANTIATE_TEST_SUITE_P(Lines, ReadQuestions, testing::ValuesIn(kRead));

// A file's lines "n+1=?@?=n+1" from 1, with a blank line after every tenth.
std::vector<std::string> NumberedLines(int count) {
    std::vector<std::string> lines;
    for (int n = 1; n <= count; ++n) {
        lines.push_back(std::to_string(n) + "+1=?@?=" + std::to_string(n + 1) + "\r");
        if (n % 10 == 0)
            lines.push_back(n % 20 == 0 ? "" : "  \t ");
    }
    return lines;
}

struct TCutCase {
    int Lines;       // that hold something
    bool Cut;        // more than a file gives
    std::size_t Got; // questions taken
};

// A séance, a round or a sheet takes the first 200 lines that hold something, whatever the
// blanks between them, and knows when more were left.
TEST(Questions, AFileGivesItsFirst200Questions) {
    const TCutCase cases[] = {{1, false, 1},    {199, false, 199}, {200, false, 200},
                              {201, true, 200}, {250, true, 200},  {20000, true, 200}};
    for (const TCutCase& c : cases) {
        SCOPED_TRACE(c.Lines);
        const std::vector<std::string> lines = NumberedLines(c.Lines);
        const std::vector<TQuestion> questions = QuestionsOfLines(lines);
        ASSERT_EQ(questions.size(), c.Got);
        EXPECT_EQ(PastFileQuestions(lines), c.Cut);
        for (std::size_t i = 0; i < questions.size(); ++i)
            ASSERT_EQ(questions[i].Expected.Number, std::int64_t(i) + 2) << "question " << i;
    }
}

// The characters of a text of UTF-8, or -1 when it is not valid UTF-8 throughout.
long Characters(const std::string& text) {
    long count = 0;
    for (std::size_t i = 0; i < text.size(); ++count) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (lead >= 0x80 && lead < 0xC0)
            return -1;
        for (std::size_t k = 1; k < length; ++k)
            if (i + k >= text.size() || (static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return -1;
        i += length;
    }
    return count;
}

std::string Repeated(const std::string& piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

struct TLongCase {
    const char* Name;
    std::string Question; // as the line holds it
    std::string Answer;
    long Taken;       // characters of the question taken
    long AnswerTaken; // of its answer
};

// A line of the most a memo takes gives a question of at most 200 characters, and an answer of
// at most 200, never cut inside a character; shorter ones are as written, blanks and all.
TEST(Questions, AFileQuestionKeepsItsFirst200Characters) {
    const std::string hebrew = "\xD7\xA9";        // U+05E9, two bytes
    const std::string emoji = "\xF0\x9F\x98\x80"; // U+1F600, four bytes
    const TLongCase cases[] = {
        {"digits", std::string(16383, '7'), "56", 200, 2},
        {"Hebrew, cut between two-byte characters", Repeated(hebrew + hebrew + " ", 5000), "8", 200,
         1},
        {"emoji and Latin", Repeated("a" + emoji, 3000), Repeated(emoji, 300), 200, 200},
        {"exactly 200", std::string(200, 'x'), "1", 200, 1},
        {"blanks around 200", "  " + std::string(200, 'x') + "  ", "1", 204, 1},
        {"blanks after 201", std::string(201, 'x') + "   ", "1", 200, 1},
    };
    for (const TLongCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::vector<TQuestion> questions = QuestionsOfLines({c.Question + "@" + c.Answer});
        ASSERT_EQ(questions.size(), 1U);
        EXPECT_EQ(Characters(questions[0].Written), c.Taken);
        EXPECT_TRUE(c.Question.starts_with(questions[0].Written)) << "its first characters";
        EXPECT_EQ(Characters(questions[0].Expected.Text), c.AnswerTaken);
        EXPECT_TRUE(c.Answer.starts_with(questions[0].Expected.Text));
        for (const std::string* field : {&questions[0].Shown, &questions[0].Printed,
                                         &questions[0].Corrected, &questions[0].Said})
            EXPECT_GE(Characters(*field), 0) << "valid UTF-8";
    }
}

} // namespace

namespace {

// What a screen draws of a typeset text: text as it stands, fractions cut out to be stacked.
std::string RunsOf(const std::string& typeset) {
    std::string out;
    for (const TTypesetRun& run : TypesetRuns(typeset))
        out += run.IsFraction() ? "[" + run.Numerator + "|" + run.Denominator + "]"
                                : "<" + run.Text + ">";
    return out;
}

TEST(Questions, FractionsAreCutOutOfTheirTypesetText) {
    const struct {
        const char* Line;
        const char* Shown;
        const char* Printed;
        const char* Corrected;
    } cases[] = {
        {"2/5+1/5=?@3/5", "[2|5]<_+_>[1|5]<_=_?>", "[2|5]<_+_>[1|5]<_=_…>",
         "[2|5]<_+_>[1|5]<_=_>[3|5]"},
        {"( -3/4 )+1=?@1/4", "<(−>[3|4]<)_+_1_=_?>", "<(−>[3|4]<)_+_1_=_…>",
         "<(−>[3|4]<)_+_1_=_>[1|4]"},
        {"1=?/4@4", "<1_=_>[?|4]", "<1_=_>[…|4]", "<1_=_>[4|4]"},
        {"0,5+0,25=?@0,75", "<0,5_+_0,25_=_?>", "<0,5_+_0,25_=_…>", "<0,5_+_0,25_=_0,75>"},
        {"Le quart de 20=?@5", "<Le quart de 20_=_?>", "<Le quart de 20_=_…>",
         "<Le quart de 20_=_5>"},
        {"Moitié de 4,6=?@2,3", "<Moitié de 4,6_=_?>", "<Moitié de 4,6_=_…>",
         "<Moitié de 4,6_=_2,3>"},
        {"0,5=? (en fraction simplifiée)@1/2", "<0,5_=_? (en fraction simplifiée)>",
         "<0,5_=_… (en fraction simplifiée)>", "<0,5_=_>[1|2]"},
        {"Capitale ?@Paris", "<Capitale ?>", "<Capitale ?>", "<Capitale Paris>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Line);
        const TQuestion question = QuestionOfLine(c.Line);
        EXPECT_EQ(RunsOf(question.Shown), Thin(c.Shown));
        EXPECT_EQ(RunsOf(question.Printed), Thin(c.Printed));
        EXPECT_EQ(RunsOf(question.Corrected), Thin(c.Corrected));
    }
    EXPECT_TRUE(TypesetRuns("").empty());
}

// A note in parentheses closing a question is cut off for its own line; an operand in
// parentheses, or parentheses without a space before them, stay in the question.
TEST(Questions, ANoteClosingAQuestionIsCutOff) {
    const struct {
        const char* Shown;
        const char* Question;
        const char* Note;
    } cases[] = {
        {"2/6_+_1/6_=_? (sous forme simplifiée)", "2/6_+_1/6_=_?", "(sous forme simplifiée)"},
        {"7_×_8_=_?_(écris-le (en chiffres))", "7_×_8_=_?", "(écris-le (en chiffres))"},
        {"12_−_(−4)_=_?", "12_−_(−4)_=_?", ""},
        {"? = 3 (−4 × 2)", "? = 3 (−4 × 2)", ""},
        {"(sous forme simplifiée)", "(sous forme simplifiée)", ""},
        {"3/4_=_?(simplifiée)", "3/4_=_?(simplifiée)", ""},
        {"3/4_=_? (simplifiée", "3/4_=_? (simplifiée", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Shown);
        const std::string shown = Thin(c.Shown);
        const TTrailingNote note = TrailingNote(shown);
        EXPECT_EQ(note.Question, Thin(c.Question));
        EXPECT_EQ(note.Note, c.Note);
    }
}

} // namespace

namespace {

// A series of decimals and fractions saved and opened again is the same questions: its lines
// are as a teacher writes them, typeset, said, expected and counted as the set's own.
TEST(Questions, ASavedSeriesOfDecimalsAndFractionsIsItsOwnQuestions) {
    TSeriesSettings settings;
    settings.Decimals.Count = 50;
    settings.Decimals.Exercises.fill(true);
    settings.Decimals.Targets.fill(true);
    settings.Decimals.Places = 2;
    settings.Fractions.Count = 50;
    settings.Fractions.Simplified = true;
    TClockRandom random(2024);
    const TSeries series = DrawSeries(settings, random);
    TExerciseSet set;
    FillSet(set, series);
    ASSERT_EQ(set.Count(), 100);
    std::vector<std::string> lines;
    for (std::int32_t pos = 1; set.Holds(pos); ++pos)
        lines.push_back(SetFileLine(set, pos));
    const std::vector<TQuestion> ofSet = QuestionsOfSet(set);
    const std::vector<TQuestion> ofLines = QuestionsOfLines(lines);
    ASSERT_EQ(ofLines.size(), ofSet.size());
    for (std::size_t i = 0; i < ofSet.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        const std::size_t at = lines[i].find("@?=");
        ASSERT_NE(at, std::string::npos);
        EXPECT_EQ(lines[i].find('@', at + 1), std::string::npos);
        EXPECT_EQ(ofLines[i].Shown, ofSet[i].Shown);
        EXPECT_EQ(ofLines[i].Printed, ofSet[i].Printed);
        EXPECT_EQ(ofLines[i].Corrected, ofSet[i].Corrected);
        EXPECT_EQ(ofLines[i].Said, ofSet[i].Said);
        EXPECT_EQ(ofLines[i].SaidAnswer, ofSet[i].SaidAnswer);
        EXPECT_EQ(ofLines[i].Expected, ofSet[i].Expected);
        EXPECT_EQ(ofLines[i].Kind, ofSet[i].Kind);
        ASSERT_TRUE(ofSet[i].Expected.Exact) << "every answer is a number";
        // The answer as saved is right, and typed with a point instead of the comma too.
        std::string typed = lines[i].substr(at + 3);
        EXPECT_TRUE(IsRightAnswer(ofLines[i].Expected, typed));
        std::replace(typed.begin(), typed.end(), ',', '.');
        EXPECT_TRUE(IsRightAnswer(ofLines[i].Expected, typed));
    }
}

// The two lines of a file the way a teacher writes them by hand.
TEST(Questions, LinesOfDecimalsAndFractionsAsWritten) {
    EXPECT_EQ(QuestionOfLine("0,5+0,25=?@?=0,75").Said,
              "zéro virgule cinq plus zéro virgule vingt-cinq");
    const TQuestion quarter = QuestionOfLine("Le quart de 20=?@?=5");
    EXPECT_EQ(quarter.Said, "le quart de vingt");
    EXPECT_EQ(quarter.Expected.Exact, (TExactNumber{TNumberForm::Whole, {5, 1}, true}));
}

} // namespace
