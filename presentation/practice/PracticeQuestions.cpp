/*
 * Turns a set, a file's lines or a preset's settings into the questions of a round. Each question
 * is added together with its shown and spoken form, so an index means the same exercise in
 * Questions and in Shown. A series is first drawn into a set and then follows the set's path.
 */
#include "PracticeQuestions.h"
#include "CoreText.h"

#include "LineSplit.h"
#include "Series.h"
#include "SpokenText.h"

#include <memory>

TPracticeMaterial PracticeOfSet(const TExerciseSet& set) {
    TPracticeMaterial material;
    // Positions start at 1, and the first one the set does not hold ends the loop. Operations and
    // Forms are read at the same position.
    for (std::int32_t pos = 1; set.Holds(pos); ++pos) {
        const TOperation& op = set.Operations[static_cast<std::size_t>(pos)];
        // An exercise with a form of its own is asked and marked by it, and only its kind comes
        // from the operation. Without one, the solution is the answer.
        if (const TExerciseForm& form = set.Forms[static_cast<std::size_t>(pos)]; !form.Empty()) {
            const QString question = ProjectedLineQuestion(CoreText(form.Question));
            material.Questions.push_back(
                {question.toStdString(), ExpectedAnswer(form.Answer), op.Kind});
            material.Shown.push_back({question, ProjectedLineAnswer(CoreText(form.Answer)),
                                      CoreText(SpokenSetQuestion(set, pos)),
                                      CoreText(SpokenSetAnswer(set, pos))});
            continue;
        }
        const QString question = ProjectedQuestion(op);
        material.Questions.push_back(
            {question.toStdString(), ExpectedAnswer(std::to_string(op.Solution)), op.Kind});
        material.Shown.push_back({question, ProjectedNumber(op.Solution),
                                  CoreText(SpokenQuestion(op)), CoreText(SpokenAnswer(op))});
    }
    return material;
}

TPracticeMaterial PracticeOfLines(const QStringList& lines) {
    TPracticeMaterial material;
    for (const QString& raw : lines) {
        QString line = raw;
        // Lines ended in the Windows manner keep a carriage return once split at the line feed; it
        // must go before the line is divided, or it could end up in the answer.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        const TLineParts parts = SplitLine(line);
        const TExpectedAnswer expected = ExpectedAnswer(parts.Answer.toStdString());
        // Four lines, one of them blank and one without an answer, give two questions and a
        // Skipped of 1. From there on, an index in Questions is no longer the line's number.
        if (expected.Text.empty()) {
            ++material.Skipped;
            continue;
        }
        const QString asked = parts.Question.trimmed();
        const QString question = ProjectedLineQuestion(asked);
        material.Questions.push_back(
            {question.toStdString(), expected, KindOfQuestion(parts.Question.toStdString())});
        const QString answer = CoreText(expected.Text);
        material.Shown.push_back({question, ProjectedLineAnswer(answer), SpokenLineQuestion(asked),
                                  SpokenLineAnswer(asked, answer)});
    }
    return material;
}

TPracticeMaterial PracticeOfSeries(const TSeriesSettings& settings, TRandomSource& random) {
    const TSeries series = DrawSeries(settings, random);
    auto set = std::make_unique<TExerciseSet>(); // a set of its own: the window's stays as it is
    FillSet(*set, series);
    TPracticeMaterial material = PracticeOfSet(*set);
    for (const std::string& note : series.Notes)
        material.Notes << CoreText(note);
    // An empty round must not stay unexplained: this note is added only when the draw left none of
    // its own.
    if (material.Questions.empty() && material.Notes.isEmpty())
        material.Notes << QStringLiteral("Ce préréglage ne demande aucun exercice.");
    return material;
}
