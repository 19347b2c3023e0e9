// A Qt "generic" plugin that a benchmark loads into an unchanged program through
// QT_QPA_GENERIC_PLUGINS, so that the program itself carries no code for being measured.
//
// Its parameter reads "fd=N:idle=MS" or "fd=N:exit". When the first widget paint of the run has
// completed (the queued call runs once the whole first frame is painted and flushed), it waits MS
// milliseconds in the event loop, then writes one line to descriptor N and quits the application:
//   <paint begins, ns> <frame done, ns> <VmHWM, KiB> <VmRSS, KiB>
// with CLOCK_MONOTONIC times, which the launching process shares. With "exit" the process ends
// (_exit) as soon as the first frame is done, so that a profiler (callgrind, perf stat) counts the
// start-up alone, not the rest of the run nor the exit.

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QGenericPlugin>
#include <QObject>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <string>

#include <unistd.h>

namespace {

long long MonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// A "Name:   1234 kB" line of /proc/self/status, in KiB; -1 when absent.
long StatusKiB(const QByteArray& status, const QByteArray& name) {
    const qsizetype at = status.indexOf("\n" + name + ":");
    if (at < 0)
        return -1;
    const qsizetype end = status.indexOf('\n', at + 1);
    bool ok = false;
    const long value = status.mid(at + name.size() + 2, end - at - name.size() - 2)
                           .replace("kB", "")
                           .trimmed()
                           .toLong(&ok);
    return ok ? value : -1;
}

class TProbe final : public QObject {
public:
    TProbe(int fd, int idleMs, bool exitAtFrame) : fd_(fd), idleMs_(idleMs), exit_(exitAtFrame) {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!seen_ && event->type() == QEvent::Paint && watched->isWidgetType()) {
            seen_ = true;
            paintBegins_ = MonotonicNs();
            QCoreApplication::instance()->removeEventFilter(this);
            QMetaObject::invokeMethod(
                this, [this] { FrameDone(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void FrameDone() {
        frameDone_ = MonotonicNs();
        if (exit_) {
            Report();
            ::_exit(0);
        }
        QTimer::singleShot(idleMs_, this, [this] { Report(); });
    }

    void Report() {
        QFile file(QStringLiteral("/proc/self/status"));
        QByteArray status;
        if (file.open(QIODevice::ReadOnly))
            status = "\n" + file.readAll();
        const std::string line = std::to_string(paintBegins_) + " " + std::to_string(frameDone_) +
                                 " " + std::to_string(StatusKiB(status, "VmHWM")) + " " +
                                 std::to_string(StatusKiB(status, "VmRSS")) + "\n";
        if (::write(fd_, line.data(), line.size()) < 0)
            std::perror("first paint probe");
        ::close(fd_);
        QCoreApplication::quit();
    }

    int fd_;
    int idleMs_;
    bool exit_;
    bool seen_ = false;
    long long paintBegins_ = 0;
    long long frameDone_ = 0;
};

class TFirstPaintPlugin final : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "FirstPaintProbe.json")

public:
    QObject* create(const QString& name, const QString& parameters) override {
        if (name.compare(QStringLiteral("zifranofirstpaint"), Qt::CaseInsensitive) != 0)
            return nullptr;
        int fd = -1;
        int idleMs = 0;
        bool exitAtFrame = false;
        for (const QString& part : parameters.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
            if (part.startsWith(QStringLiteral("fd=")))
                fd = part.mid(3).toInt();
            else if (part.startsWith(QStringLiteral("idle=")))
                idleMs = part.mid(5).toInt();
            else if (part == QStringLiteral("exit"))
                exitAtFrame = true;
        }
        return fd >= 0 ? new TProbe(fd, idleMs, exitAtFrame) : nullptr;
    }
};

} // namespace

#include "FirstPaintProbe.moc"
