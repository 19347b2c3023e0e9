// The window's own work against its targets, on a 3840x2160 offscreen display:
//
// Avancer/<caption>: one "Avancer" (Button2Click) of a set of two exercises, and "Recommencer"
// (Button3Click, the same step back to the first), in turn, so that every step changes the
// caption's text but not its length: the longest caption there is,
// "( -2147483648 )x( -2147483648 )=4611686018427387904", and a short one. The set is made by
// "Créer" from draws the bench scripts. The counters tell the size
// the window gave the display and the size the linear reference gives that caption and area.
// "call" times the handler alone, "painted" the handler and the repaint that follows it, and
// "painted_floor" a plain QLabel of the display's size, font and alignment, alone in a window of
// the same size, given the same two captions in turn and repainted.
//
// Resize/<caption>: the same caption on display, then its area changes size and the display is
// refitted, against "Avancer" above. "refit" sends the display a change of size between its
// maximised size and one 200 pixels narrower, as the edge layout gives it, which its refit
// answers (the fast search for the new size, and the new font); "window" restores the window and
// gives it, in turn, 3840x2160 and 3200x1800, with the layout of every panel that follows and the
// refit it brings. The counters compare the size the display has at the end with the linear
// reference at its own size.
//
// Open/<who>: a 4 MiB exercise file (the most the memo takes), opened by the window
// (TForm1::OpenExerciseFile, which also shows the first question), against the same text put into a
// plain QPlainTextEdit of the memo's size (QFile::readAll, QString::fromUtf8, setPlainText). "call"
// times the call alone, "shown" the call and the event processing that follows, the paint included.

#include "BenchRegistration.h"
#include "BenchWindow.h"
#include "CaptionFitting.h"
#include "CoreText.h"
#include "ExerciseFileOfSize.h"
#include "ExerciseFileWriter.h"
#include "ExerciseText.h"
#include "LineSplit.h"
#include "RandomSource.h"
#include "Roles.h"
#include "SpinEdit.h"
#include "TextLoading.h"
#include "Unit1.h"
#include "WindowSettling.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWindow>
#include <QtGlobal>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <memory>
#include <optional>
#include <string>

namespace {

constexpr int kDisplayWidth = 3840;
constexpr int kDisplayHeight = 2160;
constexpr qint64 kFileBytes = MemoCapacity; // the largest exercise file the memo takes

bool Settle(QWidget& window) {
    return Settle(window, kDisplayWidth);
}

template <class T> T* Control(const TForm1* form, const char* role) {
    return form->findChild<T*>(QString::fromLatin1(role));
}

// The window's draws, handed out in the order the bench queues them (0 once none is left).
class TQueuedRandom final : public TRandomSource {
public:
    std::uint32_t Below(std::uint32_t) override { return Next(); }
    std::uint32_t Any() override { return Next(); }
    std::deque<std::uint32_t> Values;

private:
    std::uint32_t Next() {
        if (Values.empty())
            return 0;
        const std::uint32_t value = Values.front();
        Values.pop_front();
        return value;
    }
};

struct TCaptionCase {
    const char* Name;
    TOperation First;  // its caption is the one checked against the reference
    TOperation Second; // same length, other digits
    const char* Caption;
    // How "Créer" makes the two: the kind, its range (nothing: "de 1 à 10") and the draws.
    const Role::TKindNames* Kind;
    std::optional<std::pair<std::int32_t, std::int32_t>> Range;
    std::vector<std::uint32_t> Draws;
};

bool SameOperation(const TOperation& a, const TOperation& b) {
    return a.Operand1 == b.Operand1 && a.Kind == b.Kind && a.Operand2 == b.Operand2 &&
           a.Solution == b.Solution;
}

// The case's two exercises made by "Créer" as a user makes them, the first on display with its
// solution; false (the bench told) when the window made another set.
bool MakeSet(benchmark::State& state, TForm1* form, TQueuedRandom* random, const TCaptionCase& c) {
    Control<QAction>(form, Role::ReglagesDefaut)->trigger(); // no kind of another case ticked
    Control<TSpinEdit>(form, c.Kind->Count)->setValue(2);    // ticks the kind
    if (c.Range) {
        Control<TSpinEdit>(form, c.Kind->Low)->setValue(c.Range->first);
        Control<TSpinEdit>(form, c.Kind->High)->setValue(c.Range->second);
    }
    random->Values.assign(c.Draws.begin(), c.Draws.end());
    form->Button1Click();
    const TExerciseSet& set = form->ExerciseSet();
    if (set.Count() != 2 || !SameOperation(set.Operations[1], c.First) ||
        !SameOperation(set.Operations[2], c.Second)) {
        state.SkipWithError("\"Créer\" made another set");
        return false;
    }
    // Ticked, it shows the first exercise again, with its solution.
    Control<QCheckBox>(form, Role::Solution)->setChecked(true);
    return true;
}

// The second exercise after the first, or back to the first: one step either way.
void Step(TForm1* form, bool toSecond) {
    if (toSecond)
        form->Button2Click();
    else
        form->Button3Click();
}

void FitCounters(benchmark::State& state, const QLabel* display) {
    const int linear = FittingPointSizeLinear(display->text(), display->font(), display->size());
    state.counters["points"] = display->font().pointSize();
    state.counters["linear_points"] = linear;
    state.counters["same_as_linear"] = display->font().pointSize() == linear ? 1 : 0;
    state.counters["area_width"] = display->width();
    state.counters["area_height"] = display->height();
}

void Avancer(benchmark::State& state, TForm1* form, TQueuedRandom* random, const TCaptionCase& c,
             bool painted) {
    if (!MakeSet(state, form, random, c))
        return;
    for (int i = 0; i < 4; ++i) // the font sizes of both captions measured once
        Step(form, (i & 1) == 0);

    bool toSecond = false;
    for (auto _ : state) {
        Step(form, toSecond);
        if (painted)
            QApplication::processEvents();
        toSecond = !toSecond;
    }

    form->Button3Click();
    QLabel* display = Control<QLabel>(form, Role::Exercice);
    if (display->text() != QLatin1String(c.Caption)) {
        state.SkipWithError(("caption shown: " + display->text().toStdString()).c_str());
        return;
    }
    FitCounters(state, display);
}

// The caption of c on display, fitted, as Avancer leaves it.
bool ShowCaption(benchmark::State& state, TForm1* form, TQueuedRandom* random,
                 const TCaptionCase& c) {
    if (!MakeSet(state, form, random, c))
        return false;
    if (Control<QLabel>(form, Role::Exercice)->text() != QLatin1String(c.Caption)) {
        state.SkipWithError("the caption is not on display");
        return false;
    }
    return true;
}

void ResizeRefit(benchmark::State& state, TForm1* form, TQueuedRandom* random,
                 const TCaptionCase& c) {
    if (!ShowCaption(state, form, random, c))
        return;
    QLabel* display = Control<QLabel>(form, Role::Exercice);
    const QSize sizes[] = {display->size(), display->size() - QSize(200, 0)};
    std::size_t next = 1;
    for (auto _ : state) {
        // As the edge layout places it: pinned to its new size, which sends the resize at once.
        display->setFixedSize(sizes[next]);
        next = 1 - next;
    }
    FitCounters(state, display);
    // The window's layout gives the display its own size back.
    display->setFixedSize(sizes[0]);
    SettleLayout(form);
}

void ResizeWindow(benchmark::State& state, TForm1* form, TQueuedRandom* random,
                  const TCaptionCase& c) {
    if (!ShowCaption(state, form, random, c))
        return;
    form->setWindowState(Qt::WindowNoState);
    const QSize sizes[] = {{kDisplayWidth, kDisplayHeight}, {3200, 1800}};
    form->resize(sizes[0]);
    SettleLayout(form);
    std::size_t next = 1;
    for (auto _ : state) {
        form->resize(sizes[next]);
        SettleLayout(form);
        next = 1 - next;
    }
    FitCounters(state, Control<QLabel>(form, Role::Exercice));
    MaximiseWindow(form);
    Settle(*form);
}

void PaintedFloor(benchmark::State& state, TForm1* form, const TCaptionCase& c) {
    const QLabel* display = Control<QLabel>(form, Role::Exercice);
    const QString captions[] = {CoreText(DisplayText(c.First, true)),
                                CoreText(DisplayText(c.Second, true))};
    QFont font = display->font();
    font.setPointSize(FittingPointSize(captions[0], font, display->size()));

    QWidget window;
    window.setGeometry(form->geometry());
    auto* label = new QLabel(&window);
    label->setGeometry(QRect(display->mapTo(form, QPoint(0, 0)), display->size()));
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    label->setAlignment(display->alignment());
    label->setFont(font);
    window.show();
    Settle(window);

    std::size_t next = 0;
    for (auto _ : state) {
        label->setText(captions[next]);
        QApplication::processEvents();
        next = 1 - next;
    }
    state.counters["points"] = font.pointSize();
}

struct TExerciseFile {
    QTemporaryDir Dir;
    QString Path;
    QString FirstQuestion;
};

void OpenInWindow(benchmark::State& state, TForm1* form, const TExerciseFile* file, bool shown) {
    for (auto _ : state) {
        form->OpenExerciseFile(file->Path);
        if (shown)
            QApplication::processEvents();
    }
    if (Control<QLabel>(form, Role::Question)->text() != file->FirstQuestion)
        state.SkipWithError("the first question is not on display");
    state.counters["lines"] = form->ViewerState().LineCount;
    state.counters["points"] = Control<QLabel>(form, Role::Question)->font().pointSize();
}

void OpenInPlainEdit(benchmark::State& state, QPlainTextEdit* edit, const TForm1* form,
                     const TExerciseFile* file, bool shown) {
    // The window has opened the file by now, so its memo has its final size.
    if (edit->size() != Control<QPlainTextEdit>(form, Role::Memo)->size()) {
        edit->resize(Control<QPlainTextEdit>(form, Role::Memo)->size());
        Settle(*edit);
    }
    for (auto _ : state) {
        QFile in(file->Path);
        if (!in.open(QIODevice::ReadOnly)) {
            state.SkipWithError("cannot read the exercise file");
            return;
        }
        edit->setPlainText(QString::fromUtf8(in.readAll()));
        if (shown)
            QApplication::processEvents();
    }
    state.counters["lines"] = edit->blockCount();
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    // The display: one offscreen screen of 3840x2160 at 96 dpi.
    QTemporaryDir configDir;
    TQueuedRandom random;
    TBenchWindow window;
    if (!configDir.isValid() || !window.Open(argc, argv, configDir.path(), kDisplayWidth,
                                             kDisplayHeight, {.Random = &random}))
        return 1;
    TForm1& form = window.Form();

    // Over all 2^32 values a draw is its offset from the low end; from 1 to 10, likewise.
    static const TCaptionCase kCaptions[] = {
        {"longest",
         {INT_MIN, TKind::Multiplication, INT_MIN, std::int64_t{INT_MIN} * INT_MIN},
         {INT_MIN, TKind::Multiplication, INT_MIN + 1, std::int64_t{INT_MIN} * (INT_MIN + 1)},
         "( -2147483648 )x( -2147483648 )=4611686018427387904",
         &Role::Multiplications,
         std::pair{INT_MIN, INT_MAX},
         {0, 0, 0, 1}},
        {"short",
         {1, TKind::Addition, 1, 2},
         {1, TKind::Addition, 2, 3},
         "1+1=2",
         &Role::Additions,
         std::nullopt,
         {0, 0, 0, 1}},
    };
    for (const TCaptionCase& c : kCaptions) {
        const std::string name = std::string("Avancer/") + c.Name;
        for (const bool painted : {false, true}) {
            Register(name + (painted ? "/painted" : "/call"), benchmark::kMicrosecond, 9, Avancer,
                     &form, &random, c, painted);
        }
        Register(name + "/painted_floor", benchmark::kMicrosecond, 9, PaintedFloor, &form, c);
    }
    for (const TCaptionCase& c : kCaptions) {
        const std::string name = std::string("Resize/") + c.Name;
        Register(name + "/refit", benchmark::kMicrosecond, 9, ResizeRefit, &form, &random, c);
        Register(name + "/window", benchmark::kMicrosecond, 9, ResizeWindow, &form, &random, c);
    }

    auto file = std::make_unique<TExerciseFile>();
    file->Path = file->Dir.filePath(QStringLiteral("large.zfo"));
    {
        QFile out(file->Path);
        if (!file->Dir.isValid() || !out.open(QIODevice::WriteOnly))
            return 1;
        const QByteArray bytes = ExerciseFileOfSize(kFileBytes);
        out.write(bytes);
        file->FirstQuestion =
            SplitLine(QString::fromLatin1(bytes.left(bytes.indexOf('\r')))).Question;
    }
    // The floor: a plain editor of its own, the memo's size.
    QPlainTextEdit plain;
    plain.show();
    Settle(plain);

    for (const bool shown : {false, true}) {
        const std::string how = shown ? "shown" : "call";
        Register("Open/zifrano/" + how, benchmark::kMillisecond, 5, OpenInWindow, &form, file.get(),
                 shown);
        Register("Open/floor/" + how, benchmark::kMillisecond, 5, OpenInPlainEdit, &plain, &form,
                 file.get(), shown);
    }

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
