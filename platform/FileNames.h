#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// A file name is bytes on Linux, and not every byte string is UTF-8. QFile::decodeName turns
// the bytes it cannot decode into U+FFFD, and that name opens nothing. These two keep every
// name: a byte that is not part of valid UTF-8 becomes the lone surrogate U+DC80 + (byte - 0x80)
// and back. A valid UTF-8 name gives the same text as QFile::decodeName.

// The text of a name given as bytes (the command line, a directory listing).
[[nodiscard]] QString FileNameFromNative(QByteArrayView bytes);

// The bytes to hand to the system; FileNameFromNative's inverse, for every byte string.
[[nodiscard]] QByteArray NativeFileName(const QString& name);

// The name for a message: every escaped byte shown as U+FFFD.
[[nodiscard]] QString DisplayFileName(const QString& name);
