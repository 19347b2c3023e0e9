#include "LineSplit.h"
#include "Printing.h"

#include <gtest/gtest.h>

#include <QString>

namespace {

TEST(SplitLine, QuestionBeforeTheFirstAtAnswerAfterIt) {
    const struct {
        QString Line;
        QString Question;
        QString Answer;
    } cases[] = {
        {"7+5=?@?=12", "7+5=?", "?=12"},
        {"Capitale ?@Paris@France", "Capitale ?", "Paris@France"},
        {"@42", "", "42"},
        {"3x3", "3x3", ""},
        {"", "", ""},
        {"fin@", "fin", ""},
        {"@@", "", "@"},
        {"é à@€", "é à", "€"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Line.toStdString());
        QString answer = "left from an earlier line";
        EXPECT_EQ(SplitLine(c.Line, answer), c.Question);
        EXPECT_EQ(answer, c.Answer);

        // The line may be the answer of the split before.
        QString same = c.Line;
        EXPECT_EQ(SplitLine(same, same), c.Question);
        EXPECT_EQ(same, c.Answer);
    }
}

} // namespace
