#include "SpokenText.h"
#include "ExerciseSet.h"
#include "Limits32.h"
#include "QuestionSources.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

TEST(SpokenText, Operations) {
    const struct {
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
        SCOPED_TRACE(c.Question);
        EXPECT_EQ(SpokenQuestion(c.Op), c.Question);
        EXPECT_EQ(SpokenAnswer(c.Op), c.Answer);
    }
}

// Lines as saved and as written by hand: the question before "@", the answer after it.
TEST(SpokenText, WrittenQuestionsAndAnswers) {
    const struct {
        std::string Question;
        std::string Answer;
        std::string SaidQuestion;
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
        {"1 000 000 : 10 = ?", "100 000", "1 000 000 divisé par 10",
         "1 000 000 divisé par 10 égale 100 000"},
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

TEST(SpokenText, SetPositionsSayTheirOperationOrTheirForm) {
    TExerciseSet set;
    set.Operations[1] = {7, TKind::Multiplication, 8, 56};
    set.Operations[2] = {7, TKind::Addition, 5, 12};
    set.Forms[2] = {"7+?=12", "5"};
    set.Operations[3] = {35, TKind::Addition, 35, 70};
    set.Forms[3] = {"Double de 35=?", "70"};
    set.EndPos = 4;
    const std::vector<TQuestion> questions = QuestionsOfSet(set);
    ASSERT_EQ(questions.size(), 3U);
    EXPECT_EQ(questions[0].Said, "7 fois 8");
    EXPECT_EQ(questions[0].SaidAnswer, "7 fois 8 égale 56");
    EXPECT_EQ(questions[1].Said, "7 plus combien égale 12");
    EXPECT_EQ(questions[1].SaidAnswer, "7 plus 5 égale 12");
    EXPECT_EQ(questions[2].Said, "Double de 35");
    EXPECT_EQ(questions[2].SaidAnswer, "Double de 35 égale 70");
}

} // namespace
