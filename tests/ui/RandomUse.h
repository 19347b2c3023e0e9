#pragma once

// The machinery of the random use run: the window, the random choices, the model of what each
// command promises, the checks and the trail of the last actions. The actions themselves live
// in RandomUseTest.cpp (the window as a whole), RandomUseCreation.cpp (the creation tab) and
// RandomUseFile.cpp (the file tab and its files).

#include "ActiveWindow.h"
#include "FormFixture.h"

#include <QAbstractButton>
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <deque>
#include <map>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

inline std::string Str(const QString& s) {
    return s.toStdString();
}

// Anything but printable ASCII written as \u{...}: invisible characters are the ones that matter.
inline std::string Shown(const QString& s) {
    std::string out;
    for (const QChar c : s) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F)
            out += char(c.unicode());
        else
            out += "\\u{" + QString::number(c.unicode(), 16).toStdString() + "}";
    }
    return '"' + out + '"';
}

// The report's text: "." appended when the message ends with a character after "." in code
// order.
inline QString Reported(const QString& message) {
    return !message.isEmpty() && message.back() > u'.' ? message + u'.' : message;
}
// A file's error: the file's full path on a second line.
inline QString Reported(const QString& message, const QString& path) {
    return Reported(message) + u'\n' + QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// The last actions, for a failure and for a sanitizer report, which ends the process.
struct TTrail {
    std::uint64_t Seed = 0;
    int Index = 0;
    std::deque<std::string> Last;

    std::string Text() const {
        std::string text = "seed " + std::to_string(Seed) + ", action " + std::to_string(Index) +
                           "; replay with ZIFRANO_RANDOM_SEED=" + std::to_string(Seed) +
                           " ZIFRANO_RANDOM_ACTIONS=" + std::to_string(Index + 1) +
                           "\nlast actions:\n";
        for (const std::string& a : Last)
            text += "  " + a + "\n";
        return text;
    }
};

enum class TCommand { Forward, Back, Restart, Answer, Slideshow };

inline std::string KeyName(Qt::Key key) {
    const QString name = QKeySequence(key).toString();
    return name.isEmpty() ? std::to_string(int(key)) : name.toStdString();
}

constexpr int kCreationTab = 0;
constexpr int kFileTab = 1;

// One run: its seed and how many actions it takes.
struct TRandomRun {
    std::uint64_t Seed = 0;
    int Actions = 0;
};
inline void PrintTo(const TRandomRun& run, std::ostream* out) {
    *out << "seed " << run.Seed << ", " << run.Actions << " actions";
}

class RandomUseTest : public TActiveWindow<FormTest>,
                      public ::testing::WithParamInterface<TRandomRun> {
protected:
    void SetUp() override;
    void TearDown() override;

    // --- random choices ---------------------------------------------------------------------

    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(rng); }
    template <class T> const T& Pick(const std::vector<T>& from) {
        return from[static_cast<std::size_t>(Uniform(0, int(from.size()) - 1))];
    }

    QString TypedText(const char* alphabet, int maxLength) {
        const QString chars = QString::fromUtf8(alphabet);
        QString text;
        for (int n = Uniform(1, maxLength); n > 0; --n)
            text += chars[Uniform(0, int(chars.size()) - 1)];
        return text;
    }

    QByteArray RandomBytes();

    QString Path(const QString& name) const { return folder.filePath(name); }

    // The name the dialog hands back once the default extension is added to a bare name.
    static QString WithDefaultExt(const QString& chosen);

    // --- the model: what the commands promise ---------------------------------------------

    QString MemoLine(int index) const;

    // The file tab shows line i of the memo as it is now.
    void ExpectLineShown(int i);

    // What a command does on the tab where it is given, on each tab's part of the model.
    void ExpectCommand(TCommand command, int tab);
    void ExpectCreationCommand(TCommand command);
    void ExpectFileCommand(TCommand command);

    // What the control does when it is clicked; nothing for the settings.
    std::optional<TCommand> CommandOf(const QAbstractButton* b) const;

    // --- checks -----------------------------------------------------------------------------

    template <class A, class B> void Same(const A& actual, const B& expected, const char* what) {
        if (actual == expected)
            return;
        if constexpr (std::is_same_v<A, QString>) {
            qsizetype at = 0;
            while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
                ++at;
            failures.push_back(std::string(what) + ": " + Shown(actual) + ", expected " +
                               Shown(expected) + " (they part at character " + std::to_string(at) +
                               ": " + Shown(actual.mid(at, 1)) + " for " +
                               Shown(expected.mid(at, 1)) + ")");
        } else
            failures.push_back(std::string(what) + ": " + std::to_string(actual) + ", expected " +
                               std::to_string(expected));
    }

    void Holds(bool ok, const std::string& what) {
        if (!ok)
            failures.push_back(what);
    }

    // Ties the screen to the state after every action: each tab, then the window.
    void CheckInvariants();
    void CheckCreationTab();
    void CheckFileTab();

    // The slideshow buttons' own promises, checked once the action is over.
    void CheckSlideshow();

    void Settle();

    // "Enregistré : …" goes after 4 s of the clock on the wall: on a loaded machine after fewer
    // actions, and the status bar it leaves changes which controls are on screen, so one seed
    // took other actions from one machine to the next. The run gives it a number of actions
    // instead, about what 4 s hold, so that a seed replays anywhere.
    static constexpr int kSavedNoteActions = 700;
    void CountTheSavedNote();
    int savedNoteLeft = 0;

    // --- actions ----------------------------------------------------------------------------

    void Log(const std::string& what) {
        const std::string line = "#" + std::to_string(trail.Index) + " " + what;
        if (verbose)
            std::printf("%s\n", line.c_str());
        trail.Last.push_back(line);
        if (trail.Last.size() > 40)
            trail.Last.pop_front();
    }

    std::vector<QAbstractButton*> Controls() const;

    static QPoint HitPoint(QAbstractButton* b);

    // A user reaches only what is on screen.
    bool OnScreen(const QWidget* w) const {
        return w->isVisible() && form->rect().contains(w->mapTo(form.get(), w->rect().center()));
    }

    bool ClickControl();

    // Presses an enabled button as a user does: a mouse click, or pressKey on the focused
    // button when it is set.
    void ClickButton(QAbstractButton* b);
    void Activate(QAbstractButton* b);
    std::optional<Qt::Key> pressKey;

    // Clicks the button when a user can reach it; false when it is off screen.
    bool ClickIfOnScreen(QAbstractButton* b) {
        if (!OnScreen(b))
            return false;
        ClickButton(b);
        return true;
    }

    // "Créer": the set that the settings ask for, then its first exercise.
    void Create();

    struct TAnswer {
        std::optional<QString> Chosen; // what the dialog hands back; nothing for a cancel
        std::string What;
    };

    TAnswer SaveAnswer();

    // Where the next dialog starts: the folder of the name chosen last while it exists, else
    // the program's folder, which the test's user may write.
    QString lastFolder;
    [[nodiscard]] QString StartFolderNow() const {
        return !lastFolder.isEmpty() && QFileInfo(lastFolder).isDir()
                   ? lastFolder
                   : QCoreApplication::applicationDirPath();
    }

    // "Enregistrer": the file holds every exercise of the set, or the error is reported.
    void Save();

    TAnswer OpenAnswer(bool dialog);

    // "Fichier" › "Ouvrir", or a file dropped on the window.
    void Open(bool dialog);

    bool TypeInSpinEdit();

    bool EditMemo();

    bool SwitchTab();

    bool Resize();

    static bool Editable(const QWidget* w);

    bool PressKey();

    bool ShowShortcuts();

    struct TAction {
        const char* Kind;
        int Weight;
        bool (RandomUseTest::*Run)();
    };

    bool OpenThroughMenu();
    bool DropFile();
    bool ShowCreationTab();
    bool CreateSet();
    bool ResetSettings();
    bool SaveFile();

    // One random action, drawn again while the drawn one cannot be done (nothing on screen);
    // gives its kind.
    const char* Act();

    QTemporaryDir folder;
    std::uint64_t seed = 0;
    int actions = 0;
    bool verbose = false;
    std::mt19937_64 rng;
    TClockRandom creationRandom{0};
    TTrail trail;
    std::vector<std::string> failures;
    std::map<QString, QByteArray> known; // the files on disk and their bytes
    QStringList expectedReports;
    int reportsSeen = 0;
    bool shortcutsShown = false;

    // The creation tab: what is on display when no exercise of the set is.
    bool totalShown = false;
    QString step;
    QString display;
    std::int32_t next = 0;
    bool solution = false;
    // The slideshow.
    bool settingsHidden = false;
    bool memoPanelHidden = false;
    int slideshowPressed = -1;
    bool expectMaximised = false;
    Qt::WindowStates stateBefore;
    int tab = kCreationTab;
    // The file tab.
    bool opened = false;
    int index = 0;
    int lineCount = 0;
    bool showAnswer = false;
    QString question;
    QString answer;
    QString answerText;
};
