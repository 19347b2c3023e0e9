#pragma once

#include "Errors.h"

#include <QByteArrayView>
#include <QString>

#include <functional>

#include <sys/types.h>

// Writes bytes as the file at path, and the file stays what it was:
// - a symbolic link is followed: its target gets the bytes, the link stays a link;
// - an existing file keeps its mode, and its owner and group where the system allows it; a file
//   the user may not write is refused (EACCES) rather than replaced;
// - the bytes go to a hidden temporary file beside the target, "." + name + ".zifrano-XXXXXX",
//   moved into place once every byte, the flush to disk and the close have succeeded, so that a
//   failed write leaves the earlier file exactly as it was;
// - a file with more than one hard link is written in place, so that every name of it sees the
//   new bytes; so is a file the user may write in a folder that refuses the temporary file
//   (EACCES, EPERM), the one way left to save it. Its earlier content survives any failure: the
//   size limit (ulimit -f) and the room on the disk are checked before its first byte changes
//   (the room reserved, or where the file system cannot reserve it, the bytes past the earlier
//   end written first), and a copy of the earlier content is kept and synced beforehand (see
//   RecoveryCopies.h), put back when the write fails and removed once the new bytes are on
//   disk. Where no copy can be kept, nothing is written (ESaveRefusedError); a copy that could
//   not be put back stays, and the error says where (ECopyKeptError);
// - a target that exists and is not a regular file (a folder, a named pipe, a device) is refused
//   with ENotRegularFileError, and nothing is touched.
// Throws EInOutError with the system's error number.
void ReplaceFile(const QString& path, QByteArrayView bytes);

// Makes a write past the file-size limit (ulimit -f) fail with EFBIG, which a save then reports,
// rather than kill the program with SIGXFSZ and lose the set. Called once at start-up.
void IgnoreFileSizeSignal();

// An in-place save refused before its first byte: no copy of the earlier content could be kept
// (neither beside the file nor in the recovery folder, or the file cannot be read), and writing
// over it without one could lose it.
class ESaveRefusedError : public EPlatformError {
public:
    ESaveRefusedError(const QString& path, int errorCode);
    [[nodiscard]] int ErrorCode() const noexcept { return errorCode_; }

private:
    int errorCode_;
};

// An in-place save failed and the earlier content could not be written back: the file may be
// incomplete, and the copy of what it was stays where the message says, offered at the next
// start.
class ECopyKeptError : public EPlatformError {
public:
    ECopyKeptError(int errorCode, const QString& copy);
    [[nodiscard]] int ErrorCode() const noexcept { return errorCode_; }

private:
    int errorCode_;
};

// The calls an in-place save makes on the file it writes, each as the system call it stands
// for (-1 with errno on failure). Tests put failing ones in place for file systems that cannot
// be made here: one without fallocate (NFSv3, many FUSE file systems), one that fills up part
// way through a write or reports it only at the flush.
struct TInPlaceCalls {
    std::function<int(int fd, off_t offset, off_t length)> Reserve; // fallocate, keeping the size
    std::function<ssize_t(int fd, const void* data, size_t size, off_t offset)> WriteAt; // pwrite
    std::function<int(int fd)> Sync;                                                     // fsync
};
// nullptr puts back the system's.
void SetInPlaceCalls(const TInPlaceCalls* calls);
