// The séance's three targets, measured in one run: the first question after "Commencer", the CPU
// while a question counts down, and how close each question's change comes to its deadline on a
// busy machine. Offscreen the projection has a 3840x2160 screen of its own; with --platform xcb
// it goes on the largest screen of the display. Prints tab-separated lines that scripts/bench
// turns into rows of its table:
//   seance <platform> <width>x<height> first <ms> | cpu <percent> | deadline <worst ms> <last ms>
//
//   seance_bench [--platform offscreen|xcb]
#include "BenchDisplay.h"
#include "BenchMeasures.h"
#include "Fonts.h"
#include "Projection.h"
#include "QuestionSources.h"
#include "SeanceScreens.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

std::vector<TQuestion> Items(int count) {
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i)
        lines.push_back(std::to_string(7 + i) + "x8=?@?=" + std::to_string((7 + i) * 8));
    return QuestionsOfLines(lines);
}

// A séance as "Commencer" makes it: the run, then its windows, then its first question.
struct TBenchSeance {
    TBenchSeance(int count, const TSeanceSettings& settings, QScreen* screen, const QFont& face,
                 const TQuestionClock& clock, std::function<void()> ended)
        : Run(Items(count), settings, clock, std::move(ended)),
          Screens(Run, screen, nullptr, face) {
        Run.Start();
    }
    TSeanceRun Run;
    TSeanceScreens Screens;
};

} // namespace

int main(int argc, char** argv) {
    const std::string platform = argc == 3 && std::string(argv[1]) == "--platform" ? argv[2]
                                 : argc == 1                                       ? "offscreen"
                                                                                   : "";
    if (platform != "offscreen" && platform != "xcb") {
        std::fprintf(stderr, "usage: seance_bench [--platform offscreen|xcb]\n");
        return 2;
    }
    QTemporaryDir configDir;
    if (platform == "offscreen") {
        if (!configDir.isValid() || !UseOffscreenDisplay(configDir.path(), 3840, 2160))
            return 1;
    } else {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    InstallFontSubstitutions();
    const QFont face(QStringLiteral("Arial"));
    // A projector is the large screen beside the teacher's.
    QScreen* screen = QGuiApplication::primaryScreen();
    for (QScreen* candidate : QGuiApplication::screens())
        if (candidate->geometry().width() * candidate->geometry().height() >
            screen->geometry().width() * screen->geometry().height())
            screen = candidate;
    const QSize size = screen->geometry().size();
    const TSteadyQuestionClock clock;

    // "Commencer" to the first question painted: the run made, its windows shown and painted.
    std::vector<double> firstMs;
    for (int i = 0; i < 15; ++i) {
        QElapsedTimer elapsed;
        elapsed.start();
        TBenchSeance seance(20, {20, 10, false, true}, screen, face, clock, [] {});
        seance.Screens.Projection()->repaint();
        QApplication::processEvents();
        firstMs.push_back(double(elapsed.nsecsElapsed()) / 1e6);
        seance.Run.End();
        QApplication::processEvents();
    }

    // One long question counting down for 10 s: the process's CPU time over that time.
    double cpuShare = 0;
    {
        TBenchSeance seance(1, {1, 600, false, true}, screen, face, clock, [] {});
        QApplication::processEvents();
        const double cpu0 = ProcessCpuMs();
        QElapsedTimer elapsed;
        elapsed.start();
        QTimer::singleShot(10s, &app, [] { QApplication::exit(); });
        QApplication::exec();
        cpuShare = (ProcessCpuMs() - cpu0) / (double(elapsed.nsecsElapsed()) / 1e6);
        seance.Run.End();
        QApplication::processEvents();
    }

    // Twenty questions of 2 s with every core kept busy: when each change shows, against its
    // deadline counted from the start.
    double worstLateMs = 0;
    double lastLateMs = 0;
    {
        std::atomic<bool> stop{false};
        std::vector<std::thread> load;
        for (unsigned i = 0; i < std::max(1u, std::thread::hardware_concurrency()); ++i)
            load.emplace_back([&stop] {
                volatile unsigned long x = 0;
                while (!stop.load(std::memory_order_relaxed))
                    x = x + 1;
            });
        const auto start = clock.Now();
        TBenchSeance seance(20, {20, 2, false, true}, screen, face, clock,
                            [] { QApplication::exit(); });
        std::int32_t index = 0;
        int seen = 0;
        QObject::connect(QAbstractEventDispatcher::instance(),
                         &QAbstractEventDispatcher::aboutToBlock, &app, [&] {
                             const TSeanceView& view = seance.Run.State().View();
                             const std::int32_t now =
                                 view.Screen == TSeanceScreen::Question ? view.Index : 20;
                             if (now == index)
                                 return;
                             index = now;
                             ++seen;
                             const double late =
                                 double((clock.Now() - start - index * 2s).count()) / 1e6;
                             worstLateMs = std::max(worstLateMs, std::abs(late));
                             lastLateMs = late;
                             if (index == 20)
                                 QApplication::exit();
                         });
        QApplication::exec();
        stop = true;
        for (std::thread& t : load)
            t.join();
        if (seen != 20)
            std::fprintf(stderr, "saw %d changes of 20\n", seen);
    }

    const char* where = platform.c_str();
    std::printf("seance\t%s\t%dx%d\tfirst\t%.2f\n", where, size.width(), size.height(),
                Median(firstMs));
    std::printf("seance\t%s\t%dx%d\tcpu\t%.3f\n", where, size.width(), size.height(),
                cpuShare * 100);
    std::printf("seance\t%s\t%dx%d\tdeadline\t%.2f\t%.2f\n", where, size.width(), size.height(),
                worstLateMs, lastLateMs);
    return 0;
}
