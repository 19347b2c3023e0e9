/*
 * Turns a part's name and an entry name into a function pointer, working out the folder afresh on
 * each call.
 */
#include "PartLoading.h"

#include "Errors.h"

#include <QCoreApplication>
#include <QLibrary>

namespace {

QString& ChosenFolder() {
    static QString folder;
    return folder;
}

QString PartFolder() {
    if (!ChosenFolder().isEmpty())
        return ChosenFolder();
    // applicationDirPath() needs the QCoreApplication to exist already.
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') +
           QStringLiteral(ZIFRANO_PARTS_FROM_BIN);
}

} // namespace

QFunctionPointer PartFunction(const char* part, const char* entry) {
    QLibrary library(PartFolder() + QLatin1Char('/') + QLatin1String(part) + QStringLiteral(".so"));
    if (library.load()) {
        if (const QFunctionPointer function = library.resolve(entry))
            return function;
    }
    // Reached when either load() or resolve() fails; errorString() gives the reason for whichever
    // it was.
    throw EPlatformError(QStringLiteral("Impossible de charger le module %1 : %2")
                             .arg(QLatin1String(part), library.errorString()));
}

void SetPartFolder(const QString& folder) {
    ChosenFolder() = folder;
}
