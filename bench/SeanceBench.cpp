// The séance's targets, measured in one run: the first question after "Commencer", the CPU and
// the event loop's wake-ups while a question counts down, and how close each question comes to
// its deadline on a busy machine, painted. Offscreen the projection has a 3840x2160 screen of its
// own; with --platform xcb it goes on the largest screen of the display. Prints tab-separated
// lines that scripts/bench turns into rows of its table:
//   seance <platform> <width>x<height> first <ms> | cpu <percent> | wakeups <per second>
//     | deadline <worst ms> <last ms> (painted) | woken <worst ms> <last ms> (the change seen)
//
//   seance_bench [--platform offscreen|xcb]
#include "BenchDisplay.h"
#include "BenchMeasures.h"
#include "Fonts.h"
#include "Projection.h"
#include "QuestionSources.h"
#include "SeanceScreens.h"

#include "CoreText.h"
#include "CorrectionGrid.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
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

// Lets a widget paint inside the filter, then says so: the time taken after it is the time at
// which the frame holds what the widget shows.
class TPaintWatch final : public QObject {
public:
    explicit TPaintWatch(std::function<void(QObject*)> painted) : painted_(std::move(painted)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint)
            return false;
        static_cast<QObject*>(watched)->event(event);
        painted_(watched);
        return true;
    }

private:
    std::function<void(QObject*)> painted_;
};

// Counts the countdown's ticks that reach the séance's views.
struct TTickCount final : TSeanceObserver {
    explicit TTickCount(int& ticks) : Ticks(ticks) {}
    void SeanceChanged(const TSeanceRun&) override {}
    void SeanceTimeChanged(const TSeanceRun&) override { ++Ticks; }
    void SeanceEnded(const TSeanceRun&) override {}
    int& Ticks;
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

    // One long question counting down for 10 s: the process's CPU time over that time, and how
    // often its event loop woke.
    double cpuShare = 0;
    double wakeupsPerSecond = 0;
    {
        TBenchSeance seance(1, {1, 600, false, true}, screen, face, clock, [] {});
        QApplication::processEvents();
        // Each time the event loop goes to sleep, it has woken once before.
        int wakeups = 0;
        int ticks = 0;
        const QMetaObject::Connection counting = QObject::connect(
            QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &app,
            [&wakeups] { ++wakeups; });
        TTickCount tickCount(ticks);
        seance.Run.AddObserver(&tickCount);
        const double cpu0 = ProcessCpuMs();
        QElapsedTimer elapsed;
        elapsed.start();
        QTimer::singleShot(10s, &app, [] { QApplication::exit(); });
        QApplication::exec();
        const double seconds = double(elapsed.nsecsElapsed()) / 1e9;
        cpuShare = (ProcessCpuMs() - cpu0) / (seconds * 1e3);
        QObject::disconnect(counting);
        seance.Run.RemoveObserver(&tickCount);
        wakeupsPerSecond = wakeups / seconds;
        std::fprintf(stderr, "600 s question: %.2f wake-ups a second, %.2f countdown ticks\n",
                     wakeupsPerSecond, ticks / seconds);
        seance.Run.End();
        QApplication::processEvents();
    }

    // Twenty questions of 2 s with every core kept busy: when each question (and then the
    // correction) has been painted, and when the event loop first saw the change, against its
    // deadline counted from the start.
    double worstLateMs = 0;
    double lastLateMs = 0;
    double worstWokenMs = 0;
    double lastWokenMs = 0;
    std::vector<double> paintedLateMs; // each change, for the log
    {
        std::atomic<bool> stop{false};
        std::vector<std::thread> load;
        for (unsigned i = 0; i < std::max(1u, std::thread::hardware_concurrency()); ++i)
            load.emplace_back([&stop] {
                volatile unsigned long x = 0;
                while (!stop.load(std::memory_order_relaxed))
                    x = x + 1;
            });
        const std::vector<TQuestion> items = Items(20);
        QHash<QString, std::int32_t> indexOf;
        for (std::size_t i = 0; i < items.size(); ++i)
            indexOf.insert(CoreText(items[i].Shown), std::int32_t(i));
        TBenchSeance seance(20, {20, 2, false, true}, screen, face, clock,
                            [] { QApplication::exit(); });
        // The deadlines count from the first question's start.
        const auto start = *seance.Run.State().Deadline() - 2s;
        const auto lateMs = [&](std::int32_t index) {
            return double((clock.Now() - start - index * 2s).count()) / 1e6;
        };
        std::int32_t painted = 0;
        int paintedCount = 0;
        std::int32_t seenIndex = 0;
        int seen = 0;
        // Over once the correction has been both seen and painted.
        const auto over = [&] {
            if (painted == 20 && seenIndex == 20)
                QApplication::exit();
        };
        auto* question =
            seance.Screens.Projection()->findChild<QLabel*>(QStringLiteral("ProjectionQuestion"));
        TCorrectionGrid* grid = seance.Screens.Projection()->Correction();
        TPaintWatch watch([&](QObject* widget) {
            const std::int32_t index =
                widget == grid ? 20 : indexOf.value(question->text(), painted);
            if (index <= painted)
                return;
            painted = index;
            ++paintedCount;
            const double late = lateMs(index);
            paintedLateMs.push_back(late);
            worstLateMs = std::max(worstLateMs, std::abs(late));
            lastLateMs = late;
            over();
        });
        question->installEventFilter(&watch);
        grid->installEventFilter(&watch);
        QObject::connect(QAbstractEventDispatcher::instance(),
                         &QAbstractEventDispatcher::aboutToBlock, &app, [&] {
                             const TSeanceView& view = seance.Run.State().View();
                             const std::int32_t now =
                                 view.Screen == TSeanceScreen::Question ? view.Index : 20;
                             if (now == seenIndex)
                                 return;
                             seenIndex = now;
                             ++seen;
                             const double late = lateMs(now);
                             worstWokenMs = std::max(worstWokenMs, std::abs(late));
                             lastWokenMs = late;
                             over();
                         });
        QApplication::exec();
        stop = true;
        for (std::thread& t : load)
            t.join();
        question->removeEventFilter(&watch);
        grid->removeEventFilter(&watch);
        if (paintedCount != 20 || seen != 20)
            std::fprintf(stderr, "painted %d changes of 20, saw %d\n", paintedCount, seen);
        std::fprintf(stderr, "painted after each deadline, ms:");
        for (double late : paintedLateMs)
            std::fprintf(stderr, " %.2f", late);
        std::fprintf(stderr, "\n");
    }

    const char* where = platform.c_str();
    std::printf("seance\t%s\t%dx%d\tfirst\t%.2f\n", where, size.width(), size.height(),
                Median(firstMs));
    std::printf("seance\t%s\t%dx%d\tcpu\t%.3f\n", where, size.width(), size.height(),
                cpuShare * 100);
    std::printf("seance\t%s\t%dx%d\twakeups\t%.2f\n", where, size.width(), size.height(),
                wakeupsPerSecond);
    std::printf("seance\t%s\t%dx%d\tdeadline\t%.2f\t%.2f\n", where, size.width(), size.height(),
                worstLateMs, lastLateMs);
    std::printf("seance\t%s\t%dx%d\twoken\t%.2f\t%.2f\n", where, size.width(), size.height(),
                worstWokenMs, lastWokenMs);
    return 0;
}
