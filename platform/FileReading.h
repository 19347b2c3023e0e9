#pragma once

#include "Descriptor.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <optional>

// Every file the program reads is opened this way: non-blocking, so that a named pipe given
// for a file cannot hang the window, and taken only when it is a regular file. Throws
// EFOpenError naming the file and saying why ("C'est un dossier", "Fichier introuvable").
[[nodiscard]] Descriptor OpenForReading(const QString& path);
// As above, with nothing for a file that does not exist (yet).
[[nodiscard]] std::optional<Descriptor> OpenIfExists(const QString& path);

// The first limit + 1 bytes of a file at most, read from a descriptor of OpenForReading: one
// byte past the limit tells a file that is too large without reading it all. Throws
// EFOpenError when a read fails.
[[nodiscard]] QByteArray ReadUpTo(const Descriptor& file, const QString& path, qint64 limit);
