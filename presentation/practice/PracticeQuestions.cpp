#include "PracticeQuestions.h"

#include "LineSplit.h"

TPracticeMaterial PracticeOfSet(const TExerciseSet& set) {
    TPracticeMaterial material;
    for (std::int32_t pos = 1; set.Holds(pos); ++pos) {
        const TOperation& op = set.Operations[static_cast<std::size_t>(pos)];
        const QString answer = ProjectedNumber(op.Solution);
        material.Questions.push_back({ProjectedQuestion(op).toStdString(),
                                      ExpectedAnswer(std::to_string(op.Solution)),
                                      static_cast<std::int32_t>(op.Kind)});
        material.Shown.push_back({ProjectedQuestion(op), answer});
    }
    return material;
}

TPracticeMaterial PracticeOfLines(const QStringList& lines) {
    TPracticeMaterial material;
    for (const QString& raw : lines) {
        QString line = raw;
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        const TLineParts parts = SplitLine(line);
        const TExpectedAnswer expected = ExpectedAnswer(parts.Answer.toStdString());
        if (expected.Text.empty()) {
            ++material.Skipped;
            continue;
        }
        const QString question = ProjectedLineQuestion(parts.Question.trimmed());
        material.Questions.push_back(
            {question.toStdString(), expected, KindOfQuestion(parts.Question.toStdString())});
        material.Shown.push_back({question, QString::fromStdString(expected.Text)});
    }
    return material;
}
