// The practice targets, printed as rows of the benchmark table: from Enter to the next question
// painted on a 3840x2160 offscreen screen, and "Progrès…" shown over a results file of 10,000
// rounds with a broken line in the middle.
#include "BenchDisplay.h"
#include "BenchMeasures.h"
#include "ClockRandom.h"
#include "Fonts.h"
#include "PracticeWindow.h"
#include "ProgressWindow.h"
#include "QuestionClock.h"
#include "QuestionSources.h"
#include "ResultsFile.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include <cstdio>
#include <string>
#include <vector>

namespace {

const char* Met(bool met) {
    return met ? "yes" : "**no**";
}

double Ms(const QElapsedTimer& elapsed) {
    return double(elapsed.nsecsElapsed()) / 1e6;
}

TExerciseSet Multiplications() {
    TExerciseSet set;
    for (std::int32_t pos = 1; pos <= MaxExercises; ++pos)
        set.Operations[std::size_t(pos)] = {pos + 6, TKind::Multiplication, 8, (pos + 6) * 8};
    set.EndPos = MaxExercises + 1;
    set.NextPos = 1;
    return set;
}

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return 1;
    if (!UseOffscreenDisplay(scratch.path(), 3840, 2160))
        return 1;
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    const TSteadyQuestionClock clock;
    TClockRandom random;

    // Enter on a right answer, then the window painted with the next question in it.
    std::vector<double> enterMs;
    {
        const TExerciseSet set = Multiplications();
        TPracticeWindow window(PracticeMaterial(QuestionsOfSet(set)),
                               {QStringLiteral("Léa"),
                                QStringLiteral("série"),
                                {},
                                0,
                                scratch.filePath("resultats.csv")},
                               QFont(QStringLiteral("Arial")), clock, random);
        window.showFullScreen();
        QApplication::processEvents();
        window.repaint();
        for (std::int32_t pos = 1; pos < MaxExercises; ++pos) {
            const auto& op = set.Operations[std::size_t(pos)];
            window.Answer->setText(QString::number(op.Solution));
            QElapsedTimer elapsed;
            elapsed.start();
            window.Enter();
            window.repaint();
            enterMs.push_back(Ms(elapsed));
            QApplication::processEvents();
        }
        if (window.Question->text().isEmpty() || window.Round().RightCount() != MaxExercises - 1)
            std::fprintf(stderr, "the round did not go as typed\n");
    }

    // 10,000 rounds of 12 pupils over 400 days, one line broken by hand in the middle: the file
    // read, the window made, shown and painted.
    const QString results = scratch.filePath(QStringLiteral("progress.csv"));
    std::vector<TRoundResult> rounds;
    for (int i = 0; i < 10000; ++i) {
        const QDate day = QDate(2025, 1, 1).addDays(i / 25);
        rounds.push_back({day.toString(Qt::ISODate).toStdString() + "T09:15:00+01:00",
                          "élève " + std::to_string(i % 12), "tables.zfo", 20, 10 + i % 11,
                          40 + i % 50, "x " + std::to_string(10 + i % 11) + "/20"});
    }
    QByteArray bytes = RoundResultsBytes(rounds);
    bytes.insert(bytes.indexOf("\r\n", bytes.size() / 2) + 2, "2025-06-01T09:1\r\n");
    {
        QFile file(results);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return 1;
    }
    std::vector<double> progressMs;
    int lost = 0;
    int skipped = 0;
    for (int i = 0; i < 11; ++i) {
        QElapsedTimer elapsed;
        elapsed.start();
        TResultsFile read(results);
        lost = int(rounds.size()) - int(read.Count(std::nullopt));
        skipped = read.Skipped();
        TProgressWindow window(std::move(read), QString());
        window.show();
        QApplication::processEvents();
        window.repaint();
        progressMs.push_back(Ms(elapsed));
        window.close();
        QApplication::processEvents();
    }

    const double enter = Median(enterMs);
    const double progress = Median(progressMs);
    std::printf("| practice: Enter to the next question painted, 3840x2160, ms | %.1f | - | - "
                "| <= 16 ms | %s |\n",
                enter, Met(enter <= 16));
    std::printf("| practice: \"Progrès…\" over 10,000 rounds, file read to window painted, ms "
                "| %.0f | - | - | <= 200 ms | %s |\n",
                progress, Met(progress <= 200));
    std::printf("| practice: 10,000 rounds with one broken line in the middle: rounds lost, "
                "lines skipped | %d, %d | - | - | 0, 1 | %s |\n",
                lost, skipped, Met(lost == 0 && skipped == 1));
    return 0;
}
