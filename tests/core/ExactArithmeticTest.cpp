// Decimals as scaled whole numbers and fractions as reduced pairs: every result exact, none
// rounded, none wrapped past 64 bits.
#include "Decimal.h"
#include "Fraction.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

namespace {

constexpr std::int64_t Max64 = std::numeric_limits<std::int64_t>::max();
// Its magnitude, 2^63, is one more than Max64, so negating it or dividing it by -1 has no 64-bit
// result.
constexpr std::int64_t Min64 = std::numeric_limits<std::int64_t>::min();

// Units count steps of the last place, so D(25, 2) is 0,25. The optional is dereferenced
// unchecked: places must be from 0 to 3, or the behaviour is undefined.
TDecimal D(std::int64_t units, std::int32_t places) {
    return *MakeDecimal(units, places);
}

// What an optional result reads, "none" for nullopt, so that a table states it plainly.
std::string Text(const std::optional<TDecimal>& d) {
    return d ? DecimalText(*d) : "none";
}
std::string Text(const std::optional<TFraction>& f) {
    return f ? FractionText(*f) : "none";
}

// Division has no entry here, since the decimal Divide takes a whole number as its divisor and so
// does not fit the cases' pair of equal types.
enum class TOp { Add, Subtract, Multiply };

// Result is compared as text, which also fixes the number of places: 1,25 + 0,75 must read "2,00",
// while "2" would fail.
struct TDecimalCase {
    TDecimal A;
    TOp Op;
    TDecimal B;
    const char* Result;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show a case in its messages,
// so it has to stay in the namespace of TDecimalCase.
void PrintTo(const TDecimalCase& c, std::ostream* out) {
    *out << DecimalText(c.A) << " op" << static_cast<int>(c.Op) << " " << DecimalText(c.B);
}

// The instantiated suite is called Table/DecimalArithmetic, which keeps it apart from the plain
// TESTs below that use the same suite name.
class DecimalArithmetic : public testing::TestWithParam<TDecimalCase> {};

TEST_P(DecimalArithmetic, IsExact) {
    const TDecimalCase& c = GetParam();
    // Whatever is neither Add nor Subtract is multiplied, so a new TOp value needs its own branch
    // here and in the fraction test.
    const std::optional<TDecimal> result = c.Op == TOp::Add        ? Add(c.A, c.B)
                                           : c.Op == TOp::Subtract ? Subtract(c.A, c.B)
                                                                   : Multiply(c.A, c.B);
    EXPECT_EQ(Text(result), c.Result);
}

// A sum keeps the larger number of places of its operands, while a product sheds trailing zeros:
// 345 hundredths times 10 is 3450 hundredths and reads "34,5". For 0,50 times 0,20 the units give
// 1000 at four places, which shortens to 0,1 and so fits.
INSTANTIATE_TEST_SUITE_P(
    Table, DecimalArithmetic,
    testing::Values(
        // The sum binary floating point gets wrong.
        TDecimalCase{D(1, 1), TOp::Add, D(2, 1), "0,3"},
        TDecimalCase{D(5, 1), TOp::Add, D(25, 2), "0,75"},
        TDecimalCase{D(125, 2), TOp::Add, D(75, 2), "2,00"},
        TDecimalCase{D(46, 1), TOp::Add, D(46, 1), "9,2"},
        TDecimalCase{D(1, 0), TOp::Subtract, D(3, 1), "0,7"},
        TDecimalCase{D(10, 0), TOp::Subtract, D(37, 2), "9,63"},
        TDecimalCase{D(3, 1), TOp::Subtract, D(1, 0), "-0,7"},
        TDecimalCase{D(1005, 3), TOp::Subtract, D(5, 3), "1,000"},
        TDecimalCase{D(345, 2), TOp::Multiply, D(10, 0), "34,5"},
        TDecimalCase{D(345, 2), TOp::Multiply, D(1000, 0), "3450"},
        TDecimalCase{D(5, 1), TOp::Multiply, D(5, 1), "0,25"},
        TDecimalCase{D(-12, 1), TOp::Multiply, D(3, 0), "-3,6"},
        // Four places are past what a decimal holds; a product that sheds its zeros is not.
        TDecimalCase{D(15, 2), TOp::Multiply, D(15, 2), "none"},
        TDecimalCase{D(50, 2), TOp::Multiply, D(20, 2), "0,1"},
        // 64 bits, at their ends.
        TDecimalCase{D(Max64, 0), TOp::Add, D(1, 0), "none"},
        TDecimalCase{D(Min64, 0), TOp::Subtract, D(1, 0), "none"},
        TDecimalCase{D(Max64, 0), TOp::Add, D(1, 1), "none"}, // scaling the whole part
        TDecimalCase{D(Max64 - 1, 3), TOp::Add, D(1, 3), "9223372036854775,807"},
        TDecimalCase{D(Max64, 0), TOp::Multiply, D(2, 0), "none"},
        TDecimalCase{D(Min64, 0), TOp::Multiply, D(-1, 0), "none"}));

// The quotient gets as many places as it needs, up to three: 4,5 : 2 is 2,25, but 3,45 : 100 would
// be 0,0345 and gives nullopt. So do 1 : 3, which never ends, a divisor of 0, and Min64 : -1,
// whose result is past Max64.
TEST(DecimalArithmetic, DividesWhenTheQuotientEndsWithinThreePlaces) {
    const struct {
        TDecimal A;
        std::int64_t Divisor;
        const char* Quotient;
    } cases[] = {
        {D(46, 1), 2, "2,3"},     {D(45, 1), 2, "2,25"},     {D(3, 0), 4, "0,75"},
        {D(345, 2), 10, "0,345"}, {D(345, 2), 100, "none"},  {D(7, 0), 1000, "0,007"},
        {D(1, 0), 3, "none"},     {D(1, 0), 0, "none"},      {D(Min64, 0), -1, "none"},
        {D(-9, 1), 3, "-0,3"},    {D(3400, 0), 1000, "3,4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(DecimalText(c.A) + " : " + std::to_string(c.Divisor));
        EXPECT_EQ(Text(Divide(c.A, c.Divisor)), c.Quotient);
    }
}

TEST(DecimalArithmetic, ComparesByValueWhateverItsPlaces) {
    EXPECT_EQ(D(25, 1), D(250, 2));
    EXPECT_EQ(D(3, 0), D(3000, 3));
    EXPECT_NE(D(25, 1), D(25, 2));
    EXPECT_LT(D(-5, 1), D(3, 1));
    EXPECT_LT(D(-15, 1), D(-12, 1));
    EXPECT_LT(D(999, 3), D(1, 0));
    // Bringing both sides to three places would multiply Max64 by 1000, so the comparison has to
    // order them without overflowing.
    EXPECT_GT(D(Max64, 0), D(Max64, 3));
    EXPECT_LT(D(Min64, 0), D(Min64, 1));
    EXPECT_EQ(DecimalText(Shortest(D(2500, 3))), "2,5");
    EXPECT_EQ(DecimalText(Shortest(D(3000, 3))), "3");
    EXPECT_EQ(Text(WithPlaces(D(25, 1), 3)), "2,500");
    EXPECT_EQ(Text(WithPlaces(D(25, 2), 1)), "none"); // would drop a digit
    // Places run from 0 to 3; one outside that range yields nullopt instead of being clamped.
    EXPECT_FALSE(MakeDecimal(1, 4));
    EXPECT_FALSE(MakeDecimal(1, -1));
}

TEST(DecimalArithmetic, TextHasACommaItsOwnPlacesAndLeadingZeros) {
    EXPECT_EQ(DecimalText(D(5, 1)), "0,5");
    EXPECT_EQ(DecimalText(D(7, 3)), "0,007");
    // The whole part of -3 tenths is 0, which carries no sign of its own, so the minus must come
    // from the units.
    EXPECT_EQ(DecimalText(D(-3, 1)), "-0,3");
    EXPECT_EQ(DecimalText(D(250, 2)), "2,50");
    EXPECT_EQ(DecimalText(D(100025, 2)), "1000,25");
    // The digits must be right although the magnitude of Min64 does not fit a signed 64-bit
    // number.
    EXPECT_EQ(DecimalText(D(Min64, 3)), "-9223372036854775,808");
}

struct TFractionCase {
    TFraction A;
    TOp Op;
    TFraction B;
    const char* Result;
};

void PrintTo(const TFractionCase& c, std::ostream* out) {
    *out << FractionText(c.A) << " op" << static_cast<int>(c.Op) << " " << FractionText(c.B);
}

// Dereferenced unchecked like D: the denominator must not be 0, and the reduced pair must fit 64
// bits.
TFraction F(std::int64_t n, std::int64_t d) {
    return *MakeFraction(n, d);
}

class FractionArithmetic : public testing::TestWithParam<TFractionCase> {};

TEST_P(FractionArithmetic, IsExactAndReduced) {
    const TFractionCase& c = GetParam();
    const std::optional<TFraction> result = c.Op == TOp::Add        ? Add(c.A, c.B)
                                            : c.Op == TOp::Subtract ? Subtract(c.A, c.B)
                                                                    : Multiply(c.A, c.B);
    EXPECT_EQ(Text(result), c.Result);
}

// A denominator of 1 is not printed, so 3/4 + 1/4 reads "1". Max64 and Max64 - 1 share no factor,
// so the sum of their reciprocals needs their product as denominator and gives nullopt. The last
// two cases show that subtraction may not simply negate its right side: Min64 - Min64 is 0, yet 0
// - Min64 does not fit.
INSTANTIATE_TEST_SUITE_P(
    Table, FractionArithmetic,
    testing::Values(TFractionCase{F(2, 5), TOp::Add, F(1, 5), "3/5"},
                    TFractionCase{F(1, 4), TOp::Add, F(1, 4), "1/2"},
                    TFractionCase{F(1, 2), TOp::Add, F(1, 3), "5/6"},
                    TFractionCase{F(3, 4), TOp::Add, F(1, 4), "1"},
                    TFractionCase{F(4, 5), TOp::Subtract, F(1, 5), "3/5"},
                    TFractionCase{F(1, 5), TOp::Subtract, F(4, 5), "-3/5"},
                    TFractionCase{F(3, 4), TOp::Multiply, F(12, 1), "9"},
                    TFractionCase{F(2, 3), TOp::Multiply, F(3, 8), "1/4"},
                    // Reduced across before multiplying: no product leaves 64 bits.
                    TFractionCase{F(Max64, 2), TOp::Multiply, F(2, Max64), "1"},
                    TFractionCase{F(1, Max64), TOp::Add, F(1, Max64 - 1), "none"},
                    TFractionCase{F(Max64, 1), TOp::Add, F(1, 1), "none"},
                    TFractionCase{F(Min64, 1), TOp::Subtract, F(Min64, 1), "0"},
                    TFractionCase{F(0, 1), TOp::Subtract, F(Min64, 1), "none"}));

TEST(FractionArithmetic, PairsAreReducedWithAPositiveDenominator) {
    // Reduction comes before the range check: Min64/Min64 is 1 and 0/Min64 is 0, although neither
    // sign could be flipped in 64 bits first. Min64/-1 stays at 2^63 after reducing and is
    // refused.
    const struct {
        std::int64_t N;
        std::int64_t D;
        const char* Reduced;
    } cases[] = {
        {2, 4, "1/2"},       {6, 3, "2"},
        {3, -4, "-3/4"},     {-3, -4, "3/4"},
        {0, -7, "0"},        {5, 0, "none"},
        {Min64, -1, "none"}, {Min64, Min64, "1"},
        {0, Min64, "0"},     {Min64, 2, "-4611686018427387904"},
        {Max64, Max64, "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.N) + "/" + std::to_string(c.D));
        EXPECT_EQ(Text(MakeFraction(c.N, c.D)), c.Reduced);
    }
    EXPECT_TRUE(InLowestTerms(3, 4));
    EXPECT_FALSE(InLowestTerms(2, 4));
    EXPECT_FALSE(InLowestTerms(1, 0));
}

TEST(FractionArithmetic, DividesAndOrdersExactly) {
    // Dividing multiplies by the reciprocal: 3/4 times 8/3 is 24/12, reduced to 2. A divisor of 0
    // has no reciprocal and gives nullopt.
    EXPECT_EQ(Text(Divide(F(3, 4), F(3, 8))), "2");
    EXPECT_EQ(Text(Divide(F(1, 2), F(0, 1))), "none");
    EXPECT_LT(F(1, 3), F(1, 2));
    EXPECT_LT(F(-1, 2), F(1, 3));
    // Cross products far past 64 bits still order.
    EXPECT_LT(F(Max64 - 1, Max64), F(Max64, Max64 - 2));
    // Min64 + 1 is -Max64, so the left side is exactly -1 and the right side lies just below it.
    EXPECT_GT(F(Min64 + 1, Max64), F(Min64, Max64));
}

TEST(FractionArithmetic, DecimalsAndFractionsMeet) {
    // The places give the denominator, 75/100, which is then reduced; -250/100 likewise becomes
    // -5/2.
    EXPECT_EQ(FractionOf(D(75, 2)), F(3, 4));
    EXPECT_EQ(FractionOf(D(7, 1)), F(7, 10));
    EXPECT_EQ(FractionOf(D(-250, 2)), F(-5, 2));
    EXPECT_EQ(Text(DecimalOf(F(3, 4))), "0,75");
    EXPECT_EQ(Text(DecimalOf(F(7, 10))), "0,7");
    // Going back, the denominator must divide 10, 100 or 1000 or be 1: 1/8 is 125/1000, whereas
    // 1/3 divides no power of ten.
    EXPECT_EQ(Text(DecimalOf(F(1, 8))), "0,125");
    EXPECT_EQ(Text(DecimalOf(F(5, 1))), "5");
    EXPECT_EQ(Text(DecimalOf(F(1, 3))), "none");
    EXPECT_EQ(Text(DecimalOf(F(1, 16))), "none"); // four places
}

} // namespace
