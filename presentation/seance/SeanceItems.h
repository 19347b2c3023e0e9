#pragma once

#include "ExerciseSet.h"

#include <QString>
#include <QStringList>

#include <vector>

// One question of a séance as the projection shows it.
struct TSeanceItem {
    QString Question;     // "7 × 8 = ?"
    QString Answer;       // "56"
    QString Spoken;       // "7 fois 8", what the voice says
    QString SpokenAnswer; // "7 fois 8 égale 56"
};

// The sentences of a file's line, split at its first "@".
[[nodiscard]] QString SpokenLineQuestion(const QString& question);
[[nodiscard]] QString SpokenLineAnswer(const QString& question, const QString& answer);

// Typography of the projection: "7 × 8 = ?", "56 : 8 = ?", thin spaces around the signs,
// negative operands as "(−4)".
[[nodiscard]] QString ProjectedQuestion(const TOperation& op);
[[nodiscard]] QString ProjectedNumber(std::int64_t value);
// A written question (a file's line, a guided series' wording): an exercise ("7x8=?",
// "( -4 )+12=?", "7+?=12") typeset as the set's are, anything else exactly as written.
[[nodiscard]] QString ProjectedLineQuestion(const QString& question);
// A written answer without the "?=" that repeats the question mark, a whole number typeset.
[[nodiscard]] QString ProjectedLineAnswer(const QString& answer);
// A file's answer without its "?=", otherwise as written: what the worksheet prints.
[[nodiscard]] QString BareLineAnswer(const QString& answer);
// The question with its answer in place of its hidden term ("?", "…"), for the correction.
[[nodiscard]] QString CorrectedText(const TSeanceItem& item);

[[nodiscard]] std::vector<TSeanceItem> ItemsOfSet(const TExerciseSet& set);
// The lines that hold something, each split at its first "@".
[[nodiscard]] std::vector<TSeanceItem> ItemsOfLines(const QStringList& lines);
