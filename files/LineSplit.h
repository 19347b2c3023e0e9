#pragma once

#include <QString>

struct TLineParts {
    QString Question; // the text before the first "@", the whole line without one
    QString Answer;   // everything after that "@", further "@" included; empty without one
};

[[nodiscard]] TLineParts SplitLine(const QString& line);
