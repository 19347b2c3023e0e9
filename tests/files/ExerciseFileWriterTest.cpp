#include "ExerciseFileWriter.h"
#include "ChildProcess.h"
#include "Errors.h"
#include "FileReplacement.h"
#include "FileState.h"
#include "Limits32.h"
#include "LineSplit.h"
#include "Printing.h"
#include "RecoveryCopies.h"
#include "TestFiles.h"
#include "TextLoading.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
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
#include <sys/sysmacros.h>

namespace {

using ::PrintTo; // rows print as their names

const QString NotARegularFile =
    QStringLiteral("Impossible de remplacer ce qui n'est pas un fichier ordinaire");

QString RefusedForWantOfACopy(const char* name, const char* reason) {
    return QStringLiteral("Enregistrement refusé\u202F: %1 ne peut être enregistré qu'en écrivant "
                          "sur lui-même, et aucune copie de son contenu n'a pu être gardée avant "
                          "(%2). Le fichier est resté tel qu'il était")
        .arg(QString::fromUtf8(name), QString::fromUtf8(reason));
}

// Each exercise with its line as a reader sees it, written out by hand.
const struct Exercise {
    TOperation Op;
    QString Question;
    QString Answer;
} Exercises[] = {
    {{7, TKind::Addition, 5, 12}, "7+5=?", "?=12"},
    {{9, TKind::Subtraction, 9, 0}, "9-9=?", "?=0"},
    {{-4, TKind::Multiplication, 3, -12}, "( -4 )x3=?", "?=-12"},
    {{2, TKind::Addition, -6, -4}, "2+( -6 )=?", "?=-4"},
    {{56, TKind::Division, 8, 7}, "56:8=?", "?=7"},
    {{-7, TKind::Division, -1, 7}, "( -7 ):( -1 )=?", "?=7"},
    {{Int32Min, TKind::Subtraction, 0, Int32Min}, "( -2147483648 )-0=?", "?=-2147483648"},
    {{Int32Max, TKind::Multiplication, Int32Max, 4611686014132420609},
     "2147483647x2147483647=?",
     "?=4611686014132420609"},
    {{-4611686016279904256, TKind::Division, Int32Max, Int32Min},
     "( -4611686016279904256 ):2147483647=?",
     "?=-2147483648"},
};
constexpr std::int32_t ExerciseCount = std::int32_t(std::size(Exercises));

// The exercises at positions 1 on, and past them a filler that no file may hold.
TExerciseSet SetOf(std::int32_t endPos) {
    TExerciseSet set;
    for (std::int32_t pos = 1; pos <= MaxExercises; ++pos)
        set.Operations[std::size_t(pos)] =
            pos <= ExerciseCount ? Exercises[pos - 1].Op : TOperation{1, TKind::Addition, 1, 2};
    set.NextPos = 1;
    set.EndPos = endPos;
    return set;
}

// A full set of the longest lines: 56 bytes each, more than one page of 4 KiB in all.
TExerciseSet WidestSet() {
    TExerciseSet set;
    set.Operations.fill({Int32Min, TKind::Multiplication, Int32Min, 4611686018427387904});
    set.NextPos = 1;
    set.EndPos = MaxExercises + 1;
    return set;
}

QByteArray ExpectedBytes(std::int32_t endPos) {
    QByteArray bytes;
    for (std::int32_t i = 0; i + 1 < endPos; ++i)
        bytes += (Exercises[i].Question + '@' + Exercises[i].Answer).toLatin1() + "\r\n";
    return bytes;
}

const QByteArray NewBytes = ExpectedBytes(ExerciseCount + 1);

QByteArray Native(const QString& path) {
    return QFile::encodeName(path);
}

// A new file gets what the mask leaves of 0666; the mask is put back after the test.
struct Umask {
    explicit Umask(mode_t mask) : Old(::umask(mask)) {}
    ~Umask() { ::umask(Old); }
    mode_t Old;
};

TEST(ExerciseFileBytes, OneLineWithCrLfPerPositionBeforeEndPos) {
    for (const std::int32_t endPos : {0, 1, 2, 4, ExerciseCount + 1}) {
        SCOPED_TRACE(endPos);
        EXPECT_EQ(ExerciseFileBytes(SetOf(endPos)), ExpectedBytes(endPos));
    }
    // An end past the table stops at its last position.
    EXPECT_EQ(ExerciseFileBytes(SetOf(MaxExercises + 50)).count("\r\n"), MaxExercises);
}

TEST(SaveExerciseFile, WritesTheSetThatReadsBack) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("exercices.zfo");
    const Umask mask(027);
    for (const std::int32_t endPos : {ExerciseCount + 1, 4, 1, 0}) {
        SCOPED_TRACE(endPos);
        QFile::remove(path);

        SaveExerciseFile(path, SetOf(endPos));

        const std::optional<EntryState> saved = StateOf(path);
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->Content, ExpectedBytes(endPos));
        EXPECT_EQ(saved->Mode, mode_t(0640)); // a new file, as created under the mask
        const QStringList lines = BreakLines(DecodeFileText(saved->Content));
        ASSERT_EQ(lines.size(), std::max(endPos - 1, 0));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const TLineParts parts = SplitLine(lines[i]);
            EXPECT_EQ(parts.Question, Exercises[i].Question);
            EXPECT_EQ(parts.Answer, Exercises[i].Answer);
        }
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{"exercices.zfo"});
    }
}

// An earlier file is replaced by a file of the same mode, owner and group: an answer key kept
// from the pupils (0600) stays so. Only root may give a file to another owner.
TEST(SaveExerciseFile, TheReplacedFileKeepsItsModeOwnerAndGroup) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("corrige.zfo");
    const Umask mask(022);
    for (const mode_t mode : {0600, 0640, 0604, 0755}) {
        SCOPED_TRACE(testing::Message() << std::oct << mode);
        ASSERT_TRUE(WriteFile(path, QByteArray(500, 'x') + "\r\nearlier"));
        ASSERT_EQ(::chmod(Native(path).constData(), mode), 0);
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown(Native(path).constData(), 65534, 65534), 0);
        }
        const EntryState earlier = *StateOf(path);

        SaveExerciseFile(path, SetOf(ExerciseCount + 1));

        const EntryState saved = *StateOf(path);
        EXPECT_EQ(saved.Content, NewBytes);
        EXPECT_EQ(saved.Type, 'f');
        EXPECT_EQ(saved.Mode, mode);
        EXPECT_EQ(saved.Owner, earlier.Owner);
        EXPECT_EQ(saved.Group, earlier.Group);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{"corrige.zfo"});
    }
}

struct LinkCase {
    const char* Name;
    const char* Saved;   // the name saved to, a link
    const char* Written; // the file that gets the bytes
};

class SaveThroughALink : public testing::TestWithParam<LinkCase> {};

// A link stays a link: its target gets the bytes and keeps its mode, and nothing else changes.
TEST_P(SaveThroughALink, WritesItsTargetAndKeepsTheLink) {
    const LinkCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir root(dir.path());
    const Umask mask(022);
    ASSERT_TRUE(root.mkpath("classe") && root.mkpath("partage"));
    ASSERT_TRUE(WriteFile(root.filePath("partage/serie.zfo"), "9-9=?@?=0\r\nearlier"));
    ASSERT_EQ(::chmod(Native(root.filePath("partage/serie.zfo")).constData(), 0600), 0);
    const auto link = [&](const QByteArray& target, const char* name) {
        return ::symlink(target.constData(), Native(root.filePath(name)).constData()) == 0;
    };
    ASSERT_TRUE(link("../partage/serie.zfo", "classe/lien.zfo"));
    ASSERT_TRUE(link("lien.zfo", "classe/lien-du-lien.zfo"));
    ASSERT_TRUE(link(Native(root.filePath("partage/serie.zfo")), "classe/absolu.zfo"));
    ASSERT_TRUE(link("../partage/nouvelle.zfo", "classe/vers-rien.zfo"));
    const auto before = FolderState(root.path());
    const std::optional<EntryState> earlier = StateOf(root.filePath(c.Written));

    SaveExerciseFile(root.filePath(c.Saved), SetOf(ExerciseCount + 1));

    auto after = FolderState(root.path());
    ASSERT_TRUE(after.count(c.Written));
    const EntryState written = after[c.Written];
    EXPECT_EQ(written.Type, 'f');
    EXPECT_EQ(written.Content, NewBytes);
    EXPECT_EQ(written.Mode, earlier ? earlier->Mode : mode_t(0644));
    EXPECT_EQ(written.Links, nlink_t(1));
    // Every other entry, each link included, is as it was.
    after.erase(c.Written);
    auto others = before;
    others.erase(c.Written);
    EXPECT_EQ(WithoutFolderTimes(after), WithoutFolderTimes(others));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveThroughALink,
    testing::Values(LinkCase{"Relative", "classe/lien.zfo", "partage/serie.zfo"},
                    LinkCase{"LinkToALink", "classe/lien-du-lien.zfo", "partage/serie.zfo"},
                    LinkCase{"Absolute", "classe/absolu.zfo", "partage/serie.zfo"},
                    LinkCase{"ToNoFileYet", "classe/vers-rien.zfo", "partage/nouvelle.zfo"}),
    [](const testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.Name); });

// Every name of a hard-linked file sees the new bytes: the file is written in place, as long
// and as short as the new bytes, and keeps its inode, links and mode.
TEST(SaveExerciseFile, AHardLinkedFileIsWrittenInPlace) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir root(dir.path());
    ASSERT_TRUE(root.mkpath("eleve"));
    const QString path = root.filePath("serie.zfo");
    const QString other = root.filePath("eleve/serie.zfo");
    for (const QByteArray& earlierBytes : {QByteArray(5000, 'x'), QByteArray("1+1")}) {
        SCOPED_TRACE(earlierBytes.size());
        QFile::remove(path);
        QFile::remove(other);
        ASSERT_TRUE(WriteFile(path, earlierBytes));
        ASSERT_EQ(::chmod(Native(path).constData(), 0600), 0);
        ASSERT_EQ(::link(Native(path).constData(), Native(other).constData()), 0);
        const EntryState earlier = *StateOf(path);

        SaveExerciseFile(path, SetOf(ExerciseCount + 1));

        for (const QString& name : {path, other}) {
            const EntryState saved = *StateOf(name);
            EXPECT_EQ(saved.Content, NewBytes);
            EXPECT_EQ(saved.Inode, earlier.Inode);
            EXPECT_EQ(saved.Links, nlink_t(2));
            EXPECT_EQ(saved.Mode, mode_t(0600));
        }
        // The copy of the earlier content, beside the file meanwhile, and its note are gone.
        EXPECT_EQ(root.entryList(QDir::Files | QDir::Hidden), QStringList{"serie.zfo"});
        EXPECT_TRUE(LeftRecoveryCopies().empty());
        EXPECT_EQ(QDir(RecoveryFolder()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
}

class SaveInAReadOnlyFolder : public ChildFolderTest<bool> {};

// A folder that refuses the temporary file, holding a file the user may write: the file is
// written in place, byte for byte, and keeps its inode, mode and owner; nothing else appears.
// The copy of its earlier content, kept in the recovery folder meanwhile, is gone.
TEST_F(SaveInAReadOnlyFolder, WritesAWritableFileInPlace) {
    ASSERT_TRUE(root.mkpath("readonly") && root.mkpath("donnees"));
    // The data folder of the unprivileged child, as its own would be.
    ASSERT_EQ(::chmod(Native(root.filePath("donnees")).constData(), 0777), 0);
    const QString recovery = root.filePath("donnees/recuperation");
    const QString path = root.filePath("readonly/serie.zfo");
    for (const QByteArray& earlierBytes : {QByteArray(5000, 'x'), QByteArray("1+1")}) {
        SCOPED_TRACE(earlierBytes.size());
        const QByteArray folder = Native(root.filePath("readonly"));
        ASSERT_EQ(::chmod(folder.constData(), 0755), 0);
        QFile::remove(path);
        ASSERT_TRUE(WriteFile(path, earlierBytes));
        // The child's own file when it runs as nobody: its owner may write it, no one else.
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown(Native(path).constData(), 65534, 65534), 0);
        }
        ASSERT_EQ(::chmod(Native(path).constData(), 0640), 0);
        ASSERT_EQ(::chmod(folder.constData(), 0555), 0);
        const EntryState earlier = *StateOf(path);

        const ChildOutcome outcome = RunInChild(ChildUser::Unprivileged, [&] {
            SetRecoveryFolder(recovery);
            SaveExerciseFile(path, SetOf(ExerciseCount + 1));
        });

        const EntryState saved = *StateOf(path);
        const QStringList entries =
            QDir(root.filePath("readonly")).entryList(QDir::Files | QDir::Hidden);
        const QStringList copies = QDir(recovery).entryList(QDir::Files | QDir::Hidden);
        ASSERT_EQ(::chmod(folder.constData(), 0755), 0); // so that the folder can be removed
        if (outcome.Skipped)
            GTEST_SKIP() << "running as root and cannot become an unprivileged user";
        EXPECT_FALSE(outcome.Threw) << outcome.Message.toStdString();
        EXPECT_EQ(saved.Content, NewBytes);
        EXPECT_EQ(saved.Inode, earlier.Inode);
        EXPECT_EQ(saved.Mode, mode_t(0640));
        EXPECT_EQ(saved.Owner, earlier.Owner);
        EXPECT_EQ(entries, QStringList{"serie.zfo"});
        EXPECT_TRUE(QFileInfo(recovery).isDir()) << "the copy was kept nowhere";
        EXPECT_EQ(copies, QStringList());
    }
}

struct SaveFailure {
    const char* Name;
    const char* Target; // relative to the test folder
    ChildUser User;
    rlim_t SizeLimit; // RLIM_INFINITY: none
    int ErrorCode;    // 0: a platform error without one
    QString Message;
    bool MakesATemporaryFile;      // and removes it, which changes the folder's time
    bool NoRecoveryFolder = false; // the recovery folder refuses a copy too
};

class SaveExerciseFileFailure : public ChildFolderTest<SaveFailure> {};

// Each failure, caused through the file system, reports its error and leaves every entry exactly
// as it was, its kind, mode and links too, with no temporary file left behind.
TEST_P(SaveExerciseFileFailure, ReportsTheErrorAndChangesNothing) {
    const SaveFailure& c = GetParam();
    const QByteArray readOnly = Native(root.filePath("readonly"));
    ASSERT_TRUE(root.mkpath("folder.zfo") && root.mkpath("readonly") && root.mkpath("open"));
    ASSERT_TRUE(WriteFile(root.filePath("folder.zfo/inside.zfo"), "7+5=?@?=12\r\n"));
    ASSERT_TRUE(WriteFile(root.filePath("earlier.zfo"), "9-9=?@?=0\r\nearlier"));
    ASSERT_TRUE(WriteFile(root.filePath("readonly/earlier.zfo"), "1+1=?@?=2\r\n"));
    // Anyone may write this file: only its folder refuses the temporary file.
    ASSERT_EQ(::chmod(Native(root.filePath("readonly/earlier.zfo")).constData(), 0666), 0);
    // A hard-linked file, written in place; and one that others may write but not read, whose
    // earlier content cannot be copied.
    ASSERT_TRUE(WriteFile(root.filePath("pair.zfo"), "3+3=?@?=6\r\nearlier"));
    ASSERT_EQ(::link(Native(root.filePath("pair.zfo")).constData(),
                     Native(root.filePath("pair-bis.zfo")).constData()),
              0);
    ASSERT_TRUE(WriteFile(root.filePath("writeonly.zfo"), "4+4=?@?=8\r\n"));
    ASSERT_EQ(::chmod(Native(root.filePath("writeonly.zfo")).constData(), 0222), 0);
    ASSERT_EQ(::link(Native(root.filePath("writeonly.zfo")).constData(),
                     Native(root.filePath("writeonly-bis.zfo")).constData()),
              0);
    ASSERT_TRUE(WriteFile(root.filePath("open/locked.zfo"), "2+2=?@?=4\r\n"));
    ASSERT_EQ(::chmod(Native(root.filePath("open/locked.zfo")).constData(), 0444), 0);
    ASSERT_EQ(::chmod(Native(root.filePath("open")).constData(), 0777), 0);
    ASSERT_EQ(::mkfifo(Native(root.filePath("pipe.zfo")).constData(), 0644), 0);
    ASSERT_EQ(::symlink("pipe.zfo", Native(root.filePath("link-to-pipe.zfo")).constData()), 0);
    ASSERT_EQ(::symlink("loop-b.zfo", Native(root.filePath("loop-a.zfo")).constData()), 0);
    ASSERT_EQ(::symlink("loop-a.zfo", Native(root.filePath("loop-b.zfo")).constData()), 0);
    // The device /dev/null is, made here: only root may make one.
    const bool device =
        ::mknod(Native(root.filePath("null.zfo")).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    if (std::string_view(c.Name) == "DeviceNode" && !device)
        GTEST_SKIP() << "cannot make a device node here";
    ASSERT_EQ(::chmod(readOnly.constData(), 0555), 0);
    const auto before = FolderState(root.path());
    const QString target = root.filePath(c.Target);

    const ChildOutcome outcome = RunInChild(c.User, [&] {
        if (c.SizeLimit != RLIM_INFINITY) {
            // The signal at its default, as a shell leaves it: the program's own start-up call
            // makes the write fail with EFBIG instead of ending the program.
            std::signal(SIGXFSZ, SIG_DFL);
            IgnoreFileSizeSignal();
            const rlimit limit{c.SizeLimit, c.SizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        if (c.NoRecoveryFolder)
            SetRecoveryFolder(root.filePath("readonly/recuperation"));
        SaveExerciseFile(target, SetOf(ExerciseCount + 1));
    });

    const auto after = FolderState(root.path());
    ::chmod(readOnly.constData(), 0755); // so that the folder can be removed
    if (outcome.Skipped)
        GTEST_SKIP() << "running as root and cannot become an unprivileged user";
    EXPECT_TRUE(outcome.Threw);
    EXPECT_EQ(outcome.ErrorCode, c.ErrorCode);
    EXPECT_EQ(outcome.Message, c.Message);
    if (c.MakesATemporaryFile)
        EXPECT_EQ(WithoutFolderTimes(after), WithoutFolderTimes(before));
    else
        EXPECT_EQ(after, before);
}

// The size limit, one byte short of the file, cuts the write short: the rest must still be
// written, and that write fails.
const rlim_t OneByteShort = rlim_t(NewBytes.size() - 1);

INSTANTIATE_TEST_SUITE_P(
    Cases, SaveExerciseFileFailure,
    testing::Values(
        SaveFailure{"MissingFolder", "absent/exercices.zfo", ChildUser::Same, RLIM_INFINITY, ENOENT,
                    "Fichier introuvable", false},
        SaveFailure{"TargetIsAFolder", "folder.zfo", ChildUser::Same, RLIM_INFINITY, 0,
                    NotARegularFile, false},
        SaveFailure{"NamedPipe", "pipe.zfo", ChildUser::Same, RLIM_INFINITY, 0, NotARegularFile,
                    false},
        SaveFailure{"LinkToANamedPipe", "link-to-pipe.zfo", ChildUser::Same, RLIM_INFINITY, 0,
                    NotARegularFile, false},
        SaveFailure{"DeviceNode", "null.zfo", ChildUser::Same, RLIM_INFINITY, 0, NotARegularFile,
                    false},
        SaveFailure{"LinkLoop", "loop-a.zfo", ChildUser::Same, RLIM_INFINITY, ELOOP,
                    "Trop de liens symboliques", false},
        SaveFailure{"FileSizeLimit", "earlier.zfo", ChildUser::Same, OneByteShort, EFBIG,
                    "Fichier trop volumineux pour la limite du système", true},
        // A new file needs the folder: nothing to write in place.
        SaveFailure{"ReadOnlyFolder", "readonly/new.zfo", ChildUser::Unprivileged, RLIM_INFINITY,
                    EACCES, "Accès au fichier refusé", false},
        // The folder would let a rename replace it, but the file itself is read-only.
        SaveFailure{"ReadOnlyFile", "open/locked.zfo", ChildUser::Unprivileged, RLIM_INFINITY,
                    EACCES, "Accès au fichier refusé", false},
        // Written in place: the limit is checked before the first byte, so both
        // names keep the earlier content.
        SaveFailure{"HardLinkedUnderFileSizeLimit", "pair.zfo", ChildUser::Same, OneByteShort,
                    EFBIG, "Fichier trop volumineux pour la limite du système", false},
        SaveFailure{"ReadOnlyFolderUnderFileSizeLimit", "readonly/earlier.zfo",
                    ChildUser::Unprivileged, OneByteShort, EFBIG,
                    "Fichier trop volumineux pour la limite du système", false},
        // Written in place with no copy of what it held: refused, and why.
        SaveFailure{"ReadOnlyFolderAndNoRoomForACopy", "readonly/earlier.zfo",
                    ChildUser::Unprivileged, RLIM_INFINITY, 0,
                    RefusedForWantOfACopy("earlier.zfo", "accès au fichier refusé"), false, true},
        SaveFailure{"HardLinkedFileThatCannotBeRead", "writeonly.zfo", ChildUser::Unprivileged,
                    RLIM_INFINITY, 0,
                    RefusedForWantOfACopy("writeonly.zfo", "accès au fichier refusé"), false}),
    [](const testing::TestParamInfo<SaveFailure>& info) { return std::string(info.param.Name); });

// Without the program's start-up call, a size limit ends the program in the middle of a save,
// as a kill would: the earlier file is whole, and the temporary file left beside it says what
// it is.
TEST(SaveExerciseFile, AKilledSaveLeavesTheEarlierFileAndANamedTemporaryFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath("serie.zfo");
    ASSERT_TRUE(WriteFile(target, "9-9=?@?=0\r\nearlier"));
    const auto before = FolderState(dir.path());

    const ChildOutcome outcome = RunInChild(
        ChildUser::Same,
        [&] {
            std::signal(SIGXFSZ, SIG_DFL);
            const rlimit noCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);
            const rlimit limit{OneByteShort, OneByteShort};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            SaveExerciseFile(target, SetOf(ExerciseCount + 1));
        },
        ChildEnd::MayBeKilled);

    EXPECT_EQ(outcome.KilledBy, SIGXFSZ);
    auto after = FolderState(dir.path());
    EXPECT_EQ(after["serie.zfo"], before.at("serie.zfo"));
    after.erase("serie.zfo");
    after.erase(".");
    ASSERT_EQ(after.size(), 1U);
    const QString left = after.begin()->first;
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\.serie\\.zfo\\.zifrano-[A-Za-z0-9]{6}$"))
                    .match(left)
                    .hasMatch())
        << left.toStdString();
    EXPECT_EQ(after.begin()->second.Content, NewBytes.first(qsizetype(OneByteShort)));
}

struct FullDiskCase {
    const char* Name;
    bool HardLinked; // written in place: its room is reserved before any byte changes
};

class SaveOnAFullDisk : public testing::TestWithParam<FullDiskCase> {};

// A real full disk: a file system of two pages, in a mount namespace of the child's own, holds
// the earlier file and a page of something else, and leaves no room for the new bytes. Needs
// the right to mount (root).
TEST_P(SaveOnAFullDisk, ReportsItsErrorAndKeepsTheEarlierFile) {
    const FullDiskCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath("full");
    ASSERT_TRUE(QDir().mkpath(folder));
    constexpr int CannotMount = 77; // reported by RunInChild as skipped

    const ChildOutcome outcome = RunInChild(ChildUser::Same, [&] {
        const QByteArray where = Native(folder);
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", where.constData(), "tmpfs", 0, "size=8k") != 0)
            ::_exit(CannotMount);
        const QString target = folder + "/earlier.zfo";
        if (!WriteFile(target, QByteArray(3000, '7') + "\r\n") ||
            !WriteFile(folder + "/other.pdf", QByteArray(4096, '%')) ||
            (c.HardLinked &&
             ::link(Native(target).constData(), Native(folder + "/copy.zfo").constData()) != 0))
            throw EPlatformError("the full disk could not be set up");
        const auto before = FolderState(folder);
        try {
            SaveExerciseFile(target, WidestSet());
        } catch (const EInOutError&) {
            // Checked here: the parent cannot see this file system.
            if (WithoutFolderTimes(FolderState(folder)) != WithoutFolderTimes(before))
                throw EPlatformError("an entry changed or a temporary file was left");
            throw;
        }
    });

    if (outcome.Skipped)
        GTEST_SKIP() << "cannot mount a small file system here";
    EXPECT_TRUE(outcome.Threw);
    EXPECT_EQ(outcome.ErrorCode, ENOSPC);
    EXPECT_EQ(outcome.Message, "Disque plein");
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveOnAFullDisk,
                         testing::Values(FullDiskCase{"File", false},
                                         FullDiskCase{"HardLinkedFile", true}),
                         [](const testing::TestParamInfo<FullDiskCase>& info) {
                             return std::string(info.param.Name);
                         });

} // namespace
