#include "RecoveryCopies.h"

#include "Errors.h"
#include "FileNames.h"
#include "FileReading.h"

#include <QDir>
#include <QList>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <map>
#include <utility>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char NoteSuffix[] = ".note";
constexpr char BesideSuffix[] = ".zifrano-copie-XXXXXX";
constexpr char FirstLine[] = "zifrano-copie 1";
constexpr char LastLine[] = "fin";
constexpr qint64 LongestNote = 64 * 1024; // a note holds two paths and three short fields

QString& GivenFolder() {
    static QString folder;
    return folder;
}

QByteArray KindName(TCopyKind kind) {
    return kind == TCopyKind::EarlierContent ? "fichier-avant-enregistrement"
                                             : "modifications-non-enregistrees";
}

QByteArray FolderOf(const QByteArray& path) {
    return path.first(path.lastIndexOf('/') + 1); // with its "/", or empty for the current one
}

// The next start may run in another folder: a note names files from the root.
QByteArray Absolute(const QByteArray& path) {
    if (path.startsWith('/'))
        return path;
    QByteArray here(PATH_MAX, Qt::Uninitialized);
    while (::getcwd(here.data(), size_t(here.size())) == nullptr) {
        if (errno != ERANGE)
            throw EInOutError(errno);
        here.resize(here.size() * 2);
    }
    here.truncate(qsizetype(qstrlen(here.constData())));
    return here + '/' + path;
}

// The file's name, cut so that the name made from it still fits in one path component.
QByteArray NameFor(const QByteArray& path, qsizetype added) {
    const QByteArray name = path.sliced(FolderOf(path).size());
    return name.first(std::min(name.size(), qsizetype(NAME_MAX) - added));
}

// The recovery folder, made open to its owner only when it is not there yet.
QByteArray MadeRecoveryFolder() {
    const QByteArray folder = NativeFileName(RecoveryFolder());
    errno = 0;
    if (!QDir().mkpath(FileNameFromNative(FolderOf(folder))))
        throw EInOutError(errno != 0 ? errno : EACCES);
    if (::mkdir(folder.constData(), 0700) != 0 && errno != EEXIST)
        throw EInOutError(errno);
    return folder;
}

// A rename or a new name reaches the disk only with its folder: a copy must outlive a power cut
// as well as a kill. A file system that cannot sync a folder still has the name.
void SyncFolder(const QByteArray& folder) {
    const int fd =
        ::open(folder.isEmpty() ? "." : folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        (void)::fsync(fd);
        ::close(fd);
    }
}

// A note of the recovery folder, made and locked, "NAME-XXXXXX.note".
Descriptor MakeNote(const QByteArray& folder, const QByteArray& file, QByteArray& note) {
    note =
        folder + '/' + NameFor(file, 7 + qsizetype(sizeof NoteSuffix - 1)) + "-XXXXXX" + NoteSuffix;
    Descriptor fd(::mkostemps(note.data(), int(sizeof NoteSuffix - 1), O_CLOEXEC));
    if (fd.Get() < 0) {
        note.clear();
        throw EInOutError(errno);
    }
    if (::flock(fd.Get(), LOCK_EX) != 0) {
        const int error = errno;
        ::unlink(note.constData());
        note.clear();
        throw EInOutError(error);
    }
    return fd;
}

// A copy kept in the recovery folder is named after its note, without the suffix, so that a
// note cut short by a kill still says which copy was its own.
QByteArray CopyOfNote(const QByteArray& note) {
    return note.chopped(qsizetype(sizeof NoteSuffix - 1));
}

void WriteNote(int fd, TCopyKind kind, const QByteArray& file, const QByteArray& copy,
               qint64 size) {
    // With its offset from UTC: the next start may be after a change of summer time.
    const QDateTime now = QDateTime::currentDateTime();
    const QByteArray date =
        now.toOffsetFromUtc(now.offsetFromUtc()).toString(Qt::ISODate).toLatin1();
    const QByteArray text = QByteArray(FirstLine) + '\n' + "genre " + KindName(kind) + '\n' +
                            "fichier " + file.toPercentEncoding() + '\n' + "copie " +
                            copy.toPercentEncoding() + '\n' + "taille " + QByteArray::number(size) +
                            '\n' + "date " + date + '\n' + LastLine + '\n';
    Write(fd, text);
    FlushToDisk(fd);
}

// Copies size bytes of from, from its start, to the end of to.
void CopyBytes(int from, int to, off_t size) {
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    for (off_t done = 0; done < size;) {
        const size_t want = size_t(std::min<off_t>(buffer.size(), size - done));
        const ssize_t got = ::pread(from, buffer.data(), want, done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw EInOutError(errno);
        if (got == 0) // the file shrank under the copy
            throw EInOutError(EIO);
        Write(to, QByteArrayView(buffer.constData(), got));
        done += got;
    }
}

std::optional<TRecoveryCopy> ReadNote(const QByteArray& text, const QString& notePath) {
    const QList<QByteArray> lines = text.split('\n');
    // The last line ends too: split gives an empty one after it.
    if (lines.size() < 3 || lines.front() != FirstLine || lines[lines.size() - 2] != LastLine ||
        !lines.back().isEmpty())
        return std::nullopt;
    std::map<QByteArray, QByteArray> fields;
    for (qsizetype i = 1; i + 2 < lines.size(); ++i) {
        const qsizetype space = lines[i].indexOf(' ');
        if (space <= 0)
            return std::nullopt;
        fields[lines[i].first(space)] = lines[i].sliced(space + 1);
    }
    TRecoveryCopy copy;
    if (fields["genre"] == KindName(TCopyKind::EarlierContent))
        copy.Kind = TCopyKind::EarlierContent;
    else if (fields["genre"] == KindName(TCopyKind::UnsavedEdits))
        copy.Kind = TCopyKind::UnsavedEdits;
    else
        return std::nullopt;
    const QByteArray file = QByteArray::fromPercentEncoding(fields["fichier"]);
    const QByteArray copied = QByteArray::fromPercentEncoding(fields["copie"]);
    bool sized = false;
    copy.Size = fields["taille"].toLongLong(&sized);
    copy.Kept = QDateTime::fromString(QString::fromLatin1(fields["date"]), Qt::ISODate);
    if (file.isEmpty() || copied.isEmpty() || !sized || copy.Size < 0 || !copy.Kept.isValid())
        return std::nullopt;
    copy.File = FileNameFromNative(file);
    copy.Copy = FileNameFromNative(copied);
    copy.Note = notePath;
    return copy;
}

// True when both files hold the same bytes: the copy has nothing the file lacks.
bool SameBytes(const QString& a, const QString& b) {
    try {
        const std::optional<Descriptor> first = OpenIfExists(a);
        const std::optional<Descriptor> second = OpenIfExists(b);
        struct stat one {
        }, other{};
        if (!first || !second || ::fstat(first->Get(), &one) != 0 ||
            ::fstat(second->Get(), &other) != 0 || one.st_size != other.st_size)
            return false;
        QByteArray x(64 * 1024, Qt::Uninitialized), y(64 * 1024, Qt::Uninitialized);
        for (off_t done = 0; done < one.st_size;) {
            const size_t want = size_t(std::min<off_t>(x.size(), one.st_size - done));
            if (::pread(first->Get(), x.data(), want, done) != ssize_t(want) ||
                ::pread(second->Get(), y.data(), want, done) != ssize_t(want) ||
                QByteArrayView(x).first(qsizetype(want)) !=
                    QByteArrayView(y).first(qsizetype(want)))
                return false;
            done += off_t(want);
        }
        return true;
    } catch (const EPlatformError&) {
        return false; // not a regular file, unreadable: not known to be the same
    }
}

void Unlink(const QString& path) noexcept {
    if (!path.isEmpty())
        (void)::unlink(NativeFileName(path).constData());
}

} // namespace

QString RecoveryFolder() {
    if (!GivenFolder().isEmpty())
        return GivenFolder();
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/recuperation");
}

void SetRecoveryFolder(const QString& folder) {
    GivenFolder() = folder;
}

TKeptCopy::TKeptCopy(int fd, off_t size, const QByteArray& path) {
    const QByteArray nativePath = Absolute(path);
    int error = 0;
    // Beside the file first: the folder the teacher knows. A folder that refuses new files, or
    // a full disk: the program's own folder.
    if (!TryAt(true, fd, size, nativePath, error) && !TryAt(false, fd, size, nativePath, error))
        throw EInOutError(error);
}

bool TKeptCopy::TryAt(bool beside, int fd, off_t size, const QByteArray& nativePath, int& error) {
    try {
        lock_.emplace(MakeNote(MadeRecoveryFolder(), nativePath, note_));
        if (beside) {
            QByteArray name = FolderOf(nativePath) + '.' +
                              NameFor(nativePath, 1 + qsizetype(sizeof BesideSuffix - 1)) +
                              BesideSuffix;
            fd_.emplace(::mkostemp(name.data(), O_CLOEXEC));
            if (fd_->Get() >= 0)
                copy_ = std::move(name);
        } else {
            copy_ = CopyOfNote(note_);
            fd_.emplace(::open(copy_.constData(),
                               O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
            if (fd_->Get() < 0)
                copy_.clear();
        }
        if (fd_->Get() < 0)
            throw EInOutError(errno);
        // The note first: a copy that a kill leaves short is then known for one and removed.
        WriteNote(lock_->Get(), TCopyKind::EarlierContent, nativePath, copy_, qint64(size));
        SyncFolder(FolderOf(note_));
        CopyBytes(fd, fd_->Get(), size);
        FlushToDisk(fd_->Get());
        SyncFolder(FolderOf(copy_));
        return true;
    } catch (const EInOutError& e) {
        error = e.ErrorCode();
        Remove();
        return false;
    }
}

QString TKeptCopy::Path() const {
    return FileNameFromNative(copy_);
}

void TKeptCopy::Remove() noexcept {
    if (!copy_.isEmpty())
        (void)::unlink(copy_.constData());
    if (!note_.isEmpty())
        (void)::unlink(note_.constData());
    copy_.clear();
    note_.clear();
    fd_.reset();
    lock_.reset();
}

TKeptCopy::~TKeptCopy() {
    if (!kept_)
        Remove();
}

TKeptEdits KeepUnsavedEdits(const QString& file, QByteArrayView bytes) {
    const QByteArray folder = MadeRecoveryFolder();
    const QByteArray native = Absolute(NativeFileName(file));
    QByteArray note;
    Descriptor lock = MakeNote(folder, native, note);
    const QByteArray copy = CopyOfNote(note);
    try {
        // The note first, as for a file's earlier content: a copy a kill leaves short is known.
        WriteNote(lock.Get(), TCopyKind::UnsavedEdits, native, copy, bytes.size());
        Descriptor out(
            ::open(copy.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
        if (out.Get() < 0)
            throw EInOutError(errno);
        Write(out.Get(), bytes);
        FlushToDisk(out.Get());
        out.Close();
        SyncFolder(folder);
    } catch (const EPlatformError&) {
        (void)::unlink(copy.constData());
        (void)::unlink(note.constData());
        throw;
    }
    TKeptEdits kept{{}, std::move(lock)};
    kept.Copy = {TCopyKind::UnsavedEdits,  FileNameFromNative(native),   FileNameFromNative(copy),
                 FileNameFromNative(note), QDateTime::currentDateTime(), bytes.size()};
    return kept;
}

std::vector<TRecoveryCopy> LeftRecoveryCopies() {
    std::vector<TRecoveryCopy> left;
    const QDir folder(RecoveryFolder());
    const QStringList notes = folder.entryList({QStringLiteral("*.note")}, QDir::Files);
    for (const QString& name : notes) {
        const QString notePath = folder.filePath(name);
        try {
            const Descriptor note = OpenForReading(notePath);
            // Held by a run of the program that is still at work on it.
            if (::flock(note.Get(), LOCK_EX | LOCK_NB) != 0)
                continue;
            const QByteArray text = ReadUpTo(note, notePath, LongestNote);
            // Made and not locked yet: another run is between the two, about to write it, and
            // taking it away would leave that run's copy unlisted. A kill there left at most an
            // empty copy, the note being written before a copy's first byte: left alone too.
            if (text.isEmpty())
                continue;
            const std::optional<TRecoveryCopy> copy = ReadNote(text, notePath);
            if (!copy) {
                // Cut short by a kill: the save it was made for had not begun.
                Unlink(FileNameFromNative(CopyOfNote(NativeFileName(notePath))));
                Unlink(notePath);
                continue;
            }
            struct stat info {};
            const bool whole = ::stat(NativeFileName(copy->Copy).constData(), &info) == 0 &&
                               S_ISREG(info.st_mode) && info.st_size == copy->Size;
            if (!whole || SameBytes(copy->File, copy->Copy)) {
                DiscardRecoveryCopy(*copy);
                continue;
            }
            left.push_back(*copy);
        } catch (const EPlatformError&) {
            // A note that cannot be read is left as it is, for the teacher to see.
        }
    }
    std::sort(left.begin(), left.end(),
              [](const TRecoveryCopy& a, const TRecoveryCopy& b) { return a.Kept < b.Kept; });
    return left;
}

void DiscardRecoveryCopy(const TRecoveryCopy& copy) noexcept {
    Unlink(copy.Copy);
    Unlink(copy.Note);
}
