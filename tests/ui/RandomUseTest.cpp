// A long run of random user actions on one window. After every action the screen is checked
// against the state and against what the commands promise. ZIFRANO_RANDOM_ACTIONS sets the
// number of actions, ZIFRANO_RANDOM_SEED the seed (printed, so that a failing run can be
// replayed), ZIFRANO_RANDOM_VERBOSE=1 prints every action as it runs; scripts/random-use runs
// it long.

#include "FormFixture.h"

#include "ExerciseText.h"
#include "TextLoading.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringDecoder>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include <dlfcn.h>

namespace {

std::uint64_t EnvNumber(const char* name, std::uint64_t fallback) {
    bool ok = false;
    const std::uint64_t value = qEnvironmentVariable(name).toULongLong(&ok, 0);
    return ok ? value : fallback;
}

std::string Str(const QString& s) {
    return s.toStdString();
}

// Anything but printable ASCII written as \u{...}: invisible characters are the ones that matter.
std::string Shown(const QString& s) {
    std::string out;
    for (const QChar c : s) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F)
            out += char(c.unicode());
        else
            out += "\\u{" + QString::number(c.unicode(), 16).toStdString() + "}";
    }
    return '"' + out + '"';
}

QString ExerciseOnScreen(const TOperation& op, bool withSolution) {
    return QString::fromStdString(DisplayText(op, withSolution));
}

// The report's text: "." appended when the message ends with a character after "." in code
// order.
QString Reported(const QString& message) {
    return !message.isEmpty() && message.back() > u'.' ? message + u'.' : message;
}

QString CantOpen(const QString& path) {
    return Reported(QStringLiteral("Impossible d'ouvrir le fichier ") + path);
}

// The lines of a text: CR LF, LF alone and CR alone each end one; nothing after a final end.
QStringList LinesOf(const QString& text) {
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n') {
            line += c;
            continue;
        }
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        lines << line;
        line.clear();
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

// What the memo must hold after opening a file of these bytes. The text is known here for
// UTF-8 and for bytes that Windows-1252 shares with Latin-1; otherwise only the number of
// lines is (line ends are the same bytes in both encodings).
struct TFileText {
    qsizetype LineCount = 0;
    std::optional<QStringList> Lines;
};

TFileText FileTextOf(const QByteArray& bytes) {
    QString text;
    bool known = true;
    if (QByteArrayView(bytes).isValidUtf8()) {
        QByteArrayView rest(bytes);
        if (rest.startsWith("\xEF\xBB\xBF"))
            rest = rest.sliced(3);
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                        QStringConverter::Flag::ConvertInitialBom);
        text = utf8.decode(rest);
    } else {
        text = QString::fromLatin1(bytes);
        known = std::none_of(bytes.begin(), bytes.end(), [](char b) {
            const auto u = static_cast<unsigned char>(b);
            return u >= 0x80 && u < 0xA0;
        });
    }
    const QStringList lines = LinesOf(text);
    return {lines.size(), known ? std::optional<QStringList>(lines) : std::nullopt};
}

// A memo line can hold neither a paragraph separator nor the two characters that the memo
// takes for the edges of a frame: each must still be one character of the line, whichever.
bool SameLine(const QString& memoLine, const QString& fileLine) {
    if (memoLine.size() != fileLine.size())
        return false;
    for (qsizetype i = 0; i < fileLine.size(); ++i) {
        const char16_t c = fileLine[i].unicode();
        if (memoLine[i] != fileLine[i] && c != 0x2029 && c != 0xFDD0 && c != 0xFDD1)
            return false;
    }
    return true;
}

bool InRange(std::int32_t x, std::int32_t low, std::int32_t high) {
    return low <= high ? (x >= low && x <= high) : (x >= low || x <= high);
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

TTrail* liveTrail = nullptr;

void PrintTrailOnDeath() {
    if (liveTrail)
        std::fprintf(stderr, "\nrandom use run ended by a sanitizer report: %s",
                     liveTrail->Text().c_str());
}

// A sanitizer report ends the process without a test failure. Each sanitizer runtime keeps its
// own death callback, and GCC links UBSan's apart from ASan's: set it in every one loaded.
void OnSanitizerDeath(void (*callback)()) {
    using TSetter = void (*)(void (*)());
    const char* const setter = "__sanitizer_set_death_callback";
    if (auto set = reinterpret_cast<TSetter>(dlsym(RTLD_DEFAULT, setter)))
        set(callback);
    if (void* ubsan = dlopen("libubsan.so.1", RTLD_NOW | RTLD_NOLOAD)) {
        if (auto set = reinterpret_cast<TSetter>(dlsym(ubsan, setter)))
            set(callback);
        dlclose(ubsan);
    }
}

enum class TCommand { Forward, Back, Restart, Answer, Slideshow };

std::string KeyName(Qt::Key key) {
    const QString name = QKeySequence(key).toString();
    return name.isEmpty() ? std::to_string(int(key)) : name.toStdString();
}

constexpr int kCreationTab = 0;
constexpr int kFileTab = 1;

} // namespace

class RandomUseTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        ASSERT_TRUE(folder.isValid());
        seed = EnvNumber("ZIFRANO_RANDOM_SEED", 20240611);
        actions = static_cast<int>(EnvNumber("ZIFRANO_RANDOM_ACTIONS", 3000));
        verbose = EnvNumber("ZIFRANO_RANDOM_VERBOSE", 0) != 0;
        rng.seed(seed);
        creationRandom.Seed(seed ^ 0x9E3779B97F4A7C15ULL);
        form->SetRandomSource(&creationRandom);
        trail.Seed = seed;
        liveTrail = &trail;
        OnSanitizerDeath(PrintTrailOnDeath);
        ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("dossier.zfo")));
        QFile empty(Path(QStringLiteral("vide.zfo")));
        ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
        empty.close();
        known[empty.fileName()] = {};
        settingsHidden = Find<QWidget>("Panel1")->isHidden();
        memoPanelHidden = Find<QWidget>("panel30")->isHidden();
    }
    void TearDown() override {
        OnSanitizerDeath(nullptr);
        liveTrail = nullptr;
        FormTest::TearDown();
    }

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

    QByteArray RandomBytes() {
        // Either a mixture with stray high bytes (Windows-1252) or valid UTF-8 pieces.
        const bool utf8 = Chance(0.5);
        static const std::vector<QByteArray> pieces = {
            "\xC3\xA9",          "\xE2\x82\xAC", "\xE2\x80\xA8",     "\xE2\x80\xA9",
            "\xC2\x85",          "\xEF\xBB\xBF", "\xF0\x9F\x98\x80", "\xC2\xA0",
            QByteArray("\0", 1), "\xEF\xB7\x90", "\xEF\xB7\x91"};
        QByteArray bytes;
        if (Chance(0.1))
            bytes += "\xEF\xBB\xBF";
        for (int n = Uniform(0, 200); n > 0; --n) {
            const int kind = Uniform(0, 99);
            if (kind < 45)
                bytes += char(Uniform(0x20, 0x7E));
            else if (kind < 55)
                bytes += '@';
            else if (kind < 60)
                bytes += '\0';
            else if (kind < 68)
                bytes += '\n';
            else if (kind < 74)
                bytes += '\r';
            else if (kind < 80)
                bytes += "\r\n";
            else if (kind < 83)
                bytes += '\t';
            else if (utf8)
                bytes += Pick(pieces);
            else
                bytes += char(Uniform(0x80, 0xFF));
        }
        return bytes;
    }

    QString Path(const QString& name) const { return folder.filePath(name); }

    // The name the dialog hands back once the default extension is added to a bare name.
    static QString WithDefaultExt(const QString& chosen) {
        if (QFileInfo(chosen).suffix().isEmpty() && !chosen.endsWith(u'/'))
            return chosen + QStringLiteral(".zfo");
        return chosen;
    }

    // --- the model: what the commands promise ---------------------------------------------

    QString MemoLine(int index) const {
        if (index < 0)
            return {};
        const QTextBlock block = form->Memo1->document()->findBlockByNumber(index);
        return block.isValid() ? block.text() : QString();
    }

    // The file tab shows line i of the memo as it is now.
    void ExpectLineShown(int i) {
        const QString line = MemoLine(i);
        const qsizetype at = line.indexOf(u'@');
        question = at < 0 ? line : line.left(at);
        answerText = at < 0 ? QString() : line.mid(at + 1);
        answer = showAnswer ? answerText : QString();
    }

    void ExpectCommand(TCommand command, int tab) {
        if (tab == kCreationTab) {
            const TExerciseSet& set = form->Exercises;
            switch (command) {
            case TCommand::Forward:
                if (!form->Button2->isEnabled())
                    return;
                totalShown = true;
                if (set.EndPos > 1 && next < set.EndPos)
                    ++next;
                return;
            case TCommand::Back:
                if (set.NextPos > 2) {
                    totalShown = true;
                    if (set.EndPos > 1)
                        --next;
                }
                return;
            case TCommand::Restart:
                totalShown = true;
                if (set.EndPos > 1)
                    next = 2;
                return;
            case TCommand::Answer:
                solution = !solution;
                totalShown = true;
                return;
            case TCommand::Slideshow:
                slideshowPressed = kCreationTab;
                if (!settingsHidden)
                    expectMaximised = true;
                else
                    stateBefore = form->windowState();
                settingsHidden = !settingsHidden;
                return;
            }
        }
        switch (command) {
        case TCommand::Forward:
            if (index < lineCount - 1)
                ExpectLineShown(++index);
            return;
        case TCommand::Back:
            if (index > 0)
                ExpectLineShown(--index);
            return;
        case TCommand::Restart:
            return;
        case TCommand::Answer:
            showAnswer = !showAnswer;
            if (lineCount >= 2) {
                ExpectLineShown(index);
            } else if (opened) {
                index = 0;
                ExpectLineShown(0);
            }
            return;
        case TCommand::Slideshow:
            slideshowPressed = kFileTab;
            expectMaximised = true;
            memoPanelHidden = !memoPanelHidden;
            return;
        }
    }

    // What the control does when it is clicked; nothing for the settings.
    std::optional<TCommand> CommandOf(const QAbstractButton* b) const {
        if (b == form->Button2 || b == form->Button7)
            return TCommand::Forward;
        if (b == form->Button5 || b == form->Button9)
            return TCommand::Back;
        if (b == form->Button3)
            return TCommand::Restart;
        if (b == form->CheckBox5 || b == form->CheckBox6)
            return TCommand::Answer;
        if (b == form->Button4 || b == form->Button8)
            return TCommand::Slideshow;
        return std::nullopt;
    }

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

    // Ties the screen to the state after every action.
    void CheckInvariants() {
        const TExerciseSet& set = form->Exercises;
        Holds(set.EndPos >= 0 && set.EndPos <= MaxExercises + 1,
              "EndPos " + std::to_string(set.EndPos) + " outside 0..101");
        const QString total = Text("Label14");
        if (totalShown || set.EndPos != 0)
            Same(total, QString::number(std::max(set.EndPos - 1, 0)), "Label14 (total)");
        else
            Same(total, QString(), "Label14 before the Avancer action ever ran");

        Same(form->CheckBox5->isChecked(), solution, "CheckBox5 checked");
        if (set.EndPos > 1) {
            // A non-empty set always has an exercise on display, the one before NextPos.
            Same(set.NextPos, next, "NextPos");
            Holds(set.NextPos >= 2 && set.NextPos <= set.EndPos,
                  "NextPos " + std::to_string(set.NextPos) + " outside 2.." +
                      std::to_string(set.EndPos));
            if (set.NextPos >= 2 && set.NextPos <= set.EndPos) {
                const TOperation& op = set.Operations[static_cast<std::size_t>(set.NextPos - 1)];
                step = QString::number(set.NextPos - 1);
                display = ExerciseOnScreen(op, solution);
                Same(Text("Label6"), solution ? QString::number(op.Solution) : QString(),
                     "Label6 (solution)");
            }
        }
        // Without an exercise of the set on display, the last one shown stays.
        Same(Text("Label11"), step, "Label11 (step)");
        Same(Text("Label15"), display, "Label15 (display)");

        const TViewerState& v = form->Viewer;
        Holds(v.LineIndex >= 0 && v.LineIndex <= std::max(v.LineCount - 1, 0),
              "LineIndex " + std::to_string(v.LineIndex) + " outside 0.." +
                  std::to_string(std::max(v.LineCount - 1, 0)));
        Same(v.LineIndex, index, "LineIndex");
        Same(v.LineCount, lineCount, "LineCount");
        Same(v.AnswerText, answerText, "AnswerText");
        Same(Text("Label16"), question, "Label16 (question)");
        Same(Text("Label17"), answer, "Label17 (answer)");
        Same(form->CheckBox6->isChecked(), showAnswer, "CheckBox6 checked");

        Same(form->PageControl1->currentIndex(), tab, "current tab");
        Same(form->Panel1->isHidden(), settingsHidden, "Panel1 hidden");
        Same(form->panel30->isHidden(), memoPanelHidden, "panel30 hidden");
        if (tab == kFileTab)
            Same(form->Panel14->height(), form->Panel13->height() / 2,
                 "question area height (half of Panel13)");

        const QStringList shown = report.Shown.mid(reportsSeen);
        reportsSeen = int(report.Shown.size());
        Holds(shown == expectedReports, "error report: [" + Str(shown.join(u'|')) +
                                            "], expected [" + Str(expectedReports.join(u'|')) +
                                            "]");
        expectedReports.clear();
    }

    // The slideshow buttons' own promises, checked once the action is over.
    void CheckSlideshow() {
        if (expectMaximised)
            Holds(form->windowState().testFlag(Qt::WindowMaximized),
                  "window maximised by Diaporama");
        else if (slideshowPressed == kCreationTab)
            Holds(form->windowState() == stateBefore, "leaving the slideshow keeps the state");
        expectMaximised = false;
        slideshowPressed = -1;
    }

    void Settle() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }

    // --- actions ----------------------------------------------------------------------------

    void Log(const std::string& what) {
        const std::string line = "#" + std::to_string(trail.Index) + " " + what;
        if (verbose)
            std::printf("%s\n", line.c_str());
        trail.Last.push_back(line);
        if (trail.Last.size() > 40)
            trail.Last.pop_front();
    }

    std::vector<QAbstractButton*> Controls() const {
        std::vector<QAbstractButton*> all;
        for (QAbstractButton* b : form->findChildren<QAbstractButton*>()) {
            const QString name = b->objectName();
            if (name.startsWith(u"Button") || name.startsWith(u"CheckBox") ||
                name.startsWith(u"RadioButton"))
                all.push_back(b);
        }
        std::sort(all.begin(), all.end(),
                  [](auto* a, auto* b) { return a->objectName() < b->objectName(); });
        return all;
    }

    static QPoint HitPoint(QAbstractButton* b) {
        if (qobject_cast<QPushButton*>(b))
            return b->rect().center();
        QStyleOptionButton option;
        option.initFrom(b);
        const auto element = qobject_cast<QRadioButton*>(b) ? QStyle::SE_RadioButtonIndicator
                                                            : QStyle::SE_CheckBoxIndicator;
        return b->style()->subElementRect(element, &option, b).center();
    }

    // A user reaches only what is on screen.
    bool OnScreen(const QWidget* w) const {
        return w->isVisible() && form->rect().contains(w->mapTo(form.get(), w->rect().center()));
    }

    bool ClickControl() {
        std::vector<QAbstractButton*> reachable;
        for (QAbstractButton* b : Controls())
            if (OnScreen(b))
                reachable.push_back(b);
        if (reachable.empty())
            return false;
        QAbstractButton* b = Pick(reachable);
        ClickButton(b);
        return true;
    }

    void ClickButton(QAbstractButton* b) {
        const bool enabled = b->isEnabled();
        Log("click " + Str(b->objectName()) + (enabled ? "" : " (disabled)"));
        if (!enabled) {
            const TExerciseSet before = form->Exercises;
            QTest::mouseClick(b, Qt::LeftButton, {}, HitPoint(b));
            Holds(form->Exercises.NextPos == before.NextPos &&
                      form->Exercises.EndPos == before.EndPos,
                  "a disabled control changed the set");
            return;
        }
        if (b == form->Button1) {
            Create();
            return;
        }
        if (b == form->Button6) {
            Save();
            return;
        }
        const bool wasChecked = b->isChecked();
        if (const auto command = CommandOf(b))
            ExpectCommand(*command, tab);
        QTest::mouseClick(b, Qt::LeftButton, {}, HitPoint(b));
        if (qobject_cast<QRadioButton*>(b))
            Holds(b->isChecked(), Str(b->objectName()) + " not selected by its click");
        else if (b->isCheckable())
            Holds(b->isChecked() != wasChecked, Str(b->objectName()) + " not toggled by its click");
    }

    // "Créer": the set that the settings ask for, then its first exercise.
    void Create() {
        struct TKind {
            QCheckBox* Box;
            TSpinEdit* Count;
            QRadioButton* Custom;
            TSpinEdit* Low;
            TSpinEdit* High;
        };
        const TKind kinds[] = {
            {form->CheckBox1, form->SpinEdit9, form->RadioButton2, form->SpinEdit1,
             form->SpinEdit2},
            {form->CheckBox2, form->SpinEdit10, form->RadioButton4, form->SpinEdit3,
             form->SpinEdit4},
            {form->CheckBox3, form->SpinEdit11, form->RadioButton6, form->SpinEdit5,
             form->SpinEdit6},
            {form->CheckBox4, form->SpinEdit12, form->RadioButton8, form->SpinEdit7,
             form->SpinEdit8},
        };
        const auto range = [](QRadioButton* custom, TSpinEdit* low, TSpinEdit* high) {
            return custom->isChecked() ? std::pair(low->value(), high->value()) : std::pair(1, 10);
        };
        bool none = true;
        for (const TKind& k : kinds)
            none = none && !k.Box->isChecked();
        std::vector<std::int32_t> perKind;
        std::vector<std::pair<std::int32_t, std::int32_t>> ranges;
        std::int64_t room = MaxExercises;
        for (int i = 0; i < 4; ++i) {
            const bool ticked = kinds[i].Box->isChecked() || (i == 0 && none);
            const std::int64_t count = ticked ? std::max(kinds[i].Count->value(), 0) : 0;
            perKind.push_back(static_cast<std::int32_t>(std::min(count, room)));
            room -= perKind.back();
            ranges.push_back(range(kinds[i].Custom, kinds[i].Low, kinds[i].High));
        }
        const auto quotients = range(form->RadioButton10, form->SpinEdit13, form->SpinEdit14);

        // Clearing a checked box re-shows the exercise on display without its solution, on the
        // old set; with an empty new set it stays there.
        const TExerciseSet& set = form->Exercises;
        if (solution && set.EndPos > 1)
            display =
                ExerciseOnScreen(set.Operations[static_cast<std::size_t>(set.NextPos - 1)], false);
        solution = false;
        totalShown = true;
        QTest::mouseClick(form->Button1, Qt::LeftButton, {}, HitPoint(form->Button1));

        const std::int32_t expected = perKind[0] + perKind[1] + perKind[2] + perKind[3];
        Same(set.EndPos, expected + 1, "EndPos after Créer");
        Holds(!none || form->CheckBox1->isChecked(), "Créer with no kind ticks Additions");
        Holds(form->Button2->isEnabled(), "Avancer enabled by Créer");
        if (expected > 0)
            next = 2;
        std::int32_t pos = 1;
        for (int i = 0; i < 4; ++i) {
            const auto [low, high] = ranges[static_cast<std::size_t>(i)];
            for (std::int32_t n = 0; n < perKind[static_cast<std::size_t>(i)]; ++n, ++pos) {
                const TOperation& op = set.Operations[static_cast<std::size_t>(pos)];
                const std::string where = "exercise " + std::to_string(pos);
                Same(op.Kind, i + 1, (where + " kind").c_str());
                bool ok = false;
                switch (op.Kind) {
                case KindAddition:
                    ok = op.Solution == op.Operand1 + op.Operand2;
                    break;
                case KindSubtraction:
                    ok = op.Operand1 >= op.Operand2 && op.Solution == op.Operand1 - op.Operand2;
                    break;
                case KindMultiplication:
                    ok = op.Solution == op.Operand1 * op.Operand2;
                    break;
                case KindDivision:
                    ok = op.Solution != 0 && op.Operand1 == op.Solution * op.Operand2 &&
                         (InRange(op.Solution, quotients.first, quotients.second) ||
                          (op.Solution == 1 && InRange(0, quotients.first, quotients.second)));
                    break;
                }
                const bool divisorOnly = op.Kind == KindDivision;
                // A drawn divisor of 0 becomes 1, as a quotient of 0 does.
                ok = ok &&
                     (InRange(op.Operand2, low, high) ||
                      (divisorOnly && op.Operand2 == 1 && InRange(0, low, high))) &&
                     (divisorOnly || InRange(op.Operand1, low, high));
                Holds(ok, where + " does not follow its kind and ranges: " +
                              std::to_string(op.Operand1) + " " + std::to_string(op.Kind) + " " +
                              std::to_string(op.Operand2) + " = " + std::to_string(op.Solution));
            }
        }
        if (expected > 0)
            Same(Text("Label11"), QStringLiteral("1"), "step after Créer");
    }

    struct TAnswer {
        std::optional<QString> Chosen; // what the dialog hands back; nothing for a cancel
        std::string What;
    };

    TAnswer SaveAnswer() {
        std::vector<QString> saved;
        for (const auto& [path, bytes] : known)
            saved.push_back(path);
        switch (Uniform(0, 9)) {
        case 0:
            return {std::nullopt, "cancel"};
        case 1:
        case 2:
            return {Pick(saved), "an existing file"};
        case 3:
            return {Path(QStringLiteral("sans extension")), "a bare name"};
        case 4:
            return {Path(QStringLiteral("absent/serie.zfo")), "a missing folder"};
        case 5:
            return {Pick(saved) + QStringLiteral("/serie.zfo"), "below a file"};
        case 6:
            return {Path(QStringLiteral("dossier.zfo")), "a folder"};
        case 7:
            return {Path(QString(300, u'n') + QStringLiteral(".zfo")), "a name too long"};
        default:
            return {Path(QStringLiteral("serie%1.zfo").arg(Uniform(1, 6))), "a new name"};
        }
    }

    // "Enregistrer": the file holds every exercise of the set, or the error is reported.
    void Save() {
        const TAnswer choice = SaveAnswer();
        Log("  save to " + choice.What + (choice.Chosen ? " " + Shown(*choice.Chosen) : ""));
        dialogs.Answers = {choice.Chosen};
        dialogs.Requests.clear();
        const QString step = Text("Label11");
        QTest::mouseClick(form->Button6, Qt::LeftButton, {}, HitPoint(form->Button6));
        Holds(dialogs.Answers.empty() && dialogs.Requests.size() == 1 &&
                  dialogs.Requests.front().Save &&
                  dialogs.Requests.front().DefaultExt == QStringLiteral("zfo") &&
                  dialogs.Requests.front().InitialDir == QCoreApplication::applicationDirPath(),
              "Enregistrer asks the save dialog once, in the program's folder");
        Same(Text("Label11"), step, "step number after a save");
        if (!choice.Chosen)
            return;
        const QString path = WithDefaultExt(*choice.Chosen);
        const QFileInfo target(path);
        if (choice.What == "a missing folder") {
            expectedReports << Reported(QStringLiteral("Fichier introuvable"));
        } else if (choice.What == "below a file" || choice.What == "a name too long") {
            expectedReports << Reported(QStringLiteral("Nom de fichier incorrect"));
        } else if (choice.What == "a folder") {
            expectedReports << Reported(
                QStringLiteral("Impossible de remplacer ce qui n'est pas un fichier ordinaire"));
            Holds(target.isDir(), "a failed save leaves the folder");
        } else {
            QByteArray bytes;
            const TExerciseSet& set = form->Exercises;
            for (std::int32_t p = 1; p < set.EndPos; ++p)
                bytes += QByteArray::fromStdString(
                             FileLine(set.Operations[static_cast<std::size_t>(p)])) +
                         "\r\n";
            QFile file(path);
            Holds(file.open(QIODevice::ReadOnly) && file.readAll() == bytes,
                  "the saved file holds the set: " + Str(path));
            known[path] = bytes;
        }
        const QStringList hidden =
            QDir(folder.path())
                .entryList(QStringList{QStringLiteral(".*")},
                           QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        Holds(hidden.isEmpty(), "temporary files left behind: " + Str(hidden.join(u' ')));
    }

    TAnswer OpenAnswer(bool dialog) {
        std::vector<QString> files;
        for (const auto& [path, bytes] : known)
            files.push_back(path);
        switch (Uniform(dialog ? 0 : 1, 11)) {
        case 0:
            return {std::nullopt, "cancel"};
        case 1:
        case 2:
        case 3:
            return {Pick(files), "a known file"};
        case 4:
        case 5: {
            const QString path = Path(QStringLiteral("octets%1.zfo").arg(Uniform(1, 8)));
            QFile file(path);
            const QByteArray bytes = RandomBytes();
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
                ADD_FAILURE() << "cannot write " << Str(path);
            known[path] = bytes;
            return {path, "random bytes"};
        }
        case 6:
            return {Path(QStringLiteral("absent.zfo")), "a missing file"};
        case 7:
            return {Path(QStringLiteral("dossier.zfo")), "a folder"};
        case 8:
            return {folder.path() + u'/', "a folder with its slash"};
        case 9: {
            const QString path = Path(QStringLiteral("grand.zfo"));
            if (!QFileInfo::exists(path)) {
                QFile file(path); // sparse: nothing is written
                if (!file.open(QIODevice::WriteOnly) || !file.resize(MemoCapacity + 1))
                    ADD_FAILURE() << "cannot make " << Str(path);
            }
            return {path, "a file too large for the memo"};
        }
        case 10:
            return {Path(QString(300, u'n') + QStringLiteral(".zfo")), "a name too long"};
        default:
            return {Path(QStringLiteral("vide.zfo")), "the empty file"};
        }
    }

    // "Fichier" › "Ouvrir", or a file dropped on the window.
    void Open(bool dialog) {
        const TAnswer choice = OpenAnswer(dialog);
        Log(std::string(dialog ? "Ouvrir " : "drop ") + choice.What +
            (choice.Chosen ? " " + Shown(*choice.Chosen) : ""));
        const QString memoBefore = form->Memo1->toPlainText();
        if (dialog) {
            dialogs.Answers = {choice.Chosen};
            dialogs.Requests.clear();
            form->Ouvrir1->trigger();
            Holds(dialogs.Answers.empty() && dialogs.Requests.size() == 1 &&
                      !dialogs.Requests.front().Save &&
                      dialogs.Requests.front().Filter == QStringLiteral("Math|*.zfo") &&
                      dialogs.Requests.front().DefaultExt == QStringLiteral("zfo") &&
                      dialogs.Requests.front().InitialDir == QCoreApplication::applicationDirPath(),
                  "Ouvrir asks the open dialog once, in the program's folder");
        } else {
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(*choice.Chosen)});
            // As a drag does: the window takes it on entering, then the drop.
            const QPoint at = form->rect().center();
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(form.get(), &enter);
            Holds(enter.isAccepted(), "the window takes a dragged file");
            QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(form.get(), &drop);
        }
        if (!choice.Chosen)
            return;
        const QString path = dialog ? WithDefaultExt(*choice.Chosen) : *choice.Chosen;
        const auto found = known.find(path);
        if (found == known.end()) {
            // The handler ends before anything changes.
            if (choice.What == "a file too large for the memo")
                expectedReports << Reported(QStringLiteral("Le texte dépasse la capacité du mémo"));
            else
                expectedReports << CantOpen(path);
            Same(form->Memo1->toPlainText(), memoBefore, "memo after a failed opening");
            return;
        }
        const TFileText text = FileTextOf(found->second);
        opened = true;
        index = 0;
        lineCount = static_cast<int>(text.LineCount);
        tab = kFileTab;
        const QString answerBefore = answer;
        ExpectLineShown(0);
        answer = answerBefore; // opening leaves the answer area alone
        const QTextDocument* memo = form->Memo1->document();
        Same(memo->blockCount(), std::max(lineCount, 1), "memo lines after opening (the file's)");
        if (text.Lines) {
            for (int i = 0; i < std::min(memo->blockCount(), int(text.Lines->size())); ++i)
                if (!SameLine(MemoLine(i), text.Lines->at(i))) {
                    Same(MemoLine(i), text.Lines->at(i),
                         ("memo line " + std::to_string(i) + " after opening").c_str());
                    break;
                }
        }
    }

    bool TypeInSpinEdit() {
        std::vector<TSpinEdit*> fields;
        for (TSpinEdit* s : form->findChildren<TSpinEdit*>())
            if (OnScreen(s))
                fields.push_back(s);
        if (fields.empty())
            return false;
        std::sort(fields.begin(), fields.end(),
                  [](auto* a, auto* b) { return a->objectName() < b->objectName(); });
        TSpinEdit* field = Pick(fields);
        QLineEdit* edit = field->findChild<QLineEdit*>();
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(Uniform(0, edit->width()), 5));
        std::string what = "type in " + Str(field->objectName()) + ":";
        for (int n = Uniform(1, 3); n > 0; --n) {
            switch (Uniform(0, 5)) {
            case 0:
            case 1: {
                const QString typed = TypedText("0123456789--++abzXY .,", 8);
                what += " keys " + Shown(typed);
                QTest::keyClicks(field, typed);
                break;
            }
            case 2:
                what += " clear";
                QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(field, Qt::Key_Backspace);
                break;
            case 3: {
                static const std::vector<QString> pasted = {QStringLiteral("2147483648"),
                                                            QStringLiteral("2147483647"),
                                                            QStringLiteral("-2147483648"),
                                                            QStringLiteral("-2147483649"),
                                                            QStringLiteral("99999999999999999999"),
                                                            QStringLiteral("+7"),
                                                            QStringLiteral("007"),
                                                            QStringLiteral("1e3"),
                                                            QStringLiteral(" 12"),
                                                            QStringLiteral("100"),
                                                            QStringLiteral("-1"),
                                                            QStringLiteral("0")};
                const QString text = Pick(pasted);
                const bool replace = Chance(0.7);
                what += std::string(replace ? " paste over " : " paste ") + Shown(text);
                if (replace)
                    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
                QGuiApplication::clipboard()->setText(text);
                QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
                break;
            }
            case 4: {
                const bool up = Chance(0.5);
                const int times = Uniform(1, 4);
                what += std::string(up ? " Up" : " Down") + " x" + std::to_string(times);
                for (int i = 0; i < times; ++i)
                    QTest::keyClick(field, up ? Qt::Key_Up : Qt::Key_Down);
                break;
            }
            default: {
                static const std::vector<Qt::Key> keys = {Qt::Key_Backspace, Qt::Key_Delete,
                                                          Qt::Key_Home, Qt::Key_End};
                const Qt::Key key = Pick(keys);
                what += " " + KeyName(key);
                QTest::keyClick(field, key);
                break;
            }
            }
        }
        Log(what + " -> " + Shown(field->text()));
        return true;
    }

    bool EditMemo() {
        QPlainTextEdit* memo = form->Memo1;
        if (!OnScreen(memo))
            return false;
        memo->setFocus();
        QTextCursor cursor = memo->textCursor();
        const int length = memo->document()->characterCount() - 1;
        cursor.setPosition(Uniform(0, length));
        memo->setTextCursor(cursor);
        if (length > 20000) {
            Log("memo cleared (too long)");
            memo->clear();
            return true;
        }
        switch (Uniform(0, 5)) {
        case 0: {
            const QString typed = TypedText("abc 0123456789+-x:=?@()", 10);
            Log("memo: type " + Shown(typed));
            QTest::keyClicks(memo, typed);
            break;
        }
        case 1: {
            const QString text = TypedText("7+5=?@\n\n é€(-3)x:\t\xe2\x80\xa8", 30);
            Log("memo: paste " + Shown(text));
            memo->insertPlainText(text);
            break;
        }
        case 2: {
            const int from = Uniform(0, length);
            const int to = Uniform(from, std::min(length, from + 40));
            Log("memo: delete " + std::to_string(from) + ".." + std::to_string(to));
            cursor.setPosition(from);
            cursor.setPosition(to, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
            break;
        }
        case 3: {
            const QString line = TypedText("0123456789+-x:=?@ ", 25);
            Log("memo: append line " + Shown(line));
            memo->appendPlainText(line);
            break;
        }
        case 4: {
            static const std::vector<Qt::Key> keys = {Qt::Key_Return, Qt::Key_Backspace,
                                                      Qt::Key_Delete};
            const Qt::Key key = Pick(keys);
            Log("memo: key " + KeyName(key));
            QTest::keyClick(memo, key);
            break;
        }
        default:
            if (Chance(0.2)) {
                Log("memo: select all, delete");
                QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(memo, Qt::Key_Delete);
            } else {
                Log("memo: key End, Return");
                QTest::keyClick(memo, Qt::Key_End);
                QTest::keyClick(memo, Qt::Key_Return);
            }
            break;
        }
        return true;
    }

    bool SwitchTab() {
        QTabBar* bar = form->PageControl1->tabBar();
        const int to = Uniform(0, 1);
        if (!OnScreen(bar) || !bar->rect().contains(bar->tabRect(to).center()))
            return false;
        Log("tab " + std::to_string(to));
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(to).center());
        tab = to;
        return true;
    }

    bool Resize() {
        if (Chance(0.1)) {
            Log("maximise");
            form->setWindowState(Qt::WindowMaximized);
        } else {
            const bool tiny = Chance(0.15);
            const QSize size = tiny ? QSize(Uniform(1, 200), Uniform(1, 200))
                                    : QSize(Uniform(200, 3840), Uniform(150, 2160));
            Log("resize " + std::to_string(size.width()) + "x" + std::to_string(size.height()));
            form->setWindowState(Qt::WindowNoState);
            form->resize(size);
        }
        return true;
    }

    static bool Editable(const QWidget* w) {
        for (; w; w = w->parentWidget()) {
            if (qobject_cast<const TSpinEdit*>(w) || qobject_cast<const QLineEdit*>(w))
                return true;
            if (const auto* memo = qobject_cast<const QPlainTextEdit*>(w))
                return !memo->isReadOnly();
        }
        return false;
    }

    bool PressKey() {
        if (Chance(0.5)) {
            std::vector<QWidget*> focusable;
            for (QAbstractButton* b : Controls())
                if (OnScreen(b) && b->isEnabled())
                    focusable.push_back(b);
            for (TSpinEdit* s : form->findChildren<TSpinEdit*>())
                if (OnScreen(s))
                    focusable.push_back(s);
            if (OnScreen(form->Memo1))
                focusable.push_back(form->Memo1);
            focusable.push_back(form->PageControl1->tabBar());
            std::sort(focusable.begin(), focusable.end(),
                      [](auto* a, auto* b) { return a->objectName() < b->objectName(); });
            Pick(focusable)->setFocus();
        }
        static const std::vector<Qt::Key> keys = {Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Right,
                                                  Qt::Key_Left,     Qt::Key_Space,  Qt::Key_S,
                                                  Qt::Key_Down,     Qt::Key_F5,     Qt::Key_Escape};
        const Qt::Key key = Pick(keys);
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : form.get();
        const bool typing = Editable(target);
        Log("key " + KeyName(key) + " on " + Str(target->objectName()) +
            (typing ? " (editable)" : ""));
        const bool inSlideshow = tab == kCreationTab ? settingsHidden : memoPanelHidden;
        std::optional<TCommand> command;
        switch (key) {
        case Qt::Key_PageDown:
            command = TCommand::Forward;
            break;
        case Qt::Key_PageUp:
            command = TCommand::Back;
            break;
        case Qt::Key_F5:
            command = TCommand::Slideshow;
            break;
        case Qt::Key_Escape:
            if (inSlideshow)
                command = TCommand::Slideshow;
            break;
        case Qt::Key_Right:
        case Qt::Key_Space:
            if (!typing)
                command = TCommand::Forward;
            break;
        case Qt::Key_Left:
            if (!typing)
                command = TCommand::Back;
            break;
        default: // S, Down
            if (!typing)
                command = TCommand::Answer;
            break;
        }
        if (command)
            ExpectCommand(*command, tab);
        QTest::keyClick(target, key);
        return true;
    }

    bool ShowShortcuts() {
        Log("Aide › Raccourcis clavier");
        shortcutsShown = false;
        QTimer::singleShot(0, form.get(), [this] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                shortcutsShown = true;
                box->close();
            }
        });
        form->Raccourcis1->trigger();
        Holds(shortcutsShown, "Raccourcis clavier shows its box");
        return true;
    }

    struct TAction {
        const char* Kind;
        int Weight;
        bool (RandomUseTest::*Run)();
    };

    bool OpenThroughMenu() {
        Open(true);
        return true;
    }
    bool DropFile() {
        Open(false);
        return true;
    }
    bool ShowCreationTab() {
        Log("Création exercice › Opérations entiers");
        form->Opration1->trigger();
        tab = kCreationTab;
        return true;
    }
    bool CreateSet() {
        if (!OnScreen(form->Button1))
            return false;
        ClickButton(form->Button1);
        return true;
    }
    bool SaveFile() {
        if (!OnScreen(form->Button6))
            return false;
        ClickButton(form->Button6);
        return true;
    }

    // One random action, drawn again while the drawn one cannot be done (nothing on screen);
    // gives its kind.
    const char* Act() {
        static const TAction table[] = {
            {"click", 60, &RandomUseTest::ClickControl},
            {"spin edit", 60, &RandomUseTest::TypeInSpinEdit},
            {"Créer", 12, &RandomUseTest::CreateSet},
            {"Ouvrir", 12, &RandomUseTest::OpenThroughMenu},
            {"drop", 4, &RandomUseTest::DropFile},
            {"Opérations", 6, &RandomUseTest::ShowCreationTab},
            {"tab", 14, &RandomUseTest::SwitchTab},
            {"Enregistrer", 10, &RandomUseTest::SaveFile},
            {"memo", 20, &RandomUseTest::EditMemo},
            {"resize", 8, &RandomUseTest::Resize},
            {"key", 30, &RandomUseTest::PressKey},
            {"Raccourcis", 1, &RandomUseTest::ShowShortcuts}, // a modal box: slow
        };
        int total = 0;
        for (const TAction& a : table)
            total += a.Weight;
        for (;;) {
            int roll = Uniform(0, total - 1);
            const TAction* drawn = table;
            while (roll >= drawn->Weight)
                roll -= (drawn++)->Weight;
            if ((this->*drawn->Run)())
                return drawn->Kind;
        }
    }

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

TEST_F(RandomUseTest, ScreenFollowsTheStateThroughRandomUse) {
    std::printf("random use: seed %llu, %d actions\n", static_cast<unsigned long long>(seed),
                actions);
    RecordProperty("seed", std::to_string(seed));
    QElapsedTimer clock;
    clock.start();
    // How often each kind of action ran and the time it took, checks included.
    std::map<std::string, std::pair<int, qint64>> kinds;
    for (trail.Index = 0; trail.Index < actions; ++trail.Index) {
        const qint64 started = clock.nsecsElapsed();
        const char* kind = Act();
        Settle();
        CheckSlideshow();
        CheckInvariants();
        auto& [count, nanoseconds] = kinds[kind];
        ++count;
        nanoseconds += clock.nsecsElapsed() - started;
        if (!failures.empty()) {
            std::string text;
            for (const std::string& f : failures)
                text += "  " + f + "\n";
            ADD_FAILURE() << "broken after the last action:\n" << text << trail.Text();
            return;
        }
    }
    std::printf("random use: %d actions in %.1f s\n", actions, double(clock.elapsed()) / 1000);
    for (const auto& [kind, stat] : kinds)
        std::printf("  %-12s %6d  %9.1f ms\n", kind.c_str(), stat.first, double(stat.second) / 1e6);
}
