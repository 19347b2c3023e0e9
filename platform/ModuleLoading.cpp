/*
 * Looks up a function in a shared module loaded on demand, from the chosen folder or else from one
 * relative to the executable.
 */
#include "ModuleLoading.h"

#include "Errors.h"

#include <QCoreApplication>
#include <QLibrary>

namespace {

QString& ChosenFolder() {
    static QString folder;
    return folder;
}

QString ModuleFolder() {
    if (!ChosenFolder().isEmpty())
        return ChosenFolder();
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') +
           QStringLiteral(ZIFRANO_MODULES_FROM_BIN);
}

} // namespace

QFunctionPointer ModuleFunction(const char* name, const char* entry) {
    // QLibrary's destructor does not unload the library, so the returned pointer outlives this
    // local.
    QLibrary library(ModuleFolder() + QLatin1Char('/') + QLatin1String(name) +
                     QStringLiteral(".so"));
    if (library.load()) {
        if (const QFunctionPointer function = library.resolve(entry))
            return function;
    }
    throw EPlatformError(QStringLiteral("Impossible de charger le module %1\u202F: %2")
                             .arg(QLatin1String(name), library.errorString()));
}

void SetModuleFolder(const QString& folder) {
    // An empty folder restores the default; the next lookup sees the change.
    ChosenFolder() = folder;
}
