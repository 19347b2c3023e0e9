#pragma once

#include <QString>
#include <QtGlobal>

// What the program does with Qt libraries of its own is in shared modules, loaded on
// their first use so that start-up neither loads nor relocates those libraries. They sit in a
// folder found from the program's own place (as built, and as installed).

// The function `entry` of the module `name` (its file name without ".so"). The module stays
// loaded. Throws EPlatformError when the module or the function cannot be found.
QFunctionPointer ModuleFunction(const char* name, const char* entry);

template <class TFunction> TFunction ModuleEntry(const char* name, const char* entry) {
    return reinterpret_cast<TFunction>(ModuleFunction(name, entry));
}

// Where the modules are taken from instead: programs that are not the installed one (tests).
void SetModuleFolder(const QString& folder);
