#include "FileLimit.h"
#include "QuestionSources.h"

#include <gtest/gtest.h>

#include <QTextDocument>

namespace {

struct TMemoCase {
    const char* Name;
    int Held;           // lines that hold something, a blank line after each
    int BlankAfter;     // blank lines at the end
    std::size_t Copied; // lines handed over
    bool Cut;
};

// The memo's lines are handed over up to the first past the limit that holds something, the
// blank ones among them: a file of 200,000 lines is never copied whole for 200 questions.
TEST(QuestionLines, TheMemoIsReadUpToTheFirstLinePastTheLimit) {
    const TMemoCase cases[] = {
        {"a few", 3, 0, 6, false},
        {"200 and blanks", 200, 5000, 200 * 2 + 5000, false},
        {"201", 201, 0, 201 * 2 - 1, true},
        {"200,000", 100000, 0, 201 * 2 - 1, true},
    };
    for (const TMemoCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QString text;
        for (int n = 1; n <= c.Held; ++n)
            text += QStringLiteral("%1x2=?@?=%2\n \n").arg(n).arg(2 * n);
        text += QString(c.BlankAfter, u'\n');
        text.chop(1); // the memo's last line has no line end
        QTextDocument memo(text);
        const std::vector<std::string> lines = QuestionLines(memo);
        EXPECT_EQ(lines.size(), c.Copied);
        EXPECT_EQ(PastFileQuestions(lines), c.Cut);
        EXPECT_EQ(QuestionsOfLines(lines).size(), std::size_t(std::min(c.Held, 200)));
        EXPECT_EQ(lines.front(), "1x2=?@?=2");
    }
}

} // namespace
