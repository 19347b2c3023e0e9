#include "ResultsFile.h"
#include "ChildProcess.h"
#include "Errors.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

namespace {

const QByteArray kBom("\xEF\xBB\xBF");
const QByteArray kHeader = kBom + "date;prénom;source;questions;justes;secondes;par opération\r\n";

TRoundResult Round(const char* name, std::int32_t right) {
    return {"2026-03-02T09:15:00+01:00", name, "série", 10, right, 72, "+ 3/4 x 5/6"};
}

// The data folder of the tests' scratch location, under a home of its own.
class ResultsFileTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        oldHome = qgetenv("HOME");
        qputenv("HOME", home.path().toLocal8Bit());
        path = ResultsFilePath();
    }
    void TearDown() override { qputenv("HOME", oldHome); }

    QTemporaryDir home;
    QByteArray oldHome;
    QString path;
};

TEST_F(ResultsFileTest, LivesInTheScratchDataFolder) {
    EXPECT_TRUE(path.startsWith(home.path() + "/")) << path.toStdString();
    EXPECT_TRUE(path.endsWith("/resultats.csv"));
    EXPECT_TRUE(QFileInfo(path).dir().exists());
}

TEST_F(ResultsFileTest, AppendsOneLinePerRoundAfterTheHeader) {
    EXPECT_TRUE(ReadRoundResults(path).Rounds.empty());
    AppendRoundResult(path, Round("Léa", 8));
    EXPECT_EQ(ReadAll(path),
              kHeader + "2026-03-02T09:15:00+01:00;Léa;série;10;8;72;+ 3/4 x 5/6\r\n");
    AppendRoundResult(path, Round("Zoé; \"Zo\"", 10));
    EXPECT_EQ(ReadAll(path),
              kHeader + "2026-03-02T09:15:00+01:00;Léa;série;10;8;72;+ 3/4 x 5/6\r\n" +
                  "2026-03-02T09:15:00+01:00;\"Zoé; \"\"Zo\"\"\";série;10;10;72;+ 3/4 x 5/6\r\n");
    const auto table = ReadRoundResults(path);
    EXPECT_EQ(table.Skipped, 0);
    EXPECT_EQ(table.Rounds, (std::vector<TRoundResult>{Round("Léa", 8), Round("Zoé; \"Zo\"", 10)}));
}

TEST_F(ResultsFileTest, ACutLastLineIsSkippedAndTheNextRoundStartsItsOwnLine) {
    ASSERT_TRUE(WriteFile(path, kHeader + "2026-03-02T09:15:00+01:00;Léa;série;10;8;72;+ 8/10\r\n" +
                                    "2026-03-02T09:16:00+01:00;\"Zo"));
    EXPECT_EQ(ReadRoundResults(path).Skipped, 1);
    AppendRoundResult(path, Round("Tom", 9));
    const auto table = ReadRoundResults(path);
    EXPECT_EQ(table.Skipped, 1);
    ASSERT_EQ(table.Rounds.size(), 2U);
    EXPECT_EQ(table.Rounds[0].Name, "Léa");
    EXPECT_EQ(table.Rounds[1], Round("Tom", 9));
    EXPECT_TRUE(ReadAll(path).startsWith(kHeader + "2026-03-02T09:15:00+01:00;Léa;"));
}

TEST_F(ResultsFileTest, ABrokenLineInTheMiddleLosesOnlyThatLine) {
    std::vector<TRoundResult> rounds;
    for (int i = 0; i < 10000; ++i)
        rounds.push_back(Round(("élève " + std::to_string(i)).c_str(), i % 11));
    QByteArray bytes = RoundResultsBytes(rounds);
    const qsizetype middle = bytes.indexOf("\r\n", bytes.indexOf("élève 4999;")) + 2;
    bytes.insert(middle, "2026-03-02;\"edited by hand;série;10;8;72;\r\n");
    const auto table = ParseRoundResults(bytes);
    EXPECT_EQ(table.Skipped, 1);
    EXPECT_EQ(table.Rounds, rounds);
}

TEST_F(ResultsFileTest, HandEditedFilesWithoutMarkOrCarriageReturnsRead) {
    const auto table = ParseRoundResults(
        "date;prénom;source;questions;justes;secondes;par opération\n\nd;Léa;a.zfo;3;2;5;x 2/3\n");
    EXPECT_EQ(table.Skipped, 0);
    EXPECT_EQ(table.Rounds, (std::vector<TRoundResult>{{"d", "Léa", "a.zfo", 3, 2, 5, "x 2/3"}}));
}

// Root writes through any mode: the append runs in a child that is an ordinary user, which
// reaches the file through its folders and is refused only by the file's own mode.
TEST_F(ResultsFileTest, AFailedAppendReportsTheSystemsErrorAndTouchesNothing) {
    AppendRoundResult(path, Round("Léa", 8));
    const QByteArray before = ReadAll(path);
    ASSERT_TRUE(
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    for (QString folder = QFileInfo(path).path(); folder.startsWith(home.path());
         folder = QFileInfo(folder).path())
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0) << folder.toStdString();
    const ChildOutcome outcome =
        RunInChild(ChildUser::Unprivileged, [&] { AppendRoundResult(path, Round("Tom", 9)); });
    if (outcome.Skipped)
        GTEST_SKIP() << "the child could not become an ordinary user";
    EXPECT_TRUE(outcome.Threw);
    EXPECT_EQ(outcome.ErrorCode, EACCES);
    EXPECT_EQ(ReadAll(path), before);
}

TEST_F(ResultsFileTest, AppendingWhereNoFileCanBeFails) {
    EXPECT_THROW(AppendRoundResult(home.path() + "/none/resultats.csv", Round("Léa", 8)),
                 EInOutError);
    try {
        AppendRoundResult(home.path(), Round("Léa", 8));
        ADD_FAILURE() << "no error";
    } catch (const EInOutError& error) {
        EXPECT_EQ(error.ErrorCode(), EISDIR);
    }
}

TEST_F(ResultsFileTest, ExportWritesTheRoundsShownAndReplacesTheFile) {
    const QString target = home.path() + "/export.csv";
    ASSERT_TRUE(WriteFile(target, "old"));
    ExportRoundResults(target, {Round("Léa", 8)});
    EXPECT_EQ(ReadAll(target),
              kHeader + "2026-03-02T09:15:00+01:00;Léa;série;10;8;72;+ 3/4 x 5/6\r\n");
    EXPECT_THROW(ExportRoundResults(home.path() + "/none/x.csv", {}), EInOutError);
}

TEST(RoundDate, IsoWithTheOffset) {
    const QDateTime when(QDate(2026, 3, 2), QTime(9, 15, 7), QTimeZone(3600));
    const std::string text = RoundDate(when);
    const QDateTime back = QDateTime::fromString(QString::fromStdString(text), Qt::ISODate);
    EXPECT_EQ(back, when);
    EXPECT_EQ(text.size(), std::string("2026-03-02T09:15:07+01:00").size()) << text;
    EXPECT_EQ(text.substr(19, 1).find_first_of("+-"), 0U) << text;
}

} // namespace
