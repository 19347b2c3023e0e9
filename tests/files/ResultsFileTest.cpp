#include "ResultsFile.h"
#include "ChildProcess.h"
#include "Errors.h"
#include "FileReplacement.h"
#include "ResultsRecorder.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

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
    const auto table = ParseRoundResults("date;prénom;source;questions;justes;secondes;par "
                                         "opération\n\n2026-03-02;Léa;a.zfo;3;2;5;x 2/3\n");
    EXPECT_EQ(table.Skipped, 0);
    EXPECT_EQ(table.Rounds,
              (std::vector<TRoundResult>{{"2026-03-02", "Léa", "a.zfo", 3, 2, 5, "x 2/3"}}));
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
    EXPECT_EQ(outcome.Message,
              "La série n'a pas été enregistrée dans " + path + "\u202F: accès au fichier refusé");
    EXPECT_EQ(ReadAll(path), before);
}

TEST_F(ResultsFileTest, AppendingWhereNoFileCanBeFails) {
    const QString missing = home.path() + "/none/resultats.csv";
    try {
        AppendRoundResult(missing, Round("Léa", 8));
        ADD_FAILURE() << "no error";
    } catch (const ERoundsNotRecorded& error) {
        EXPECT_EQ(error.ErrorCode(), ENOENT);
        EXPECT_EQ(ReportText(error), "La série n'a pas été enregistrée dans " + missing +
                                         "\u202F: fichier introuvable.");
    }
    try {
        AppendRoundResult(home.path(), Round("Léa", 8));
        ADD_FAILURE() << "no error";
    } catch (const ERoundsNotRecorded& error) {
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

// Runs body in a child that an alarm stops if it waits: a named pipe that nobody opens is
// refused at once, never waited on, and the test ends either way.
ChildOutcome WithoutWaiting(const std::function<void()>& body) {
    return RunInChild(
        ChildUser::Same,
        [&] {
            ::alarm(30);
            body();
        },
        ChildEnd::MayBeKilled);
}

struct TNotAFileCase {
    const char* Name;
    bool Pipe;   // else a link to a device
    bool Reader; // someone holds the pipe open for reading
};

void PrintTo(const TNotAFileCase& c, std::ostream* out) {
    *out << c.Name;
}

class NotAFileTest : public ResultsFileTest, public testing::WithParamInterface<TNotAFileCase> {
protected:
    void SetUp() override {
        ResultsFileTest::SetUp();
        const QByteArray name = QFile::encodeName(path);
        if (GetParam().Pipe) {
            ASSERT_EQ(::mkfifo(name.constData(), 0644), 0);
        } else {
            ASSERT_EQ(::symlink("/dev/null", name.constData()), 0);
        }
        if (GetParam().Reader) {
            reader = ::open(name.constData(), O_RDONLY | O_NONBLOCK);
            ASSERT_GE(reader, 0);
        }
    }
    void TearDown() override {
        if (reader >= 0)
            ::close(reader);
        ResultsFileTest::TearDown();
    }

    int reader = -1;
};

// "Progrès…" and the end of a round, over a named pipe or a device where resultats.csv goes:
// both refuse it at once, with a message that names the file, and nothing goes into it.
TEST_P(NotAFileTest, IsRefusedAtOnceByTheReadersAndTheWriter) {
    const QString refused =
        "Impossible d'ouvrir le fichier " + path + "\u202F: ce n'est pas un fichier ordinaire";
    for (const auto& read : std::vector<std::function<void()>>{
             [&] { (void)TResultsFile(path); }, [&] { (void)ReadRoundResults(path); }}) {
        const ChildOutcome outcome = WithoutWaiting(read);
        EXPECT_EQ(outcome.KilledBy, 0) << "the reading waited on the pipe";
        EXPECT_TRUE(outcome.Threw);
        EXPECT_EQ(outcome.Message, refused);
    }
    const ChildOutcome outcome = WithoutWaiting([&] { AppendRoundResult(path, Round("Léa", 8)); });
    EXPECT_EQ(outcome.KilledBy, 0) << "the append waited on the pipe";
    EXPECT_TRUE(outcome.Threw);
    EXPECT_EQ(outcome.Message, "La série n'a pas été enregistrée dans " + path +
                                   "\u202F: ce n'est pas un fichier ordinaire");
    if (reader >= 0) {
        char byte = 0;
        EXPECT_LE(::read(reader, &byte, 1), 0) << "nothing was written into the pipe";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, NotAFileTest,
                         testing::Values(TNotAFileCase{"PipeThatNobodyReads", true, false},
                                         TNotAFileCase{"PipeThatSomeoneReads", true, true},
                                         TNotAFileCase{"LinkToADevice", false, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Under the file-size limit (ulimit -f) the rounds fit only in part: the part written is taken
// back, so that they can be written again whole, never cut nor twice.
TEST_F(ResultsFileTest, AnAppendThatFailsMidwayIsTakenBack) {
    AppendRoundResult(path, Round("Léa", 8));
    const QByteArray before = ReadAll(path);
    const ChildOutcome outcome = RunInChild(ChildUser::Same, [&] {
        IgnoreFileSizeSignal();
        const rlimit limit{rlim_t(before.size() + 40), rlim_t(before.size() + 40)};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            throw EInOutError(errno);
        AppendRoundResults(path, {Round("Tom", 9), Round("Zoé", 10)});
    });
    EXPECT_TRUE(outcome.Threw);
    EXPECT_EQ(outcome.Message, "Les 2 séries terminées n'ont pas été enregistrées dans " + path +
                                   "\u202F: fichier trop volumineux pour la limite du système");
    EXPECT_EQ(ReadAll(path), before);
}

struct TBlockedCase {
    const char* Name;
    bool Folder; // else a link to a device
    const char* Why;
};

void PrintTo(const TBlockedCase& c, std::ostream* out) {
    *out << c.Name;
}

class BlockedResultsTest : public ResultsFileTest,
                           public testing::WithParamInterface<TBlockedCase> {};

// A round that the file does not take is kept, and so is the next one; once the file can be
// written, they are written first, in their order, then the new one.
TEST_P(BlockedResultsTest, KeepsTheRoundsUntilTheFileTakesThem) {
    const QByteArray name = QFile::encodeName(path);
    if (GetParam().Folder) {
        ASSERT_TRUE(QDir().mkpath(path + "/blocked"));
    } else {
        ASSERT_EQ(::symlink("/dev/null", name.constData()), 0);
    }
    const QString why = QString::fromUtf8(GetParam().Why);
    TResultsRecorder recorder;
    const auto refused = [&](const TRoundResult& round) -> QString {
        try {
            recorder.Record(path, round);
        } catch (const ERoundsNotRecorded& failure) {
            return ReportText(failure);
        }
        return QStringLiteral("<recorded>");
    };
    EXPECT_EQ(refused(Round("Léa", 8)), "La série n'a pas été enregistrée dans " + path +
                                            "\u202F: " + why +
                                            ". Elle sera enregistrée à la fin de la prochaine "
                                            "série.");
    EXPECT_EQ(refused(Round("Tom", 9)), "Les 2 séries terminées n'ont pas été enregistrées dans " +
                                            path + "\u202F: " + why +
                                            ". Elles seront enregistrées à la fin de la prochaine "
                                            "série.");
    EXPECT_EQ(recorder.Kept(path), (std::vector<TRoundResult>{Round("Léa", 8), Round("Tom", 9)}));
    EXPECT_TRUE(recorder.Kept(path + ".autre").empty());

    ASSERT_TRUE(GetParam().Folder ? QDir(path).removeRecursively() : QFile::remove(path));
    recorder.Record(path, Round("Zoé", 10));
    EXPECT_TRUE(recorder.Kept(path).empty());
    const TResultsTable table = ReadRoundResults(path);
    EXPECT_EQ(table.Rounds,
              (std::vector<TRoundResult>{Round("Léa", 8), Round("Tom", 9), Round("Zoé", 10)}));
    EXPECT_EQ(table.Skipped, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, BlockedResultsTest,
                         testing::Values(TBlockedCase{"Folder", true, "c'est un dossier"},
                                         TBlockedCase{"LinkToADevice", false,
                                                      "ce n'est pas un fichier ordinaire"}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A limit that lets nothing more in, twice, then is lifted: the three rounds are written whole,
// in their order, and the file holds no part of a failed write.
TEST_F(ResultsFileTest, RoundsKeptThroughFailedWritesAreWrittenWholeOnceTheyCan) {
    AppendRoundResult(path, Round("Léa", 8));
    const QByteArray before = ReadAll(path);
    const ChildOutcome outcome = RunInChild(ChildUser::Same, [&] {
        IgnoreFileSizeSignal();
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = rlim_t(before.size() + 10);
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            throw EInOutError(errno);
        TResultsRecorder recorder;
        for (const char* name : {"Tom", "Zoé"}) {
            try {
                recorder.Record(path, Round(name, 9));
                throw EPlatformError("recorded past the limit");
            } catch (const ERoundsNotRecorded&) {
            }
        }
        limit.rlim_cur = limit.rlim_max;
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            throw EInOutError(errno);
        recorder.Record(path, Round("Noé", 10));
        if (!recorder.Kept(path).empty())
            throw EPlatformError("rounds still kept");
    });
    EXPECT_FALSE(outcome.Threw) << outcome.Message.toStdString();
    const TResultsTable table = ReadRoundResults(path);
    EXPECT_EQ(table.Rounds, (std::vector<TRoundResult>{Round("Léa", 8), Round("Tom", 9),
                                                       Round("Zoé", 9), Round("Noé", 10)}));
    EXPECT_EQ(table.Skipped, 0);
}

// A file written before formulas were guarded: names and counts as they were typed, without
// apostrophes, and dates that are no day of the calendar, which are skipped and counted. It
// reads as it did; a round added to it is guarded, and reads back as typed too.
const QByteArray kEarlierFile =
    kHeader + "2026-03-02T09:15:00+01:00;=1+1;série;10;8;60;+ 8/10\r\n"
              "9999-99-99T09:00:00+01:00;Léa;série;10;8;60;+ 8/10\r\n"
              "2026-02-30T09:00:00+01:00;Léa;série;10;8;60;x 8/10\r\n"
              "hier;Tom;série;1;1;1;\r\n"
              "2026-03-03T10:00:00+01:00;\"=HYPERLINK(\"\"http://x\"\")\";série;5;5;20;- 5/5\r\n"
              "2026-03-04T10:00:00+01:00;@Tom;=cmd|'/c calc'!A1;4;2;20;x 2/4\r\n"
              "2026-03-0\r\n";

TEST_F(ResultsFileTest, AnEarlierFileWithFormulasAndImpossibleDatesReadsAsItDid) {
    ASSERT_TRUE(WriteFile(path, kEarlierFile));
    const std::vector<TRoundResult> earlier{
        {"2026-03-02T09:15:00+01:00", "=1+1", "série", 10, 8, 60, "+ 8/10"},
        {"2026-03-03T10:00:00+01:00", "=HYPERLINK(\"http://x\")", "série", 5, 5, 20, "- 5/5"},
        {"2026-03-04T10:00:00+01:00", "@Tom", "=cmd|'/c calc'!A1", 4, 2, 20, "x 2/4"}};
    TResultsTable table = ReadRoundResults(path);
    EXPECT_EQ(table.Rounds, earlier);
    EXPECT_EQ(table.ImpossibleDates, 3);
    EXPECT_EQ(table.Skipped, 1);

    const TResultsFile results(path);
    EXPECT_EQ(results.ImpossibleDates(), 3);
    EXPECT_EQ(results.Skipped(), 1);
    EXPECT_EQ(results.Progress().Names(),
              (std::vector<std::string>{"=1+1", "=HYPERLINK(\"http://x\")", "@Tom"}));
    EXPECT_EQ(results.Progress().DayCount(), 3U) << "no day of the impossible dates";
    EXPECT_EQ(Rows(results, std::nullopt), NewestFirst(earlier));

    const TRoundResult guarded{"2026-03-05T10:00:00+01:00", "=1+1", "-x.zfo", 5, 3, 40, "+ 3/5"};
    AppendRoundResult(path, guarded);
    EXPECT_TRUE(
        ReadAll(path).endsWith("\r\n2026-03-05T10:00:00+01:00;'=1+1;'-x.zfo;5;3;40;'+ 3/5\r\n"));
    table = ReadRoundResults(path);
    ASSERT_EQ(table.Rounds.size(), 4U);
    EXPECT_EQ(table.Rounds.back(), guarded);
    EXPECT_EQ(TResultsFile(path).Round(std::nullopt, 0), guarded);
}

// 1,500 names, one round each, then the first one again: the 1,000 listed are those of the
// newest rounds, the 500 others are summed under "Autres", whose rows read back newest first.
TEST_F(ResultsFileTest, AtMostAThousandNamesAreListedTheRestUnderAutres) {
    const auto name = [](int pupil) { return "élève " + std::to_string(10000 + pupil); };
    std::vector<TRoundResult> rounds;
    for (int pupil = 0; pupil < 1500; ++pupil)
        rounds.push_back(
            {QDate(2025, 9, 1).addDays(pupil / 10).toString(Qt::ISODate).toStdString() +
                 "T09:00:00+02:00",
             name(pupil), "série", 10, pupil % 11, 60, "x 5/10"});
    rounds.push_back(rounds.front());
    rounds.back().Date = "2026-03-02T09:00:00+01:00";
    ASSERT_TRUE(WriteFile(path, RoundResultsBytes(rounds)));

    const TResultsFile results(path);
    const TProgress& progress = results.Progress();
    ASSERT_EQ(progress.Names().size(), MostListedNames);
    EXPECT_TRUE(progress.PupilOf(name(0)).has_value()) << "played last";
    for (int pupil = 1; pupil <= 500; ++pupil)
        EXPECT_FALSE(progress.PupilOf(name(pupil)).has_value()) << pupil;
    for (int pupil = 501; pupil < 1500; ++pupil)
        EXPECT_TRUE(progress.PupilOf(name(pupil)).has_value()) << pupil;
    EXPECT_EQ(Rows(results, progress.PupilOf(name(0))),
              (std::vector<TRoundResult>{rounds.back(), rounds.front()}));

    const auto others = progress.Others();
    ASSERT_TRUE(others.has_value());
    EXPECT_EQ(progress.Rounds(*others), 500);
    std::vector<TRoundResult> ofOthers(rounds.begin() + 1, rounds.begin() + 501);
    EXPECT_EQ(Rows(results, others), NewestFirst(ofOthers));
    EXPECT_EQ(progress.DayCount(*others), 51U) << "from 1 September, ten a day";
    EXPECT_EQ(results.Count(std::nullopt), rounds.size());
}

// More rounds than the index keeps starts for: the rows between two starts are found by
// reading on, for every round and for a pupil's, at the ends and around the steps.
TEST_F(ResultsFileTest, RowsBetweenTheStartsKeptReadBack) {
    std::vector<TRoundResult> rounds;
    for (int i = 0; i < 150000; ++i)
        rounds.push_back({"2026-03-02T09:15:00+01:00", i % 3 == 0 ? "Léa" : "Tom", "série", 20,
                          i % 21, 40 + i % 50, "x " + std::to_string(i) + "/20"});
    ASSERT_TRUE(WriteFile(path, RoundResultsBytes(rounds)));
    const TResultsFile results(path);
    ASSERT_EQ(results.Count(std::nullopt), rounds.size());
    const std::size_t lea = *results.Progress().PupilOf("Léa");
    ASSERT_EQ(results.Count(lea), 50000U);
    for (const std::size_t row : {std::size_t(0), std::size_t(1), std::size_t(2), std::size_t(3),
                                  std::size_t(4095), std::size_t(65535), std::size_t(65536),
                                  std::size_t(100001), std::size_t(149998), std::size_t(149999)})
        EXPECT_EQ(results.Round(std::nullopt, row), rounds[rounds.size() - 1 - row]) << row;
    for (const std::size_t row : {std::size_t(0), std::size_t(47), std::size_t(48),
                                  std::size_t(1023), std::size_t(25000), std::size_t(49999)})
        EXPECT_EQ(results.Round(lea, row), rounds[3 * (50000 - 1 - row)]) << row;
    EXPECT_FALSE(results.Round(lea, 50000).has_value());
}

struct TRowStartsCase {
    std::size_t Most;
    std::size_t Rows;
    std::size_t Step;
};

class RowStartsTest : public testing::TestWithParam<TRowStartsCase> {};

// However many rows, at most Most starts are kept, each that of a row a multiple of the step.
TEST_P(RowStartsTest, KeepEveryStepthRowsStart) {
    const TRowStartsCase& c = GetParam();
    TRowStarts rows(c.Most);
    for (std::size_t row = 0; row < c.Rows; ++row)
        rows.Add(std::uint64_t(row) * 1000 + 7);
    EXPECT_EQ(rows.size(), c.Rows);
    EXPECT_EQ(rows.Step(), c.Step);
    const std::size_t kept = (c.Rows + c.Step - 1) / c.Step;
    EXPECT_LE(kept, c.Most);
    for (std::size_t checkpoint = 0; checkpoint < kept; ++checkpoint)
        EXPECT_EQ(rows.Checkpoint(checkpoint), std::uint64_t(checkpoint * c.Step) * 1000 + 7);
    EXPECT_THROW((void)rows.Checkpoint(kept), std::out_of_range);
}

INSTANTIATE_TEST_SUITE_P(Cases, RowStartsTest,
                         testing::Values(TRowStartsCase{4, 0, 1}, TRowStartsCase{4, 4, 1},
                                         TRowStartsCase{4, 5, 2}, TRowStartsCase{4, 8, 2},
                                         TRowStartsCase{4, 9, 4}, TRowStartsCase{4, 1000, 256},
                                         TRowStartsCase{1024, 1024, 1},
                                         TRowStartsCase{1024, 1025, 2},
                                         TRowStartsCase{1024, 1000000, 1024}));

TEST(RoundDate, IsoWithTheOffset) {
    const QDateTime when(QDate(2026, 3, 2), QTime(9, 15, 7), QTimeZone(3600));
    const std::string text = RoundDate(when);
    const QDateTime back = QDateTime::fromString(QString::fromStdString(text), Qt::ISODate);
    EXPECT_EQ(back, when);
    EXPECT_EQ(text.size(), std::string("2026-03-02T09:15:07+01:00").size()) << text;
    EXPECT_EQ(text.substr(19, 1).find_first_of("+-"), 0U) << text;
}

} // namespace
