#pragma once

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <string>
#include <vector>

// A class list from elsewhere: a spreadsheet's export (the school's software, a table typed by
// the teacher) with a column headed "Prénom", and "Nom" when there is one, its fields separated
// by ";", "," or tabs, quoted or not; or a plain text of one name a line. UTF-8 or
// Windows-1252, as every text the program reads (DecodeFileText).

// A list of a whole school is a few hundred kilobytes; a larger file is no class list.
inline constexpr qint64 MaxImportBytes = 2 * 1024 * 1024;

struct TImportedName {
    std::string FirstName;
    std::string LastName;

    bool operator==(const TImportedName&) const = default;
};

struct TImportedNames {
    std::vector<TImportedName> Names; // in the file's order, at most MaxPupils
    int Skipped = 0;                  // lines without a prénom, and names past MaxPupils
};

// Any bytes; never throws. The separator is the one of ";", tab and "," that the first line
// holds most of outside quotes; a first line with a field "Prénom" (any case, with or without its
// accent) is a header, and names its columns. Without a header each line is one pupil: its first
// field the prénom, its second the nom (a line without separators is a prénom whole).
[[nodiscard]] TImportedNames ImportNames(QByteArrayView bytes);

// The file's names, read as every file is (OpenForReading, at most MaxImportBytes). Throws
// EPlatformError naming the file when it cannot be read or is too large.
[[nodiscard]] TImportedNames ImportNamesFile(const QString& path);
