/*
 * Turns an exercise set into bytes, walking positions from 1 until Holds says no, and saves them.
 */
#include "ExerciseFileWriter.h"

#include "Errors.h"

#include "ExerciseForm.h"
#include "FileReplacement.h"

#include <string>

QByteArray ExerciseFileBytes(const TExerciseSet& set) {
    QByteArray bytes;
    for (std::int32_t pos = 1; set.Holds(pos); ++pos) {
        const std::string line = SetFileLine(set, pos);
        bytes.append(line.data(), qsizetype(line.size()));
        bytes.append("\r\n");
    }
    return bytes;
}

void SaveExerciseFile(const QString& path, const TExerciseSet& set) {
    // The bytes are complete before ReplaceFile is entered.
    AboutFile(path, [&] { ReplaceFile(path, ExerciseFileBytes(set)); });
}
