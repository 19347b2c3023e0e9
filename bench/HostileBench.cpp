// No action on a file the program takes holds the window still over 0.5 s, and no run goes over
// 500 MB: the memo's limit files (4 MiB, 200,000 lines, lines of 16,384 characters, lines of
// both directions) opened, shown in a séance up to its correction grid, printed to PDF and
// practised; and the hostile files around them (a FIFO where a file is read, a results file of
// 100 MB and one of 1.69 million names, a settings file edited by hand or grown to 100 MB, a
// preset far too large) met by the command that reads each.
//
//   hostile_bench [--case NAME]... [--list] [--freeze-s SECONDS]
//
// The files are made once in a scratch folder; each case runs in a fresh process of this
// program (--child NAME FOLDER) with a home, settings and data folder of its own, on one
// offscreen screen of 1920x1080. There a heartbeat timer beats every 2 ms on the window's
// thread, and a watchdog thread takes the longest the thread went without a beat: how long it
// stood still, whatever held it. A case still standing still after --freeze-s (default 20 s)
// is ended by the watchdog and reads "froze". Its peak memory is the child's, from getrusage
// (ru_maxrss) once it has ended. Prints the table, one row a case; each action's own figures go
// to the error output.

#include "BenchDisplay.h"
#include "ErrorReport.h"
#include "Errors.h"
#include "ExerciseFileOfSize.h"
#include "FileDialog.h"
#include "Fonts.h"
#include "ModuleLoading.h"
#include "PracticeWindow.h"
#include "Projection.h"
#include "ResultLine.h"
#include "ResultsFile.h"
#include "Roles.h"
#include "SeanceRun.h"
#include "SeanceScreens.h"
#include "Settings.h"
#include "SpinEdit.h"
#include "Unit1.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr double kStillLimitMs = 500;
constexpr double kMemoryLimitMb = 500;
constexpr int kBeatMs = 2;
// Past this a case is ended: the figure is over the target many times, and the machine is shared.
constexpr double kRunawayMb = 2000;

std::int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// --- the files ---------------------------------------------------------------------------------

// Lines of the given text, each ended by CR LF, up to bytes (whole lines only) or lines.
QByteArray LinesOf(const std::function<QByteArray(int)>& line, qint64 bytes, int lines) {
    QByteArray text;
    for (int i = 0; i < lines; ++i) {
        const QByteArray next = line(i) + "\r\n";
        if (text.size() + next.size() > bytes)
            break;
        text += next;
    }
    return text;
}

// Latin and Hebrew words in turn, n characters, as a file's question (its answer after "@").
QByteArray MixedLine(int i, int characters) {
    static const QString words[] = {
        QStringLiteral("combien"), QStringLiteral(u"\u05DB\u05DE\u05D4"),             // כמה
        QStringLiteral("font"),    QStringLiteral(u"\u05E9\u05D1\u05E2"),             // שבע
        QStringLiteral("fois"),    QStringLiteral(u"\u05E9\u05DE\u05D5\u05E0\u05D4"), // שמונה
        QStringLiteral("7x8"),     QStringLiteral(u"\u05E9\u05D5\u05D5\u05D4"),       // שווה
    };
    const QString answer = QStringLiteral("@") + QString::number(56 + i % 7);
    QString text;
    for (int w = i; text.size() + answer.size() < characters; ++w)
        text += words[w % 8] + u' ';
    text.truncate(characters - int(answer.size()));
    return (text + answer).toUtf8();
}

struct TFiles {
    QString Folder;
    QString Path(const char* name) const { return Folder + u'/' + QString::fromLatin1(name); }
};

bool Write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// rounds of names pupils, one a line, written in parts.
bool WriteResults(const QString& path, qint64 rounds, qint64 names) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray bytes = RoundResultsBytes({});
    const QDate first(2020, 1, 1);
    for (qint64 i = 0; i < rounds; ++i) {
        const std::string line = ResultLine(
            {first.addDays(i * 400 / rounds).toString(Qt::ISODate).toStdString() +
                 "T09:15:00+01:00",
             "élève " + std::to_string(i % names), "tables.zfo", 20, std::int32_t(10 + i % 11),
             40 + i % 50, "x " + std::to_string(10 + i % 11) + "/20", false});
        bytes.append(line.data(), qsizetype(line.size()));
        bytes.append("\r\n");
        if (bytes.size() > (1 << 20)) {
            if (file.write(bytes) != bytes.size())
                return false;
            bytes.clear();
        }
    }
    return file.write(bytes) == bytes.size();
}

bool MakeFiles(const TFiles& f) {
    constexpr qint64 kMiB4 = qint64(4) * 1024 * 1024;
    bool ok = true;
    // The memo's limits, each met whole: the most bytes, lines, characters in a line.
    ok &= Write(f.Path("4-mio.zfo"), LinesOf(
                                         [](int i) {
                                             return QByteArray::number(1000 + i % 9000) + "+" +
                                                    QByteArray::number(i % 997) + "=?@?=" +
                                                    QByteArray::number(1000 + i % 9000 + i % 997) +
                                                    QByteArray(40, ' ');
                                         },
                                         kMiB4, 200000));
    ok &= Write(f.Path("200000-lignes.zfo"),
                LinesOf(
                    [](int i) {
                        return QByteArray::number(i % 10) + "x" + QByteArray::number(i % 7) +
                               "=?@?=" + QByteArray::number((i % 10) * (i % 7));
                    },
                    kMiB4, 200000));
    ok &= Write(f.Path("16384-caracteres.zfo"), LinesOf(
                                                    [](int i) {
                                                        QByteArray line(16384 - 3, '7');
                                                        for (int c = 7; c < line.size(); c += 8)
                                                            line[c] = ' ';
                                                        return line + "@" +
                                                               QByteArray::number(10 + i % 90);
                                                    },
                                                    kMiB4, 200000));
    // Both directions: short lines, as many as 4 MiB holds, and lines of 16,384 characters.
    ok &= Write(f.Path("mixte-lignes-courtes.zfo"),
                LinesOf([](int i) { return MixedLine(i, 48); }, kMiB4, 200000));
    ok &= Write(f.Path("mixte-lignes-longues.zfo"),
                LinesOf([](int i) { return MixedLine(i, 16384); }, kMiB4, 200000));
    // Hostile: a FIFO where an exercise file, a preset are read; a preset 1,000 times too large.
    ok &= ::mkfifo(f.Path("fifo.zfo").toLocal8Bit().constData(), 0600) == 0;
    ok &= ::mkfifo(f.Path("fifo.zfp").toLocal8Bit().constData(), 0600) == 0;
    QByteArray preset = "Zifrano pr\xC3\xA9r\xC3\xA9glage 1\nnom=Grand\n";
    while (preset.size() < 64 * 1024 - 64)
        preset += "tables.tables=2,3,4,5,6,7,8,9\n";
    ok &= Write(f.Path("limite.zfp"), preset);
    ok &= Write(f.Path("grand.zfp"),
                "zifrano-prereglage 1\r\nnom=" + QByteArray(64 * 1024 * 1024, 'a') + "\r\n");
    // A settings file of 100 MB, every line a key of 1,000 bytes.
    {
        QFile conf(f.Path("zifrano-100-mo.conf"));
        ok &= conf.open(QIODevice::WriteOnly) && conf.write("[creation]\n") > 0;
        for (int i = 0; ok && conf.size() < 100 * 1000 * 1000; ++i)
            ok &=
                conf.write("cle" + QByteArray::number(i) + "=" + QByteArray(1000, 'v') + "\n") > 0;
    }
    // Results of 100 MB (12 pupils), and of 1.69 million names.
    ok &= WriteResults(f.Path("resultats-100-mo.csv"), 1'150'000, 12);
    ok &= WriteResults(f.Path("resultats-noms.csv"), 1'690'000, 1'690'000);
    return ok;
}

// --- the child: the window and its watchdog ----------------------------------------------------

// The heartbeat's largest gap, and the watchdog that ends a process standing still too long or
// grown past any reason (it would take the machine down with it).
class TWatchdog {
public:
    TWatchdog(double freezeMs, double runawayMb)
        : freezeNs_(std::int64_t(freezeMs * 1e6)), runawayMb_(runawayMb) {}
    ~TWatchdog() {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
    }

    // From now on the window's thread beats; ended(why, figure) runs on the watchdog's thread,
    // then the process ends, when it stops beating for longer than the freeze limit ("froze",
    // ms) or its resident memory passes the runaway limit ("memory", MB).
    void Start(std::function<void(const char*, double)> ended) {
        ended_ = std::move(ended);
        last_ = NowNs();
        beat_.setTimerType(Qt::PreciseTimer);
        beat_.setInterval(kBeatMs);
        QObject::connect(&beat_, &QTimer::timeout, [this] { last_ = NowNs(); });
        beat_.start();
        thread_ = std::thread([this] {
            const double page = double(::sysconf(_SC_PAGESIZE));
            for (int tick = 0; !stop_; ++tick) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                const std::int64_t gap = NowNs() - last_;
                std::int64_t worst = worst_;
                while (gap > worst && !worst_.compare_exchange_weak(worst, gap)) {
                }
                if (gap > freezeNs_) {
                    ended_("froze", double(gap) / 1e6);
                    return;
                }
                if (tick % 10 != 0)
                    continue;
                std::FILE* statm = std::fopen("/proc/self/statm", "r");
                long size = 0;
                long resident = 0;
                if (statm && std::fscanf(statm, "%ld %ld", &size, &resident) == 2 &&
                    double(resident) * page / 1e6 > runawayMb_) {
                    std::fclose(statm);
                    ended_("memory", double(resident) * page / 1e6);
                    return;
                }
                if (statm)
                    std::fclose(statm);
            }
        });
    }
    // The longest stand-still since the last call (a beat's own interval not counted).
    double TakeWorstMs() {
        const std::int64_t gap = NowNs() - last_;
        const std::int64_t worst = std::max<std::int64_t>(worst_.exchange(0), gap);
        return std::max(0.0, double(worst) / 1e6 - kBeatMs);
    }

private:
    std::int64_t freezeNs_;
    double runawayMb_;
    std::function<void(const char*, double)> ended_;
    QTimer beat_;
    std::atomic<std::int64_t> last_{0};
    std::atomic<std::int64_t> worst_{0};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Errors shown in the window's report, kept instead of a message box that would wait.
class TKeptReport final : public TErrorReport {
public:
    void Show(const QString& text) override { Texts << text.section(u'\n', 0, 0); }
    QStringList Texts;
};

// The file dialog answers with the next name given.
class TNamedDialogs final : public TDialogBackend {
public:
    std::optional<QString> Run(const TDialogRequest&, QWidget*) override { return Next; }
    std::optional<QString> Next;
};

// Answers the modal dialogs as they come: what answer() does, or a reject.
class TModalAnswers {
public:
    TModalAnswers() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == answered_)
                return;
            answered_ = modal;
            if (!(answer_ && answer_(*modal)))
                if (auto* dialog = qobject_cast<QDialog*>(modal))
                    dialog->reject();
        });
        timer_.start(5);
    }
    void Answer(std::function<bool(QWidget&)> answer) { answer_ = std::move(answer); }

private:
    QTimer timer_;
    QPointer<QWidget> answered_;
    std::function<bool(QWidget&)> answer_;
};

struct TStep {
    std::string Name;
    double Ms = 0;
    double StillMs = 0;
};

class TChild {
public:
    TChild(const QString& caseName, const TFiles& files, double freezeMs)
        : case_(caseName.toStdString()), files_(files), watchdog_(freezeMs, kRunawayMb) {}

    int Run(int& argc, char** argv);

private:
    // Runs the action, then the event loop until it is idle and a little more, so that the
    // work an action posts (layouts, paints, prepared pictures) is watched too.
    void Step(const std::string& name, const std::function<void()>& action) {
        {
            const std::lock_guard<std::mutex> lock(currentLock_);
            current_ = name;
        }
        watchdog_.TakeWorstMs();
        QElapsedTimer clock;
        clock.start();
        action();
        QApplication::processEvents();
        QApplication::processEvents();
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        QElapsedTimer dwell;
        dwell.start();
        while (dwell.elapsed() < 150)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        const double still = watchdog_.TakeWorstMs();
        steps_.push_back({name, ms, still});
        std::fprintf(stderr, "%s\t%s\t%.1f ms\tstill %.1f ms\n", case_.c_str(), name.c_str(), ms,
                     still);
    }

    template <class T> T* Find(const char* name) const {
        return form_->findChild<T*>(QString::fromLatin1(name));
    }
    void Trigger(const char* action) { Find<QAction>(action)->trigger(); }
    void ShowFileTab() {
        Find<QTabWidget>(Role::Onglets)->setCurrentWidget(Find<QWidget>(Role::OngletFichier));
    }

    void MakeWindow();
    void Open(const char* file);
    void Seance();
    void Print();
    void FileTab();
    void Practice(int answers);
    void Progress();
    void SeriesDialog(const char* import);
    void Create();

    std::string case_;
    TFiles files_;
    TWatchdog watchdog_;
    std::optional<QApplication> app_;
    std::optional<TForm1> form_;
    TKeptReport report_;
    TNamedDialogs dialogs_;
    std::optional<TModalAnswers> answers_;
    std::vector<TStep> steps_;
    std::mutex currentLock_; // the watchdog reads it from its thread
    std::string current_;    // the step running, for a case the watchdog ends
};

void TChild::MakeWindow() {
    TFormServices services;
    services.FileDialogs = &dialogs_;
    form_.emplace(services);
    form_->show();
    Settle(*form_, kWidth);
}

void TChild::Open(const char* file) {
    try {
        form_->OpenExerciseFile(files_.Path(file));
    } catch (const EPlatformError& error) {
        report_.Texts << error.ErrorMessage();
    }
    ShowFileTab();
}

// "Lancer une séance…" on the file, by hand, with its correction: the first question, then C
// to the correction grid, then Escape.
void TChild::Seance() {
    {
        TSettings store;
        TSeanceChoices seance = store.Seance();
        seance.Seconds = 0;
        seance.Correction = true;
        seance.AnswerAfter = false;
        seance.ReadAloud = false;
        store.SetSeance(seance);
    }
    answers_->Answer([](QWidget& modal) {
        auto* start = modal.findChild<QPushButton*>(Role::Seance::Commencer);
        if (start)
            start->click();
        return start != nullptr;
    });
    Step("séance: Commencer", [&] { Trigger(Role::LancerSeance); });
    if (!form_->SeanceScreens())
        return;
    for (int i = 0; i < 3; ++i)
        Step("séance: next question",
             [&] { QTest::keyClick(form_->SeanceScreens()->Projection(), Qt::Key_Right); });
    Step("séance: correction grid (C)",
         [&] { QTest::keyClick(form_->SeanceScreens()->Projection(), Qt::Key_C); });
    Step("séance: Escape", [&] {
        QTest::keyClick(form_->SeanceScreens()->Projection(), Qt::Key_Escape);
        while (form_->Seance())
            QApplication::processEvents();
    });
}

// The file tab's own commands: "Avancer" through a few lines, the slideshow in and out.
void TChild::FileTab() {
    for (int i = 0; i < 3; ++i)
        Step("file tab: Avancer", [&] { Find<QPushButton>(Role::FichierAvancer)->click(); });
    Step("file tab: Diaporama", [&] { Find<QPushButton>(Role::FichierDiaporama)->click(); });
    Step("file tab: Diaporama again", [&] { Find<QPushButton>(Role::FichierDiaporama)->click(); });
}

// "Imprimer la fiche…" to a PDF file, the print dialog answered at once.
void TChild::Print() {
    const QString pdf = QFileInfo(files_.Folder).path() + QStringLiteral("/fiche.pdf");
    answers_->Answer([pdf](QWidget& modal) {
        auto* print = qobject_cast<QPrintDialog*>(&modal);
        auto* name = print ? print->findChild<QLineEdit*>(QStringLiteral("filename")) : nullptr;
        if (!name)
            return false;
        name->setText(pdf);
        print->accept();
        return true;
    });
    Step("print to PDF", [&] { Trigger(Role::Imprimer); });
    QFile::remove(pdf);
}

// "S'entraîner…" on what the tab shows, then answers questions ("je ne sais pas", then on).
void TChild::Practice(int answers) {
    {
        TSettings store;
        TPracticeChoices practice = store.Practice();
        practice.Seconds = 0;
        practice.ReadAloud = false;
        practice.FromPreset = false;
        store.SetPractice(practice);
    }
    answers_->Answer([](QWidget& modal) {
        auto* start = modal.findChild<QPushButton*>(Role::Entrainement::Commencer);
        auto* name = modal.findChild<QComboBox*>(Role::Entrainement::Prenom);
        if (!start)
            return false;
        if (name && name->currentText().isEmpty())
            name->setEditText(QStringLiteral("Léa"));
        start->click();
        return true;
    });
    Step("practice: Commencer", [&] { Trigger(Role::SEntrainer); });
    TPracticeWindow* window = form_->Practice();
    if (!window)
        return;
    for (int i = 0; i < answers; ++i) {
        Step("practice: an answer", [&] {
            auto* dontKnow = window->findChild<QPushButton*>(Role::Entrainement::JeNeSaisPas);
            auto* next = window->findChild<QPushButton*>(Role::Entrainement::Continuer);
            if (dontKnow && dontKnow->isVisible())
                dontKnow->click();
            if (next && next->isVisible())
                next->click();
        });
    }
}

void TChild::Progress() {
    Step("Progrès…", [&] { Trigger(Role::ProgresMenu); });
    if (QWidget* window = form_->Progress())
        window->close();
}

// "Série guidée…", and a preset imported there when import names one.
void TChild::SeriesDialog(const char* import) {
    answers_->Answer([](QWidget&) { return true; }); // left open: closed below
    Step("Série guidée…", [&] { Trigger(Role::SerieGuidee); });
    QWidget* dialog = form_->findChild<QWidget*>(QString::fromLatin1(Role::DialogueSerie));
    if (import && dialog) {
        dialogs_.Next = files_.Path(import);
        Step("import a preset",
             [&] { dialog->findChild<QPushButton*>(Role::Prereglages.Importer)->click(); });
    }
    if (dialog)
        dialog->close();
}

void TChild::Create() {
    Find<TSpinEdit>(Role::Additions.Count)->setValue(2);
    Step("Créer", [&] { Find<QPushButton>(Role::Creer)->click(); });
}

int TChild::Run(int& argc, char** argv) {
    const QString home = qEnvironmentVariable("HOME");
    if (!UseOffscreenDisplay(home, kWidth, kHeight))
        return 1;
    QApplication::setOrganizationName(QStringLiteral("zifrano"));
    QApplication::setApplicationName(QStringLiteral("zifrano"));
    app_.emplace(argc, argv);
    InstallFontSubstitutions();
    SetModuleFolder(QStringLiteral(ZIFRANO_BUILT_MODULES));
    SetErrorReport(&report_);
    answers_.emplace();
    watchdog_.Start([this](const char* why, double figure) {
        // The window's thread is held, or memory runs away: say so from here and end.
        const std::lock_guard<std::mutex> lock(currentLock_);
        std::printf("%s\t%s\t%.0f\t-\t%s\t-\t-\n", case_.c_str(), why, figure, current_.c_str());
        std::fflush(stdout);
        std::_Exit(3);
    });
    Step("start", [&] { MakeWindow(); });

    const std::string c = case_;
    if (c.starts_with("limit-")) {
        static const std::map<std::string, const char*> files = {
            {"limit-4-mib", "4-mio.zfo"},
            {"limit-200000-lines", "200000-lignes.zfo"},
            {"limit-16384-characters", "16384-caracteres.zfo"},
            {"limit-mixed-short-lines", "mixte-lignes-courtes.zfo"},
            {"limit-mixed-long-lines", "mixte-lignes-longues.zfo"}};
        Step("open", [&] { Open(files.at(c)); });
        FileTab();
        Seance();
        Print();
        Practice(3);
    } else if (c == "fifo-exercise-file") {
        Step("open", [&] { Open("fifo.zfo"); });
    } else if (c == "fifo-results") {
        Progress();
        Create();
        Practice(4); // the round of two ends: its line goes to the results
    } else if (c == "results-100-mb" || c == "results-1690000-names") {
        Progress();
    } else if (c == "settings-size-2147483647" || c == "settings-name-1000000-characters") {
        Practice(0);
        SeriesDialog(nullptr);
    } else if (c == "settings-100-mb") {
        Create();
        Practice(0);
    } else if (c == "preset-64-kib") {
        SeriesDialog("limite.zfp");
        Practice(0);
    } else if (c == "preset-64-mib") {
        SeriesDialog("grand.zfp");
    } else if (c == "fifo-preset") {
        SeriesDialog("fifo.zfp");
    } else {
        std::fprintf(stderr, "no case %s\n", c.c_str());
        return 2;
    }

    double total = 0;
    const TStep* worst = &steps_.front();
    double afterOpening = 0; // the worst of the steps after the window and its file
    for (const TStep& s : steps_) {
        total += s.Ms;
        if (s.StillMs > worst->StillMs)
            worst = &s;
        if (s.Name != "start" && s.Name != "open")
            afterOpening = std::max(afterOpening, s.StillMs);
    }
    QStringList said = report_.Texts;
    said.removeDuplicates();
    std::printf("%s\tran\t%.0f\t%.1f\t%s\t%.1f\t%s\n", case_.c_str(), total, worst->StillMs,
                worst->Name.c_str(), afterOpening,
                qPrintable(said.join(QStringLiteral(" / ")).replace(u'\n', u' ')));
    std::fflush(stdout);
    // The windows' teardown is no action of the user's: not waited for.
    std::_Exit(0);
}

// --- the parent --------------------------------------------------------------------------------

struct TCase {
    const char* Name;
    const char* What; // the table's words
};

const TCase kCases[] = {
    {"limit-4-mib", "4 MiB of exercise lines: open, Avancer, Diaporama, séance (3 questions, its "
                    "correction grid), print to PDF, practice (3 answers)"},
    {"limit-200000-lines", "200,000 lines: the same"},
    {"limit-16384-characters", "lines of 16,384 characters (4 MiB): the same"},
    {"limit-mixed-short-lines", "Latin and Hebrew words, short lines (4 MiB): the same"},
    {"limit-mixed-long-lines", "Latin and Hebrew words, lines of 16,384 characters: the same"},
    {"fifo-exercise-file", "a FIFO opened as an exercise file"},
    {"fifo-results", "a FIFO as resultats.csv: \"Progrès…\", a round of practice to its end"},
    {"results-100-mb", "resultats.csv of 100 MB (12 pupils): \"Progrès…\""},
    {"results-1690000-names", "resultats.csv of 1.69 million names: \"Progrès…\""},
    {"settings-size-2147483647", "zifrano.conf with [serie_prereglages] size=2147483647: "
                                 "\"S'entraîner…\", \"Série guidée…\""},
    {"settings-name-1000000-characters",
     "zifrano.conf with a name of 1,000,000 characters: the same"},
    {"settings-100-mb", "zifrano.conf of 100 MB: start, \"Créer\", \"S'entraîner…\""},
    {"preset-64-kib", "a preset of 64 KiB (the most one holds) imported, then \"S'entraîner…\""},
    {"preset-64-mib", "a preset file of 64 MiB imported"},
    {"fifo-preset", "a FIFO imported as a preset"},
};

// The case's home: its settings and data as the case wants them.
bool PrepareHome(const std::string& name, const QString& home, const TFiles& files) {
    QDir(home).removeRecursively();
    QDir().mkpath(home);
    // It is the runtime folder too, which Qt wants its user's alone.
    QFile::setPermissions(home, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString config = home + QStringLiteral("/config/zifrano/zifrano.conf");
    const QString results = home + QStringLiteral("/data/zifrano/zifrano/resultats.csv");
    QDir().mkpath(QFileInfo(config).path());
    QDir().mkpath(QFileInfo(results).path());
    if (name == "fifo-results")
        return ::mkfifo(results.toLocal8Bit().constData(), 0600) == 0;
    if (name == "results-100-mb")
        return ::link(files.Path("resultats-100-mo.csv").toLocal8Bit().constData(),
                      results.toLocal8Bit().constData()) == 0;
    if (name == "results-1690000-names")
        return ::link(files.Path("resultats-noms.csv").toLocal8Bit().constData(),
                      results.toLocal8Bit().constData()) == 0;
    if (name == "settings-size-2147483647")
        return Write(config, "[serie_prereglages]\nsize=2147483647\n");
    if (name == "settings-name-1000000-characters")
        return Write(config, "[entrainement]\nprenoms=" + QByteArray(1'000'000, 'a') + "\n");
    if (name == "settings-100-mb")
        return QFile::copy(files.Path("zifrano-100-mo.conf"), config);
    return true;
}

struct TOutcome {
    QStringList Fields; // the child's line
    double PeakMb = -1; // ru_maxrss: the child's own, this process kept small
    int Status = -1;
};

// Runs this program again with args, its home (and settings, data and runtime folders) in home
// when one is given; waits for it and takes its peak memory.
TOutcome Spawn(const std::vector<QByteArray>& args, const QString& home) {
    const QByteArray self = QCoreApplication::applicationFilePath().toLocal8Bit();
    const QByteArray at = home.toLocal8Bit();
    const QByteArray homeVar = "HOME=" + at;
    const QByteArray configVar = "XDG_CONFIG_HOME=" + at + "/config";
    const QByteArray dataVar = "XDG_DATA_HOME=" + at + "/data";
    const QByteArray runtimeVar = "XDG_RUNTIME_DIR=" + at;
    std::vector<char*> env;
    for (char** e = environ; *e; ++e) {
        const std::string_view v(*e);
        if (home.isEmpty() || (!v.starts_with("HOME=") && !v.starts_with("XDG_") &&
                               !v.starts_with("DISPLAY=") && !v.starts_with("QT_QPA_PLATFORM=")))
            env.push_back(*e);
    }
    if (!home.isEmpty())
        for (const QByteArray* v : {&homeVar, &configVar, &dataVar, &runtimeVar})
            env.push_back(const_cast<char*>(v->constData()));
    env.push_back(nullptr);
    std::vector<char*> argv{const_cast<char*>(self.constData())};
    for (const QByteArray& a : args)
        argv.push_back(const_cast<char*>(a.constData()));
    argv.push_back(nullptr);

    TOutcome outcome;
    int out[2];
    if (::pipe(out) != 0)
        return outcome;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, self.constData(), &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        return outcome;
    }
    QByteArray text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, n);
    ::close(out[0]);
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) == pid) {
        outcome.PeakMb = double(usage.ru_maxrss) * 1024 / 1e6; // KiB
        outcome.Status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    // The line's end only: a last field may be empty.
    outcome.Fields = QString::fromUtf8(text).remove(u'\n').split(u'\t');
    return outcome;
}

// The table's cell of the longest stand-still, from the child's line.
QString StillCell(const QStringList& f) {
    if (f[1] == QStringLiteral("froze"))
        return QStringLiteral("froze in %1: still after %2 ms, ended").arg(f[4], f[2]);
    if (f[1] == QStringLiteral("memory"))
        return QStringLiteral("ended at %1 MB in %2").arg(f[2], f[4]);
    QString cell = QStringLiteral("%1 (%2)").arg(f[3], f[4]);
    if ((f[4] == QStringLiteral("open") || f[4] == QStringLiteral("start")) &&
        f[5] != QStringLiteral("0.0"))
        cell += QStringLiteral("; after it %1 at most").arg(f[5]);
    return cell;
}

int Parent(const std::vector<std::string>& chosen, double freezeS) {
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return 1;
    const TFiles files{scratch.filePath(QStringLiteral("files"))};
    std::fprintf(stderr, "making the files in %s ...\n", qPrintable(files.Folder));
    // In a process of their own: this one stays small, and its children's peak memory is theirs
    // (a spawned child starts from its parent's high-water mark).
    if (Spawn({"--make-files", files.Folder.toLocal8Bit()}, {}).Status != 0) {
        std::fprintf(stderr, "the files could not be made\n");
        return 1;
    }
    const QString target = QStringLiteral("<= %1 ms still, < %2 MB")
                               .arg(kStillLimitMs, 0, 'f', 0)
                               .arg(kMemoryLimitMb, 0, 'f', 0);
    std::printf("| case | what is done | time, ms | longest the window stood still, ms (in) | "
                "peak memory, MB | target | met? |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
    for (const TCase& c : kCases) {
        if (!chosen.empty() && std::find(chosen.begin(), chosen.end(), c.Name) == chosen.end())
            continue;
        const QString home = scratch.filePath(QString::fromLatin1(c.Name));
        if (!PrepareHome(c.Name, home, files)) {
            std::printf("| %s | %s | not-run | - | - | %s | - |\n", c.Name, c.What,
                        qPrintable(target));
            continue;
        }
        std::fprintf(stderr, "%s ...\n", c.Name);
        const TOutcome o = Spawn(
            {"--child", c.Name, files.Folder.toLocal8Bit(), QByteArray::number(freezeS)}, home);
        if (o.Fields.size() < 7) {
            std::printf("| %s | %s | failed (exit %d) | - | %.0f | %s | **no** |\n", c.Name, c.What,
                        o.Status, o.PeakMb, qPrintable(target));
            continue;
        }
        const bool ran = o.Fields[1] == QStringLiteral("ran");
        const bool met =
            ran && o.Fields[3].toDouble() <= kStillLimitMs && o.PeakMb < kMemoryLimitMb;
        QString what = QString::fromUtf8(c.What);
        if (!o.Fields[6].isEmpty() && o.Fields[6] != QStringLiteral("-"))
            what += QStringLiteral(" (said: ") +
                    QString(o.Fields[6]).replace(files.Folder, QStringLiteral("…")) + u')';
        std::printf("| %s | %s | %s | %s | %.0f | %s | %s |\n", c.Name, qPrintable(what),
                    ran ? qPrintable(o.Fields[2]) : "-", qPrintable(StillCell(o.Fields)), o.PeakMb,
                    qPrintable(target), met ? "yes" : "**no**");
        std::fflush(stdout);
        QDir(home).removeRecursively();
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--make-files") {
        const TFiles files{QString::fromLocal8Bit(argv[2])};
        return QDir().mkpath(files.Folder) && MakeFiles(files) ? 0 : 1;
    }
    if (argc >= 5 && std::string(argv[1]) == "--child") {
        const TFiles files{QString::fromLocal8Bit(argv[3])};
        int qtArgc = 1;
        TChild child(QString::fromLocal8Bit(argv[2]), files, std::atof(argv[4]) * 1000);
        return child.Run(qtArgc, argv);
    }
    std::vector<std::string> chosen;
    double freezeS = 20;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--case" && i + 1 < argc) {
            chosen.push_back(argv[++i]);
        } else if (a == "--freeze-s" && i + 1 < argc) {
            freezeS = std::atof(argv[++i]);
        } else if (a == "--list") {
            for (const TCase& c : kCases)
                std::printf("%s\t%s\n", c.Name, c.What);
            return 0;
        } else {
            std::fprintf(stderr, "usage: hostile_bench [--case NAME]... [--list] "
                                 "[--freeze-s SECONDS]\n");
            return 2;
        }
    }
    // A QCoreApplication for the paths; the children make their own windows.
    QCoreApplication app(argc, argv);
    return Parent(chosen, freezeS);
}
