#include "ExerciseFileWriter.h"
#include "ChildProcess.h"
#include "Errors.h"
#include "Limits32.h"
#include "LineSplit.h"
#include "Printing.h"
#include "TestFiles.h"
#include "TextLoading.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <iterator>
#include <map>

#include <csignal>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

using ::PrintTo; // rows print as their names

// Each exercise with its line as a reader sees it, written out by hand.
const struct Exercise {
    TOperation Op;
    QString Question;
    QString Answer;
} Exercises[] = {
    {{7, KindAddition, 5, 12}, "7+5=?", "?=12"},
    {{9, KindSubtraction, 9, 0}, "9-9=?", "?=0"},
    {{-4, KindMultiplication, 3, -12}, "( -4 )x3=?", "?=-12"},
    {{2, KindAddition, -6, -4}, "2+( -6 )=?", "?=-4"},
    {{56, KindDivision, 8, 7}, "56:8=?", "?=7"},
    {{-7, KindDivision, -1, 7}, "( -7 ):( -1 )=?", "?=7"},
    {{Int32Min, KindSubtraction, 0, Int32Min}, "( -2147483648 )-0=?", "?=-2147483648"},
};
constexpr std::int32_t ExerciseCount = std::int32_t(std::size(Exercises));

// The exercises at positions 1 on, and past them a filler that no file may hold.
TExerciseSet SetOf(std::int32_t endPos) {
    TExerciseSet set;
    for (std::int32_t pos = 1; pos <= MaxExercises; ++pos)
        set.Operations[std::size_t(pos)] =
            pos <= ExerciseCount ? Exercises[pos - 1].Op : TOperation{1, KindAddition, 1, 2};
    set.NextPos = 1;
    set.EndPos = endPos;
    return set;
}

QByteArray ExpectedBytes(std::int32_t endPos) {
    QByteArray bytes;
    for (std::int32_t i = 0; i + 1 < endPos; ++i)
        bytes += (Exercises[i].Question + '@' + Exercises[i].Answer).toLatin1() + "\r\n";
    return bytes;
}

TEST(ExerciseFileBytes, OneLineWithCrLfPerPositionBeforeEndPos) {
    for (const std::int32_t endPos : {0, 1, 2, 4, ExerciseCount + 1}) {
        SCOPED_TRACE(endPos);
        EXPECT_EQ(ExerciseFileBytes(SetOf(endPos)), ExpectedBytes(endPos));
    }
    // An end past the table stops at its last position.
    EXPECT_EQ(ExerciseFileBytes(SetOf(MaxExercises + 50)).count("\r\n"), MaxExercises);
}

TEST(SaveExerciseFile, ReplacesTheFileWithTheSetAndReadsBack) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("exercices.zfo");
    struct MaskFor {
        mode_t Old = ::umask(027);
        ~MaskFor() { ::umask(Old); }
    } mask;
    for (const std::int32_t endPos : {ExerciseCount + 1, 4, 1, 0}) {
        SCOPED_TRACE(endPos);
        ASSERT_TRUE(WriteFile(path, QByteArray(500, 'x') + "\r\nearlier"));
        ::chmod(QFile::encodeName(path).constData(), 0600);

        SaveExerciseFile(path, SetOf(endPos));

        EXPECT_EQ(ReadAll(path), ExpectedBytes(endPos));
        const QStringList lines = BreakLines(DecodeFileText(ReadAll(path)));
        ASSERT_EQ(lines.size(), std::max(endPos - 1, 0));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const TLineParts parts = SplitLine(lines[i]);
            EXPECT_EQ(parts.Question, Exercises[i].Question);
            EXPECT_EQ(parts.Answer, Exercises[i].Answer);
        }
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, mode_t(0640)); // as a newly created file under the mask
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{"exercices.zfo"});
    }
}

struct SaveFailure {
    const char* Name;
    const char* Target; // relative to the test folder
    ChildUser User;
    rlim_t SizeLimit; // RLIM_INFINITY: none
    int ErrorCode;
    QString Message;
};

class SaveExerciseFileFailure : public ChildFolderTest<SaveFailure> {};

// Each failure, caused through the file system, reports the system's error and leaves every
// earlier entry exactly as it was, with no temporary file left behind.
TEST_P(SaveExerciseFileFailure, ReportsTheErrorAndChangesNothing) {
    const SaveFailure& c = GetParam();
    const QByteArray readOnly = QFile::encodeName(root.filePath("readonly"));
    ASSERT_TRUE(root.mkpath("folder.zfo") && root.mkpath("readonly"));
    ASSERT_TRUE(WriteFile(root.filePath("folder.zfo/inside.zfo"), "7+5=?@?=12\r\n"));
    ASSERT_TRUE(WriteFile(root.filePath("earlier.zfo"), "9-9=?@?=0\r\nearlier"));
    ASSERT_TRUE(WriteFile(root.filePath("readonly/earlier.zfo"), "1+1=?@?=2\r\n"));
    ASSERT_EQ(::chmod(readOnly.constData(), 0555), 0);
    const auto before = Snapshot(root.path());
    const QString target = root.filePath(c.Target);

    const ChildOutcome outcome = RunInChild(c.User, [&] {
        if (c.SizeLimit != RLIM_INFINITY) {
            std::signal(SIGXFSZ, SIG_IGN); // the write fails with EFBIG instead
            const rlimit limit{c.SizeLimit, c.SizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        SaveExerciseFile(target, SetOf(ExerciseCount + 1));
    });

    ::chmod(readOnly.constData(), 0755); // so that the folder can be removed
    if (outcome.Skipped)
        GTEST_SKIP() << "running as root and cannot become an unprivileged user";
    EXPECT_TRUE(outcome.Threw);
    EXPECT_EQ(outcome.ErrorCode, c.ErrorCode);
    EXPECT_EQ(outcome.Message, c.Message);
    EXPECT_EQ(Snapshot(root.path()), before);
}

// The size limit, one byte short of the file, cuts the last write short: the rest of that
// line must still be written, and that write fails.
const rlim_t OneByteShort = rlim_t(ExpectedBytes(ExerciseCount + 1).size() - 1);

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveExerciseFileFailure,
    testing::Values(SaveFailure{"MissingFolder", "absent/exercices.zfo", ChildUser::Same,
                                RLIM_INFINITY, ENOENT, "Fichier introuvable"},
                    SaveFailure{"TargetIsAFolder", "folder.zfo", ChildUser::Same, RLIM_INFINITY,
                                EISDIR, "Erreur E/S 21"},
                    SaveFailure{"FileSizeLimit", "earlier.zfo", ChildUser::Same, OneByteShort,
                                EFBIG, "Erreur E/S 27"},
                    SaveFailure{"ReadOnlyFolder", "readonly/earlier.zfo", ChildUser::Unprivileged,
                                RLIM_INFINITY, EACCES, "Accès au fichier refusé"}),
    [](const testing::TestParamInfo<SaveFailure>& info) { return std::string(info.param.Name); });

// A real full disk: a file system of one page, in a mount namespace of the child's own, holds
// the earlier file and leaves no room for the new one. Needs the right to mount (root).
TEST(SaveExerciseFile, AFullDiskReportsItsErrorAndKeepsTheEarlierFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath("full");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QByteArray earlier = QByteArray(3000, '7') + "\r\n";
    constexpr int CannotMount = 77; // reported by RunInChild as skipped

    const ChildOutcome outcome = RunInChild(ChildUser::Same, [&] {
        const QByteArray where = QFile::encodeName(folder);
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", where.constData(), "tmpfs", 0, "size=4k") != 0)
            ::_exit(CannotMount);
        const QString target = folder + "/earlier.zfo";
        if (!WriteFile(target, earlier))
            ::_exit(CannotMount);
        try {
            SaveExerciseFile(target, SetOf(MaxExercises + 1));
        } catch (const EInOutError&) {
            // Checked here: the parent cannot see this file system.
            if (ReadAll(target) != earlier)
                throw EPlatformError("the earlier file changed");
            if (QDir(folder).entryList(QDir::Files | QDir::Hidden) != QStringList{"earlier.zfo"})
                throw EPlatformError("a temporary file was left");
            throw;
        }
    });

    if (outcome.Skipped)
        GTEST_SKIP() << "cannot mount a small file system here";
    EXPECT_TRUE(outcome.Threw);
    EXPECT_EQ(outcome.ErrorCode, ENOSPC);
    EXPECT_EQ(outcome.Message, "Erreur E/S 28");
}

} // namespace
