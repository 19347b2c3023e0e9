/*
 * Appends review answers to a pupil's CSV file in a scratch data folder, then checks both its
 * exact text and the boxes rebuilt from it. The boxes are not stored: reading replays the dated
 * answers, so a damaged line costs only its own answer. Further tests cover a missing file, a
 * named pipe, and the way pupils' names become file names that stay distinct.
 */
#include "ReviewFile.h"
#include "Errors.h"
#include "Progress.h"
#include "ScratchDataHome.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

// The result is dereferenced unchecked, so the text must be a date that DayNumber can read.
std::int32_t Day(const char* text) {
    return *DayNumber(text);
}

class ReviewFileTest : public testing::Test {
protected:
    // The path lies under the application's data folder, so it is worked out here, once the
    // scratch home is built and found valid.
    void SetUp() override {
        ASSERT_TRUE(home.IsValid());
        path = ReviewFilePath("Léa");
    }
    TScratchDataHome home;
    QString path;
};

TEST_F(ReviewFileTest, LivesBesideTheResults) {
    EXPECT_EQ(QFileInfo(path).absolutePath(), ReviewFolder());
    EXPECT_EQ(QFileInfo(ReviewFolder()).absolutePath(),
              QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    EXPECT_TRUE(path.endsWith("/Léa.csv")) << path.toStdString();
}

TEST_F(ReviewFileTest, IsAppendedAnswerByAnswer) {
    AppendReviewAnswers(
        path, {{Day("2026-03-02"), false, "7x8=@56"}, {Day("2026-03-02"), true, "6x7=@42"}});
    // The second call must add to the file without repeating the header. Its question holds the
    // separator and quotes, so it is written in quotes with the inner ones doubled.
    AppendReviewAnswers(path, {{Day("2026-03-03"), true, "Capitale ; \"oui\"@Paris"}});
    EXPECT_EQ(ReadAll(path), "date;juste;question\r\n"
                             "2026-03-02;0;7x8=@56\r\n"
                             "2026-03-02;1;6x7=@42\r\n"
                             "2026-03-03;1;\"Capitale ; \"\"oui\"\"@Paris\"\r\n");
    std::vector<TReviewAnswer> answers;
    EXPECT_EQ(ReadReviewAnswers(path, [&](const TReviewAnswer& a) { answers.push_back(a); }), 0);
    ASSERT_EQ(answers.size(), 3U);
    EXPECT_EQ(answers[2].Fact, "Capitale ; \"oui\"@Paris");
    const TReviewReading reading = ReadReviewFile(path);
    // Three facts were answered but only the missed one has a box: 7x8, missed on 2 March, is due
    // the next day.
    EXPECT_EQ(reading.Boxes.Size(), 1U);
    ASSERT_NE(reading.Boxes.Find("7x8=@56"), nullptr);
    EXPECT_EQ(reading.Boxes.Find("7x8=@56")->Due, Day("2026-03-03"));
}

// The pupil's boxes survive a line that a crash cut short or an edit broke: that line alone is
// passed over, and said.
TEST_F(ReviewFileTest, ALineThatCannotBeReadIsSkippedAndCounted) {
    ASSERT_TRUE(QDir().mkpath(ReviewFolder()));
    // The four unreadable lines have a month 13, a mark of 2, an unclosed quote and a word for a
    // date. The blank line is not counted, and both line endings are accepted. The unclosed quote
    // must not swallow the lines after it, or 9x9 would be lost.
    ASSERT_TRUE(WriteFile(path, "date;juste;question\r\n"
                                "2026-03-02;0;7x8=@56\r\n"
                                "2026-13-02;0;6x7=@42\r\n"
                                "2026-03-02;2;6x7=@42\n"
                                "2026-03-02;0;\"6x7=@42\n"
                                "hier;0;6x7=@42\n"
                                "\n"
                                "2026-03-02;0;9x9=@81\n"
                                "2026-03-03;1;7x8=@5"));
    const TReviewReading reading = ReadReviewFile(path);
    EXPECT_EQ(reading.Skipped, 4);
    EXPECT_EQ(reading.Boxes.Size(), 2U) << "7x8 (the cut line is an answer of its own) and 9x9";
    // Without a line end added first, the two answers would run together as
    // "7x8=@52026-03-04;0;2x2=@4".
    AppendReviewAnswers(path, {{Day("2026-03-04"), false, "2x2=@4"}});
    EXPECT_TRUE(ReadAll(path).endsWith("2026-03-03;1;7x8=@5\r\n2026-03-04;0;2x2=@4\r\n"))
        << "a line left without its end gets one first";
}

TEST_F(ReviewFileTest, AMissingFileHoldsNoAnswer) {
    const TReviewReading reading = ReadReviewFile(path);
    EXPECT_EQ(reading.Boxes.Size(), 0U);
    EXPECT_EQ(reading.Skipped, 0);
    EXPECT_FALSE(QFileInfo::exists(path)) << "reading makes no file";
}

TEST_F(ReviewFileTest, ANamedPipeIsRefusedNotWaitedOn) {
    ASSERT_TRUE(QDir().mkpath(ReviewFolder()));
    // Opening a pipe normally blocks until its other end is opened, so without a refusal this test
    // would hang.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    EXPECT_THROW(AppendReviewAnswers(path, {{1, false, "1x1=@1"}}), EPlatformError);
    EXPECT_THROW((void)ReadReviewFile(path), EPlatformError);
}

struct TNameCase {
    std::string Name;
    const char* File;
};

class ReviewFileNameTest : public testing::TestWithParam<TNameCase> {};

TEST_P(ReviewFileNameTest, KeepsEveryNameApart) {
    const TNameCase& c = GetParam();
    TScratchDataHome home;
    EXPECT_EQ(QFileInfo(ReviewFilePath(c.Name)).fileName(), QString::fromUtf8(c.File));
}

// A slash would name a folder, so it is escaped. The percent sign is escaped as well, or a pupil
// named "a%2Fb" would share the file of "a/b". A lone % marks a leading space or an empty name.
INSTANTIATE_TEST_SUITE_P(Cases, ReviewFileNameTest,
                         testing::Values(TNameCase{"Zoé", "Zoé.csv"},
                                         TNameCase{"Jean-Noël 2", "Jean-Noël 2.csv"},
                                         TNameCase{"a/b", "a%2Fb.csv"},
                                         TNameCase{"..", "%2E%2E.csv"},
                                         TNameCase{"100%", "100%25.csv"},
                                         TNameCase{" Tom", "% Tom.csv"}, TNameCase{"", "%.csv"}));

TEST(ReviewFileName, ALongNameIsCutAndToldApart) {
    TScratchDataHome home;
    // Both names have 300 characters and differ only in the last, so cutting alone would give them
    // one file.
    const std::string a(300, 'a');
    const std::string b = std::string(299, 'a') + "b";
    const QString first = QFileInfo(ReviewFilePath(a)).fileName();
    // The limit of 255 counts bytes on the usual Linux file systems, hence the size of the encoded
    // name.
    EXPECT_LE(QFile::encodeName(first).size(), 255);
    EXPECT_NE(first, QFileInfo(ReviewFilePath(b)).fileName());
}

} // namespace
