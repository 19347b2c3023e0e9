/*
 * Checks, over a table of lines, that SplitLine cuts at the first '@' and drops it.
 */
#include "LineSplit.h"
#include "Printing.h"

#include <gtest/gtest.h>

#include <QString>

namespace {

// Later '@' stay in the answer, so "@@" gives an empty question and "@"; without one, the whole
// line is the question.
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
        const TLineParts parts = SplitLine(c.Line);
        EXPECT_EQ(parts.Question, c.Question);
        EXPECT_EQ(parts.Answer, c.Answer);
    }
}

} // namespace
