// A séance of two groups on a 3840x2160 offscreen screen, printed as rows of the benchmark
// table: from a deadline that both groups share to the next question of both halves painted,
// each next step drawn ahead while the event loop was idle, as in a séance; then the same from
// a key pressed at once after the step before, nothing drawn ahead. The run is driven by a
// clock of the bench's own, so that each deadline comes when the bench says.
//
//   group_seance_bench
#include "BenchDisplay.h"
#include "BenchMeasures.h"
#include "Fonts.h"
#include "GroupHalf.h"
#include "GroupProjection.h"
#include "GroupSeanceRun.h"
#include "GroupSeanceScreens.h"
#include "ManualClock.h"
#include "PreparedCaption.h"
#include "QuestionSources.h"

#include "CoreText.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QScreen>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr int kSteps = 40;

std::vector<TQuestion> Items(int count, int first, const char* operation) {
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i)
        lines.push_back(std::to_string(first + i) + operation + std::to_string(8 + i % 7) + "=?@?");
    return QuestionsOfLines(lines);
}

// Counts the paints of the halves' questions that show the text each half waits for.
class TPaintWatch final : public QObject {
public:
    std::array<QString, kSeanceGroups> Awaited;
    int Painted = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint)
            return false;
        watched->event(event); // the paint itself, before it counts
        auto* caption = static_cast<TPreparedCaption*>(watched);
        for (QString& awaited : Awaited)
            if (!awaited.isEmpty() && caption->text() == awaited) {
                awaited.clear();
                ++Painted;
            }
        return true;
    }
};

} // namespace

int main(int argc, char** argv) {
    QTemporaryDir configDir;
    if (!configDir.isValid() || !UseOffscreenDisplay(configDir.path(), 3840, 2160))
        return 1;
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    (void)argc;
    InstallFontSubstitutions();
    const QFont face(QStringLiteral("Arial"));
    QScreen* screen = QGuiApplication::primaryScreen();
    TManualQuestionClock clock;

    const auto measure = [&](bool ahead) {
        TGroupSeanceRun run({TSeanceGroup{"CE2", Items(kSteps + 1, 7, "x"), 10},
                             TSeanceGroup{"CM1", Items(kSteps + 1, 1234, "+"), 10}},
                            {0, 0, false, true}, clock, [] {});
        TGroupSeanceScreens screens(run, screen, nullptr, face);
        run.Start();
        Settle(*screens.Projection(), 3840);
        TPaintWatch watch;
        for (int g = 0; g < kSeanceGroups; ++g)
            screens.Projection()->Half(g)->Question()->installEventFilter(&watch);
        std::vector<double> ms;
        for (int step = 1; step <= kSteps; ++step) {
            if (ahead)
                for (int i = 0; i < 3; ++i) // the idle loop draws the next step ahead
                    QApplication::processEvents();
            for (int g = 0; g < kSeanceGroups; ++g)
                watch.Awaited[std::size_t(g)] = CoreText(run.Group(g).Questions[step].Shown);
            watch.Painted = 0;
            QElapsedTimer elapsed;
            elapsed.start();
            if (ahead) {
                clock.Advance(10s);
                run.Tick();
            } else {
                run.Next();
            }
            while (watch.Painted < kSeanceGroups && elapsed.elapsed() < 5000)
                QApplication::processEvents();
            ms.push_back(double(elapsed.nsecsElapsed()) / 1e6);
        }
        std::fprintf(stderr, "%s, ms:", ahead ? "at the deadline" : "by key");
        for (double m : ms)
            std::fprintf(stderr, " %.2f", m);
        std::fprintf(stderr, "\n");
        run.End();
        QApplication::processEvents();
        return ms;
    };
    const std::vector<double> deadline = measure(true);
    const std::vector<double> key = measure(false);

    const double median = Median(deadline);
    const double worst = *std::ranges::max_element(deadline);
    std::printf("| séance of two groups: a deadline to the next question of both halves painted, "
                "3840x2160, ms (worst of %d: %.1f ms) | %.1f | - | - | <= 16 ms | %s |\n",
                kSteps, worst, median, Met(median <= 16));
    std::printf("| séance of two groups: a key to the next question of both halves painted, "
                "nothing drawn ahead, 3840x2160, ms | %.1f | - | - | - | - |\n",
                Median(key));
    return 0;
}
