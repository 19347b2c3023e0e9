#include "SeanceItems.h"
#include "Limits32.h"
#include "Printing.h"

#include <gtest/gtest.h>

namespace {

// The projection shows the exact numbers of an exercise, however far past 32 bits a result or a
// dividend goes.
TEST(SeanceItems, ProjectsResultsAndDividendsPast32Bits) {
    const QString thin(QChar(0x2009));
    const QString minus(QChar(0x2212));
    TExerciseSet set;
    set.Operations[1] = {-4611686016279904256, TKind::Division, Int32Max, Int32Min};
    set.Operations[2] = {Int32Min, TKind::Multiplication, Int32Min, 4611686018427387904};
    set.NextPos = 1;
    set.EndPos = 3;

    const std::vector<TSeanceItem> items = ItemsOfSet(set);

    ASSERT_EQ(items.size(), 2U);
    EXPECT_EQ(items[0].Question, "(" + minus + "4611686016279904256)" + thin + ":" + thin +
                                     "2147483647" + thin + "=" + thin + "?");
    EXPECT_EQ(items[0].Answer, minus + "2147483648");
    EXPECT_EQ(items[1].Question, "(" + minus + "2147483648)" + thin + u"×"_qs + thin + "(" + minus +
                                     "2147483648)" + thin + "=" + thin + "?");
    EXPECT_EQ(items[1].Answer, "4611686018427387904");
}

} // namespace
