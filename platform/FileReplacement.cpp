#include "FileReplacement.h"

#include "Descriptor.h"
#include "Errors.h"
#include "FileNames.h"
#include "RecoveryCopies.h"

#include <QByteArray>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <limits>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Says what the file is when a killed save leaves it behind.
constexpr char TempSuffix[] = ".zifrano-XXXXXX";
constexpr int MostLinksFollowed = 40; // as the system's own ELOOP limit

// umask() can only be read by setting it; /proc reads it without a moment at 0.
mode_t CurrentUmask() {
    if (std::FILE* status = std::fopen("/proc/self/status", "re")) {
        char row[256];
        unsigned mask = 0;
        bool found = false;
        while (!found && std::fgets(row, sizeof row, status))
            found = std::sscanf(row, "Umask: %o", &mask) == 1;
        std::fclose(status);
        if (found)
            return static_cast<mode_t>(mask);
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// The temporary file beside the target: removed on every way out unless it was moved into place.
class TempFile {
public:
    explicit TempFile(QByteArray name) : name_(std::move(name)), fd_(Create(name_)) {}
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile() {
        if (!moved_)
            ::unlink(name_.constData());
    }
    [[nodiscard]] int Fd() const noexcept { return fd_.Get(); }
    void Close() { fd_.Close(); }
    void MoveTo(const QByteArray& target) {
        if (::rename(name_.constData(), target.constData()) != 0)
            throw EInOutError(errno);
        moved_ = true;
    }

private:
    static int Create(QByteArray& name) {
        const int fd = ::mkostemp(name.data(), O_CLOEXEC);
        if (fd < 0)
            throw EInOutError(errno);
        return fd;
    }

    QByteArray name_;
    Descriptor fd_;
    bool moved_ = false;
};

QByteArray FolderOf(const QByteArray& path) {
    return path.first(path.lastIndexOf('/') + 1); // with its "/", or empty for the current one
}

// "<folder>/.<name>.zifrano-XXXXXX", the name cut so that the whole fits in one path component.
QByteArray TempTemplate(const QByteArray& target) {
    const QByteArray folder = FolderOf(target);
    const QByteArray name = target.sliced(folder.size());
    const qsizetype room = NAME_MAX - 1 - qsizetype(sizeof TempSuffix - 1);
    return folder + '.' + name.first(std::min(name.size(), room)) + TempSuffix;
}

QByteArray LinkContent(const QByteArray& link) {
    QByteArray content(256, Qt::Uninitialized);
    for (;;) {
        const ssize_t got = ::readlink(link.constData(), content.data(), size_t(content.size()));
        if (got < 0)
            throw EInOutError(errno);
        if (got < content.size()) {
            content.truncate(got);
            return content;
        }
        content.resize(content.size() * 2);
    }
}

struct TTarget {
    QByteArray Path; // no longer a symbolic link
    bool Exists = false;
    struct stat Info {};
};

// Follows symbolic links to the name that is written: a save through a link updates the file it
// points to, and a link that points nowhere yet makes that file.
TTarget Resolve(QByteArray path) {
    for (int followed = 0;; ++followed) {
        TTarget target;
        if (::lstat(path.constData(), &target.Info) != 0) {
            if (errno != ENOENT)
                throw EInOutError(errno);
            target.Path = std::move(path);
            return target; // a missing folder is reported when the temporary file is made
        }
        if (!S_ISLNK(target.Info.st_mode)) {
            target.Path = std::move(path);
            target.Exists = true;
            return target;
        }
        if (followed == MostLinksFollowed)
            throw EInOutError(ELOOP);
        const QByteArray content = LinkContent(path);
        path = content.startsWith('/') ? content : FolderOf(path) + content;
    }
}

const TInPlaceCalls* givenCalls = nullptr;

int Reserve(int fd, off_t offset, off_t length) {
    for (;;) {
        const int done = givenCalls && givenCalls->Reserve
                             ? givenCalls->Reserve(fd, offset, length)
                             : ::fallocate(fd, FALLOC_FL_KEEP_SIZE, offset, length);
        if (done == 0 || errno != EINTR)
            return done;
    }
}

void WriteAt(int fd, QByteArrayView bytes, off_t offset) {
    const char* data = bytes.data();
    auto size = static_cast<size_t>(bytes.size());
    while (size > 0) {
        const ssize_t done = givenCalls && givenCalls->WriteAt
                                 ? givenCalls->WriteAt(fd, data, size, offset)
                                 : ::pwrite(fd, data, size, offset);
        if (done < 0 && errno == EINTR)
            continue;
        if (done < 0)
            throw EInOutError(errno);
        if (done == 0) // never for a regular file; stops a loop that would not end
            throw EInOutError(EIO);
        data += done;
        offset += done;
        size -= static_cast<size_t>(done);
    }
}

void Sync(int fd) {
    const int done = givenCalls && givenCalls->Sync ? givenCalls->Sync(fd) : ::fsync(fd);
    if (done != 0)
        throw EInOutError(errno);
}

void Truncate(int fd, off_t size) {
    if (::ftruncate(fd, size) != 0)
        throw EInOutError(errno);
}

// What a size limit allows a file to reach; none: the largest offset.
off_t FileSizeLimit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
        limit.rlim_cur > rlim_t(std::numeric_limits<off_t>::max()))
        return std::numeric_limits<off_t>::max();
    return off_t(limit.rlim_cur);
}

// Writes the copy's bytes back over the file, as it was before.
void PutBack(int fd, const TKeptCopy& copy, off_t size) {
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    for (off_t done = 0; done < size;) {
        const size_t want = size_t(std::min<off_t>(buffer.size(), size - done));
        const ssize_t got = ::pread(copy.Fd(), buffer.data(), want, done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            throw EInOutError(got < 0 ? errno : EIO);
        WriteAt(fd, QByteArrayView(buffer.constData(), got), done);
        done += got;
    }
    Truncate(fd, size);
    Sync(fd);
}

// Every name of a hard-linked file must see the new bytes, so it cannot be replaced by another
// file; nor can a file whose folder refuses a new one. Written over, it must survive a failure
// part way: the limits are checked before the first byte changes, and a copy of what it held
// is kept until the new bytes are on disk.
void WriteInPlace(const TTarget& target, QByteArrayView bytes) {
    // O_NONBLOCK: were it swapped for a named pipe meanwhile, opening would not hang. Read as
    // well as written: its earlier bytes are copied first.
    Descriptor file(
        ::open(target.Path.constData(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK));
    if (file.Get() < 0) {
        // A file that may be written but not read: its content cannot be kept.
        if (errno == EACCES)
            throw ESaveRefusedError(FileNameFromNative(target.Path), EACCES);
        throw EInOutError(errno);
    }
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0)
        throw EInOutError(errno);
    if (!S_ISREG(info.st_mode))
        throw ENotRegularFileError();
    const off_t earlier = info.st_size;
    const auto size = off_t(bytes.size());
    // The limits, before the first byte changes: the size limit, then (once the copy is kept:
    // a reservation changes the file's time) the room.
    if (size > FileSizeLimit())
        throw EInOutError(EFBIG);
    std::optional<TKeptCopy> copy;
    try {
        copy.emplace(file.Get(), earlier, target.Path);
    } catch (const EInOutError& e) {
        throw ESaveRefusedError(FileNameFromNative(target.Path), e.ErrorCode());
    }
    bool reserved = true;
    if (size > 0 && Reserve(file.Get(), 0, size) != 0) {
        if (errno != EOPNOTSUPP && errno != ENOSYS)
            throw EInOutError(errno);
        reserved = false;
    }
    // Without a reservation the room is proved by writing the bytes past the earlier end
    // first; a disk that fills up then has not changed a byte of what was there.
    const off_t head = reserved ? size : std::min(size, earlier);
    if (head < size) {
        try {
            WriteAt(file.Get(), bytes.sliced(qsizetype(head)), earlier);
        } catch (const EInOutError& failure) {
            if (::ftruncate(file.Get(), earlier) != 0) {
                copy->Keep();
                throw ECopyKeptError(failure.ErrorCode(), copy->Path());
            }
            throw;
        }
    }
    try {
        WriteAt(file.Get(), bytes.first(qsizetype(head)), 0);
        Truncate(file.Get(), size);
        Sync(file.Get());
    } catch (const EInOutError& failure) {
        try {
            PutBack(file.Get(), *copy, earlier);
        } catch (const EInOutError&) {
            copy->Keep();
            throw ECopyKeptError(failure.ErrorCode(), copy->Path());
        }
        throw;
    }
    file.Close();
}

// The new file gets the earlier one's owner and group where the system allows it (root may give
// any; a user the groups they belong to), then its mode, which a change of owner can clear.
// A file system without owners or modes (FAT on a USB stick) refuses both: that is no failure.
void KeepOwnerAndMode(int fd, const struct stat& earlier) {
    if (::fchown(fd, earlier.st_uid, earlier.st_gid) != 0)
        (void)::fchown(fd, uid_t(-1), earlier.st_gid);
    (void)::fchmod(fd, earlier.st_mode & 07777);
}

} // namespace

void ReplaceFile(const QString& path, QByteArrayView bytes) {
    const TTarget target = Resolve(NativeFileName(path));
    if (target.Exists) {
        if (!S_ISREG(target.Info.st_mode))
            throw ENotRegularFileError();
        // The folder may allow a rename where the file itself is read-only: that file stays.
        if (::faccessat(AT_FDCWD, target.Path.constData(), W_OK, AT_EACCESS) != 0)
            throw EInOutError(errno);
        if (target.Info.st_nlink > 1) {
            WriteInPlace(target, bytes);
            return;
        }
    }
    std::optional<TempFile> made;
    try {
        made.emplace(TempTemplate(target.Path));
    } catch (const EInOutError& e) {
        // A folder that refuses a new file but holds a file the user may write (checked above):
        // writing over that file is the one way left to save.
        if (!target.Exists || (e.ErrorCode() != EACCES && e.ErrorCode() != EPERM))
            throw;
        WriteInPlace(target, bytes);
        return;
    }
    TempFile& temp = *made;
    if (target.Exists)
        KeepOwnerAndMode(temp.Fd(), target.Info);
    else // mkstemp gives 0600; the file gets what a newly created one would
        (void)::fchmod(temp.Fd(), 0666 & ~CurrentUmask());
    Write(temp.Fd(), bytes);
    FlushToDisk(temp.Fd());
    temp.Close();
    temp.MoveTo(target.Path);
}

void SetInPlaceCalls(const TInPlaceCalls* calls) {
    givenCalls = calls;
}

ESaveRefusedError::ESaveRefusedError(const QString& path, int errorCode)
    : EPlatformError(
          QStringLiteral("Enregistrement refusé\u202F: %1 ne peut être enregistré qu'en écrivant "
                         "sur lui-même, et aucune copie de son contenu n'a pu être gardée avant "
                         "(%2). Le fichier est resté tel qu'il était")
              .arg(DisplayFileName(QFileInfo(path).fileName()), InOutErrorReason(errorCode))),
      errorCode_(errorCode) {}

ECopyKeptError::ECopyKeptError(int errorCode, const QString& copy)
    : EPlatformError(
          QStringLiteral("%1. L'enregistrement n'a pas pu être annulé et le fichier peut être "
                         "incomplet\u202F: une copie de son contenu d'avant est gardée dans %2, "
                         "et sera proposée au prochain démarrage")
              .arg(InOutErrorMessage(errorCode), DisplayFileName(copy))),
      errorCode_(errorCode) {}

void IgnoreFileSizeSignal() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, nullptr);
}
