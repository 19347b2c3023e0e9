#pragma once

#include "ClassText.h"

#include <QString>
#include <QtGlobal>

#include <vector>

// The classes: one file each in the data folder's "classes", written as a save writes a file
// (ReplaceFile), so that a class is kept whole or not at all and an earlier version's file
// survives an upgrade as it is.
inline constexpr qsizetype MaxClasses = 100;

// "<data folder>/classes"; made by the first class written.
[[nodiscard]] QString ClassFolder();

struct TClassFile {
    QString Path;
    TClassList List;
    // Why the file cannot be used, naming it ("« CE2 A.zcl » est abîmé (ligne 12)…"); empty
    // when it was read whole. Such a file is never written: the class shows as it is not.
    QString Problem;

    [[nodiscard]] bool Usable() const { return Problem.isEmpty(); }
};

// Reads one class file; what goes wrong is its Problem, never an exception. A class without a
// "nom" line takes its file's name.
[[nodiscard]] TClassFile ReadClassFile(const QString& path);

// The classes of the folder, each file once, in the French order of their names (the damaged
// ones by their file's name), at most MaxClasses.
[[nodiscard]] std::vector<TClassFile> ClassFiles();

// Writes the class to its file. Throws EPlatformError naming the file when it cannot be written,
// and for a file with a Problem, which is never written over.
void WriteClassFile(const TClassFile& file);

// A new class's file: "<name>.zcl" in the folder, or "<name> (2).zcl"… the first name no file
// has but own (a class's own file, when it is renamed); the folder is made. A "/" of the name is
// written "-", and a name that would hide the file (".") is written after "classe ".
[[nodiscard]] QString NewClassPath(const QString& name, const QString& own = {});

// Removes a class's file (throws EPlatformError naming it when it cannot).
void RemoveClassFile(const QString& path);

// Why a class may not be named so, as the teacher is told; empty when it may. A class needs a
// name, and one that no other class of files has (in capitals or not, to be told apart on the
// list); the class of the file own may take its own name again.
[[nodiscard]] QString ClassNameRefusal(const std::string& name,
                                       const std::vector<TClassFile>& files,
                                       const QString& own = {});

// The class under another name, in the file of its new name: the new file written whole before
// the earlier one goes, so that what fails leaves the class as it was, and never over another
// file. Throws EPlatformError naming the file.
TClassFile RenameClassFile(const TClassFile& file, const std::string& name);

// "<data folder>/corbeille": where a class removed from the list is put aside, to be brought
// back by hand (into ClassFolder()) after a wrong click.
[[nodiscard]] QString SetAsideFolder();

// Moves a class's file into SetAsideFolder() under its own name, or "<name> (2).zcl"… when one
// of that name was put aside before; returns where it went. Throws EPlatformError naming it.
QString SetClassFileAside(const QString& path);
