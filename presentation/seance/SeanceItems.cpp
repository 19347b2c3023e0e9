#include "SeanceItems.h"

#include "LineSplit.h"
#include "SpokenText.h"

namespace {

const QChar kThin(0x2009);
const QChar kMinus(0x2212);

QString Operand(std::int64_t value) {
    const QString number = ProjectedNumber(value);
    return value < 0 ? QLatin1Char('(') + number + QLatin1Char(')') : number;
}

QString Sign(TKind kind) {
    switch (kind) {
    case TKind::Addition:
        return QStringLiteral("+");
    case TKind::Subtraction:
        return QString(kMinus);
    case TKind::Multiplication:
        return QStringLiteral("×");
    case TKind::Division:
        return QStringLiteral(":");
    default:
        return {};
    }
}

bool NumberEnd(QChar c) {
    return c.isDigit() || c == QLatin1Char(')');
}
bool NumberStart(QChar c) {
    return c.isDigit() || c == QLatin1Char('(') || c == QLatin1Char('-');
}

} // namespace

QString ProjectedNumber(std::int64_t value) {
    QString text = QString::number(value);
    if (value < 0)
        text[0] = kMinus;
    return text;
}

QString ProjectedQuestion(const TOperation& op) {
    return Operand(op.Operand1) + kThin + Sign(op.Kind) + kThin + Operand(op.Operand2) + kThin +
           QLatin1Char('=') + kThin + QLatin1Char('?');
}

QString ProjectedLineQuestion(const QString& question) {
    QString text = question;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('x') && text[i] != QLatin1Char('X'))
            continue;
        qsizetype before = i - 1;
        while (before >= 0 && text[before] == QLatin1Char(' '))
            --before;
        qsizetype after = i + 1;
        while (after < text.size() && text[after] == QLatin1Char(' '))
            ++after;
        if (before >= 0 && after < text.size() && NumberEnd(text[before]) &&
            NumberStart(text[after]))
            text[i] = QChar(0x00D7);
    }
    return text;
}

QString ProjectedLineAnswer(const QString& answer) {
    if (answer.startsWith(QLatin1String("?=")))
        return answer.mid(2);
    return answer;
}

QString SpokenLineQuestion(const QString& question) {
    return QString::fromStdString(SpokenQuestion(question.toStdString()));
}

QString SpokenLineAnswer(const QString& question, const QString& answer) {
    return QString::fromStdString(SpokenAnswer(question.toStdString(), answer.toStdString()));
}

QString CorrectedText(const TSeanceItem& item) {
    const qsizetype mark = item.Question.lastIndexOf(QLatin1Char('?'));
    if (mark < 0)
        return item.Answer.isEmpty() ? item.Question : item.Question + kThin + item.Answer;
    QString text = item.Question;
    text.replace(mark, 1, item.Answer);
    return text;
}

std::vector<TSeanceItem> ItemsOfSet(const TExerciseSet& set) {
    std::vector<TSeanceItem> items;
    for (std::int32_t pos = 1; set.Holds(pos); ++pos) {
        // A guided series' own wording ("7+?=12") is shown as its saved line would be.
        if (!set.Forms[static_cast<std::size_t>(pos)].Empty()) {
            const TLineParts parts = SplitLine(QString::fromStdString(SetFileLine(set, pos)));
            items.push_back({ProjectedLineQuestion(parts.Question),
                             ProjectedLineAnswer(parts.Answer),
                             QString::fromStdString(SpokenSetQuestion(set, pos)),
                             QString::fromStdString(SpokenSetAnswer(set, pos))});
            continue;
        }
        const TOperation& op = set.Operations[static_cast<std::size_t>(pos)];
        items.push_back({ProjectedQuestion(op), ProjectedNumber(op.Solution),
                         QString::fromStdString(SpokenQuestion(op)),
                         QString::fromStdString(SpokenAnswer(op))});
    }
    return items;
}

std::vector<TSeanceItem> ItemsOfLines(const QStringList& lines) {
    std::vector<TSeanceItem> items;
    for (const QString& line : lines) {
        if (line.trimmed().isEmpty())
            continue;
        const TLineParts parts = SplitLine(line);
        items.push_back({ProjectedLineQuestion(parts.Question), ProjectedLineAnswer(parts.Answer),
                         SpokenLineQuestion(parts.Question),
                         SpokenLineAnswer(parts.Question, parts.Answer)});
    }
    return items;
}
