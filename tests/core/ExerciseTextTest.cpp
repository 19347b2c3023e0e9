/*
 * Checks the texts made from numbers, kinds and whole operations, by comparing them with tables of
 * exact strings. The number and sign cases come first, since the display text and the file line
 * are expected to show the same operand and sign forms. A negative operand stands between "( " and
 * " )", while a negative result after the equals sign stays bare. Values beyond 32 bits run
 * through the tables because products and dividends can outgrow their operands.
 */
#include "ExerciseText.h"
#include "Limits32.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

TEST(ExerciseText, NumbersAsIntegerAndOperand) {
    const struct {
        std::int64_t Value;
        std::string Integer;
        std::string Operand;
    } cases[] = {
        {0, "0", "0"},
        {7, "7", "7"},
        {-3, "-3", "( -3 )"},
        {-12, "-12", "( -12 )"},
        {Int32Max, "2147483647", "2147483647"},
        {Int32Min, "-2147483648", "( -2147483648 )"},
        // Results and dividends past 32 bits
        {2147483648, "2147483648", "2147483648"},
        {-4611686016279904256, "-4611686016279904256", "( -4611686016279904256 )"},
        {4611686018427387904, "4611686018427387904", "4611686018427387904"},
    };
    for (const auto& c : cases) {
        // Names the value in a failure message, as one loop runs the whole table.
        SCOPED_TRACE(c.Value);
        EXPECT_EQ(IntegerText(c.Value), c.Integer);
        EXPECT_EQ(OperandText(c.Value), c.Operand);
    }
}

TEST(ExerciseText, SignOfEachKind) {
    EXPECT_EQ(SignText(TKind::Addition), "+");
    EXPECT_EQ(SignText(TKind::Subtraction), "-");
    EXPECT_EQ(SignText(TKind::Multiplication), "x");
    EXPECT_EQ(SignText(TKind::Division), ":");
    // Values on both sides of the four kinds, and the 32-bit limits, must give no sign at all
    // rather than some default text.
    for (const std::int32_t kind : {0, 5, -1, Int32Min, Int32Max}) {
        EXPECT_EQ(SignText(static_cast<TKind>(kind)), std::nullopt) << kind;
    }
}

TEST(ExerciseText, DisplayAndFileLine) {
    const struct {
        TOperation Op;
        std::string Without;
        std::string With;
        // The exercise, then "?@?=" and the solution: 7+5 with solution 12 gives "7+5=?@?=12".
        std::string Line;
    } cases[] = {
        {{7, TKind::Addition, 5, 12}, "7+5=", "7+5=12", "7+5=?@?=12"},
        {{9, TKind::Subtraction, 4, 5}, "9-4=", "9-4=5", "9-4=?@?=5"},
        {{9, TKind::Subtraction, 9, 0}, "9-9=", "9-9=0", "9-9=?@?=0"},
        {{-3, TKind::Multiplication, 4, -12}, "( -3 )x4=", "( -3 )x4=-12", "( -3 )x4=?@?=-12"},
        {{-4, TKind::Multiplication, 3, -12}, "( -4 )x3=", "( -4 )x3=-12", "( -4 )x3=?@?=-12"},
        {{56, TKind::Division, 8, 7}, "56:8=", "56:8=7", "56:8=?@?=7"},
        {{2, TKind::Addition, -6, -4}, "2+( -6 )=", "2+( -6 )=-4", "2+( -6 )=?@?=-4"},
        {{-2, TKind::Subtraction, -5, 3},
         "( -2 )-( -5 )=",
         "( -2 )-( -5 )=3",
         "( -2 )-( -5 )=?@?=3"},
        {{0, TKind::Multiplication, 7, 0}, "0x7=", "0x7=0", "0x7=?@?=0"},
        {{Int32Min, TKind::Multiplication, -1, 2147483648},
         "( -2147483648 )x( -1 )=",
         "( -2147483648 )x( -1 )=2147483648",
         "( -2147483648 )x( -1 )=?@?=2147483648"},
        {{52656, TKind::Multiplication, 50812, 2675556672},
         "52656x50812=",
         "52656x50812=2675556672",
         "52656x50812=?@?=2675556672"},
        // A large result simply makes a longer text; a negative dividend is framed.
        {{-4611686016279904256, TKind::Division, Int32Max, Int32Min},
         "( -4611686016279904256 ):2147483647=",
         "( -4611686016279904256 ):2147483647=-2147483648",
         "( -4611686016279904256 ):2147483647=?@?=-2147483648"},
        // A value that names no kind puts no sign between the operands.
        {{7, TKind{}, 5, 12}, "75=", "75=12", "75=?@?=12"},
    };
    // The texts use the stored solution as it stands: the case without a kind still ends in 12,
    // although "75" is no sum.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.With);
        EXPECT_EQ(DisplayText(c.Op, false), c.Without);
        EXPECT_EQ(DisplayText(c.Op, true), c.With);
        EXPECT_EQ(FileLine(c.Op), c.Line);
    }
}

} // namespace
