/*
 * Checks the French sentences that SpokenQuestion and SpokenAnswer build so that an exercise can
 * be said aloud. One pair of overloads takes a computed operation, the other a question and an
 * answer as written text. Plain whole-number exercises keep their digits, while decimals,
 * fractions and fractions of a quantity switch the sentence to number words, whose building blocks
 * are also tested directly. The last test goes through QuestionsOfSet, where a position's written
 * form, when it has one, replaces its operation. The tables hold whole expected sentences, so a
 * change in wording, spacing or capitals shows up as a failed row.
 */
#include "SpokenText.h"
#include "ExerciseSet.h"
#include "FrenchNumbers.h"
#include "Limits32.h"
#include "QuestionSources.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// The answer sentence is the question sentence followed by "égale" and the result, so the question
// must not carry an ending of its own. A negative number is said with "moins" before its digits,
// which makes 7 - (-4) come out as "7 moins moins 4", without any word for the brackets.
TEST(SpokenText, Operations) {
    const struct {
        // Left operand, kind, right operand, then the result. The result is given by the row, and
        // it has to be wider than the operands: the square of Int32Min is 4611686018427387904.
        TOperation Op;
        std::string Question;
        std::string Answer;
    } cases[] = {
        {{12, TKind::Addition, 15, 27}, "12 plus 15", "12 plus 15 égale 27"},
        {{48, TKind::Subtraction, 19, 29}, "48 moins 19", "48 moins 19 égale 29"},
        {{7, TKind::Multiplication, 8, 56}, "7 fois 8", "7 fois 8 égale 56"},
        {{56, TKind::Division, 8, 7}, "56 divisé par 8", "56 divisé par 8 égale 7"},
        {{7, TKind::Subtraction, -4, 11}, "7 moins moins 4", "7 moins moins 4 égale 11"},
        {{-4, TKind::Multiplication, 3, -12}, "moins 4 fois 3", "moins 4 fois 3 égale moins 12"},
        {{3, TKind::Subtraction, 10, -7}, "3 moins 10", "3 moins 10 égale moins 7"},
        {{Int32Min, TKind::Addition, 0, Int32Min},
         "moins 2147483648 plus 0",
         "moins 2147483648 plus 0 égale moins 2147483648"},
        // Results past 32 bits stay exact.
        {{Int32Min, TKind::Multiplication, Int32Min, 4611686018427387904},
         "moins 2147483648 fois moins 2147483648",
         "moins 2147483648 fois moins 2147483648 égale 4611686018427387904"},
    };
    for (const auto& c : cases) {
        // The question labels the row in a failure message, since the rows share the same two
        // checks.
        SCOPED_TRACE(c.Question);
        EXPECT_EQ(SpokenQuestion(c.Op), c.Question);
        EXPECT_EQ(SpokenAnswer(c.Op), c.Answer);
    }
}

// Lines as saved and as written by hand: the question before "@", the answer after it.
TEST(SpokenText, WrittenQuestionsAndAnswers) {
    // The rows fall into groups by how the text is read. A recognised exercise is normalised, so
    // "7 x 8 = ?" and "7x8=?" give the same sentence, and "1 000 000" loses its spaces. Other text
    // keeps its words and only has a sign between two numbers replaced, which is why "10:30"
    // becomes "10 divisé par 30" while the "x" of "x vaut 3" stays.
    const struct {
        std::string Question;
        // Both writings of an answer are accepted: "?=27", as saved lines have it, and a bare
        // "70".
        std::string Answer;
        // A hidden term, "?" or "…", is said "combien", but a "?" standing alone as the result is
        // left out: "7+?=12" asks "7 plus combien égale 12", and "12+15=?" just "12 plus 15".
        std::string SaidQuestion;
        // The answer goes where the question hides something: "7+?=12" with 5 gives "7 plus 5
        // égale 12", not the question followed by 5. When the question has no "=", as in "7 X 8",
        // the answer follows " : " instead of "égale".
        std::string SaidAnswer;
    } cases[] = {
        // Saved lines of every kind, negatives framed.
        {"12+15=?", "?=27", "12 plus 15", "12 plus 15 égale 27"},
        {"48-19=?", "?=29", "48 moins 19", "48 moins 19 égale 29"},
        {"7x8=?", "?=56", "7 fois 8", "7 fois 8 égale 56"},
        {"56:8=?", "?=7", "56 divisé par 8", "56 divisé par 8 égale 7"},
        {"7-( -4 )=?", "?=11", "7 moins moins 4", "7 moins moins 4 égale 11"},
        {"( -4 )x3=?", "?=-12", "moins 4 fois 3", "moins 4 fois 3 égale moins 12"},
        {"( -2147483648 )+0=?", "?=-2147483648", "moins 2147483648 plus 0",
         "moins 2147483648 plus 0 égale moins 2147483648"},
        // Hidden terms.
        {"7+?=12", "5", "7 plus combien égale 12", "7 plus 5 égale 12"},
        {"?x8=56", "7", "combien fois 8 égale 56", "7 fois 8 égale 56"},
        {"12-?=5", "7", "12 moins combien égale 5", "12 moins 7 égale 5"},
        {"7+…=12", "5", "7 plus combien égale 12", "7 plus 5 égale 12"},
        // Doubles and halves as written.
        {"Double de 35=?", "70", "Double de 35", "Double de 35 égale 70"},
        {"Moitié de 48=?", "24", "Moitié de 48", "Moitié de 48 égale 24"},
        // Written by hand: spaces, other signs, X, ×, ÷, −, numbers grouped.
        {"7 x 8 = ?", "56", "7 fois 8", "7 fois 8 égale 56"},
        {"7 X 8", "56", "7 fois 8", "7 fois 8 : 56"},
        {"6 × 7 = ?", "42", "6 fois 7", "6 fois 7 égale 42"},
        {"63 ÷ 9 = ?", "7", "63 divisé par 9", "63 divisé par 9 égale 7"},
        {"10 − 3 = ?", "7", "10 moins 3", "10 moins 3 égale 7"},
        {"1 000 000 : 10 = ?", "100 000", "1000000 divisé par 10",
         "1000000 divisé par 10 égale 100000"},
        {"-5+8=?", "3", "moins 5 plus 8", "moins 5 plus 8 égale 3"},
        // The projection's own typography, thin spaces and "(−4)".
        {"(\u22124)\u2009×\u20093\u2009=\u2009?", "\u221212", "moins 4 fois 3",
         "moins 4 fois 3 égale moins 12"},
        {"6\u00A0x\u00A07\u202F=\u202F?", "42", "6 fois 7", "6 fois 7 égale 42"},
        // Text that is not an exercise: as written, the signs between numbers read.
        {"Combien font 3 x 4 ?", "12", "Combien font 3 fois 4 ?", "Combien font 3 fois 4 ? : 12"},
        {"Le prix : 12 euros", "", "Le prix : 12 euros", "Le prix : 12 euros"},
        {"x vaut 3", "", "x vaut 3", "x vaut 3"},
        {"extra-large", "", "extra-large", "extra-large"},
        {"Ex: 3 xylophones", "", "Ex: 3 xylophones", "Ex: 3 xylophones"},
        {"Il est 10:30", "", "Il est 10 divisé par 30", "Il est 10 divisé par 30"},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Question);
        EXPECT_EQ(SpokenQuestion(c.Question), c.SaidQuestion);
        EXPECT_EQ(SpokenAnswer(c.Question, c.Answer), c.SaidAnswer);
    }
}

// A sentence that holds a decimal or a fraction says its numbers in words, fractions by their
// names (demi, tiers, quart, cinquième... dixième, centième; else "sur").
TEST(SpokenText, DecimalsAndFractionsInWords) {
    // Words replace digits throughout the sentence, not just in the decimal or the fraction: in
    // "1-0,3" the 1 is said "un". "Moitié de 4,6" therefore reads in words, where "Moitié de 48"
    // in the previous test keeps its digits.
    const struct {
        std::string Question;
        std::string Answer;
        // A note in brackets about the form asked is said after a comma. A hidden numerator
        // depends on whether its denominator has a name: "1=?/4" gives "combien de quarts", but
        // "1=?/12" gives "combien sur douze".
        std::string SaidQuestion;
        // The note on the form asked belongs to the question and is dropped here: "2/6+1/6=? (sous
        // forme simplifiée)" is answered "deux sixièmes plus un sixième égale un demi". For a
        // fraction of a quantity, the article must agree and nothing may follow the number, so "La
        // quart de 20" and "Le quart de 20 km" keep their capital and their digits.
        std::string SaidAnswer;
    } cases[] = {
        {"0,5+0,25=?", "?=0,75", "zéro virgule cinq plus zéro virgule vingt-cinq",
         "zéro virgule cinq plus zéro virgule vingt-cinq égale zéro virgule soixante-quinze"},
        {"0.5 + ,25 = ?", "0.75", "zéro virgule cinq plus zéro virgule vingt-cinq",
         "zéro virgule cinq plus zéro virgule vingt-cinq égale zéro virgule soixante-quinze"},
        {"1-0,3=?", "0,7", "un moins zéro virgule trois",
         "un moins zéro virgule trois égale zéro virgule sept"},
        {"0,7+…=1", "0,3", "zéro virgule sept plus combien égale un",
         "zéro virgule sept plus zéro virgule trois égale un"},
        {"3,45x1000=?", "3450", "trois virgule quarante-cinq fois mille",
         "trois virgule quarante-cinq fois mille égale trois mille quatre cent cinquante"},
        {"0,07+0,3=?", "0,37", "zéro virgule zéro sept plus zéro virgule trois",
         "zéro virgule zéro sept plus zéro virgule trois égale zéro virgule trente-sept"},
        {"1 000,25-0,25=?", "1000", "mille virgule vingt-cinq moins zéro virgule vingt-cinq",
         "mille virgule vingt-cinq moins zéro virgule vingt-cinq égale mille"},
        {"0,3-1=?", "\u22120,7", "zéro virgule trois moins un",
         "zéro virgule trois moins un égale moins zéro virgule sept"},
        {"Moitié de 4,6=?", "2,3", "Moitié de quatre virgule six",
         "Moitié de quatre virgule six égale deux virgule trois"},
        {"3/4", "", "trois quarts", "trois quarts"},
        {"2/5+1/5=?", "3/5", "deux cinquièmes plus un cinquième",
         "deux cinquièmes plus un cinquième égale trois cinquièmes"},
        {"1/2+1/2=?", "1", "un demi plus un demi", "un demi plus un demi égale un"},
        {"2/3-1/3=?", "1/3", "deux tiers moins un tiers",
         "deux tiers moins un tiers égale un tiers"},
        {"7/12+2/12=?", "9/12", "sept sur douze plus deux sur douze",
         "sept sur douze plus deux sur douze égale neuf sur douze"},
        {"( -3/4 )+1=?", "1/4", "moins trois quarts plus un",
         "moins trois quarts plus un égale un quart"},
        {"7/10=?", "0,7", "sept dixièmes", "sept dixièmes égale zéro virgule sept"},
        {"3/2=?", "1,5", "trois demis", "trois demis égale un virgule cinq"},
        {"0,07=?", "7/100", "zéro virgule zéro sept",
         "zéro virgule zéro sept égale sept centièmes"},
        {"1=?/4", "4", "un égale combien de quarts", "un égale quatre quarts"},
        {"1=?/12", "12", "un égale combien sur douze", "un égale douze sur douze"},
        {"2/6+1/6=? (sous forme simplifiée)", "1/2",
         "deux sixièmes plus un sixième, sous forme simplifiée",
         "deux sixièmes plus un sixième égale un demi"},
        {"7,1=? (en fraction)", "71/10", "sept virgule un, en fraction",
         "sept virgule un égale soixante et onze dixièmes"},
        {"0,5=? (en fraction simplifiée)", "1/2", "zéro virgule cinq, en fraction simplifiée",
         "zéro virgule cinq égale un demi"},
        // A fraction of a quantity, as a series words it.
        {"Le quart de 20=?", "?=5", "le quart de vingt", "le quart de vingt égale cinq"},
        {"Les trois quarts de 12=?", "9", "les trois quarts de douze",
         "les trois quarts de douze égale neuf"},
        {"La moitié de 10=?", "5", "la moitié de dix", "la moitié de dix égale cinq"},
        {"Les deux tiers de 4,5=?", "3", "les deux tiers de quatre virgule cinq",
         "les deux tiers de quatre virgule cinq égale trois"},
        // Not a fraction of a quantity: as written, whole numbers as digits.
        {"Le quart de 20 km=?", "5 km", "Le quart de 20 km", "Le quart de 20 km=5 km"},
        {"La quart de 20=?", "5", "La quart de 20", "La quart de 20 égale 5"},
    };
    for (const auto& c : cases) {
        // Several rows differ only in their decimal mark or spacing, so the written question is
        // what tells a failed row from its neighbour.
        SCOPED_TRACE(c.Question);
        EXPECT_EQ(SpokenQuestion(c.Question), c.SaidQuestion);
        EXPECT_EQ(SpokenAnswer(c.Question, c.Answer), c.SaidAnswer);
    }
}

// The rows sit where French spelling changes. "Et" joins 21, 31 and 71 but not 81 or 91.
// "Quatre-vingts" and "cents" lose their "s" before another numeral, "mille" included (80000 is
// "quatre-vingt mille"), but keep it before "millions", which is a noun (80000000 is
// "quatre-vingts millions"). "Mille" takes neither "un" before it nor a plural.
TEST(SpokenText, NumbersInFrenchWords) {
    const struct {
        std::uint64_t Value;
        const char* Words;
    } cases[] = {
        {0, "zéro"},
        {1, "un"},
        {16, "seize"},
        {17, "dix-sept"},
        {21, "vingt et un"},
        {22, "vingt-deux"},
        {31, "trente et un"},
        {70, "soixante-dix"},
        {71, "soixante et onze"},
        {77, "soixante-dix-sept"},
        {80, "quatre-vingts"},
        {81, "quatre-vingt-un"},
        {90, "quatre-vingt-dix"},
        {91, "quatre-vingt-onze"},
        {99, "quatre-vingt-dix-neuf"},
        {100, "cent"},
        {101, "cent un"},
        {180, "cent quatre-vingts"},
        {200, "deux cents"},
        {201, "deux cent un"},
        {1000, "mille"},
        {1001, "mille un"},
        {2000, "deux mille"},
        {80000, "quatre-vingt mille"},
        {200000, "deux cent mille"},
        {1000000, "un million"},
        {2000000, "deux millions"},
        {80000000, "quatre-vingts millions"},
        {200000000, "deux cents millions"},
        {1000000000, "un milliard"},
        {999999999999,
         "neuf cent quatre-vingt-dix-neuf milliards neuf cent quatre-vingt-dix-neuf millions "
         "neuf cent quatre-vingt-dix-neuf mille neuf cent quatre-vingt-dix-neuf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Value);
        EXPECT_EQ(NumberInWords(c.Value), c.Words);
    }
    // One past the last row of the table: the milliards are the largest group named, so
    // 999999999999 still has words and 1000000000000 gives no value.
    EXPECT_FALSE(NumberInWords(1000000000000));
    // Leading zeros are said one by one because they carry the place value of decimals: 0,07 must
    // be heard as "zéro virgule zéro sept", not as "zéro virgule sept".
    EXPECT_EQ(DigitsInWords("05"), "zéro cinq");
    EXPECT_EQ(DigitsInWords("00"), "zéro zéro");
    // The second argument asks for the plural. "Tiers" is spelt the same in both numbers, and
    // twelfths have no name here, which is why 7/12 is said "sept sur douze".
    EXPECT_EQ(FractionName(4, true), "quarts");
    EXPECT_EQ(FractionName(3, true), "tiers");
    EXPECT_EQ(FractionName(12, false), "");
}

// Position 1 has an operation alone, while positions 2 and 3 also have a form. Their operations
// would be said "7 plus 5" and "35 plus 35", so the expected sentences show that the form wins.
TEST(SpokenText, SetPositionsSayTheirOperationOrTheirForm) {
    TExerciseSet set;
    set.Operations[1] = {7, TKind::Multiplication, 8, 56};
    set.Operations[2] = {7, TKind::Addition, 5, 12};
    // Forms is indexed by the same position as Operations. This wording hides the second operand,
    // so its answer is 5, although the operation's result is 12.
    set.Forms[2] = {"7+?=12", "5"};
    set.Operations[3] = {35, TKind::Addition, 35, 70};
    set.Forms[3] = {"Double de 35=?", "70"};
    // EndPos is one past the last position, so 4 covers positions 1 to 3.
    set.EndPos = 4;
    const std::vector<TQuestion> questions = QuestionsOfSet(set);
    // Stops the test on a wrong count, because the lines below index the vector directly.
    // Positions start at 1 and the vector at 0, so questions[0] is position 1.
    ASSERT_EQ(questions.size(), 3U);
    EXPECT_EQ(questions[0].Said, "7 fois 8");
    EXPECT_EQ(questions[0].SaidAnswer, "7 fois 8 égale 56");
    EXPECT_EQ(questions[1].Said, "7 plus combien égale 12");
    EXPECT_EQ(questions[1].SaidAnswer, "7 plus 5 égale 12");
    EXPECT_EQ(questions[2].Said, "Double de 35");
    EXPECT_EQ(questions[2].SaidAnswer, "Double de 35 égale 70");
}

} // namespace
