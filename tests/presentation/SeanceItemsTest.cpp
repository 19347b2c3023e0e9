#include "SeanceItems.h"
#include "ExerciseText.h"
#include "Limits32.h"
#include "Printing.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ::PrintTo;

// The expected texts write a thin space as "_".
QString Thin(const char* text) {
    return QString::fromUtf8(text).replace(QLatin1Char('_'), QChar(0x2009));
}

// The projection shows the exact numbers of an exercise, however far past 32 bits a result or a
// dividend goes.
TEST(SeanceItems, ProjectsResultsAndDividendsPast32Bits) {
    TExerciseSet set;
    set.Operations[1] = {-4611686016279904256, TKind::Division, Int32Max, Int32Min};
    set.Operations[2] = {Int32Min, TKind::Multiplication, Int32Min, 4611686018427387904};
    set.NextPos = 1;
    set.EndPos = 3;

    const std::vector<TSeanceItem> items = ItemsOfSet(set);

    ASSERT_EQ(items.size(), 2U);
    EXPECT_EQ(items[0].Question, Thin("(−4611686016279904256)_:_2147483647_=_?"));
    EXPECT_EQ(items[0].Answer, Thin("−2147483648"));
    EXPECT_EQ(items[1].Question, Thin("(−2147483648)_×_(−2147483648)_=_?"));
    EXPECT_EQ(items[1].Answer, Thin("4611686018427387904"));
}

// A set saved and opened again projects as the set did: its lines are typeset by the same code.
TEST(SeanceItems, ASavedLineProjectsAsItsOperation) {
    const TOperation operations[] = {
        {7, TKind::Multiplication, 8, 56},
        {56, TKind::Division, 8, 7},
        {-4, TKind::Addition, 12, 8},
        {7, TKind::Subtraction, -4, 11},
        {3, TKind::Subtraction, 10, -7},
        {Int32Min, TKind::Multiplication, Int32Min, 4611686018427387904},
    };
    TExerciseSet set;
    QStringList lines;
    for (std::size_t i = 0; i < std::size(operations); ++i) {
        set.Operations[i + 1] = operations[i];
        lines << QString::fromStdString(FileLine(operations[i]));
    }
    set.NextPos = 1;
    set.EndPos = static_cast<std::int32_t>(std::size(operations)) + 1;

    const std::vector<TSeanceItem> ofSet = ItemsOfSet(set);
    const std::vector<TSeanceItem> ofLines = ItemsOfLines(lines);

    ASSERT_EQ(ofSet.size(), std::size(operations));
    ASSERT_EQ(ofLines.size(), std::size(operations));
    for (std::size_t i = 0; i < ofSet.size(); ++i) {
        SCOPED_TRACE(lines[static_cast<qsizetype>(i)].toStdString());
        EXPECT_EQ(ofLines[i].Question, ofSet[i].Question);
        EXPECT_EQ(ofLines[i].Answer, ofSet[i].Answer);
        EXPECT_EQ(CorrectedText(ofLines[i]), CorrectedText(ofSet[i]));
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
    {"4+4=8", "", "4_+_4_=_8", "", "4_+_4_=_8"},
    // Hidden terms, as guided series word them; a negative answer framed where an operand is.
    {"7+?=12", "5", "7_+_?_=_12", "5", "7_+_5_=_12"},
    {"?x8=56", "7", "?_×_8_=_56", "7", "7_×_8_=_56"},
    {"12+?=5", "-7", "12_+_?_=_5", "−7", "12_+_(−7)_=_5"},
    {"7+…=12", "?=5", "7_+_…_=_12", "5", "7_+_5_=_12"},
    {"12-?=5", "sept", "12_−_?_=_5", "sept", "12_−_sept_=_5"},
    // Not exercises: as written.
    {"Double de 35=?", "70", "Double de 35=?", "70", "Double de 35=70"},
    {"Capitale ?", "Paris", "Capitale ?", "Paris", "Capitale Paris"},
    {"Combien font 3x4 ?", "12", "Combien font 3x4 ?", "12", "Combien font 3x4 12"},
    {"7 X 8", "56", "7 X 8", "56", "7 X 8_56"},
    {"(7+5)x2=?", "24", "(7+5)x2=?", "24", "(7+5)x2=24"},
    {"1 000 000 : 10 = ?", "100 000", "1 000 000 : 10 = ?", "100 000", "1 000 000 : 10 = 100 000"},
    {"7x=?", "?=56", "7x=?", "56", "7x=56"},
    {"Ex: 3 xylophones", "", "Ex: 3 xylophones", "", "Ex: 3 xylophones"},
};

class WrittenItems : public testing::TestWithParam<TWrittenCase> {};

TEST_P(WrittenItems, AFileLine) {
    const TWrittenCase& c = GetParam();
    const QString line = QString::fromUtf8(c.Name) +
                         (*c.Answer ? QLatin1Char('@') + QString::fromUtf8(c.Answer) : QString());
    const std::vector<TSeanceItem> items = ItemsOfLines({line});
    ASSERT_EQ(items.size(), 1U);
    EXPECT_EQ(items[0].Question, Thin(c.Question));
    EXPECT_EQ(items[0].Answer, Thin(c.Shown));
    EXPECT_EQ(CorrectedText(items[0]), Thin(c.Corrected));
}

TEST_P(WrittenItems, AGuidedSeriesWording) {
    const TWrittenCase& c = GetParam();
    std::string answer = c.Answer;
    if (answer.starts_with("?="))
        answer.erase(0, 2);
    TExerciseSet set;
    set.Operations[1] = {7, TKind::Addition, 5, 12}; // what the form stands for is not shown
    set.Forms[1] = {c.Name, answer};
    set.NextPos = 1;
    set.EndPos = 2;
    const std::vector<TSeanceItem> items = ItemsOfSet(set);
    ASSERT_EQ(items.size(), 1U);
    EXPECT_EQ(items[0].Question, Thin(c.Question));
    EXPECT_EQ(items[0].Answer, Thin(c.Shown));
    EXPECT_EQ(CorrectedText(items[0]), Thin(c.Corrected));
}

INSTANTIATE_TEST_SUITE_P(Lines, WrittenItems, testing::ValuesIn(kWritten));

} // namespace
