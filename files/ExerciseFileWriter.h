#pragma once

#include "ExerciseSet.h"

#include <QByteArray>
#include <QString>

// The exact bytes of the exercise file of a set: one FileLine per exercise of positions
// 1 to EndPos - 1, each followed by CR LF. An empty or missing set gives no bytes.
[[nodiscard]] QByteArray ExerciseFileBytes(const TExerciseSet& set);

// Writes the set to path as ReplaceFile does: the earlier file is replaced only once every line,
// the flush and the close have succeeded, and it keeps its links and mode. Throws EInOutError
// with the system's error number, or ENotRegularFileError; a failed save leaves an earlier file
// exactly as it was.
void SaveExerciseFile(const QString& path, const TExerciseSet& set);
