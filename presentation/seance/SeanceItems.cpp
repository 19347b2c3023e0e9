/*
 * Builds the items a séance projects, from an exercise set or from a file's lines. Wording read as
 * an exercise goes through one typesetter, Projected, which lays out terms and signs; wording that
 * is not an exercise passes through unchanged. The spoken sentences are made from the set or from
 * the raw text, never from the typeset one. CorrectedText works later on a finished item, putting
 * its answer where the question hides a term.
 */
#include "SeanceItems.h"
#include "CoreText.h"

#include "LineSplit.h"
#include "SpokenText.h"
#include "WrittenText.h"

#include <optional>

namespace {

const QChar kThin(0x2009);
const QChar kMinus(0x2212);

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
    // A kind without a sign gives an empty string, so Projected then leaves just two thin spaces
    // between the terms.
    default:
        return {};
    }
}

// A negative operand is framed, "(−4)"; a negative result stands bare, "−4".
QString Term(const TWrittenTerm& term, bool operand) {
    // Tested first: a hidden term shows its own mark as written, and its digits and sign are
    // ignored.
    if (term.IsHidden())
        return CoreText(term.Hidden);
    const QString digits = CoreText(term.Digits);
    if (!term.Negative)
        return digits;
    return operand ? QLatin1Char('(') + kMinus + digits + QLatin1Char(')') : kMinus + digits;
}

// The one typesetter of exercises: the set's operations and the written ones alike.
QString Projected(const TWrittenExercise& exercise) {
    QString text;
    // Signs[i - 1] stands between terms i - 1 and i, so there must be at least one sign fewer than
    // terms.
    for (std::size_t i = 0; i < exercise.Terms.size(); ++i) {
        if (i > 0)
            text += kThin + Sign(exercise.Signs[i - 1]) + kThin;
        text += Term(exercise.Terms[i], true);
    }
    return text + kThin + QLatin1Char('=') + kThin + Term(exercise.Result, false);
}

} // namespace

QString ProjectedNumber(std::int64_t value) {
    return Term(TermOfNumber(value), false);
}

QString ProjectedQuestion(const TOperation& op) {
    return Projected(ExerciseOfOperation(op));
}

QString ProjectedLineQuestion(const QString& question) {
    const std::optional<TWrittenExercise> exercise = ReadExercise(question.toStdString());
    return exercise ? Projected(*exercise) : question;
}

QString BareLineAnswer(const QString& answer) {
    // Only a leading "?=" is dropped: "?=12" gives "12", and "?=" alone gives an empty answer.
    if (answer.startsWith(QLatin1String("?=")))
        return answer.mid(2);
    return answer;
}

QString ProjectedLineAnswer(const QString& answer) {
    const QString bare = BareLineAnswer(answer);
    const std::optional<TWrittenTerm> number = ReadNumber(bare.toStdString());
    return number ? Term(*number, false) : bare;
}

QString SpokenLineQuestion(const QString& question) {
    return CoreText(SpokenQuestion(question.toStdString()));
}

QString SpokenLineAnswer(const QString& question, const QString& answer) {
    return CoreText(SpokenAnswer(question.toStdString(), answer.toStdString()));
}

QString CorrectedText(const TSeanceItem& item) {
    // An exercise takes a numeric answer as a term of its own, framed where an operand is.
    std::optional<TWrittenExercise> exercise = ReadExercise(item.Question.toStdString());
    // Both texts are already typeset here. With "7 + ? = 12" and "5", the filled exercise gives "7
    // + 5 = 12"; if either cannot be read, or nothing is filled, the text replacement below takes
    // over.
    const std::optional<TWrittenTerm> answer = ReadNumber(item.Answer.toStdString());
    if (exercise && answer && FillHidden(*exercise, *answer))
        return Projected(*exercise);
    // The last "?" is taken as the hidden term, so an earlier one in the wording stays: "Double de
    // 35=?" with "70" becomes "Double de 35=70".
    const qsizetype mark = item.Question.lastIndexOf(QLatin1Char('?'));
    // With no "?" the answer follows the question after a thin space; an empty answer adds
    // nothing.
    if (mark < 0)
        return item.Answer.isEmpty() ? item.Question : item.Question + kThin + item.Answer;
    QString text = item.Question;
    text.replace(mark, 1, item.Answer);
    return text;
}

std::vector<TSeanceItem> ItemsOfSet(const TExerciseSet& set) {
    std::vector<TSeanceItem> items;
    // Positions start at 1 and index Forms and Operations directly, so entry 0 of both is never
    // read here.
    for (std::int32_t pos = 1; set.Holds(pos); ++pos) {
        // A guided series' own wording ("7+?=12") is shown as its saved line would be: typeset
        // when it is an exercise, as worded when it is not ("Double de 35=?").
        if (!set.Forms[static_cast<std::size_t>(pos)].Empty()) {
            const TLineParts parts = SplitLine(CoreText(SetFileLine(set, pos)));
            items.push_back(
                {ProjectedLineQuestion(parts.Question), ProjectedLineAnswer(parts.Answer),
                 CoreText(SpokenSetQuestion(set, pos)), CoreText(SpokenSetAnswer(set, pos))});
            continue;
        }
        const TOperation& op = set.Operations[static_cast<std::size_t>(pos)];
        items.push_back({ProjectedQuestion(op), ProjectedNumber(op.Solution),
                         CoreText(SpokenQuestion(op)), CoreText(SpokenAnswer(op))});
    }
    return items;
}

std::vector<TSeanceItem> ItemsOfLines(const QStringList& lines) {
    std::vector<TSeanceItem> items;
    for (const QString& line : lines) {
        // Blank lines make no item, so an item's index can be lower than its line's: the third
        // line after one blank is item 1.
        if (line.trimmed().isEmpty())
            continue;
        const TLineParts parts = SplitLine(line);
        items.push_back({ProjectedLineQuestion(parts.Question), ProjectedLineAnswer(parts.Answer),
                         SpokenLineQuestion(parts.Question),
                         SpokenLineAnswer(parts.Question, parts.Answer)});
    }
    return items;
}
