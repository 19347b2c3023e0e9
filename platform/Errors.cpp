/*
 * Turns failures into the French text the user reads. The exception constructors build their
 * message when thrown, from an errno value, a ready sentence or a limit; InOutErrorMessage maps
 * the numbers to wordings, and InOutErrorReason adapts one for use inside a sentence. When the
 * exception is reported, ReportText ends that message and adds the file's path unless the message
 * already names the file.
 */
#include "Errors.h"

#include "FileNames.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

EInOutError::EInOutError(int errorCode)
    : EPlatformError(InOutErrorMessage(errorCode)), errorCode_(errorCode) {}

namespace {

QString OpenMessage(const QString& fileName, const QString& reason) {
    QString message =
        QStringLiteral("Impossible d'ouvrir le fichier %1").arg(DisplayFileName(fileName));
    if (!reason.isEmpty())
        message += QStringLiteral("\u202F: ") + reason;
    return message;
}

} // namespace

// Code 0 stands for no known reason: the message then stops after the file name instead of ending
// in "erreur E/S 0".
EFOpenError::EFOpenError(const QString& fileName, int errorCode)
    : EPlatformError(
          OpenMessage(fileName, errorCode == 0 ? QString() : InOutErrorReason(errorCode))),
      errorCode_(errorCode) {
    // Sets path and flag together, so AboutFile keeps this path and ReportText adds no second
    // line.
    NameItsFile(fileName);
}

EFOpenError::EFOpenError(const QString& fileName, const QString& reason)
    : EPlatformError(OpenMessage(fileName, reason)), errorCode_(0) {
    NameItsFile(fileName);
}

ENotRegularFileError::ENotRegularFileError()
    : EPlatformError(
          QStringLiteral("Impossible de remplacer ce qui n'est pas un fichier ordinaire")) {}

EMemoCapacityError::EMemoCapacityError(const QString& limit)
    : EPlatformError(QStringLiteral("Le texte dépasse la capacité du mémo\u202F: ") + limit) {}

QString InOutErrorMessage(int errorCode) {
    switch (errorCode) {
    case ENOENT:
        return QStringLiteral("Fichier introuvable");
    case ENOTDIR:
    case EINVAL:
    case ENAMETOOLONG:
        return QStringLiteral("Nom de fichier incorrect");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("Trop de fichiers ouverts");
    case EACCES:
    case EPERM:
        return QStringLiteral("Accès au fichier refusé");
    case EROFS:
        return QStringLiteral("Disque en lecture seule");
    case ENOSPC:
        return QStringLiteral("Disque plein");
    case EDQUOT:
        return QStringLiteral("Quota du disque dépassé");
    case EFBIG:
        return QStringLiteral("Fichier trop volumineux pour la limite du système");
    case EISDIR:
        return QStringLiteral("C'est un dossier");
    case ELOOP:
        return QStringLiteral("Trop de liens symboliques");
    case EIO:
        return QStringLiteral("Erreur de lecture ou d'écriture du disque");
    case ETXTBSY:
    case EBUSY:
        return QStringLiteral("Fichier occupé");
    case EAGAIN:
        return QStringLiteral("Fichier momentanément indisponible");
    case ENXIO:
    case ENODEV:
        return QStringLiteral("Périphérique absent");
    case EEXIST:
        return QStringLiteral("Le fichier existe déjà");
    case EXDEV:
        return QStringLiteral("Déplacement entre disques impossible");
    default:
        return QStringLiteral("Erreur E/S %1").arg(errorCode);
    }
}

QString InOutErrorReason(int errorCode) {
    QString reason = InOutErrorMessage(errorCode);
    // Indexing the first character needs a non-empty text, so each case of InOutErrorMessage must
    // return one.
    reason[0] = reason[0].toLower();
    return reason;
}

QString ReportText(const QString& message) {
    // "Erreur E/S 95" gets a full stop, since "5" (0x35) comes after "." (0x2E); a text ending in
    // ".", "!" or ")" stays as it is.
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

QString ReportText(const EPlatformError& error) {
    QString text = ReportText(error.ErrorMessage());
    // A relative path is made absolute against the current folder at the time of the report, not
    // of the failure.
    if (!error.FilePath().isEmpty() && !error.NamesItsFile())
        text += QLatin1Char('\n') +
                DisplayFileName(QDir::cleanPath(QFileInfo(error.FilePath()).absoluteFilePath()));
    return text;
}
