#pragma once

#include <QString>

// The question of a line: its text before the first "@" (the whole line without one).
// Sets answerText to everything after that "@", further "@" included; empty without one.
QString SplitLine(const QString& line, QString& answerText);
