#pragma once

#include <QString>
#include <QtGlobal>

// The parts of the program that bring Qt libraries of their own are shared modules, loaded on
// their first use so that start-up neither loads nor relocates those libraries. They sit in a
// folder found from the program's own place (as built, and as installed).

// The function `entry` of the module `part` (its file name without ".so"). The module stays
// loaded. Throws EPlatformError when the module or the function cannot be found.
QFunctionPointer PartFunction(const char* part, const char* entry);

template <class TFunction> TFunction PartEntry(const char* part, const char* entry) {
    return reinterpret_cast<TFunction>(PartFunction(part, entry));
}

// Where the modules are taken from instead: programs that are not the installed one (tests).
void SetPartFolder(const QString& folder);
