// The voice never holds the window: F7 to the practice dialog painted with reading aloud
// remembered ticked (so F7 itself sends for the voice), against a speech server stopped,
// starting, healthy and stuck; the longest the window's thread stands still during a séance read
// aloud; Escape to the séance ended, the server stuck and healthy. Each sample is a fresh
// process (the first F7 of a run is the one that made the voice), in a scratch home and runtime
// folder of its own, so that no user's speech-dispatcher or settings are touched. Prints the
// rows of the benchmark table.
//
//   voice_bench [--samples N]
//
// The servers: speech-dispatcher with its output through libao's null driver (no sound card is
// needed, and none is waited on); "stopped" is one whose autospawn is disabled; "stuck" is a
// socket in the speech-dispatcher's place that takes connections and never answers.
#include "BenchMeasures.h"
#include "BenchWindow.h"
#include "ModuleLoading.h"
#include "Projection.h"
#include "Roles.h"
#include "SeanceRun.h"
#include "SeanceScreens.h"
#include "Settings.h"
#include "SpinEdit.h"

#include <QAbstractEventDispatcher>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// The longest the window's thread went without running a 1 ms timer, less that 1 ms: how long
// it stood still, whatever held it.
class TStallProbe {
public:
    void Start() {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const qint64 now = clock_.nsecsElapsed();
            worst_ = std::max(worst_, now - last_);
            last_ = now;
        });
        clock_.start();
        last_ = 0;
        timer_.start();
    }
    [[nodiscard]] double WorstMs() const {
        const qint64 tail = clock_.nsecsElapsed() - last_; // a stall still going on counts
        return double(std::max(worst_, tail)) / 1e6 - 1;
    }
    void Stop() { timer_.stop(); }

private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 last_ = 0;
    qint64 worst_ = 0;
};

// Runs then() once a window named name has been painted for the first time.
class TFirstPaint final : public QObject {
public:
    TFirstPaint(QString name, std::function<void(QWidget&)> then)
        : name_(std::move(name)), then_(std::move(then)) {
        qApp->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!done_ && event->type() == QEvent::Paint && widget &&
            widget->window()->objectName() == name_) {
            done_ = true;
            QWidget* window = widget->window();
            // After the paint in which this is one step.
            QTimer::singleShot(0, window, [this, window] { then_(*window); });
        }
        return false;
    }

private:
    QString name_;
    std::function<void(QWidget&)> then_;
    bool done_ = false;
};

// What the read-aloud option says once the voice has answered.
QString AnswerOf(const QCheckBox& option) {
    if (option.toolTip().isEmpty())
        return QStringLiteral("ready");
    return option.toolTip().startsWith(QStringLiteral("La voix")) ? QStringLiteral("dropped")
                                                                  : QStringLiteral("absent");
}

// --child f7: the first F7 of a run, reading aloud remembered ticked. Prints
// "<ms to painted> <ms to the voice's answer> <answer> <longest stall until then, ms>".
int ChildF7(TBenchWindow& bench) {
    {
        TSettings store;
        TPracticeChoices practice = store.Practice();
        practice.ReadAloud = true;
        store.SetPractice(practice);
    }
    TStallProbe probe;
    QElapsedTimer elapsed;
    double shownMs = -1;
    double answerMs = -1;
    double stallMs = -1;
    QString answer = QStringLiteral("none");
    TFirstPaint painted(QStringLiteral("EntrainementDialogue"), [&](QWidget& dialog) {
        shownMs = Ms(elapsed);
        auto* option = dialog.findChild<QCheckBox*>(Role::Entrainement::Voix);
        auto* looking = dialog.findChild<QLabel*>(Role::Entrainement::VoixRecherche);
        auto* poll = new QTimer(&dialog);
        QObject::connect(poll, &QTimer::timeout, &dialog, [&, option, looking, poll, &d = dialog] {
            if (!looking->isHidden() && Ms(elapsed) < 15000)
                return;
            poll->stop();
            answerMs = Ms(elapsed);
            stallMs = probe.WorstMs();
            answer = looking->isHidden() ? AnswerOf(*option) : QStringLiteral("still-looking");
            qobject_cast<QDialog*>(&d)->reject();
        });
        poll->start(1);
    });
    probe.Start();
    elapsed.start();
    QTest::keyClick(&bench.Form(), Qt::Key_F7);
    probe.Stop();
    std::printf("%.2f\t%.1f\t%s\t%.2f\n", shownMs, answerMs, qPrintable(answer), stallMs);
    return shownMs < 0 ? 1 : 0;
}

// --child seance (or seance-silent, not read aloud): six questions of 1 s from F6, the voice
// made on the way; Escape once the sixth is on screen (escape: once the first is). Prints
// "<longest stall from F6, ms> <longest stall once the first question was painted, ms>
// <F6 to the last question, ms> <Escape to the séance ended, ms> <voice dropped: yes|no>".
int ChildSeance(TBenchWindow& bench, bool aloud, bool escapeAtOnce) {
    TForm1& form = bench.Form();
    {
        TSettings store;
        TSeanceChoices seance = store.Seance();
        seance.ReadAloud = aloud;
        seance.Seconds = 1;
        store.SetSeance(seance);
    }
    form.findChild<TSpinEdit*>(Role::Additions.Count)->setValue(6);
    form.findChild<QPushButton*>(Role::Creer)->click();
    QApplication::processEvents();

    TStallProbe whole;
    TStallProbe running; // once the séance's windows are made and its first question painted
    TFirstPaint painted(QStringLiteral("SeanceProjection"), [&](QWidget&) { running.Start(); });
    QElapsedTimer elapsed;
    QTimer::singleShot(0, [] {
        if (QWidget* dialog = QApplication::activeModalWidget())
            dialog->findChild<QPushButton*>(Role::Seance::Commencer)->click();
    });
    whole.Start();
    elapsed.start();
    QTest::keyClick(&form, Qt::Key_F6);
    if (!form.Seance()) {
        std::fprintf(stderr, "no séance\n");
        return 1;
    }
    const std::int32_t last = escapeAtOnce ? 0 : 5;
    while (form.Seance() && form.Seance()->State().View().Index < last && Ms(elapsed) < 60000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QApplication::processEvents();
    const double seanceMs = Ms(elapsed);
    QElapsedTimer escape;
    escape.start();
    QTest::keyClick(form.SeanceScreens()->Projection(), Qt::Key_Escape);
    while (form.Seance())
        QApplication::processEvents();
    const double escapeMs = Ms(escape);
    const double wholeStall = whole.WorstMs();
    const double runningStall = running.WorstMs();
    const auto* note = form.findChild<QLabel*>(Role::NoteVoix);
    std::printf("%.2f\t%.2f\t%.0f\t%.2f\t%s\n", wholeStall, runningStall, seanceMs, escapeMs,
                note && !note->isHidden() ? "yes" : "no");
    return 0;
}

int Child(int argc, char** argv, const std::string& what) {
    const QString folder = qEnvironmentVariable("ZIFRANO_BENCH_FOLDER");
    TBenchWindow bench;
    int qtArgc = 1;
    if (!bench.Open(qtArgc, argv, folder, 1920, 1080))
        return 1;
    (void)argc;
    SetModuleFolder(QStringLiteral(ZIFRANO_BUILT_MODULES));
    if (what == "f7")
        return ChildF7(bench);
    if (what == "seance")
        return ChildSeance(bench, true, false);
    if (what == "seance-silent")
        return ChildSeance(bench, false, false);
    if (what == "escape")
        return ChildSeance(bench, true, true);
    return 2;
}

// A scratch home and runtime folder for one process, with its speech-dispatcher configured.
struct TScene {
    QString Home;
    QString Runtime;
    QString Socket;
};

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

std::optional<TScene> MakeScene(const QString& folder, bool spawns) {
    QFile system(QStringLiteral("/etc/speech-dispatcher/speechd.conf"));
    if (!system.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray config = system.readAll();
    config.replace("# AudioOutputMethod \"pulse\"", "AudioOutputMethod \"libao\"");
    if (!spawns)
        config += "\nDisableAutoSpawn\n";
    TScene scene{folder, folder + QStringLiteral("/run"), {}};
    scene.Socket = scene.Runtime + QStringLiteral("/speech-dispatcher/speechd.sock");
    // XDG_CONFIG_HOME is the bench window's folder/config, for the settings and the server.
    if (!WriteFile(folder + QStringLiteral("/config/speech-dispatcher/speechd.conf"), config) ||
        !WriteFile(folder + QStringLiteral("/.libao"), "default_driver=null\n") ||
        !QDir().mkpath(scene.Runtime + QStringLiteral("/speech-dispatcher")))
        return std::nullopt;
    QFile::setPermissions(scene.Runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return scene;
}

QProcessEnvironment SceneEnvironment(const TScene& scene) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), scene.Home);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), scene.Runtime);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), scene.Home + QStringLiteral("/config"));
    env.insert(QStringLiteral("ZIFRANO_BENCH_FOLDER"), scene.Home);
    env.remove(QStringLiteral("SPEECHD_ADDRESS"));
    env.remove(QStringLiteral("DISPLAY"));
    return env;
}

// The child's one line, split; empty when it failed.
QStringList RunChild(const QString& self, const char* what, const TScene& scene) {
    QProcess child;
    child.setProcessEnvironment(SceneEnvironment(scene));
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(self, {QStringLiteral("--child"), QString::fromLatin1(what)});
    if (!child.waitForFinished(120000) || child.exitCode() != 0) {
        std::fprintf(stderr, "%s: the child failed\n", what);
        return {};
    }
    return QString::fromUtf8(child.readAllStandardOutput()).trimmed().split(QLatin1Char('\t'));
}

// The pid in a pid file of the scene's speech-dispatcher, once that process runs with the
// scene's socket; 0 otherwise: a pid read too early, or of another process, is never ended.
pid_t ServerOf(const TScene& scene, const QString& pidFile) {
    for (int i = 0; i < 250; ++i) {
        QFile file(pidFile);
        if (file.open(QIODevice::ReadOnly)) {
            const auto pid = pid_t(file.readAll().trimmed().toLongLong());
            QFile command(QStringLiteral("/proc/%1/cmdline").arg(pid));
            if (pid > 0 && command.open(QIODevice::ReadOnly) &&
                command.readAll().contains(scene.Socket.toLocal8Bit()))
                return pid;
        }
        QThread::msleep(20);
    }
    return 0;
}

// Ends a server this bench started, by its pid.
void StopServer(pid_t pid) {
    if (pid <= 0)
        return;
    ::kill(pid, SIGTERM);
    for (int i = 0; i < 100 && ::kill(pid, 0) == 0; ++i)
        QThread::msleep(20);
    if (::kill(pid, 0) == 0)
        ::kill(pid, SIGKILL);
}

bool Connects(const QString& socketPath) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = socketPath.toLocal8Bit();
    std::copy(path.begin(), path.end(), address.sun_path);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

// A healthy server, started and waited for before the child; its pid.
pid_t StartServer(const TScene& scene) {
    QProcess server;
    server.setProcessEnvironment(SceneEnvironment(scene));
    const QString pidFile = scene.Home + QStringLiteral("/server.pid");
    server.start(QStringLiteral("speech-dispatcher"),
                 {QStringLiteral("-d"), QStringLiteral("-t"), QStringLiteral("0"),
                  QStringLiteral("-c"), QStringLiteral("unix_socket"), QStringLiteral("-S"),
                  scene.Socket, QStringLiteral("-P"), pidFile});
    server.waitForFinished(10000); // it goes into the background
    for (int i = 0; i < 500 && !Connects(scene.Socket); ++i)
        QThread::msleep(20);
    return ServerOf(scene, pidFile);
}

// A socket in the server's place that takes connections and never answers.
int StuckServer(const TScene& scene) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = scene.Socket.toLocal8Bit();
    std::copy(path.begin(), path.end(), address.sun_path);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd, 64) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

struct TF7 {
    std::vector<double> Shown;
    std::vector<double> Answer;
    std::vector<double> Stall;
    std::map<QString, int> Answers;
};

int Driver(const QString& self, int samples) {
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return 1;
    int made = 0;
    const auto scene = [&](bool spawns) {
        return MakeScene(scratch.filePath(QStringLiteral("s%1").arg(made++)), spawns);
    };

    const char* servers[] = {"stopped", "starting", "healthy", "stuck"};
    std::map<std::string, TF7> f7;
    for (const char* server : servers) {
        const std::string kind = server;
        // A healthy server serves every sample; the others are made afresh for each.
        std::optional<TScene> shared;
        pid_t healthy = 0;
        if (kind == "healthy") {
            shared = scene(true);
            if (!shared || (healthy = StartServer(*shared)) <= 0) {
                std::fprintf(stderr, "no healthy server\n");
                return 1;
            }
            RunChild(self, "f7", *shared); // the server's modules loaded and its voices listed
        }
        for (int i = 0; i < samples; ++i) {
            const std::optional<TScene> own = shared ? shared : scene(kind != "stopped");
            if (!own)
                return 1;
            const int stuck = kind == "stuck" ? StuckServer(*own) : -1;
            const QStringList line = RunChild(self, "f7", *own);
            if (stuck >= 0)
                ::close(stuck);
            if (kind == "starting") // the server that the child's first connection started
                StopServer(ServerOf(*own, own->Runtime + QStringLiteral("/speech-dispatcher/pid/"
                                                                        "speech-dispatcher.pid")));
            if (line.size() != 4)
                continue;
            TF7& row = f7[kind];
            row.Shown.push_back(line[0].toDouble());
            row.Answer.push_back(line[1].toDouble());
            row.Answers[line[2]] += 1;
            row.Stall.push_back(line[3].toDouble());
        }
        StopServer(healthy);
    }

    // The séance read aloud, the voice made as it starts, on a healthy server; and not read
    // aloud, for the window's own work.
    struct TSeanceRow {
        std::vector<double> Whole;
        std::vector<double> Running;
        std::vector<double> Last;
        std::vector<double> Escape;
        int Dropped = 0;
    };
    std::map<std::string, TSeanceRow> seances;
    {
        const std::optional<TScene> own = scene(true);
        const pid_t healthy = own ? StartServer(*own) : 0;
        if (healthy <= 0)
            return 1;
        for (int i = 0; i < std::max(3, samples / 2); ++i)
            for (const char* what : {"seance", "seance-silent"}) {
                const QStringList line = RunChild(self, what, *own);
                if (line.size() != 5)
                    continue;
                TSeanceRow& row = seances[what];
                row.Whole.push_back(line[0].toDouble());
                row.Running.push_back(line[1].toDouble());
                row.Last.push_back(line[2].toDouble());
                row.Escape.push_back(line[3].toDouble());
                row.Dropped += line[4] == QLatin1String("yes");
            }
        StopServer(healthy);
    }
    // Escape on the first question, the server stuck.
    std::vector<double> escapeStuck;
    for (int i = 0; i < samples; ++i) {
        const std::optional<TScene> own = scene(true);
        const int stuck = own ? StuckServer(*own) : -1;
        if (stuck < 0)
            return 1;
        const QStringList line = RunChild(self, "escape", *own);
        ::close(stuck);
        if (line.size() == 5)
            escapeStuck.push_back(line[3].toDouble());
    }

    for (const char* server : servers) {
        const TF7& row = f7[server];
        if (row.Shown.empty()) {
            std::printf("| voice: F7 to the practice dialog painted, server %s, ms | failed | - "
                        "| - | <= 100 ms | - |\n",
                        server);
            continue;
        }
        QStringList answers;
        for (const auto& [answer, count] : row.Answers)
            answers << QStringLiteral("%1 %2").arg(answer).arg(count);
        const double shown = Median(row.Shown);
        std::printf("| voice: F7 to the practice dialog painted, read aloud ticked, server %s, "
                    "ms (the voice's answer after %.0f ms: %s; the window's thread stood still "
                    "at most %.1f ms) | %.1f | - | - | <= 100 ms | %s |\n",
                    server, Median(row.Answer), qPrintable(answers.join(QStringLiteral(", "))),
                    *std::max_element(row.Stall.begin(), row.Stall.end()), shown,
                    Met(shown <= 100));
    }
    const auto worstOf = [](const std::vector<double>& v) {
        return *std::max_element(v.begin(), v.end());
    };
    const TSeanceRow& aloud = seances["seance"];
    const TSeanceRow& silent = seances["seance-silent"];
    if (aloud.Running.empty() || silent.Whole.empty()) {
        std::printf("| voice: séance read aloud, longest the window's thread stood still, ms | "
                    "failed | - | - | <= 50 ms | - |\n");
    } else {
        const double worst = worstOf(aloud.Running);
        std::printf("| voice: séance of 6 questions of 1 s read aloud, the voice made as it "
                    "starts, healthy server: longest the window's thread stood still once the "
                    "first question was painted, worst of %zu, ms (F6 to the sixth question: "
                    "%.0f ms; voice dropped: %d) | %.1f | - | - | <= 50 ms | %s |\n",
                    aloud.Running.size(), Median(aloud.Last), aloud.Dropped, worst,
                    Met(worst <= 50));
        std::printf("| voice: the same from F6, the séance's windows made for the first time "
                    "in the process included, worst of %zu, ms (floor: the same séance not read "
                    "aloud) | %.1f | %.1f | %.2fx | - | - |\n",
                    aloud.Whole.size(), worstOf(aloud.Whole), worstOf(silent.Whole),
                    worstOf(aloud.Whole) / worstOf(silent.Whole));
    }
    const std::vector<double>& escapeHealthy = aloud.Escape;
    const double frame = 1000.0 / 60;
    for (const auto& [server, samplesMs] :
         {std::pair{"healthy, on the sixth question", escapeHealthy},
          std::pair{"stuck, on the first question", escapeStuck}}) {
        if (samplesMs.empty()) {
            std::printf("| voice: Escape to the séance ended, server %s, ms | failed | - | - | "
                        "<= 16.7 ms | - |\n",
                        server);
            continue;
        }
        const double worst = *std::max_element(samplesMs.begin(), samplesMs.end());
        std::printf("| voice: Escape to the séance ended (its windows gone), server %s, ms "
                    "(median %.2f) | %.2f | - | - | <= 16.7 ms (a frame) | %s |\n",
                    server, Median(samplesMs), worst, Met(worst <= frame));
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--child")
        return Child(argc, argv, argv[2]);
    int samples = 7;
    if (argc == 3 && std::string(argv[1]) == "--samples")
        samples = std::max(1, std::atoi(argv[2]));
    else if (argc != 1) {
        std::fprintf(stderr, "usage: voice_bench [--samples N]\n");
        return 2;
    }
    QCoreApplication app(argc, argv);
    return Driver(QCoreApplication::applicationFilePath(), samples);
}
