/*
 * Builds benchmark input by serialising sets of pseudo-random operations until there are enough
 * bytes, then cutting back to a line end.
 */
#pragma once

#include "ExerciseFileWriter.h"
#include "ExerciseSet.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

// Exercise lines as the writer writes them, sets of 100, as many whole lines as size holds;
// the same file on every run.
inline QByteArray ExerciseFileOfSize(qint64 size) {
    QByteArray bytes;
    std::uint32_t x = 2463534242u; // xorshift32
    const auto next = [&x] {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        return x;
    };
    while (bytes.size() < size) {
        TExerciseSet set;
        for (std::int32_t pos = 1; pos <= MaxExercises; ++pos) {
            TOperation& op = set.Operations[std::size_t(pos)];
            op.Kind = static_cast<TKind>(next() % 4 + 1);
            op.Operand1 = std::int32_t(next() % 2001) - 1000;
            // From 1 to 1000, never 0, since it may be a divisor.
            op.Operand2 = std::int32_t(next() % 1000) + 1;
            op.Solution = op.Kind == TKind::Addition         ? op.Operand1 + op.Operand2
                          : op.Kind == TKind::Subtraction    ? op.Operand1 - op.Operand2
                          : op.Kind == TKind::Multiplication ? op.Operand1 * op.Operand2
                                                             : op.Operand1;
            // Operand1 held the quotient until here, so divisions come out whole: -7 and 3 become
            // -21 / 3 = -7.
            if (op.Kind == TKind::Division)
                op.Operand1 *= op.Operand2;
        }
        set.EndPos = MaxExercises + 1;
        bytes += ExerciseFileBytes(set);
    }
    // With size 10 and newlines at 6 and 13, 7 bytes stay; with no newline in reach, -1 + 1
    // empties the result.
    bytes.truncate(bytes.lastIndexOf('\n', size - 1) + 1);
    return bytes;
}
