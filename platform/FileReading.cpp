/*
 * Opens regular files for reading and loads a bounded number of their bytes. Both public openers
 * go through Open, which opens the name's native bytes and then checks what it got. ReadUpTo works
 * on the descriptor and uses the path only to name the file in an error.
 */
#include "FileReading.h"

#include "Errors.h"
#include "FileNames.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The reason a file that opened is no file to read: EISDIR for a folder, else a sentence.
[[noreturn]] void RefuseNonRegular(const QString& path, mode_t mode) {
    if (S_ISDIR(mode))
        throw EFOpenError(path, EISDIR);
    throw EFOpenError(path, QStringLiteral("ce n'est pas un fichier ordinaire"));
}

std::optional<Descriptor> Open(const QString& path, bool missingIsNothing) {
    const QByteArray name = NativeFileName(path);
    Descriptor file(::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (file.Get() < 0) {
        if (missingIsNothing && errno == ENOENT)
            return std::nullopt;
        throw EFOpenError(path, errno);
    }
    // Asked of the descriptor, not the name: the answer holds for the opened file even if the name
    // is replaced meanwhile.
    struct stat info {};
    if (::fstat(file.Get(), &info) != 0)
        throw EFOpenError(path, errno);
    if (!S_ISREG(info.st_mode))
        RefuseNonRegular(path, info.st_mode);
    return file;
}

} // namespace

Descriptor OpenForReading(const QString& path) {
    // With false, Open either throws or returns a descriptor, so the optional is never empty here.
    return std::move(*Open(path, false));
}

std::optional<Descriptor> OpenIfExists(const QString& path) {
    return Open(path, true);
}

QByteArray ReadUpTo(const Descriptor& file, const QString& path, qint64 limit) {
    struct stat info {};
    const qint64 hint = ::fstat(file.Get(), &info) == 0 ? qint64(info.st_size) : 0;
    // The size is a hint only: a file may grow or shrink while it is read.
    QByteArray bytes(qsizetype(std::clamp<qint64>(hint, 0, limit) + 1), Qt::Uninitialized);
    qsizetype used = 0;
    while (used <= limit) {
        // For size 10 and limit 100 the buffer has 11 bytes, and the spare one lets the second
        // read return 0 without growing. A full buffer must grow, since a read of zero bytes would
        // pass for the end of the file.
        if (used == bytes.size())
            bytes.resize(qsizetype(std::min<qint64>(qint64(used) * 2, limit + 1)));
        const ssize_t got = ::read(file.Get(), bytes.data() + used, size_t(bytes.size() - used));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw EFOpenError(path, errno);
        }
        if (got == 0)
            break;
        used += got;
    }
    bytes.truncate(used);
    return bytes;
}
