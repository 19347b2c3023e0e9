// "Affichage adapté", printed as rows of the benchmark table, on a 3840x2160 offscreen screen:
// a profile switched and the next question painted, in the practice window and on the
// projection; the fitting of the longest and of a short caption in OpenDyslexic (with and
// without the large spacing) against the usual face, and its result against the linear search.
#include "AdaptedText.h"
#include "BenchDisplay.h"
#include "BenchMeasures.h"
#include "CaptionFitting.h"
#include "ClockRandom.h"
#include "CoreText.h"
#include "Fonts.h"
#include "Limits32.h"
#include "PracticeWindow.h"
#include "Projection.h"
#include "QuestionClock.h"
#include "QuestionSources.h"
#include "Typeset.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>

#include <cstdio>
#include <string>
#include <vector>

namespace {

TExerciseSet Multiplications() {
    TExerciseSet set;
    for (std::int32_t pos = 1; pos <= MaxExercises; ++pos)
        set.Operations[std::size_t(pos)] = {pos * 123 + 6, TKind::Multiplication, 8,
                                            (pos * 123 + 6) * 8};
    set.EndPos = MaxExercises + 1;
    set.NextPos = 1;
    return set;
}

// The profiles switched between, in turn: each switch changes the face, and most the colours.
std::vector<TDisplayProfile> Profiles() {
    TDisplayProfile dyslexia;
    dyslexia.Family = "OpenDyslexic";
    dyslexia.Spacing = TSpacing::Large;
    dyslexia.Digits = TDigitColours::UnitsToThousands;
    dyslexia.Contrast = TContrast::BlackOnCream;
    TDisplayProfile andika;
    andika.Family = "Andika";
    andika.Digits = TDigitColours::UnitsTens;
    andika.Contrast = TContrast::WhiteOnBlack;
    return {dyslexia, {}, andika};
}

// The fitting of caption in face, the median of repeats, ms.
double FittingMs(const QString& caption, const QFont& face, QSize area, int& size) {
    std::vector<double> ms;
    for (int i = 0; i < 41; ++i) {
        QElapsedTimer elapsed;
        elapsed.start();
        size = FittingPointSize(caption, face, area);
        ms.push_back(Ms(elapsed));
    }
    return Median(ms);
}

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir scratch;
    if (!scratch.isValid() || !UseOffscreenDisplay(scratch.path(), 3840, 2160))
        return 1;
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    const TSteadyQuestionClock clock;
    TClockRandom random;
    const QFont usual(QStringLiteral("Arial"));
    const std::vector<TDisplayProfile> profiles = Profiles();

    // The practice window: the next pupil's profile, then Enter on a right answer, until the
    // window is painted with the next question in it.
    std::vector<double> practiceMs;
    {
        const TExerciseSet set = Multiplications();
        TPracticeWindow window(PracticeMaterial(QuestionsOfSet(set)),
                               {QStringLiteral("Léa"),
                                QStringLiteral("série"),
                                {},
                                0,
                                scratch.filePath("resultats.csv")},
                               usual, clock, random);
        window.showFullScreen();
        QApplication::processEvents();
        window.repaint();
        for (std::int32_t pos = 1; pos < MaxExercises; ++pos) {
            const auto& op = set.Operations[std::size_t(pos)];
            window.Answer->setText(QString::number(op.Solution));
            QElapsedTimer elapsed;
            elapsed.start();
            window.SetProfile(profiles[std::size_t(pos) % profiles.size()]);
            window.Enter();
            window.repaint();
            practiceMs.push_back(Ms(elapsed));
            QApplication::processEvents();
        }
        if (window.Round().RightCount() != MaxExercises - 1)
            std::fprintf(stderr, "the round did not go as typed\n");
    }

    // The projection: its profile switched, then the next question shown (painted at once).
    std::vector<double> projectionMs;
    {
        const std::vector<TQuestion> questions = QuestionsOfSet(Multiplications());
        TProjection projection(usual);
        projection.showFullScreen();
        QApplication::processEvents();
        for (std::size_t i = 0; i < 60; ++i) {
            QElapsedTimer elapsed;
            elapsed.start();
            projection.SetProfile(profiles[i % profiles.size()]);
            projection.ShowQuestion(CoreText(questions[i].Shown),
                                    CoreText(questions[i].ShownAnswer), false,
                                    QStringLiteral("%1/%2").arg(i + 1).arg(60));
            projectionMs.push_back(Ms(elapsed));
            QApplication::processEvents();
        }
    }

    // Fitting in the projection's question area at 3840x2160 (its safe area, less the corners).
    TExerciseSet longestSet;
    longestSet.Operations[1] = {Int32Min, TKind::Multiplication, Int32Min, 4611686018427387904};
    longestSet.EndPos = 2;
    longestSet.NextPos = 1;
    const QString longest = CoreText(QuestionsOfSet(longestSet).front().Corrected);
    const QString shortest = CoreText(TypesetQuestion("7+5=?"));
    const QSize area(3456, 1700);
    TDisplayProfile dyslexia;
    dyslexia.Family = "OpenDyslexic";
    TDisplayProfile spaced = dyslexia;
    spaced.Spacing = TSpacing::Large;
    struct TFitRow {
        const char* What;
        QString Caption;
        TDisplayProfile Profile;
    };
    const TFitRow rows[] = {{"longest caption, OpenDyslexic", longest, dyslexia},
                            {"longest caption, OpenDyslexic, large spacing", longest, spaced},
                            {"short caption, OpenDyslexic", shortest, dyslexia},
                            {"short caption, OpenDyslexic, large spacing", shortest, spaced}};

    const double practice = Median(practiceMs);
    const double onProjection = Median(projectionMs);
    std::printf("| affichage adapté: a profile switched and the next question painted, practice, "
                "3840x2160, ms | %.1f | - | - | <= 16 ms | %s |\n",
                practice, Met(practice <= 16));
    std::printf("| affichage adapté: a profile switched and the next question painted, projection, "
                "3840x2160, ms | %.1f | - | - | <= 16 ms | %s |\n",
                onProjection, Met(onProjection <= 16));
    for (const TFitRow& row : rows) {
        int usualSize = 0;
        int size = 0;
        const double usualMs = FittingMs(AdaptedCaption(row.Caption, {}), usual, area, usualSize);
        const QString caption = AdaptedCaption(row.Caption, row.Profile);
        const QFont face = AdaptedFont(usual, row.Profile);
        const double ms = FittingMs(caption, face, area, size);
        const int linear = FittingPointSizeLinear(caption, face, area);
        std::printf("| affichage adapté: fitting the %s, %dx%d area, ms (floor: the usual face, "
                    "Liberation Sans) | %.3f | %.3f | %.2fx | < 1 ms, as the usual face | %s |\n",
                    row.What, area.width(), area.height(), ms, usualMs,
                    usualMs > 0 ? ms / usualMs : 0, Met(ms < 1));
        std::printf("| affichage adapté: fitted size, %s, points (floor: linear reference; usual "
                    "face: %d) | %d | %d | - | equal | %s |\n",
                    row.What, usualSize, size, linear, Met(size == linear));
    }
    return 0;
}
