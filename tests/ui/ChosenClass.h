#pragma once

#include "ClassFiles.h"
#include "Settings.h"

#include <initializer_list>

// A class of the data folder as the program writes it, and the class chosen in "Ma classe…".

// A class climbing that ladder, its pupils in the order every edit of the program leaves them.
inline TClassList ClassOf(const char* name, const char* ladder,
                          std::initializer_list<const char*> pupils) {
    TClassList list{name, ladder, {}};
    for (const char* pupil : pupils)
        AddPupil(list, pupil, "");
    SortPupils(list);
    return list;
}

// The class written to its file and chosen; the file's path.
inline QString MakeChosenClass(const TClassList& list) {
    const TClassFile file{NewClassPath(QString::fromStdString(list.Name)), list, {}};
    WriteClassFile(file);
    TSettings().SetChosenClass(QString::fromStdString(list.Name));
    return file.Path;
}
