#pragma once

#include "LadderText.h"

#include <QString>
#include <QtGlobal>

#include <vector>

// The ladders: the shipped ones, and the teacher's own as ".zfc" files of the data folder's
// "echelles", each written as a save writes a file. An own ladder of a shipped one's name (the
// shipped one edited) takes its place.
inline constexpr qsizetype MaxSavedLadders = 100;

// "<data folder>/echelles"
[[nodiscard]] QString LadderFolder();

// Writes the ladder as a save writes a file (ReplaceFile); throws EPlatformError.
void WriteLadderFile(const QString& path, const TLadder& ladder);

// A ladder file from anywhere, at most MaxLadderBytes, opened as every file is. A file that is
// no ladder, of a later version, too large or without a belt throws EPlatformError with a
// message naming it, and nothing else happens; an unnamed ladder takes the file's name.
[[nodiscard]] TLadderReading ReadLadderFile(const QString& path);

// What the import skipped or clamped ("« reçu.zfc » importé : 2 réglages inconnus ou
// illisibles ignorés"); empty for nothing.
[[nodiscard]] QString LadderImportNote(const QString& path, const TLadderReading& reading);

// The shipped ladders, each replaced by the teacher's own of its name, then the teacher's
// others in the French order; a file that is no ladder is left out.
[[nodiscard]] std::vector<TLadder> Ladders();
// The ladder of that name among Ladders(); nullptr when there is none.
[[nodiscard]] const TLadder* FindLadder(const std::vector<TLadder>& ladders,
                                        const std::string& name);
// True when the ladder of that name is the teacher's own.
[[nodiscard]] bool IsOwnLadder(const std::string& name);

// Saves the ladder under its name, replacing the teacher's file of that name; throws
// EPlatformError naming the file.
void SaveLadder(const TLadder& ladder);
// Removes the teacher's ladder of that name (a shipped one comes back); nothing when none.
void RemoveSavedLadder(const std::string& name);
