/*
 * Cuts a line at its first "@", which neither part keeps.
 */
#include "LineSplit.h"

TLineParts SplitLine(const QString& line) {
    const qsizetype at = line.indexOf(QLatin1Char('@'));
    if (at < 0)
        return {line, QString()};
    return {line.first(at), line.sliced(at + 1)};
}
