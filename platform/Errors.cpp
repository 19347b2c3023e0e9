#include "Errors.h"

#include "FileNames.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

EInOutError::EInOutError(int errorCode)
    : EPlatformError(InOutErrorMessage(errorCode)), errorCode_(errorCode) {}

EFOpenError::EFOpenError(const QString& fileName)
    : EPlatformError(
          QStringLiteral("Impossible d'ouvrir le fichier %1").arg(DisplayFileName(fileName))) {}

ENotRegularFileError::ENotRegularFileError()
    : EPlatformError(
          QStringLiteral("Impossible de remplacer ce qui n'est pas un fichier ordinaire")) {}

EMemoCapacityError::EMemoCapacityError()
    : EPlatformError(QStringLiteral("Le texte dépasse la capacité du mémo")) {}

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
    case EROFS:
        return QStringLiteral("Accès au fichier refusé");
    default:
        return QStringLiteral("Erreur E/S %1").arg(errorCode);
    }
}

QString ReportText(const QString& message) {
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

QString ReportText(const EPlatformError& error) {
    QString text = ReportText(error.ErrorMessage());
    if (!error.FilePath().isEmpty())
        text += QLatin1Char('\n') +
                DisplayFileName(QDir::cleanPath(QFileInfo(error.FilePath()).absoluteFilePath()));
    return text;
}
