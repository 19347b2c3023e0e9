#include "LineSplit.h"

QString SplitLine(const QString& line, QString& answerText) {
    const qsizetype at = line.indexOf(QLatin1Char('@'));
    // The question is taken before answerText changes: the line may be answerText itself.
    QString question = at < 0 ? line : line.first(at);
    answerText = at < 0 ? QString() : line.sliced(at + 1);
    return question;
}
