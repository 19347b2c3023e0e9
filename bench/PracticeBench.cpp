// The practice targets, printed as rows of the benchmark table: from Enter to the next question
// painted on a 3840x2160 offscreen screen; "Progrès…" shown over a results file of 10,000
// rounds with a broken line in the middle; and over files of a million rounds, each read in a
// fresh process of this program (practice_bench --progress FILE REPEATS), so that its peak
// memory is the window's and the file's, against the same window over an empty file.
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
#include <QChartView>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

TExerciseSet Multiplications() {
    TExerciseSet set;
    for (std::int32_t pos = 1; pos <= MaxExercises; ++pos)
        set.Operations[std::size_t(pos)] = {pos + 6, TKind::Multiplication, 8, (pos + 6) * 8};
    set.EndPos = MaxExercises + 1;
    set.NextPos = 1;
    return set;
}

double PeakMiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').front().toDouble() / 1024;
    return -1;
}

// Counts the paints of the chart: the window is shown once its chart has been painted.
class TPaints : public QObject {
public:
    int Count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        Count += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

struct TShown {
    double Ms = 0;
    double CpuMs = 0; // the process's processor time meanwhile: what it costs on a loaded machine
    int Paints = 0;   // of the chart, once all that showing brought was done
    std::size_t Rounds = 0; // read
    int Skipped = 0;
};

// "Progrès…": the file read, the window made and shown, until its chart is painted; then the
// events that showing left, for the count of the chart's paints (not timed).
TShown ShowProgress(const QString& path, const std::function<void(TProgressWindow&)>& then = {}) {
    TShown shown;
    TPaints paints;
    QElapsedTimer elapsed;
    elapsed.start();
    const double cpu = ProcessCpuMs();
    TProgressWindow window{TResultsFile(path), QString()};
    window.Chart->viewport()->installEventFilter(&paints);
    window.show();
    while (paints.Count == 0 && elapsed.elapsed() < 60000)
        QApplication::processEvents();
    shown.Ms = Ms(elapsed);
    shown.CpuMs = ProcessCpuMs() - cpu;
    for (int i = 0; i < 10; ++i)
        QApplication::processEvents();
    shown.Paints = paints.Count;
    shown.Rounds = window.Results().Count(std::nullopt);
    shown.Skipped = window.Results().Skipped();
    if (then)
        then(window);
    window.close();
    QApplication::processEvents();
    return shown;
}

// A pupil chosen in the list, until the chart is painted again.
double ChoosePupil(TProgressWindow& window, int item) {
    TPaints paints;
    window.Chart->viewport()->installEventFilter(&paints);
    QElapsedTimer elapsed;
    elapsed.start();
    window.Names->setCurrentIndex(item);
    while (paints.Count == 0 && elapsed.elapsed() < 60000)
        QApplication::processEvents();
    return Ms(elapsed);
}

// The child: the window over a file, repeats times; prints the median time to the chart
// painted, the paints, the rounds read, the median time to choose a pupil, the peak memory and
// the median processor time to the chart painted.
int MeasureProgress(const QString& path, int repeats) {
    std::vector<double> shownMs;
    std::vector<double> cpuMs;
    std::vector<double> chooseMs;
    TShown shown;
    for (int i = 0; i < repeats; ++i) {
        shown = ShowProgress(path, [&](TProgressWindow& window) {
            if (window.Names->count() > 1)
                chooseMs.push_back(ChoosePupil(window, 1));
        });
        shownMs.push_back(shown.Ms);
        cpuMs.push_back(shown.CpuMs);
    }
    std::printf("%.1f\t%d\t%zu\t%.1f\t%.1f\t%.1f\n", Median(shownMs), shown.Paints, shown.Rounds,
                chooseMs.empty() ? 0.0 : Median(chooseMs), PeakMiB(), Median(cpuMs));
    return 0;
}

// rounds of 12 pupils over days (the file's order, as played); every fourth round redoes the
// mistakes of the one before. Written as the program appends, line by line.
bool WriteRounds(const QString& path, int rounds, int days) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray bytes = RoundResultsBytes({});
    const int perDay = std::max(1, rounds / days);
    const QDate first(1920, 1, 1);
    for (int i = 0; i < rounds; ++i) {
        const bool redo = i % 4 == 3;
        const QDate day = first.addDays(i / perDay);
        const std::string line = ResultLine(
            {day.toString(Qt::ISODate).toStdString() + "T09:15:00+01:00",
             "élève " + std::to_string(i % 12), "tables.zfo", redo ? 5 : 20,
             redo ? 3 + i % 3 : 10 + i % 11, 40 + i % 50,
             "x " + std::to_string(redo ? 3 + i % 3 : 10 + i % 11) + (redo ? "/5" : "/20"), redo});
        bytes.append(line.data(), qsizetype(line.size()));
        bytes.append("\r\n");
        if (bytes.size() > (1 << 20)) {
            if (file.write(bytes) != bytes.size())
                return false;
            bytes.clear();
        }
    }
    // On disk before it is measured: the write-back of a fresh file would slow the reading.
    return file.write(bytes) == bytes.size() && file.flush() && ::fsync(file.handle()) == 0;
}

struct TChild {
    double Ms = -1;
    int Paints = 0;
    long long Rounds = 0;
    double ChooseMs = 0;
    double PeakMiB = -1;
    double CpuMs = -1;
};

TChild RunChild(const QString& path, int repeats) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--progress"), path, QString::number(repeats)});
    TChild result;
    if (!child.waitForFinished(600000) || child.exitCode() != 0)
        return result;
    const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split('\t');
    if (fields.size() != 6)
        return result;
    return {fields[0].toDouble(), fields[1].toInt(),    fields[2].toLongLong(),
            fields[3].toDouble(), fields[4].toDouble(), fields[5].toDouble()};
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
    if (argc == 4 && std::string(argv[1]) == "--progress")
        return MeasureProgress(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]));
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
    // read, the window made and shown, until its chart is painted.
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
    std::vector<double> progressCpuMs;
    TShown shown;
    for (int i = 0; i < 11; ++i) {
        shown = ShowProgress(results);
        progressMs.push_back(shown.Ms);
        progressCpuMs.push_back(shown.CpuMs);
    }
    const int lost = int(rounds.size()) - int(shown.Rounds);

    // A million rounds, over 400 days and over 40,000, each in a process of its own; the floor is
    // the same window over a file of no round.
    const QString empty = scratch.filePath(QStringLiteral("empty.csv"));
    const QString million = scratch.filePath(QStringLiteral("million.csv"));
    const QString millionLong = scratch.filePath(QStringLiteral("million-long.csv"));
    if (!WriteRounds(empty, 0, 1) || !WriteRounds(million, 1000000, 400) ||
        !WriteRounds(millionLong, 1000000, 40000))
        return 1;
    const TChild floor = RunChild(empty, 5);
    const TChild many = RunChild(million, 5);
    const TChild manyDays = RunChild(millionLong, 5);

    const double enter = Median(enterMs);
    const double progress = Median(progressMs);
    std::printf("| practice: Enter to the next question painted, 3840x2160, ms | %.1f | - | - "
                "| <= 16 ms | %s |\n",
                enter, Met(enter <= 16));
    std::printf("| practice: \"Progrès…\" over 10,000 rounds, file read to chart painted, ms "
                "| %.0f | - | - | <= 100 ms | %s |\n",
                progress, Met(progress <= 100));
    std::printf("| practice: \"Progrès…\" over 10,000 rounds, the same, processor time, ms "
                "| %.0f | - | - | - | - |\n",
                Median(progressCpuMs));
    std::printf("| practice: \"Progrès…\" over 10,000 rounds, paints of the chart | %d | - | - "
                "| 1 | %s |\n",
                shown.Paints, Met(shown.Paints == 1));
    std::printf("| practice: 10,000 rounds with one broken line in the middle: rounds lost, "
                "lines skipped | %d, %d | - | - | 0, 1 | %s |\n",
                lost, shown.Skipped, Met(lost == 0 && shown.Skipped == 1));
    const struct {
        const char* What;
        TChild Measured;
    } millions[] = {{"1,000,000 rounds of 12 pupils over 400 days", many},
                    {"1,000,000 rounds of 12 pupils over 40,000 days", manyDays}};
    for (const auto& [what, child] : millions) {
        std::printf("| practice: \"Progrès…\" over %s, file read to chart painted, ms | %.0f "
                    "| - | - | <= 500 ms | %s |\n",
                    what, child.Ms, Met(child.Ms >= 0 && child.Ms <= 500));
        std::printf("| practice: \"Progrès…\" over %s, the same, processor time, ms | %.0f | - "
                    "| - | - | - |\n",
                    what, child.CpuMs);
        std::printf("| practice: \"Progrès…\" over %s, peak memory (VmHWM), MiB (floor: the "
                    "window over an empty file) | %.1f | %.1f | +%.1f MiB | <= 100 MiB | %s |\n",
                    what, child.PeakMiB, floor.PeakMiB, child.PeakMiB - floor.PeakMiB,
                    Met(child.PeakMiB > 0 && child.PeakMiB <= 100));
        std::printf("| practice: \"Progrès…\" over %s: rounds read, paints of the chart | %lld, "
                    "%d | - | - | 1000000, 1 | %s |\n",
                    what, child.Rounds, child.Paints,
                    Met(child.Rounds == 1000000 && child.Paints == 1));
        std::printf("| practice: over %s, a pupil chosen to chart painted, ms | %.0f | - | - | - "
                    "| - |\n",
                    what, child.ChooseMs);
    }
    return 0;
}
