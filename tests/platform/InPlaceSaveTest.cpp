// A save written in place (a hard-linked file, a file in a folder that refuses new files) on
// file systems that cannot be made here: one without fallocate that fills up part way, one that
// reports a full disk only at the flush, a disk that fails and does not come back.

#include "ChildProcess.h"
#include "FileReplacement.h"
#include "FileState.h"
#include "RecoveryCopies.h"
#include "RecoveryOffer.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <ostream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using ::PrintTo; // rows print as their names

QByteArray Native(const QString& path) {
    return QFile::encodeName(path);
}

const QByteArray Earlier = QByteArray("7+5=?@?=12\r\n").repeated(250); // 3,000 bytes
const QByteArray Longer = QByteArray("( -4 )x3=?@?=-12\r\n").repeated(1200);
const QByteArray Shorter = "9-9=?@?=0\r\n";

// The disk as the save sees it: fallocate, and when writes and the flush fail.
struct DiskCase {
    const char* Name;
    QByteArray NewBytes;
    int ReserveError;         // 0: fallocate works
    qint64 WritesBeforeFault; // bytes written to the file before its writes fail; -1: never
    int WriteError;
    bool FaultStays;   // every later write fails too, writing the earlier bytes back included
    int SyncError;     // the first flush fails so; 0: it works
    bool CopyIsKept;   // the earlier bytes could not be written back: the copy stays
    int ReportedError; // the error the save reports
};

void PrintTo(const DiskCase& c, std::ostream* out) {
    *out << c.Name;
}

// Where the file is: hard-linked in a folder that takes the copy beside it, or alone in a folder
// that refuses new files, its copy then in the recovery folder (as an unprivileged user: root
// writes through any folder's mode).
enum class TPlace { HardLinked, ReadOnlyFolder };

class InPlaceSaveOnAFailingDisk : public ChildFolderTest<DiskCase> {
protected:
    void SetUp() override {
        ChildFolderTest::SetUp();
        // A recovery folder that the unprivileged child may write too.
        ASSERT_TRUE(root.mkpath("classe") && root.mkpath("recuperation"));
        ASSERT_EQ(::chmod(Native(root.filePath("recuperation")).constData(), 0777), 0);
        SetRecoveryFolder(root.filePath("recuperation"));
    }
    void TearDown() override {
        SetRecoveryFolder(processRecovery);
        ::chmod(Native(root.filePath("classe")).constData(), 0755);
    }

    const QString processRecovery = RecoveryFolder();

    // Saves in a child, through the disk of the case; the names the file has, and what the
    // save threw.
    ChildOutcome Save(TPlace place, const QString& path) {
        const DiskCase& c = GetParam();
        return RunInChild(
            place == TPlace::HardLinked ? ChildUser::Same : ChildUser::Unprivileged, [&] {
                qint64 written = 0;
                bool failed = false;
                int syncs = 0;
                const TInPlaceCalls calls{
                    [&](int fd, off_t offset, off_t length) {
                        if (c.ReserveError == 0)
                            return ::fallocate(fd, FALLOC_FL_KEEP_SIZE, offset, length);
                        errno = c.ReserveError;
                        return -1;
                    },
                    [&](int fd, const void* data, size_t size, off_t offset) -> ssize_t {
                        const bool faulty = c.WritesBeforeFault >= 0 &&
                                            written >= c.WritesBeforeFault &&
                                            (c.FaultStays || !failed);
                        if (faulty) {
                            failed = true;
                            errno = c.WriteError;
                            return -1;
                        }
                        // A short write up to the fault, as a disk filling up.
                        if (c.WritesBeforeFault >= 0 && !failed)
                            size = std::min<size_t>(size, size_t(c.WritesBeforeFault - written));
                        const ssize_t done = ::pwrite(fd, data, size, offset);
                        written += done > 0 ? done : 0;
                        return done;
                    },
                    [&](int fd) {
                        if (syncs++ == 0 && c.SyncError != 0) {
                            errno = c.SyncError;
                            return -1;
                        }
                        return ::fsync(fd);
                    }};
                SetInPlaceCalls(&calls);
                ReplaceFile(path, c.NewBytes);
            });
    }
};

// Whatever fails, the file holds its earlier bytes under every name, or where they could not
// be written back, the copy holds them, its note says so and the error says where; nothing else
// is left behind.
TEST_P(InPlaceSaveOnAFailingDisk, KeepsTheEarlierContent) {
    const DiskCase& c = GetParam();
    for (const TPlace place : {TPlace::HardLinked, TPlace::ReadOnlyFolder}) {
        SCOPED_TRACE(place == TPlace::HardLinked ? "hard-linked" : "in a read-only folder");
        const QString folder = root.filePath("classe");
        ::chmod(Native(folder).constData(), 0755);
        for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(QDir(folder).filePath(name));
        const QString path = QDir(folder).filePath("serie.zfo");
        ASSERT_TRUE(WriteFile(path, Earlier));
        QStringList names{"serie.zfo"};
        if (place == TPlace::HardLinked) {
            ASSERT_EQ(::link(Native(path).constData(), Native(folder + "/eleve.zfo").constData()),
                      0);
            names << "eleve.zfo";
        } else {
            ASSERT_EQ(::chmod(Native(path).constData(), 0666), 0);
            ASSERT_EQ(::chmod(Native(folder).constData(), 0555), 0);
        }
        names.sort();
        const EntryState earlier = *StateOf(path);

        const ChildOutcome outcome = Save(place, path);

        if (outcome.Skipped)
            GTEST_SKIP() << "running as root and cannot become an unprivileged user";
        EXPECT_TRUE(outcome.Threw);
        QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        const std::vector<TRecoveryCopy> copies = LeftRecoveryCopies();
        if (!c.CopyIsKept) {
            EXPECT_EQ(outcome.ErrorCode, c.ReportedError) << outcome.Message.toStdString();
            for (const QString& name : names) {
                const EntryState now = *StateOf(QDir(folder).filePath(name));
                EXPECT_EQ(now.Content, Earlier) << name.toStdString();
                EXPECT_EQ(now.Inode, earlier.Inode);
                EXPECT_EQ(now.Mode, earlier.Mode);
            }
            EXPECT_EQ(left, names);
            EXPECT_TRUE(copies.empty());
            EXPECT_EQ(QDir(RecoveryFolder()).entryList(QDir::Files | QDir::Hidden), QStringList());
            continue;
        }
        ASSERT_EQ(copies.size(), 1U);
        const TRecoveryCopy& copy = copies.front();
        EXPECT_EQ(copy.Kind, TCopyKind::EarlierContent);
        EXPECT_EQ(copy.File, path);
        EXPECT_EQ(ReadAll(copy.Copy), Earlier);
        EXPECT_EQ(outcome.Message,
                  InOutErrorMessage(c.ReportedError) +
                      QStringLiteral(". L'enregistrement n'a pas pu être annulé et le fichier "
                                     "peut être incomplet\u202F: une copie de son contenu d'avant "
                                     "est gardée dans %1, et sera proposée au prochain démarrage")
                          .arg(copy.Copy));
        // Beside the file when its folder takes it, else in the recovery folder.
        EXPECT_EQ(QFileInfo(copy.Copy).dir().path(),
                  place == TPlace::HardLinked ? folder : RecoveryFolder());
        // Put back, as the start-up offer does once the disk works again.
        ::chmod(Native(folder).constData(), 0755);
        RestoreRecoveryCopy(copy);
        for (const QString& name : names)
            EXPECT_EQ(ReadAll(QDir(folder).filePath(name)), Earlier) << name.toStdString();
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), names);
        EXPECT_TRUE(LeftRecoveryCopies().empty());
    }
}

constexpr qint64 Never = -1;

INSTANTIATE_TEST_SUITE_P(
    Cases, InPlaceSaveOnAFailingDisk,
    testing::Values(
        // NFSv3, FUSE: no fallocate, and the disk fills up while the new bytes past the earlier
        // end are written; the earlier bytes were never touched.
        DiskCase{"FullWithoutFallocate", Longer, EOPNOTSUPP, 1000, ENOSPC, true, 0, false, ENOSPC},
        DiskCase{"FullWithoutFallocateAtOnce", Longer, EOPNOTSUPP, 0, ENOSPC, true, 0, false,
                 ENOSPC},
        // The room is there, but a write over the earlier bytes fails once: they are put back.
        DiskCase{"OverwriteFailsOnce", Longer, 0, 100, EIO, false, 0, false, EIO},
        DiskCase{"OverwriteOfAShorterTextFailsOnce", Shorter, EOPNOTSUPP, 5, EIO, false, 0, false,
                 EIO},
        // A full disk told only at the flush, as NFS does.
        DiskCase{"FullDiskAtTheFlush", Longer, EOPNOTSUPP, Never, 0, false, ENOSPC, false, ENOSPC},
        DiskCase{"FallocateSaysFull", Longer, ENOSPC, Never, 0, false, 0, false, ENOSPC},
        // The disk fails and stays failed: the earlier bytes cannot be written back.
        DiskCase{"DiskGone", Longer, 0, 100, EIO, true, 0, true, EIO},
        DiskCase{"DiskGoneWithoutFallocate", Shorter, EOPNOTSUPP, 5, EIO, true, 0, true, EIO}),
    [](const testing::TestParamInfo<DiskCase>& info) { return std::string(info.param.Name); });

} // namespace
