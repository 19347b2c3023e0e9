#pragma once

#include <QByteArrayView>
#include <QString>

// Writes bytes as the file at path, and the file stays what it was:
// - a symbolic link is followed: its target gets the bytes, the link stays a link;
// - an existing file keeps its mode, and its owner and group where the system allows it; a file
//   the user may not write is refused (EACCES) rather than replaced;
// - the bytes go to a hidden temporary file beside the target, "." + name + ".zifrano-XXXXXX",
//   moved into place once every byte, the flush to disk and the close have succeeded, so that a
//   failed write leaves the earlier file exactly as it was;
// - a file with more than one hard link is written in place (every write checked, flushed), so
//   that every name of it sees the new bytes; so is a file the user may write in a folder that
//   refuses the temporary file (EACCES, EPERM), the one way left to save it;
// - a target that exists and is not a regular file (a folder, a named pipe, a device) is refused
//   with ENotRegularFileError, and nothing is touched.
// Throws EInOutError with the system's error number.
void ReplaceFile(const QString& path, QByteArrayView bytes);

// Makes a write past the file-size limit (ulimit -f) fail with EFBIG, which a save then reports,
// rather than kill the program with SIGXFSZ and lose the set. Called once at start-up.
void IgnoreFileSizeSignal();
