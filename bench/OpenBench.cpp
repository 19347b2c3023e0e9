// Opening one file of a given shape in the window, on a 1920x1080 offscreen display, in a fresh
// process (so that its peak memory is the file's):
//
//   open_bench <shape> <bytes> [lines]
//
// shape: long (one line of digits, no space, no "@": all of it is the question), spaced (one
// line of words), scripts (one line of Arabic, Devanagari, Chinese and emoji), short (lines of
// digits, as many as given, each as long as the bytes allow), empty (empty lines, CR LF), exercises
// (exercise lines as the writer writes them).
//
// Prints one line, tab-separated:
//   open <shape> <bytes> <lines> <opened|refused> <call ms> <shown ms> <shown CPU ms> <end ms>
//        <VmHWM MiB>
// "call" times TForm1::OpenExerciseFile alone, "shown" the call and the event processing that
// follows, the paint included (wall time, then the process's processor time for it); "end" the memo
// moved to its last line and painted (Ctrl+End), and back to the first: what a user scrolling the
// memo waits for.

#include "BenchMeasures.h"
#include "BenchWindow.h"
#include "Errors.h"
#include "ExerciseFileOfSize.h"
#include "ExerciseFileWriter.h"
#include "Roles.h"
#include "Unit1.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWindow>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int kDisplayWidth = 1920;
constexpr int kDisplayHeight = 1080;

QByteArray FileOf(const std::string& shape, qint64 size, qint64 lines) {
    if (shape == "long") {
        QByteArray bytes(size, Qt::Uninitialized);
        for (qint64 i = 0; i < size; ++i)
            bytes[i] = char('0' + i % 10);
        return bytes;
    }
    if (shape == "spaced") {
        QByteArray bytes(size, Qt::Uninitialized);
        for (qint64 i = 0; i < size; ++i)
            bytes[i] = i % 8 == 7 ? ' ' : char('0' + i % 10);
        return bytes;
    }
    if (shape == "scripts") {
        // Arabic, Devanagari, Chinese, an emoji and Latin in turn: shaped by several fonts.
        const QByteArray cycle = QStringLiteral(u"\u0633\u0644\u0627\u0645\u0928\u092E\u0938"
                                                u"\u094D\u0924\u0947\u4E2D\u6587\U0001F600a1")
                                     .toUtf8();
        QByteArray bytes;
        while (bytes.size() + cycle.size() <= size)
            bytes += cycle;
        return bytes;
    }
    if (shape == "short") {
        const qint64 length = std::max<qint64>(size / lines - 2, 1);
        const QByteArray line = QByteArray(length, '7') + "\r\n";
        return line.repeated(lines);
    }
    if (shape == "empty")
        return QByteArray("\r\n").repeated(size / 2);
    return ExerciseFileOfSize(size);
}

long PeakMiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').front().toLong() / 1024;
    }
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: open_bench long|spaced|short|empty|exercises BYTES [LINES]\n");
        return 2;
    }
    const std::string shape = argv[1];
    const qint64 size = std::strtoll(argv[2], nullptr, 10);
    const qint64 wanted = argc > 3 ? std::strtoll(argv[3], nullptr, 10) : 1;

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("open.zfo"));
    qint64 bytes = 0;
    {
        QFile file(path);
        if (!dir.isValid() || !file.open(QIODevice::WriteOnly))
            return 1;
        const QByteArray text = FileOf(shape, size, std::max<qint64>(wanted, 1));
        bytes = text.size();
        if (file.write(text) != bytes)
            return 1;
    }

    TBenchWindow window;
    if (!window.Open(argc, argv, dir.path(), kDisplayWidth, kDisplayHeight))
        return 1;
    TForm1& form = window.Form();

    auto* memo = form.findChild<QPlainTextEdit*>(QString::fromLatin1(Role::Memo));
    const double cpuBefore = ProcessCpuMs();
    QElapsedTimer clock;
    clock.start();
    bool opened = true;
    try {
        form.OpenExerciseFile(path);
    } catch (const EPlatformError&) {
        opened = false;
    }
    const double call = double(clock.nsecsElapsed()) / 1e6;
    QApplication::processEvents();
    const double shown = double(clock.nsecsElapsed()) / 1e6;
    const double shownCpu = ProcessCpuMs() - cpuBefore;

    clock.restart();
    if (opened) {
        memo->moveCursor(QTextCursor::End);
        QApplication::processEvents();
        memo->moveCursor(QTextCursor::Start);
        QApplication::processEvents();
    }
    const double end = double(clock.nsecsElapsed()) / 1e6;

    std::printf("open\t%s\t%lld\t%d\t%s\t%.0f\t%.0f\t%.0f\t%.0f\t%ld\n", shape.c_str(),
                static_cast<long long>(bytes), opened ? form.ViewerState().LineCount : 0,
                opened ? "opened" : "refused", call, shown, shownCpu, end, PeakMiB());
    return 0;
}
