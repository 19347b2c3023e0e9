// The one reader of written numbers: whole numbers, decimals and fractions as a teacher writes
// them in a file and a pupil types them, and everything else refused.
#include "WrittenText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace {

struct TNumberCase {
    const char* Written;
    // What it is worth, as the form, then the reduced value, then whether a fraction is in its
    // lowest terms; "none" for a text that is not a number.
    const char* Read;
};

void PrintTo(const TNumberCase& c, std::ostream* out) {
    *out << c.Written;
}

std::string Described(const std::optional<TExactNumber>& n) {
    if (!n)
        return "none";
    const char* form = n->Form == TNumberForm::Whole     ? "whole "
                       : n->Form == TNumberForm::Decimal ? "decimal "
                                                         : "fraction ";
    std::string text = form + FractionText(n->Value);
    if (n->Form == TNumberForm::Fraction && !n->LowestTerms)
        text += " not lowest";
    return text;
}

class WrittenNumbers : public testing::TestWithParam<TNumberCase> {};

TEST_P(WrittenNumbers, AreReadExactlyOrRefused) {
    EXPECT_EQ(Described(ExactValue(GetParam().Written)), GetParam().Read);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WrittenNumbers,
    testing::Values(
        TNumberCase{"56", "whole 56"}, TNumberCase{"-07", "whole -7"},
        TNumberCase{"( -12 )", "whole -12"}, TNumberCase{"\u221212", "whole -12"},
        // A decimal comma, a point, or the mark alone before the decimals.
        TNumberCase{"0,5", "decimal 1/2"}, TNumberCase{"0.5", "decimal 1/2"},
        TNumberCase{",5", "decimal 1/2"}, TNumberCase{".25", "decimal 1/4"},
        TNumberCase{"2,50", "decimal 5/2"}, TNumberCase{"3,0", "decimal 3"},
        TNumberCase{"0,007", "decimal 7/1000"},
        // Both minus signs, framed or not.
        TNumberCase{"\u22120,3", "decimal -3/10"}, TNumberCase{"-0,3", "decimal -3/10"},
        TNumberCase{"( -0,3 )", "decimal -3/10"}, TNumberCase{"-,5", "decimal -1/2"},
        // Digit groups parted by spaces, no-break, thin or narrow ones.
        TNumberCase{"1 000,25", "decimal 4001/4"}, TNumberCase{"1\u2009000,25", "decimal 4001/4"},
        TNumberCase{"1\u202F000,25", "decimal 4001/4"}, TNumberCase{"1 000 000", "whole 1000000"},
        TNumberCase{"66\u202F000", "whole 66000"}, TNumberCase{"12\u00A0345", "whole 12345"},
        // Fractions, reduced for their value, their lowest terms noted.
        TNumberCase{"3/4", "fraction 3/4"}, TNumberCase{"2/4", "fraction 1/2 not lowest"},
        TNumberCase{"3 / 4", "fraction 3/4"}, TNumberCase{"-3/4", "fraction -3/4"},
        TNumberCase{"( -3/4 )", "fraction -3/4"}, TNumberCase{"4/1", "fraction 4 not lowest"},
        TNumberCase{"12/100", "fraction 3/25 not lowest"},
        // Malformed.
        TNumberCase{"", "none"}, TNumberCase{" ", "none"}, TNumberCase{"abc", "none"},
        TNumberCase{"5,", "none"}, TNumberCase{"0,5,", "none"}, TNumberCase{"1,2,3", "none"},
        TNumberCase{"0,1234", "none"}, TNumberCase{"1 00,5", "none"},
        TNumberCase{"12 3456", "none"}, TNumberCase{"1 000 0", "none"},
        TNumberCase{"0 500", "none"}, TNumberCase{"--3", "none"}, TNumberCase{"+3", "none"},
        TNumberCase{"3/", "none"}, TNumberCase{"/4", "none"}, TNumberCase{"3/0", "none"},
        TNumberCase{"3//4", "none"}, TNumberCase{"0,5/2", "none"}, TNumberCase{"3/4,5", "none"},
        TNumberCase{"3/4/5", "none"}, TNumberCase{"?/4", "none"}, TNumberCase{"3/?", "none"},
        TNumberCase{"?", "none"}, TNumberCase{"3 km", "none"}, TNumberCase{"1e3", "none"},
        // Past 64 bits.
        TNumberCase{"9223372036854775807", "whole 9223372036854775807"},
        TNumberCase{"-9223372036854775808", "whole -9223372036854775808"},
        TNumberCase{"9223372036854775808", "none"}, TNumberCase{"9223372036854775,808", "none"},
        TNumberCase{"-9223372036854775,808", "decimal -1152921504606846976/125"},
        TNumberCase{"1/9223372036854775808", "none"}));

// A decimal's value is exact: no binary rounding, whatever its writing.
TEST(WrittenNumbers, ValuesAreExact) {
    const std::optional<TExactNumber> tenth = ExactValue("0,1");
    const std::optional<TExactNumber> fifth = ExactValue("0.2");
    const std::optional<TExactNumber> sum = ExactValue("0,3");
    ASSERT_TRUE(tenth && fifth && sum);
    EXPECT_EQ(Add(tenth->Value, fifth->Value), sum->Value);
}

// The pieces of a written exercise: numbers with their decimals and groups, fractions as one
// term, hidden parts, and where each stands in the text.
TEST(WrittenNumbers, ExercisesHoldDecimalsAndFractions) {
    const std::optional<TWrittenExercise> sum = ReadExercise("1 000,25 + 0.5 = ?");
    ASSERT_TRUE(sum);
    ASSERT_EQ(sum->Terms.size(), 2U);
    EXPECT_EQ(sum->Terms[0].Digits, "1000");
    EXPECT_EQ(sum->Terms[0].Decimals, "25");
    EXPECT_EQ(sum->Terms[1].Digits, "0");
    EXPECT_EQ(sum->Terms[1].Decimals, "5");
    EXPECT_TRUE(sum->Result.IsHidden());

    const std::optional<TWrittenExercise> unit = ReadExercise("1 = ?/4");
    ASSERT_TRUE(unit);
    EXPECT_TRUE(unit->Signs.empty());
    EXPECT_TRUE(unit->Result.IsFraction());
    EXPECT_FALSE(unit->Result.IsHidden());
    EXPECT_TRUE(unit->Result.HidesSomething());
    EXPECT_EQ(unit->Result.Over.front().Digits, "4");
    TWrittenExercise filled = *unit;
    ASSERT_TRUE(FillHidden(filled, *ReadNumber("4")));
    EXPECT_EQ(filled.Result.Digits, "4");
    EXPECT_FALSE(FillHidden(filled, *ReadNumber("4"))); // nothing is left to find

    const std::string text = "2/5 + ( -1/5 ) = ?";
    const std::vector<TToken> tokens = WithNegatives(WrittenTokens(text));
    std::vector<std::string> fractions;
    for (const TToken& token : tokens)
        if (token.Piece == TPiece::Number && token.Term.IsFraction())
            fractions.push_back((token.Negative ? "-" : "") +
                                text.substr(token.Begin, token.End - token.Begin));
    EXPECT_EQ(fractions, (std::vector<std::string>{"2/5", "-1/5"}));
    EXPECT_EQ(WrittenKind(text), TKind::Addition);
    EXPECT_EQ(WrittenKind("0,5 : 10 = ?"), TKind::Division);
    EXPECT_FALSE(ReadExercise("12 = ?")); // a whole number alone asks nothing
}

TEST(WrittenNumbers, ANoteOfTheFormAskedClosesAQuestion) {
    const struct {
        const char* Written;
        const char* Question;
        std::string_view Note;
        bool Simplified;
    } cases[] = {
        {"2/6 + 1/6 = ?\u2009(sous forme simplifiée) ", "2/6 + 1/6 = ?", SimplifiedNote, true},
        {"7,1=? (en fraction)", "7,1=?", FractionNote, false},
        {"0,5=?(en fraction simplifiée)", "0,5=?", SimplifiedFractionNote, true},
        {"2/6 + 1/6 = ?", "2/6 + 1/6 = ?", {}, false},
        {"(sous forme simplifiée) 2/6 + 1/6 = ?",
         "(sous forme simplifiée) 2/6 + 1/6 = ?",
         {},
         false},
        {"0,5=? (en fractions)", "0,5=? (en fractions)", {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Written);
        const TAskedForm asked = AskedForm(c.Written);
        EXPECT_EQ(asked.Question, c.Question);
        EXPECT_EQ(asked.Note, c.Note);
        EXPECT_EQ(asked.Simplified, c.Simplified);
    }
}

// A series' worded question, its "=?" closing it; a number alone after its words.
TEST(WrittenNumbers, ASeriesWordedQuestionIsReadWithoutItsAsk) {
    const struct {
        const char* Written;
        std::optional<std::string_view> Words;
    } cases[] = {
        {"Double de 35=?", "Double de 35"},
        {"Moitié de 4,6 = ?", "Moitié de 4,6"},
        {"Les trois quarts de 12\u2009=\u2009?", "Les trois quarts de 12"},
        {"La moitié de 10=…", "La moitié de 10"},
        {"Double de 35", std::nullopt},
        {"Double de 35=12", std::nullopt},
        {"Double de la table=?", std::nullopt},
        {"Moitié de 3/4=?", std::nullopt},
        {"Triple de 5=?", std::nullopt},
        {"=?", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Written);
        EXPECT_EQ(AskedWording(c.Written), c.Words);
    }
}

} // namespace
