// The class targets, printed as rows of the benchmark table: "Ma classe…" opened over a class of
// 30 pupils with a school year of work each (400 rounds of 20 answers in their review files, and
// the 12,000 rounds in resultats.csv beside them), from the dialog made to its first paint; and
// the facts due of a pupil whose boxes hold 5,000 facts, chosen and made questions. The data
// folder is a scratch home of its own.
#include "BenchDisplay.h"
#include "BenchMeasures.h"
#include "ClassFiles.h"
#include "ClassListDialog.h"
#include "ClockRandom.h"
#include "Fonts.h"
#include "LocalDayClock.h"
#include "ResultsFile.h"
#include "ReviewBoxes.h"
#include "ReviewFile.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTableWidget>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kPupils = 30;
constexpr int kRounds = 400;
constexpr int kAnswers = 20;
constexpr int kRepeats = 21;

// A school year: 400 rounds from September on, 20 answers each over the tables, a fifth wrong.
void WriteYear(const TClassList& list, std::int32_t today) {
    TClockRandom random(7);
    std::vector<TRoundResult> rounds;
    for (const TPupil& pupil : list.Pupils) {
        std::vector<TReviewAnswer> answers;
        answers.reserve(std::size_t(kRounds) * kAnswers);
        for (int round = 0; round < kRounds; ++round)
            for (int i = 0; i < kAnswers; ++i) {
                const auto a = 2 + std::int32_t(random.Below(9));
                const auto b = 2 + std::int32_t(random.Below(9));
                answers.push_back(
                    {today - 200 + round / 2, random.Below(5) != 0,
                     std::to_string(a) + "x" + std::to_string(b) + "=@" + std::to_string(a * b)});
            }
        AppendReviewAnswers(ReviewFilePath(pupil.FirstName), answers);
        for (int round = 0; round < kRounds; ++round)
            rounds.push_back({"2026-03-02T09:15:00+01:00", pupil.FirstName, "ceinture jaune", 20,
                              16, 150, "x 16/20"});
    }
    ExportRoundResults(ResultsFilePath(), rounds);
}

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return 1;
    // The data folder and the settings of the scratch home, never the user's.
    qputenv("HOME", scratch.path().toLocal8Bit());
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("XDG_CONFIG_HOME");
    if (!UseOffscreenDisplay(scratch.path(), 1920, 1080))
        return 1;
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("zifrano-bench"));
    QApplication::setApplicationName(QStringLiteral("zifrano-bench"));
    InstallFontSubstitutions();
    const TLocalDayClock days;
    TClockRandom random;

    TClassFile file{
        NewClassPath(QStringLiteral("CM1")), {"CM1", "Tables de multiplication", {}}, {}};
    for (int i = 0; i < kPupils; ++i) {
        TPupil* pupil = AddPupil(file.List, "Élève " + std::to_string(i + 1), "Nom");
        pupil->Passes = {{"blanche", days.Today() - 100, true},
                         {"jaune", days.Today() - 30, false}};
        pupil->LastTest = TBeltTest{days.Today() - 7, "orange", 16, 20};
    }
    WriteClassFile(file);
    WriteYear(file.List, days.Today());
    TSettings settings;
    settings.SetChosenClass(QStringLiteral("CM1"));

    // "Ma classe…": the dialog made, its files read, then shown and painted.
    std::vector<double> openMs;
    for (int i = 0; i < kRepeats; ++i) {
        QElapsedTimer elapsed;
        elapsed.start();
        TClassListDialog dialog(settings, days, random, nullptr, nullptr);
        dialog.show();
        dialog.repaint();
        openMs.push_back(double(elapsed.nsecsElapsed()) / 1e6);
        if (dialog.Pupils->rowCount() != kPupils)
            std::fprintf(stderr, "the class list shows %d pupils\n", dialog.Pupils->rowCount());
        QApplication::processEvents();
    }
    const double open = Median(openMs);
    std::printf("| Ma classe: the list of %d pupils with a school year of work (%d x %d rounds), "
                "made to painted, offscreen, ms | %.1f | - | - | <= 100 ms | %s |\n",
                kPupils, kPupils, kRounds, open, Met(open <= 100));

    // A pupil's boxes of 5,000 facts, most of them due: the round of "Révisions du jour".
    TReviewBoxes boxes;
    for (int i = 0; i < 5000; ++i)
        boxes.Answer(std::to_string(i) + "x7=@" + std::to_string(i * 7), false,
                     days.Today() - 1 - i % 40);
    std::vector<double> dueMs;
    std::size_t chosen = 0;
    for (int i = 0; i < 201; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const std::vector<TQuestion> questions = ReviewQuestions(boxes.Due(days.Today()), random);
        const auto end = std::chrono::steady_clock::now();
        chosen = questions.size();
        dueMs.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    const double due = Median(dueMs);
    std::printf("| review: the facts due of a pupil with 5,000 facts in the boxes, chosen (%zu) "
                "and made questions, ms | %.3f | - | - | <= 1 ms | %s |\n",
                chosen, due, Met(due <= 1));
    return 0;
}
