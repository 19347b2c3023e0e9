// Runs on an offscreen platform of two screens side by side, the window on the first.
#include "CaptionFitting.h"
#include "PreparedCaption.h"
#include "SeanceFixture.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QSettings>

#include <cmath>
#include <map>
#include <qpa/qplatformnativeinterface.h>

using namespace std::chrono_literals;

namespace {

// Counts the paint events of the widgets it watches.
class TPaintCounter final : public QObject {
public:
    explicit TPaintCounter(int& paints) : paints_(paints) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints_;
        return false;
    }

private:
    int& paints_;
};

QScreen* ScreenAt(int i) {
    return QGuiApplication::screens().at(i);
}

// The offscreen platform's own way to change its screens (Qt's tests use it): the screens of a
// new configuration replace the old, and a screen left out is removed as an unplugged one is.
void SetScreens(const QJsonObject& configuration) {
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    ASSERT_NE(native, nullptr);
    using TSet = void (*)(const QJsonObject&, QPlatformNativeInterface*);
    auto set = reinterpret_cast<TSet>(native->nativeResourceForIntegration("setConfiguration"));
    ASSERT_NE(set, nullptr) << "the offscreen platform's setConfiguration";
    set(configuration, native);
}

QJsonObject ScreensConfiguration(const QList<QScreen*>& screens) {
    QJsonArray entries;
    for (QScreen* screen : screens) {
        const QRect g = screen->geometry();
        entries.append(QJsonObject{{"name", screen->name()},
                                   {"x", g.x()},
                                   {"y", g.y()},
                                   {"width", g.width()},
                                   {"height", g.height()},
                                   {"logicalDpi", screen->logicalDotsPerInch()}});
    }
    return QJsonObject{{"screens", entries}};
}

} // namespace

class SeanceTwoScreens : public SeanceTest {
protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::screens().size(), 2) << "the two-screen configuration";
        SeanceTest::SetUp();
        CreateAdditions(10);
    }
    TPresenterConsole* Console() const { return Screens()->Console(); }
};

TEST_F(SeanceTwoScreens, ProjectionCoversTheOtherScreenAndTheConsoleStays) {
    LaunchWith(10);
    ASSERT_NE(Run(), nullptr);
    EXPECT_EQ(Projection()->geometry(), ScreenAt(1)->geometry());
    EXPECT_TRUE(Projection()->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(Projection()->screen(), ScreenAt(1));
    ASSERT_NE(Console(), nullptr);
    EXPECT_EQ(Console()->screen(), ScreenAt(0));
    EXPECT_TRUE(ScreenAt(0)->geometry().contains(Console()->geometry().center()));
    EXPECT_TRUE(Console()->isVisible());
    const std::vector<TShownQuestion> items = SetItems();
    ASSERT_EQ(items.size(), 10u);
    EXPECT_EQ(Question(), items[0].Question);
    EXPECT_EQ(Shown(Projection(), Role::Seance::ProjectionPosition), QStringLiteral("1 / 10"));
    EXPECT_EQ(Shown(Console(), Role::Seance::ConsoleQuestion), items[0].Question);
    EXPECT_EQ(Console()->findChild<QLabel*>(Role::Seance::ConsoleReponse)->accessibleName(),
              items[0].Answer);
    EXPECT_EQ(Shown(Console(), Role::Seance::ConsoleSuivante),
              QStringLiteral("Ensuite\u202F: ") + items[1].Question);
    EXPECT_EQ(Shown(Console(), Role::Seance::ConsolePosition), QStringLiteral("Question 1 sur 10"));
    EXPECT_EQ(Shown(Console(), Role::Seance::ConsoleTemps), QStringLiteral("0:10"));
    EXPECT_EQ(TimeLeft(), QStringLiteral("0:10"));
    // As large as fits, clear of the edges that a projector crops.
    auto* question = Projection()->findChild<QLabel*>(Role::Seance::ProjectionQuestion);
    const int width = QFontMetrics(question->font()).horizontalAdvance(question->text());
    EXPECT_LE(width, Projection()->width() * 9 / 10);
    EXPECT_GT(width, Projection()->width() * 8 / 10);
}

TEST_F(SeanceTwoScreens, CountdownMovesOnAtTheDeadlineAndPausesWithTheTimeLeft) {
    LaunchWith(10);
    const std::vector<TShownQuestion> items = SetItems();
    auto* bar = Projection()->Bar();
    Wait(2500ms);
    EXPECT_EQ(Shown(Console(), Role::Seance::ConsoleTemps), QStringLiteral("0:08"));
    EXPECT_NEAR(bar->Fraction(), 0.75, 1e-9);
    // Only the strip the bar left behind is repainted.
    EXPECT_EQ(bar->LastDirty().height(), bar->height());
    EXPECT_LT(bar->LastDirty().width(), bar->width() / 3);
    EXPECT_TRUE(bar->rect().contains(bar->LastDirty()));
    Wait(7499ms);
    EXPECT_EQ(Question(), items[0].Question);
    Wait(1ms);
    EXPECT_EQ(Question(), items[1].Question);
    EXPECT_EQ(TimeLeft(), QStringLiteral("0:10"));

    Wait(3s);
    Press(Console(), Qt::Key_P);
    EXPECT_EQ(Console()->findChild<QPushButton*>(Role::Seance::Pause)->text(),
              QStringLiteral("Reprendre"));
    Wait(1h);
    EXPECT_EQ(Question(), items[1].Question);
    EXPECT_EQ(TimeLeft(), QStringLiteral("0:07"));
    Press(Projection(), Qt::Key_P); // the projection takes the keys too
    Wait(6999ms);
    EXPECT_EQ(Question(), items[1].Question);
    Wait(1ms);
    EXPECT_EQ(Question(), items[2].Question);
}

// A long question wakes the program only when the bar moves by a pixel or the seconds shown
// change: some 4 times a second on this projector, not 62, so that the laptop sleeps between.
TEST_F(SeanceTwoScreens, ALongQuestionWakesOnlyForWhatItShows) {
    LaunchWith(600);
    TCountdownBar* bar = Projection()->Bar();
    EXPECT_EQ(Screens()->CountdownShown().BarPixels, bar->width());
    EXPECT_TRUE(Screens()->CountdownShown().Seconds) << "on the console";
    const auto start = clock.Now();
    int wakeups = 0;
    while (clock.Now() - start < 60s) {
        ASSERT_TRUE(Run()->NextTick().has_value());
        const std::chrono::nanoseconds next = *Run()->NextTick();
        const int end = bar->EndX();
        const QString time = Shown(Console(), Role::Seance::ConsoleTemps);
        ASSERT_EQ(TimeLeft(), time);
        if (next - clock.Now() > 16ms) {
            clock.Advance(next - clock.Now() - 2ns); // just before it: nothing to show yet
            const TTimeLeft left = TimeLeftOf(Run()->State());
            ASSERT_EQ(left.Text, time) << wakeups;
            ASSERT_EQ(std::lround(left.Fraction * bar->width()), end) << wakeups;
        }
        Wait(next - clock.Now());
        ASSERT_TRUE(bar->EndX() != end || Shown(Console(), Role::Seance::ConsoleTemps) != time)
            << "woken for nothing at " << wakeups;
        ++wakeups;
    }
    EXPECT_GE(wakeups, 3 * 60);
    EXPECT_LE(wakeups, 6 * 60);
    EXPECT_EQ(Question(), SetItems()[0].Question);
}

struct TStepKey {
    int Key;
    int Moves; // +1 next, -1 previous
};
void PrintTo(const TStepKey& k, std::ostream* os) {
    *os << QKeySequence(k.Key).toString().toStdString();
}
class SeanceStepKeys : public SeanceTwoScreens, public ::testing::WithParamInterface<TStepKey> {};

TEST_P(SeanceStepKeys, StepAndRestartTheTime) {
    LaunchWith(10);
    const std::vector<TShownQuestion> items = SetItems();
    Press(Console(), Qt::Key_Right); // to question 2, so that a step back is seen
    Wait(6s);
    Press(Projection(), GetParam().Key);
    EXPECT_EQ(Question(), items[static_cast<std::size_t>(1 + GetParam().Moves)].Question);
    EXPECT_EQ(TimeLeft(), QStringLiteral("0:10"));
    Wait(9999ms);
    EXPECT_EQ(Question(), items[static_cast<std::size_t>(1 + GetParam().Moves)].Question);
}
INSTANTIATE_TEST_SUITE_P(Keys, SeanceStepKeys,
                         ::testing::Values(TStepKey{Qt::Key_PageDown, 1},
                                           TStepKey{Qt::Key_Right, 1}, TStepKey{Qt::Key_Space, 1},
                                           TStepKey{Qt::Key_PageUp, -1},
                                           TStepKey{Qt::Key_Left, -1}));

TEST_F(SeanceTwoScreens, ConsoleButtonsDriveTheSeance) {
    LaunchWith(0);
    const std::vector<TShownQuestion> items = SetItems();
    EXPECT_EQ(TimeLeft(), QString()); // by hand: nothing counts down
    Wait(1h);
    EXPECT_EQ(Question(), items[0].Question);
    Console()->findChild<QPushButton*>(Role::Seance::Suivante)->click();
    EXPECT_EQ(Question(), items[1].Question);
    Console()->findChild<QPushButton*>(Role::Seance::Precedente)->click();
    EXPECT_EQ(Question(), items[0].Question);
    Console()->findChild<QPushButton*>(Role::Seance::EcranNoir)->click();
    EXPECT_TRUE(Projection()->findChild<QWidget*>(Role::Seance::ProjectionNoir)->isVisible());
    Console()->findChild<QPushButton*>(Role::Seance::EcranNoir)->click();
    EXPECT_TRUE(Projection()->findChild<QWidget*>(Role::Seance::ProjectionQuestion)->isVisible());
    Console()->findChild<QPushButton*>(Role::Seance::VoirCorrection)->click();
    EXPECT_TRUE(Projection()->Correction()->isVisible());
    Console()->findChild<QPushButton*>(Role::Seance::Terminer)->click();
    QApplication::processEvents();
    EXPECT_EQ(Run(), nullptr);
}

// "Répéter" is on the console only when the questions are read aloud, and says the step again.
TEST_F(SeanceTwoScreens, RepeterSaysTheStepAgainWhenReadAloud) {
    LaunchWith(0);
    EXPECT_FALSE(Console()->findChild<QPushButton*>(Role::Seance::ConsoleRepeter)->isVisible());
    Press(Console(), Qt::Key_Escape);
    QApplication::processEvents();

    Launch([](TSeanceDialog& d) {
        d.Seconds->setValue(0);
        d.ReadAloudBox->setChecked(true);
    });
    auto* repeat = Console()->findChild<QPushButton*>(Role::Seance::ConsoleRepeter);
    ASSERT_TRUE(repeat->isVisible());
    const QString first = SaidQuestion(form->ExerciseSet().Operations[1]);
    EXPECT_EQ(voice.Sentences, QStringList{first});
    voice.Finish();
    repeat->click();
    EXPECT_EQ(voice.Sentences, QStringList({first, first}));
    Console()->findChild<QPushButton*>(Role::Seance::Suivante)->click();
    repeat->click();
    const QString second = SaidQuestion(form->ExerciseSet().Operations[2]);
    EXPECT_EQ(voice.Sentences, QStringList({first, first, second, second}));
}

// The keyboard reaches every button: Tab and Shift+Tab move among them, Enter presses the one
// with the focus; the séance's keys stay the séance's whichever button has it.
TEST_F(SeanceTwoScreens, ConsoleButtonsReachedWithTabAndPressedWithEnter) {
    LaunchWith(0);
    const std::vector<TShownQuestion> items = SetItems();
    auto button = [&](const char* name) { return Console()->findChild<QPushButton*>(name); };
    auto focused = [&] { return Console()->focusWidget(); };
    auto type = [&](int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = focused() ? focused() : Console();
        QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
    };
    auto* black = Projection()->findChild<QWidget*>(Role::Seance::ProjectionNoir);
    ASSERT_EQ(focused(), button(Role::Seance::Suivante)); // Enter goes on, as a remote would
    type(Qt::Key_Return);
    EXPECT_EQ(Question(), items[1].Question);
    type(Qt::Key_Tab);
    EXPECT_EQ(focused(), button(Role::Seance::EcranNoir));
    type(Qt::Key_Enter);
    EXPECT_TRUE(black->isVisible());
    type(Qt::Key_Return);
    EXPECT_FALSE(black->isVisible());
    type(Qt::Key_Backtab, Qt::ShiftModifier);
    type(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), button(Role::Seance::Pause));
    type(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), button(Role::Seance::Precedente));

    // With "Précédente" focused, Space still goes on and the arrows still step.
    struct TKeyStep {
        int Key;
        std::size_t Shown;
    };
    for (TKeyStep step : {TKeyStep{Qt::Key_Space, 2},
                          {Qt::Key_Right, 3},
                          {Qt::Key_PageDown, 4},
                          {Qt::Key_Left, 3},
                          {Qt::Key_PageUp, 2}}) {
        type(step.Key);
        EXPECT_EQ(Question(), items[step.Shown].Question) << step.Key;
        EXPECT_EQ(focused(), button(Role::Seance::Precedente)) << step.Key;
    }
    type(Qt::Key_Return);
    EXPECT_EQ(Question(), items[1].Question);
    // A click leaves the focus where it was, so Enter keeps its meaning.
    QTest::mouseClick(button(Role::Seance::Pause), Qt::LeftButton);
    EXPECT_EQ(focused(), button(Role::Seance::Precedente));
}

// The console's captions fill their cells at the size of the screen, and again at any size the
// console is given.
TEST_F(SeanceTwoScreens, ConsoleCaptionsFitTheirCells) {
    LaunchWith(10, true);
    Wait(3s);
    auto fitted = [&](const char* name) {
        auto* label = Console()->findChild<QLabel*>(name);
        ASSERT_NE(label, nullptr) << name;
        ASSERT_FALSE(label->text().isEmpty()) << name;
        const QFontMetrics metrics(label->font());
        EXPECT_LT(metrics.horizontalAdvance(label->text()), label->width()) << name;
        EXPECT_LT(metrics.height(), label->height()) << name;
        EXPECT_EQ(label->font().pointSize(),
                  FittingPointSize(label->text(), label->font(), label->size()))
            << name << " at " << label->width() << "x" << label->height();
    };
    const char* const names[] = {Role::Seance::ConsoleQuestion, Role::Seance::ConsoleReponse,
                                 Role::Seance::ConsoleSuivante, Role::Seance::ConsoleTemps,
                                 Role::Seance::ConsolePosition};
    auto* question = Console()->findChild<QLabel*>(Role::Seance::ConsoleQuestion);
    auto* time = Console()->findChild<QLabel*>(Role::Seance::ConsoleTemps);
    EXPECT_EQ(Console()->frameGeometry(), ScreenAt(0)->availableGeometry());
    for (const char* name : names)
        fitted(name);
    const int full = question->font().pointSize();
    // Readable at arm's length and more on 1920x1080.
    EXPECT_GE(full, 48);
    EXPECT_GE(time->font().pointSize(), 48);
    Console()->showNormal();
    Console()->resize(800, 480);
    QApplication::processEvents();
    ASSERT_EQ(Console()->size(), QSize(800, 480));
    for (const char* name : names)
        fitted(name);
    EXPECT_LT(question->font().pointSize(), full);
    Wait(1s); // a new time is fitted too
    EXPECT_EQ(time->text(), QStringLiteral("0:06"));
    fitted(Role::Seance::ConsoleTemps);
}

// The class sees nothing in the dark, so nothing goes by: the time stands still and runs on
// from where it was; a pause of the teacher's outlasts it.
TEST_F(SeanceTwoScreens, BlackScreenWithBAndPeriodHoldsTheTime) {
    LaunchWith(10);
    const std::vector<TShownQuestion> items = SetItems();
    auto* black = Projection()->findChild<QWidget*>(Role::Seance::ProjectionNoir);
    Wait(3s);
    for (int key : {Qt::Key_B, Qt::Key_Period}) {
        Press(Console(), key);
        EXPECT_TRUE(black->isVisible()) << key;
        EXPECT_FALSE(
            Projection()->findChild<QWidget*>(Role::Seance::ProjectionQuestion)->isVisible());
        Wait(1h);
        Press(Projection(), key);
        EXPECT_FALSE(black->isVisible()) << key;
        EXPECT_EQ(Question(), items[0].Question) << key;
        EXPECT_EQ(TimeLeft(), QStringLiteral("0:07")) << key;
    }
    auto* pause = Console()->findChild<QPushButton*>(Role::Seance::Pause);
    auto* blackButton = Console()->findChild<QPushButton*>(Role::Seance::EcranNoir);
    Press(Console(), Qt::Key_P);
    blackButton->click();
    EXPECT_TRUE(blackButton->isChecked());
    Wait(1h);
    blackButton->click();
    EXPECT_FALSE(black->isVisible());
    EXPECT_EQ(pause->text(), QStringLiteral("Reprendre")) << "still the teacher's pause";
    Wait(1h);
    EXPECT_EQ(TimeLeft(), QStringLiteral("0:07"));
    Press(Console(), Qt::Key_P);
    Wait(6999ms);
    EXPECT_EQ(Question(), items[0].Question);
    Wait(1ms);
    EXPECT_EQ(Question(), items[1].Question);
}

TEST_F(SeanceTwoScreens, AnswerAfterEachQuestionForTheSameTime) {
    LaunchWith(5, true);
    const std::vector<TShownQuestion> items = SetItems();
    auto* answer = Projection()->findChild<QLabel*>(Role::Seance::ProjectionReponse);
    EXPECT_FALSE(answer->isVisible());
    Wait(5s);
    EXPECT_EQ(Question(), items[0].Question);
    EXPECT_TRUE(answer->isVisible());
    EXPECT_EQ(answer->text(), items[0].Answer);
    EXPECT_EQ(answer->accessibleName(), items[0].Answer);
    Wait(5s);
    EXPECT_EQ(Question(), items[1].Question);
    EXPECT_FALSE(answer->isVisible());
}

// Read from the back of a room, and clear of the edges that projectors crop: the position and
// the bar a 25th of the height at least, everything a 20th of the width and height inside,
// at the projector's size and at others.
TEST_F(SeanceTwoScreens, ProjectionReadsFromTheBackAndKeepsClearOfTheEdges) {
    LaunchWith(10);
    auto* position = Projection()->findChild<QLabel*>(Role::Seance::ProjectionPosition);
    auto* question = Projection()->findChild<QLabel*>(Role::Seance::ProjectionQuestion);
    auto* black = Projection()->findChild<QWidget*>(Role::Seance::ProjectionNoir);
    TCountdownBar* bar = Projection()->Bar();
    Press(Console(), Qt::Key_P); // the bar stays full: its whole length is drawn
    for (QSize size : {QSize(), QSize(1024, 768), QSize(1280, 1024), QSize(2560, 1080)}) {
        if (size.isValid()) {
            Projection()->setWindowState(Qt::WindowNoState);
            Projection()->resize(size);
            QApplication::processEvents();
        }
        const int height = Projection()->height();
        ASSERT_TRUE(!size.isValid() || Projection()->size() == size) << size.width();
        const QRect safe = Projection()->SafeArea();
        EXPECT_EQ(safe, Projection()->rect().adjusted(Projection()->width() / 20, height / 20,
                                                      -Projection()->width() / 20, -height / 20));
        const QFontMetrics metrics(position->font());
        EXPECT_GE(metrics.tightBoundingRect(position->text()).height() * 25, height)
            << height << " " << position->text().toStdString();
        EXPECT_GE(position->width(), metrics.horizontalAdvance(position->text()));
        EXPECT_GE(bar->height() * 25, height);
        EXPECT_GT(bar->width(), safe.width() * 9 / 10);
        for (QWidget* part : {static_cast<QWidget*>(position), static_cast<QWidget*>(question),
                              static_cast<QWidget*>(bar)})
            EXPECT_TRUE(safe.contains(part->geometry())) << part->objectName().toStdString();
        EXPECT_FALSE(question->geometry().intersects(position->geometry()));
        EXPECT_FALSE(question->geometry().intersects(bar->geometry()));
        EXPECT_TRUE(InkOnlyInside(Projection()->grab().toImage(), safe)) << height;
        Press(Console(), Qt::Key_B);
        EXPECT_EQ(black->geometry(), Projection()->rect()) << "black to the very edges";
        Press(Console(), Qt::Key_B);
    }
}

// The answer comes below its question, which keeps its place and its size.
TEST_F(SeanceTwoScreens, TheAnswerComesBelowTheQuestionWhichStaysPut) {
    LaunchWith(5, true);
    auto* question = Projection()->findChild<QLabel*>(Role::Seance::ProjectionQuestion);
    auto* answer = Projection()->findChild<QLabel*>(Role::Seance::ProjectionReponse);
    const QRect place = question->geometry();
    const int points = question->font().pointSize();
    const QImage before = question->grab().toImage();
    Wait(5s);
    ASSERT_TRUE(answer->isVisible());
    EXPECT_EQ(question->geometry(), place);
    EXPECT_EQ(question->font().pointSize(), points);
    EXPECT_EQ(question->grab().toImage(), before) << "the same pixels where they were";
    EXPECT_GE(answer->y(), place.bottom());
    EXPECT_TRUE(Projection()->SafeArea().contains(answer->geometry()));
    EXPECT_TRUE(InkOnlyInside(Projection()->grab().toImage(), Projection()->SafeArea()));
    Wait(5s);
    EXPECT_EQ(question->geometry(), place) << "the next question in the same place";
}

// With a console the teacher sees the pause there; the class's screen stays as it was.
TEST_F(SeanceTwoScreens, PauseIsShownOnTheConsoleNotOnTheProjection) {
    LaunchWith(10);
    Press(Console(), Qt::Key_P);
    EXPECT_EQ(Console()->findChild<QPushButton*>(Role::Seance::Pause)->text(),
              QStringLiteral("Reprendre"));
    EXPECT_FALSE(Projection()->findChild<QLabel*>(Role::Seance::ProjectionPause)->isVisible());
}

// Each step is drawn ahead while the one before it is on screen: at its deadline the projection
// is painted at once, and painting it copies pictures rather than drawing type a screen tall.
TEST_F(SeanceTwoScreens, EachStepIsDrawnAheadAndPaintedAtItsDeadline) {
    CreateAdditions(3);
    LaunchWith(2, true);
    auto* question = Projection()->findChild<TPreparedCaption*>(Role::Seance::ProjectionQuestion);
    auto* answer = Projection()->findChild<TPreparedCaption*>(Role::Seance::ProjectionReponse);
    TCorrectionGrid* grid = Projection()->Correction();
    int paints = 0;
    TPaintCounter counter(paints);
    for (QWidget* shown : {static_cast<QWidget*>(question), static_cast<QWidget*>(answer),
                           static_cast<QWidget*>(grid)})
        shown->installEventFilter(&counter);
    for (int step = 0; step < 6; ++step) {
        QApplication::processEvents(); // idle: the next step is drawn
        const int drawn = question->Drawn() + answer->Drawn() + grid->Drawn();
        paints = 0;
        Wait(2s);
        EXPECT_GT(paints, 0) << "painted at the deadline, step " << step;
        EXPECT_EQ(question->Drawn() + answer->Drawn() + grid->Drawn(), drawn) << step;
    }
    EXPECT_TRUE(grid->isVisible());
    EXPECT_EQ(grid->Drawn(), 1);
}

// The correction, with its type as large as fits; back from it to the last question.
TEST_F(SeanceTwoScreens, CorrectionListsEveryQuestionAndItsTypeFits) {
    CreateAdditions(20);
    LaunchWith(2);
    const std::vector<TShownQuestion> items = SetItems();
    ASSERT_EQ(items.size(), 20u);
    for (int i = 0; i < 20; ++i)
        Wait(2s);
    TCorrectionGrid* grid = Projection()->Correction();
    ASSERT_TRUE(grid->isVisible());
    ASSERT_EQ(grid->Entries().size(), 20);
    const QFontMetrics metrics(grid->CellFont());
    for (int i = 0; i < 20; ++i) {
        const QString entry = grid->Entries()[i];
        EXPECT_TRUE(entry.startsWith(QString::number(i + 1) + QLatin1Char('.'))) << i;
        EXPECT_TRUE(entry.endsWith(items[static_cast<std::size_t>(i)].Corrected)) << i;
        EXPECT_TRUE(entry.contains(items[static_cast<std::size_t>(i)].Answer)) << i;
        EXPECT_LT(metrics.horizontalAdvance(entry), grid->CellArea().width()) << i;
        EXPECT_TRUE(grid->rect().contains(grid->CellRect(i))) << i;
    }
    EXPECT_LT(metrics.height(), grid->CellArea().height());
    // One size up would not fit: the type is as large as the chosen columns allow.
    QFont larger = grid->CellFont();
    larger.setPointSize(larger.pointSize() + 1);
    const QFontMetrics largerMetrics(larger);
    bool someTooLarge = largerMetrics.height() >= grid->CellArea().height();
    for (const QString& entry : grid->Entries())
        someTooLarge =
            someTooLarge || largerMetrics.horizontalAdvance(entry) >= grid->CellArea().width();
    EXPECT_TRUE(someTooLarge);
    // Readable from the back of a room: at least 48 points on 1920x1080.
    EXPECT_GE(grid->PointSize(), 48);
    EXPECT_EQ(grid->accessibleDescription().split(QLatin1Char('\n')), grid->Entries());

    Press(Console(), Qt::Key_Left);
    EXPECT_EQ(Question(), items[19].Question);
}

// The correction keeps a 20th of the width and height clear, as the questions do, however
// many entries it has.
class SeanceCorrectionMargins : public SeanceTwoScreens,
                                public ::testing::WithParamInterface<int> {};

TEST_P(SeanceCorrectionMargins, EntriesStayClearOfTheEdges) {
    CreateAdditions(GetParam());
    LaunchWith(0);
    Press(Console(), Qt::Key_C);
    TCorrectionGrid* grid = Projection()->Correction();
    ASSERT_TRUE(grid->isVisible());
    ASSERT_EQ(grid->Entries().size(), GetParam());
    const QRect safe = grid->rect().adjusted(grid->width() / 20, grid->height() / 20,
                                             -grid->width() / 20, -grid->height() / 20);
    EXPECT_EQ(grid->Area(), safe);
    const QFontMetrics metrics(grid->CellFont());
    for (int i = 0; i < GetParam(); ++i) {
        EXPECT_TRUE(safe.contains(grid->CellRect(i))) << i;
        EXPECT_LT(metrics.horizontalAdvance(grid->Entries()[i]), grid->CellRect(i).width()) << i;
    }
    EXPECT_TRUE(InkOnlyInside(grid->grab().toImage(), safe));
}
INSTANTIATE_TEST_SUITE_P(Entries, SeanceCorrectionMargins, ::testing::Values(1, 12, 40));

TEST_F(SeanceTwoScreens, EndsWithFinWithoutCorrection) {
    LaunchWith(3, false, false);
    for (int i = 0; i < 10; ++i)
        Wait(3s);
    auto* end = Projection()->findChild<QLabel*>(Role::Seance::ProjectionFin);
    EXPECT_TRUE(end->isVisible());
    EXPECT_EQ(end->text(), QStringLiteral("Fin"));
    Press(Console(), Qt::Key_C); // the correction on demand all the same
    EXPECT_TRUE(Projection()->Correction()->isVisible());
}

// Nothing of the window changes: its set, step line, display, geometry and focus come back.
TEST_F(SeanceTwoScreens, EscapeEndsAndRestoresTheWindowExactly) {
    Click(Role::Avancer);
    const TExerciseSet before = form->ExerciseSet();
    const QRect geometry = form->geometry();
    const Qt::WindowStates state = form->windowState();
    const QString step = Text(Role::Etape);
    const QString shown = Text(Role::Exercice);
    const int points = Find<QLabel>(Role::Exercice)->font().pointSize();
    // The window's settings as they stand (the creation's are saved at each "Créer"); the
    // séance writes only its own choices.
    const auto settings = [] {
        QSettings store;
        std::map<QString, QVariant> values;
        for (const QString& key : store.allKeys())
            if (!key.startsWith(QStringLiteral("seance/")))
                values[key] = store.value(key);
        return values;
    };
    const auto settingsBefore = settings();
    ASSERT_FALSE(settingsBefore.empty());
    LaunchWith(2);
    Wait(2s);
    Press(Projection(), Qt::Key_Right);
    Press(Console(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(Run(), nullptr);
    EXPECT_EQ(form->geometry(), geometry);
    EXPECT_EQ(form->windowState(), state);
    EXPECT_EQ(form->ExerciseSet().NextPos, before.NextPos);
    EXPECT_EQ(form->ExerciseSet().EndPos, before.EndPos);
    for (std::size_t i = 0; i < before.Operations.size(); ++i) {
        const TOperation& a = form->ExerciseSet().Operations[i];
        const TOperation& b = before.Operations[i];
        EXPECT_TRUE(a.Operand1 == b.Operand1 && a.Kind == b.Kind && a.Operand2 == b.Operand2 &&
                    a.Solution == b.Solution)
            << i;
    }
    EXPECT_EQ(Text(Role::Etape), step);
    EXPECT_EQ(Text(Role::Exercice), shown);
    EXPECT_EQ(Find<QLabel>(Role::Exercice)->font().pointSize(), points);
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_FALSE(top->isVisible() && top != form.get()) << top->objectName().toStdString();
    EXPECT_EQ(settings(), settingsBefore);
}

// The file tab's lines as the memo holds them now, edits included; the file is not touched.
TEST_F(SeanceTwoScreens, FileLinesWithTheirEdits) {
    const QByteArray bytes = "( -4 )x3=?@?=-12\r\n7x8=?@?=56\r\n";
    const QString path = Write(QStringLiteral("e.zfo"), bytes);
    form->OpenExerciseFile(path);
    auto* memo = Find<QPlainTextEdit>(Role::Memo);
    memo->moveCursor(QTextCursor::End);
    memo->insertPlainText(QStringLiteral("\n56:8=?@?=7"));
    const QString memoText = memo->toPlainText();
    Launch(); // the file tab is shown: the file's lines are the default
    // Typeset as the set's exercises are; the memo and the file keep the lines as written.
    EXPECT_EQ(Question(), u"(\u22124)\u2009×\u20093\u2009=\u2009?"_qs);
    Press(Console(), Qt::Key_C);
    const QStringList entries = Projection()->Correction()->Entries();
    ASSERT_EQ(entries.size(), 3);
    EXPECT_TRUE(entries[0].endsWith(u"(\u22124)\u2009×\u20093\u2009=\u2009\u221212"_qs));
    EXPECT_TRUE(entries[1].endsWith(u"7\u2009×\u20098\u2009=\u200956"_qs));
    EXPECT_TRUE(entries[2].endsWith(u"56\u2009:\u20098\u2009=\u20097"_qs));
    Press(Console(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(memo->toPlainText(), memoText);
    EXPECT_EQ(ReadAll(path), bytes);
}

TEST_F(SeanceTwoScreens, DialogDefaultsAndRemembersItsChoices) {
    Launch([](TSeanceDialog& d) {
        EXPECT_EQ(d.Seconds->value(), 10);
        EXPECT_FALSE(d.AnswerAfter->isChecked());
        EXPECT_TRUE(d.Correction->isChecked());
        EXPECT_TRUE(d.FromSet->isChecked());
        EXPECT_FALSE(d.FromFile->isEnabled()); // no file
        EXPECT_EQ(d.Screen(), ScreenAt(1));    // not the window's screen
        EXPECT_EQ(d.Screens->count(), 2);
        d.Seconds->setValue(25);
        d.AnswerAfter->setChecked(true);
        d.Correction->setChecked(false);
        d.Screens->setCurrentIndex(0);
    });
    ASSERT_NE(Run(), nullptr);
    EXPECT_EQ(Screens()->Console(), nullptr); // the projection on the window's screen: no console
    EXPECT_EQ(Projection()->geometry(), ScreenAt(0)->geometry());
    Press(Projection(), Qt::Key_Escape);
    QApplication::processEvents();
    Launch(
        [](TSeanceDialog& d) {
            EXPECT_EQ(d.Seconds->value(), 25);
            EXPECT_TRUE(d.AnswerAfter->isChecked());
            EXPECT_FALSE(d.Correction->isChecked());
            EXPECT_EQ(d.Screen(), ScreenAt(0));
        },
        Role::Seance::Annuler);
    EXPECT_EQ(Run(), nullptr);
}

// The projector unplugged during a séance: Qt removes its screen, the projection moves to the
// window's screen, the console goes (one screen: the projection takes the keys), and the séance
// goes on where it was.
TEST_F(SeanceTwoScreens, UnpluggedProjectorMovesTheProjectionToTheRemainingScreen) {
    const QJsonObject both = ScreensConfiguration(QGuiApplication::screens());
    LaunchWith(10);
    const std::vector<TShownQuestion> items = SetItems();
    Press(Console(), Qt::Key_Right);
    Wait(3s);
    QScreen* window = ScreenAt(0);
    int removed = 0;
    QObject::connect(qApp, &QGuiApplication::screenRemoved, Projection(), [&] { ++removed; });
    SetScreens(ScreensConfiguration({window}));
    QApplication::processEvents();
    EXPECT_EQ(removed, 1);
    ASSERT_EQ(QGuiApplication::screens().size(), 1);
    EXPECT_EQ(Projection()->screen(), window);
    EXPECT_EQ(Projection()->geometry(), window->geometry());
    EXPECT_TRUE(Projection()->isVisible());
    EXPECT_EQ(Console(), nullptr);
    EXPECT_EQ(Question(), items[1].Question);
    EXPECT_EQ(TimeLeft(), QStringLiteral("0:07"));
    Press(Projection(), Qt::Key_Right);
    EXPECT_EQ(Question(), items[2].Question);
    Press(Projection(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(Run(), nullptr);
    // The projector back for the tests that follow.
    SetScreens(both);
    QApplication::processEvents();
    EXPECT_EQ(QGuiApplication::screens().size(), 2);
}
