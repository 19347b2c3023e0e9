// The linear caption fitting against the fast one on a 3840x2160 display.
//
// "repeated": the same fit again and again, as every "Avancer" does. Qt's font cache keeps only a
// few engines, so the linear search rebuilds most of its hundreds of sizes on every call; the fast
// search finds the few sizes it measures still cached.
// "fresh": every fit runs on a new thread, whose font cache is empty, so every size measured
// builds its font engine: the cost of a fit that meets no size it has seen.

#include "BenchRegistration.h"
#include "CaptionFitting.h"

#include <benchmark/benchmark.h>

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QSize>
#include <QString>
#include <QtGlobal>

#include <chrono>
#include <string>
#include <thread>

namespace {

using TFitting = int (*)(const QString&, const QFont&, QSize);

const QSize kDisplay(3840, 2160);

QFont DisplayFont() {
    return QFont(QStringLiteral("Arial"));
}

void Repeated(benchmark::State& state, TFitting fit, const QString& caption) {
    const QFont font = DisplayFont();
    // The first fit of a run also loads the font database.
    int size = fit(caption, font, kDisplay);
    for (auto _ : state) {
        size = fit(caption, font, kDisplay);
        benchmark::DoNotOptimize(size);
    }
    state.counters["points"] = size;
}

void Fresh(benchmark::State& state, TFitting fit, const QString& caption) {
    int size = 0;
    for (auto _ : state) {
        double seconds = 0;
        std::thread worker([&] {
            const QFont font = DisplayFont();
            // Opening the face is paid once per thread (once per run in the program): a size
            // that neither search measures here takes it out of the timing.
            QFont opener(font);
            opener.setPointSize(kLargestFittingPointSize);
            benchmark::DoNotOptimize(QFontMetrics(opener).horizontalAdvance(caption));

            const auto start = std::chrono::steady_clock::now();
            size = fit(caption, font, kDisplay);
            seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        });
        worker.join();
        state.SetIterationTime(seconds);
    }
    state.counters["points"] = size;
}

void RegisterFittings() {
    const struct {
        const char* Name;
        QString Caption;
    } captions[] = {
        {"longest", QStringLiteral("( -2147483648 )x( -2147483648 )=-2147483648")},
        {"short", QStringLiteral("1+1=")},
    };
    const struct {
        const char* Name;
        TFitting Fit;
    } fittings[] = {
        {"FittingPointSizeLinear", FittingPointSizeLinear},
        {"FittingPointSize", FittingPointSize},
    };
    for (const auto& fitting : fittings) {
        for (const auto& caption : captions) {
            const std::string name = std::string(fitting.Name) + "/" + caption.Name + "/";
            Register(name + "repeated", benchmark::kMillisecond, 5, Repeated, fitting.Fit,
                     caption.Caption);
            Register(name + "fresh", benchmark::kMillisecond, 5, Fresh, fitting.Fit,
                     caption.Caption)
                ->UseManualTime();
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    RegisterFittings();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
