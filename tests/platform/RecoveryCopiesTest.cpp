// The copies that outlive a run: which the next start finds, and which it clears away.

#include "RecoveryCopies.h"
#include "FileState.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <optional>
#include <ostream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray Earlier = "7+5=?@?=12\r\n8+11=?@?=19\r\n";
const QByteArray Edits = "7+5=?@?=12\r\n8+11=?@?=19\r\n2+2=?@?=4\r\n";
const QByteArray HalfWritten = "( -4 )x3=?@";

// What happened to a copy once it was kept, before the next start looks.
enum class TAfter {
    Nothing,     // the run was killed, or the session ended: left as it was
    ShortenCopy, // killed while the copy was being written: the save had not begun
    CutNote,     // killed while the note was being written
    RemoveCopy,  // the teacher removed the copy by hand
    FileAsCopy,  // the file holds the copy's bytes again
    StillHeld,   // the run that keeps it is still at work
};

struct LeftCase {
    const char* Name;
    TCopyKind Kind; // the earlier content of a save in place, or the memo's edits
    TAfter After;
    bool Listed;
    bool Remains; // the copy and its note are still there
};

void PrintTo(const LeftCase& c, std::ostream* out) {
    *out << c.Name;
}

// The recovery folder is the test's own.
class RecoveryFolderTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        SetRecoveryFolder(dir.filePath("recuperation"));
    }
    void TearDown() override { SetRecoveryFolder(processRecovery); }

    QTemporaryDir dir;
    const QString processRecovery = RecoveryFolder();
};

class LeftRecoveryCopiesTest : public RecoveryFolderTest,
                               public testing::WithParamInterface<LeftCase> {};

// A copy kept as the writer or the window keeps it, then left by the run as a kill or the end of
// the session leaves it: the next start lists it with what its note says, unless there is
// nothing to recover.
TEST_P(LeftRecoveryCopiesTest, ListsWhatCanBeRecoveredAndClearsTheRest) {
    const LeftCase& c = GetParam();
    const QString file = dir.filePath("serie.zfo");
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    std::optional<TKeptCopy> writerCopy;
    std::optional<TKeptEdits> windowCopy;
    QString copyPath;
    QByteArray copied;
    if (c.Kind == TCopyKind::EarlierContent) {
        ASSERT_TRUE(WriteFile(file, Earlier));
        const int fd = ::open(QFile::encodeName(file).constData(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        writerCopy.emplace(fd, off_t(Earlier.size()), QFile::encodeName(file));
        ::close(fd);
        writerCopy->Keep();
        copyPath = writerCopy->Path();
        copied = Earlier;
        ASSERT_TRUE(WriteFile(file, HalfWritten)); // the save under way
    } else {
        ASSERT_TRUE(WriteFile(file, Earlier));
        windowCopy.emplace(KeepUnsavedEdits(file, Edits));
        copyPath = windowCopy->Copy.Copy;
        copied = Edits;
    }
    const QStringList notes =
        QDir(RecoveryFolder()).entryList({QStringLiteral("*.note")}, QDir::Files);
    ASSERT_EQ(notes.size(), 1);
    const QString note = QDir(RecoveryFolder()).filePath(notes.front());
    switch (c.After) {
    case TAfter::Nothing:
    case TAfter::StillHeld:
        break;
    case TAfter::ShortenCopy:
        ASSERT_EQ(::truncate(QFile::encodeName(copyPath).constData(), 4), 0);
        break;
    case TAfter::CutNote:
        ASSERT_EQ(::truncate(QFile::encodeName(note).constData(), 30), 0);
        break;
    case TAfter::RemoveCopy:
        ASSERT_TRUE(QFile::remove(copyPath));
        break;
    case TAfter::FileAsCopy:
        ASSERT_TRUE(WriteFile(file, copied));
        break;
    }
    if (c.After != TAfter::StillHeld) { // the run ends: its hold on the note goes with it
        writerCopy.reset();
        windowCopy.reset();
    }

    const std::vector<TRecoveryCopy> left = LeftRecoveryCopies();

    EXPECT_EQ(QFileInfo::exists(copyPath), c.Remains);
    EXPECT_EQ(QFileInfo::exists(note), c.Remains);
    ASSERT_EQ(left.size(), c.Listed ? 1U : 0U);
    if (!c.Listed)
        return;
    const TRecoveryCopy& copy = left.front();
    EXPECT_EQ(copy.Kind, c.Kind);
    EXPECT_EQ(copy.File, file);
    EXPECT_EQ(copy.Copy, copyPath);
    EXPECT_EQ(copy.Note, note);
    EXPECT_EQ(copy.Size, copied.size());
    EXPECT_EQ(ReadAll(copy.Copy), copied);
    EXPECT_GE(copy.Kept, before);
    EXPECT_LE(copy.Kept, QDateTime::currentDateTime());
    // The copies may be an answer key: for their owner alone.
    EXPECT_EQ(StateOf(copy.Copy)->Mode, mode_t(0600));
    EXPECT_EQ(StateOf(RecoveryFolder())->Mode, mode_t(0700));
    // Listing again finds the same: nothing was taken away.
    EXPECT_EQ(LeftRecoveryCopies().size(), 1U);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LeftRecoveryCopiesTest,
    testing::Values(
        LeftCase{"SaveKilled", TCopyKind::EarlierContent, TAfter::Nothing, true, true},
        LeftCase{"SessionEnded", TCopyKind::UnsavedEdits, TAfter::Nothing, true, true},
        LeftCase{"KilledWhileCopying", TCopyKind::EarlierContent, TAfter::ShortenCopy, false,
                 false},
        LeftCase{"EditsKilledWhileCopying", TCopyKind::UnsavedEdits, TAfter::ShortenCopy, false,
                 false},
        LeftCase{"KilledWhileNoting", TCopyKind::UnsavedEdits, TAfter::CutNote, false, false},
        LeftCase{"CopyRemovedByHand", TCopyKind::EarlierContent, TAfter::RemoveCopy, false, false},
        LeftCase{"FileWholeAgain", TCopyKind::EarlierContent, TAfter::FileAsCopy, false, false},
        LeftCase{"EditsSavedSince", TCopyKind::UnsavedEdits, TAfter::FileAsCopy, false, false},
        LeftCase{"SaveUnderWay", TCopyKind::EarlierContent, TAfter::StillHeld, false, true},
        LeftCase{"EditsOfARunningProgram", TCopyKind::UnsavedEdits, TAfter::StillHeld, false,
                 true}),
    [](const testing::TestParamInfo<LeftCase>& info) { return std::string(info.param.Name); });

// A run keeping a copy makes its note, then locks it, then writes it: a start of the program in
// between finds the note empty and held by no one. It leaves it to that run, which goes on to
// keep its copy listed there.
TEST_F(RecoveryFolderTest, ANoteAnotherRunIsMakingIsLeftToIt) {
    ASSERT_TRUE(QDir().mkpath(RecoveryFolder()));
    QByteArray note = QFile::encodeName(RecoveryFolder() + "/serie.zfo-XXXXXX.note");
    const int made = ::mkostemps(note.data(), 5, O_CLOEXEC); // made as the other run makes it
    ASSERT_GE(made, 0);
    ::close(made);

    EXPECT_TRUE(LeftRecoveryCopies().empty());

    EXPECT_TRUE(QFileInfo::exists(QFile::decodeName(note)));
}

} // namespace
