// The class's targets, printed as rows of the benchmark table. A séance with devices runs as the
// program runs it (the run, its screens on a 1920x1080 offscreen display, the classroom module)
// on 127.0.0.1; the devices are WebSocket clients in a child process of this program
// (class_bench --devices N PORT CODE ANSWER), so that the program's processor time and memory
// are its own. 60 devices answer within the same 100 ms: every answer acknowledged, the time
// from sending to the acknowledgement, the console's count painted after the last answer; the
// program's processor time while 60 devices wait through a question, its memory with them;
// then 300 devices joining one server at once (an assembly of classes, the limit raised to
// 300): a reply to each, none lost.
#include "BenchDisplay.h"
#include "BenchMeasures.h"
#include "ClassSeance.h"
#include "ClassServer.h"
#include "Classroom.h"
#include "ClockRandom.h"
#include "Fonts.h"
#include "Json.h"
#include "ModuleLoading.h"
#include "Projection.h"
#include "QuestionClock.h"
#include "QuestionSources.h"
#include "SeanceRun.h"
#include "SeanceScreens.h"
#include "Settings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebSocket>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace {

using TSteady = std::chrono::steady_clock;

double PeakMiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return -1;
}

// The window's thread's own processor time, ms: the clients are another process.
double ThreadCpuMs() {
    rusage usage{};
    ::getrusage(RUSAGE_THREAD, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

// Runs the event loop until done() holds, waking only for events: the measures of processor
// time count the program's, not a loop that polls.
bool Loop(const std::function<bool()>& done, int limitMs) {
    bool late = false;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, [&late] { late = true; });
    limit.start(limitMs);
    while (!done() && !late)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return done();
}

void Row(const std::string& measure, const std::string& value, const std::string& target,
         const std::string& met) {
    std::printf("| class: %s | %s | - | - | %s | %s |\n", measure.c_str(), value.c_str(),
                target.c_str(), met.c_str());
}

std::string Fixed(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// --- The devices, in the child process ----------------------------------------------------------

struct TDevice {
    std::unique_ptr<QWebSocket> Socket;
    std::string Token;
    bool Joined = false;
    bool Answered = false;
    bool Replied = false;
    TSteady::time_point Sent;
    double AckMs = -1;
};

// N devices join with the code, each answers the first question within 100 ms of receiving it,
// and prints "joined J replied R acked A" then each acknowledgement's time in ms. With no
// answer ("-"), they only join.
int RunDevices(int count, int port, const std::string& code, const std::string& answer) {
    std::vector<TDevice> devices(static_cast<std::size_t>(count));
    int joined = 0, replied = 0, acked = 0;
    for (TDevice& device : devices) {
        device.Socket = std::make_unique<QWebSocket>();
        QWebSocket* socket = device.Socket.get();
        TDevice* its = &device;
        QObject::connect(socket, &QWebSocket::connected, [socket, code] {
            socket->sendTextMessage(QString::fromStdString(
                TJsonObject().Add("type", "join").Add("code", code).Add("name", "Élève").Text()));
        });
        QObject::connect(
            socket, &QWebSocket::textMessageReceived, [&, its, socket](const QString& text) {
                const std::optional<TJson> json = ParseJson(text.toStdString(), 8);
                if (!json || !json->Member("type"))
                    return;
                const std::string type = json->Member("type")->Text;
                if (type == "joined" || type == "refused") {
                    if (!its->Replied)
                        ++replied;
                    its->Replied = true;
                }
                if (type == "joined") {
                    its->Joined = true;
                    its->Token = json->Member("token")->Text;
                    ++joined;
                } else if (type == "question" && answer != "-" && !its->Answered &&
                           json->Member("open") && json->Member("open")->Bool) {
                    its->Answered = true;
                    const int question = static_cast<int>(json->Member("index")->Number);
                    QTimer::singleShot(QRandomGenerator::global()->bounded(100), socket,
                                       [its, socket, question, answer] {
                                           its->Sent = TSteady::now();
                                           socket->sendTextMessage(
                                               QString::fromStdString(TJsonObject()
                                                                          .Add("type", "answer")
                                                                          .Add("token", its->Token)
                                                                          .Add("question", question)
                                                                          .Add("answer", answer)
                                                                          .Add("id", 1)
                                                                          .Text()));
                                       });
                } else if (type == "ack" && its->AckMs < 0 && json->Member("ok")->Bool) {
                    its->AckMs =
                        std::chrono::duration<double, std::milli>(TSteady::now() - its->Sent)
                            .count();
                    ++acked;
                }
            });
        socket->open(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(port)));
    }
    const bool answering = answer != "-";
    Loop([&] { return answering ? acked == count : replied == count; }, 30000);
    std::printf("joined %d replied %d acked %d\n", joined, replied, acked);
    for (const TDevice& device : devices)
        if (device.AckMs >= 0)
            std::printf("%.3f\n", device.AckMs);
    std::fflush(stdout);
    return 0;
}

struct TDevicesReport {
    int Joined = 0, Replied = 0, Acked = 0;
    std::vector<double> AckMs;
};

TDevicesReport ReadReport(QProcess& devices) {
    TDevicesReport report;
    const QList<QByteArray> lines = devices.readAllStandardOutput().split('\n');
    if (lines.isEmpty())
        return report;
    std::sscanf(lines[0].constData(), "joined %d replied %d acked %d", &report.Joined,
                &report.Replied, &report.Acked);
    for (qsizetype i = 1; i < lines.size(); ++i)
        if (!lines[i].isEmpty())
            report.AckMs.push_back(lines[i].toDouble());
    return report;
}

double Percentile(std::vector<double> values, double part) {
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(part * double(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

// Counts the paints of a label, and when the last one came.
class TPaintWatch final : public QObject {
public:
    TSteady::time_point Last;
    int Paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++Paints;
            Last = TSteady::now();
        }
        return false;
    }
};

void PressNext(TProjection& projection) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    QApplication::sendEvent(&projection, &press);
}

int RunBench(const QString& self) {
    const TSteadyQuestionClock clock;
    TClockRandom random;
    constexpr int kDevices = 60;

    // A séance as the program makes it, with devices.
    std::vector<std::string> lines;
    for (int i = 2; i <= 9; ++i)
        lines.push_back("7x" + std::to_string(i) + "=?@?=" + std::to_string(7 * i));
    bool ended = false;
    TSeanceRun run(QuestionsOfLines(lines), {0, 600, false, true}, clock,
                   [&ended] { ended = true; });
    TSeanceScreens screens(run, QGuiApplication::primaryScreen(), nullptr,
                           QFont(QStringLiteral("Arial")));
    const double peakWithout = PeakMiB();
    std::unique_ptr<TClassSeance> seance =
        OpenClassSeance(run, screens, {true, 0, true, {}, {}}, clock, random);
    if (!seance) {
        Row("the classroom module", "failed", "-", "-");
        return 1;
    }
    screens.Begin(&seance->Session());
    QApplication::processEvents(); // the join screen painted: what 60 devices add comes next
    const double peakBefore = PeakMiB();
    const int port = seance->Session().Port();
    const std::string code = seance->Session().Class().Code();

    QProcess devices;
    devices.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    devices.start(self,
                  {QStringLiteral("--devices"), QString::number(kDevices), QString::number(port),
                   QString::fromStdString(code), QStringLiteral("14")});
    const TClassroom& room = seance->Session().Class();
    if (!Loop([&] { return room.Pupils().size() == std::size_t(kDevices); }, 30000)) {
        Row("60 devices joining", "failed", "-", "-");
        return 1;
    }
    auto* count = screens.Projection()->findChild<QLabel*>(QStringLiteral("ProjectionReponses"));
    TPaintWatch watch;
    count->installEventFilter(&watch);
    const TSteady::time_point opened = TSteady::now();
    PressNext(*screens.Projection()); // the first question: every device answers it
    Loop([&] { return room.AnsweredCount() == kDevices; }, 30000);
    Loop(
        [&] {
            return count->text() == QStringLiteral("Réponses : 60 sur 60") && watch.Last > opened &&
                   watch.Paints > 0 && watch.Last >= opened;
        },
        2000);
    // The last answer taken, on the séance's clock: its question's start and its time.
    TQuestionClock::TTime lastAfter{};
    for (const TDevicePupil& pupil : room.Pupils())
        if (pupil.Answers[0])
            lastAfter = std::max(lastAfter, pupil.Answers[0]->After);
    Loop([&] { return devices.state() == QProcess::NotRunning; }, 30000);
    const TDevicesReport report = ReadReport(devices);
    // The paint after the last answer, from the question's start (the key press) as well.
    QApplication::processEvents();
    const double lastAnswerMs = std::chrono::duration<double, std::milli>(lastAfter).count();
    const double paintedMs = std::chrono::duration<double, std::milli>(watch.Last - opened).count();
    const double countDelay = paintedMs - lastAnswerMs;

    Row("60 devices answering within the same 100 ms on 127.0.0.1: answers acknowledged",
        std::to_string(report.Acked) + " of " + std::to_string(kDevices), "all",
        Met(report.Acked == kDevices));
    const double p99 = Percentile(report.AckMs, 0.99);
    Row("the same: p99 from sending to the acknowledgement, ms (median " +
            Fixed(Percentile(report.AckMs, 0.5), 2) + " ms)",
        Fixed(p99, 2), "<= 50 ms", Met(p99 >= 0 && p99 <= 50));
    Row("the same: the count \"Réponses : 60 sur 60\" painted after the last answer, ms",
        Fixed(countDelay, 1), "<= one frame (16.7 ms)", Met(countDelay <= 16.7));

    // 60 devices connected through a question that counts down.
    PressNext(*screens.Projection());
    QApplication::processEvents();
    const double cpuBefore = ThreadCpuMs();
    QElapsedTimer idle;
    idle.start();
    Loop([] { return false; }, 10000);
    const double cpu = (ThreadCpuMs() - cpuBefore) / double(idle.elapsed()) * 100;
    Row("the program's processor time while 60 devices wait through a question, % of one core "
        "over 10 s",
        Fixed(cpu, 2), "<= 10 %", Met(cpu <= 10));
    const double added = PeakMiB() - peakBefore;
    Row("peak memory (VmHWM) added by 60 devices joining and answering, MiB", Fixed(added, 1),
        "<= +30 MiB", Met(added <= 30));
    Row("peak memory (VmHWM) of the séance's windows, the network's module loaded and its join "
        "screen painted, before any device, MiB",
        Fixed(peakBefore - peakWithout, 1), "-", "-");
    run.End();
    QApplication::processEvents();
    seance.reset();

    // 300 devices at once, on one server whose limit is raised to them.
    {
        constexpr int kAssembly = 300;
        TClassLimits limits;
        limits.MaxPupils = kAssembly;
        TClassroom assembly(QuestionsOfLines(lines), true, clock, random, limits);
        TClassServer server(assembly, QHostAddress(QHostAddress::LocalHost), 0, 0);
        QProcess joining;
        joining.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        joining.start(self, {QStringLiteral("--devices"), QString::number(kAssembly),
                             QString::number(server.Port()),
                             QString::fromStdString(assembly.Code()), QStringLiteral("-")});
        Loop([&] { return joining.state() == QProcess::NotRunning; }, 40000);
        const TDevicesReport joins = ReadReport(joining);
        Row("300 devices joining at once (the limit raised to 300): joins answered, joined",
            std::to_string(joins.Replied) + ", " + std::to_string(assembly.Pupils().size()),
            "300, 300 (none lost)",
            Met(joins.Replied == kAssembly && assembly.Pupils().size() == std::size_t(kAssembly)));
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 6 && std::string(argv[1]) == "--devices") {
        QCoreApplication app(argc, argv);
        return RunDevices(std::atoi(argv[2]), std::atoi(argv[3]), argv[4], argv[5]);
    }
    QTemporaryDir scratch;
    if (!scratch.isValid() || !UseOffscreenDisplay(scratch.path(), 1920, 1080))
        return 1;
    qputenv("XDG_CONFIG_HOME", (scratch.path() + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (scratch.path() + QStringLiteral("/data")).toLocal8Bit());
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    SetModuleFolder(QStringLiteral(ZIFRANO_BUILT_MODULES));
    return RunBench(QCoreApplication::applicationFilePath());
}
