#include "ResultsFile.h"
#include "ChildProcess.h"
#include "Errors.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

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
              kHeader + "2026-03-02T09:15:00+01:00;Léa;série;10;8;72;'+ 3/4 x 5/6\r\n");
    AppendRoundResult(path, Round("Zoé; \"Zo\"", 10));
    EXPECT_EQ(ReadAll(path),
              kHeader + "2026-03-02T09:15:00+01:00;Léa;série;10;8;72;'+ 3/4 x 5/6\r\n" +
                  "2026-03-02T09:15:00+01:00;\"Zoé; \"\"Zo\"\"\";série;10;10;72;'+ 3/4 x 5/6\r\n");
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
              kHeader + "2026-03-02T09:15:00+01:00;Léa;série;10;8;72;'+ 3/4 x 5/6\r\n");
    EXPECT_THROW(ExportRoundResults(home.path() + "/none/x.csv", {}), EInOutError);
}

// Every row of a pupil (or of all), newest first, read back from the file.
std::vector<TRoundResult> Rows(const TResultsFile& results, std::optional<std::size_t> pupil) {
    std::vector<TRoundResult> rows;
    for (std::size_t row = 0; row < results.Count(pupil); ++row) {
        const auto round = results.Round(pupil, row);
        EXPECT_TRUE(round.has_value()) << row;
        if (round)
            rows.push_back(*round);
    }
    return rows;
}

std::vector<TRoundResult> NewestFirst(std::vector<TRoundResult> rounds,
                                      const char* name = nullptr) {
    std::erase_if(rounds, [&](const TRoundResult& r) { return name && r.Name != name; });
    std::reverse(rounds.begin(), rounds.end());
    return rounds;
}

// Hand-edited and cut files: a mark, a header, line ends of both kinds, empty lines, a broken
// line and a last line without its end read as the whole file's parse does.
const QByteArray kMixed =
    kHeader + "2026-03-02T09:15:00+01:00;Léa;série;10;8;60;+ 8/10\r\n"
              "\r\n"
              "2026-03-02T09:20:00+01:00;Tom;tables.zfo;10;5;100;x 5/10\n"
              "2026-03-02T09:2\r\n"
              "2026-03-02T09:21:00+01:00;Tom;tables.zfo (refaire les erreurs);5;4;30;x 4/5\n"
              "\n"
              "2026-03-04T10:00:00+01:00;\"Léa\";série;4;4;12;+ 4/4";

TEST_F(ResultsFileTest, ReadsAsItStreamsWhatTheWholeFileHolds) {
    ASSERT_TRUE(WriteFile(path, kMixed));
    const TResultsTable whole = ParseRoundResults(kMixed);
    ASSERT_EQ(whole.Rounds.size(), 4U);
    const TResultsFile results(path);
    EXPECT_EQ(results.Skipped(), whole.Skipped);
    EXPECT_EQ(results.Skipped(), 1);
    EXPECT_EQ(results.Progress().Names(), (std::vector<std::string>{"Léa", "Tom"}));
    EXPECT_EQ(results.Progress().Rounds(), 4);
    EXPECT_EQ(Rows(results, std::nullopt), NewestFirst(whole.Rounds));
    EXPECT_EQ(Rows(results, 0), NewestFirst(whole.Rounds, "Léa"));
    EXPECT_EQ(Rows(results, 1), NewestFirst(whole.Rounds, "Tom"));
    EXPECT_TRUE(Rows(results, 1).front().Redo);
    EXPECT_FALSE(results.Round(std::nullopt, 4).has_value()) << "past the last row";
    EXPECT_EQ(ReadRoundResults(path).Rounds, whole.Rounds);
    EXPECT_EQ(ReadRoundResults(path).Skipped, whole.Skipped);
}

// A day that comes again after a later one (a clock set back) takes its median over all its
// rounds: its pupil's lines are read again from the file.
TEST_F(ResultsFileTest, ADayThatComesAgainHasItsWholeMedian) {
    ASSERT_TRUE(WriteFile(path, kHeader + "2026-03-04T09:00:00+01:00;Léa;série;10;10;30;\r\n"
                                          "2026-03-04T09:00:00+01:00;Tom;série;10;10;80;\r\n"
                                          "2026-03-06T09:00:00+01:00;Léa;série;10;9;30;\r\n"
                                          "2026-03-04T10:00:00+01:00;Léa;série;10;6;70;\r\n"
                                          "2026-03-04T11:00:00+01:00;Léa;série;10;6;90;\r\n"));
    const TResultsFile results(path);
    const auto days = results.Progress().Days(0);
    ASSERT_EQ(days.size(), 2U);
    EXPECT_EQ(days[0].Rounds, 3);
    EXPECT_EQ(days[0].SecondsPerQuestion, 7.0) << "3, 7 and 9 s a question";
    EXPECT_EQ(days[0].Score, 100.0 * 22 / 30);
    EXPECT_EQ(results.Progress().Days(1)[0].SecondsPerQuestion, 8.0);
}

TEST_F(ResultsFileTest, AMissingFileHasNoRoundsAndAFolderIsNoFile) {
    const TResultsFile none(path);
    EXPECT_EQ(none.Count(std::nullopt), 0U);
    EXPECT_TRUE(none.Progress().Names().empty());
    EXPECT_EQ(TResultsFile().Count(std::nullopt), 0U);
    EXPECT_THROW(TResultsFile{home.path()}, EFOpenError);
}

// Many rounds: the file comes in parts of a mebibyte and is read back in blocks, so lines cut
// by both read back whole, newest first as a table shows them, or in any order.
TEST_F(ResultsFileTest, RowsReadBackAcrossTheReadsParts) {
    std::vector<TRoundResult> rounds;
    for (int i = 0; i < 40000; ++i)
        rounds.push_back({"2026-03-02T09:15:00+01:00", "élève " + std::to_string(i % 7),
                          i % 5 == 0 ? "série" : "tables " + std::to_string(i) + ".zfo", 20, i % 21,
                          40 + i % 50, "x " + std::to_string(i % 21) + "/20", i % 3 == 0});
    rounds[777].Name = std::string(200000, 'n'); // a line longer than a block
    ASSERT_TRUE(WriteFile(path, RoundResultsBytes(rounds)));
    ASSERT_GT(QFileInfo(path).size(), 2 << 20);
    const TResultsFile results(path);
    EXPECT_EQ(results.Skipped(), 0);
    EXPECT_EQ(Rows(results, std::nullopt), NewestFirst(rounds));
    const std::size_t lea = *results.Progress().PupilOf("élève 3");
    EXPECT_EQ(Rows(results, lea), NewestFirst(rounds, "élève 3"));
    for (std::size_t row : {std::size_t(39999), std::size_t(0), std::size_t(40000 - 1 - 777),
                            std::size_t(20000), std::size_t(1)})
        EXPECT_EQ(results.Round(std::nullopt, row), rounds[40000 - 1 - row]) << row;
}

// The rows come from the file that was read: appended to since, it shows the same rows; moved
// away and replaced, the same.
TEST_F(ResultsFileTest, RowsComeFromTheFileThatWasRead) {
    ASSERT_TRUE(WriteFile(path, kMixed + "\n"));
    const TResultsFile results(path);
    const auto before = Rows(results, std::nullopt);
    AppendRoundResult(path, Round("Zoé", 3));
    EXPECT_EQ(Rows(results, std::nullopt), before);
    EXPECT_EQ(results.Count(std::nullopt), 4U);

    ASSERT_TRUE(QFile::rename(path, home.path() + "/moved.csv"));
    ASSERT_TRUE(WriteFile(path, kHeader));
    EXPECT_EQ(Rows(results, std::nullopt), before);
}

// Cut short in place (by hand) after it was read: a row past the new end reads as nothing, the
// rows still there as they were.
TEST_F(ResultsFileTest, ARowCutFromTheFileReadsAsNothing) {
    std::vector<TRoundResult> rounds;
    for (int i = 0; i < 5000; ++i)
        rounds.push_back(Round(("élève " + std::to_string(i)).c_str(), i % 11));
    const QByteArray bytes = RoundResultsBytes(rounds);
    ASSERT_TRUE(WriteFile(path, bytes));
    const TResultsFile results(path);
    EXPECT_EQ(results.Round(std::nullopt, 4999), rounds.front());
    ASSERT_TRUE(QFile::resize(path, bytes.indexOf("élève 2500;")));
    EXPECT_EQ(results.Round(std::nullopt, 4999 - 2499), rounds[2499]);
    EXPECT_FALSE(results.Round(std::nullopt, 4999 - 2500).has_value());
    EXPECT_FALSE(results.Round(std::nullopt, 0).has_value());
}

// "Exporter…": the rounds of the pupil shown, newest first, as the results file holds them,
// the redo rounds' mark with them.
TEST_F(ResultsFileTest, ExportWritesAPupilsRoundsNewestFirst) {
    ASSERT_TRUE(WriteFile(path, kMixed));
    const TResultsFile results(path);
    const QString target = home.path() + "/tom.csv";
    ExportRoundResults(target, results, results.Progress().PupilOf("Tom"));
    EXPECT_EQ(ReadAll(target),
              kHeader +
                  "2026-03-02T09:21:00+01:00;Tom;tables.zfo (refaire les erreurs);5;4;30;x 4/5\r\n"
                  "2026-03-02T09:20:00+01:00;Tom;tables.zfo;10;5;100;x 5/10\r\n");
    ExportRoundResults(target, results, std::nullopt);
    EXPECT_EQ(ParseRoundResults(ReadAll(target)).Rounds,
              NewestFirst(ParseRoundResults(kMixed).Rounds));
    EXPECT_THROW(ExportRoundResults(home.path() + "/none/x.csv", results, std::nullopt),
                 EInOutError);
}

// A file past 4 GiB: the starts beyond each 4 GiB read back whole, a line that spans several
// of them too.
TEST(LineStarts, ReadBackPastFourGibibytes) {
    constexpr std::uint64_t kGiB4 = std::uint64_t(1) << 32;
    const std::vector<std::uint64_t> starts{0,         3,         kGiB4 - 1,     kGiB4,
                                            kGiB4 + 9, 3 * kGiB4, 3 * kGiB4 + 5, 7 * kGiB4 + 1};
    TLineStarts lines;
    for (const std::uint64_t start : starts)
        lines.Add(start);
    ASSERT_EQ(lines.size(), starts.size());
    for (std::size_t line = 0; line < starts.size(); ++line)
        EXPECT_EQ(lines[line], starts[line]) << line;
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
