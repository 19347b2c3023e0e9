// A long run of random user actions on one window. After every action the screen is checked
// against the state and against what the commands promise. The suite makes the runs of
// kSuiteRuns; ZIFRANO_RANDOM_SEED and ZIFRANO_RANDOM_ACTIONS make one run of their own instead
// (the seed is printed, so that a failing run can be replayed), ZIFRANO_RANDOM_VERBOSE=1 prints
// every action as it runs; scripts/random-use runs it long.

#include "RandomUse.h"
#include "Roles.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <iterator>

#include <dlfcn.h>

namespace {

// Drives one window with weighted random actions while keeping a model of what it should show.
// SetUp seeds two generators and reads the starting state of the panels. In the test body, Act
// draws and runs an action, CountTheSavedNote and Settle bring the window to rest, then
// CheckSlideshow and CheckInvariants compare it with the model. Mouse clicks and key presses on
// buttons share ClickButton, so both meet the same checks. The run stops at the first action that
// leaves an entry in failures. Replaying a seed relies on lists being sorted before a random pick.
std::uint64_t EnvNumber(const char* name, std::uint64_t fallback) {
    bool ok = false;
    // Base 0 takes the base from the prefix: "0x10" gives 16 and "010" gives 8. Unset or malformed
    // text leaves ok false, so the fallback is used.
    const std::uint64_t value = qEnvironmentVariable(name).toULongLong(&ok, 0);
    return ok ? value : fallback;
}

// The seeds the suite runs: the first one, and each seed a long run found a fault with, far
// enough to pass where it failed when the suite's time allows.
const TRandomRun kSuiteRuns[] = {
    {20240611, 3000},
    {424242, 3000},
};

// One variable is enough to replace the suite's runs: a seed alone runs 3000 actions, a count
// alone uses the first suite seed.
std::vector<TRandomRun> SuiteRuns() {
    if (qEnvironmentVariableIsSet("ZIFRANO_RANDOM_SEED") ||
        qEnvironmentVariableIsSet("ZIFRANO_RANDOM_ACTIONS"))
        return {{EnvNumber("ZIFRANO_RANDOM_SEED", kSuiteRuns[0].Seed),
                 static_cast<int>(EnvNumber("ZIFRANO_RANDOM_ACTIONS", 3000))}};
    return {std::begin(kSuiteRuns), std::end(kSuiteRuns)};
}

// The death callback takes no argument, so it reaches the running test's trail through this
// pointer. It is set in SetUp and cleared in TearDown, since the trail belongs to the fixture.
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
    // Looked up at run time, so a build without a sanitizer still links: dlsym then finds nothing
    // and no callback is set.
    if (auto set = reinterpret_cast<TSetter>(dlsym(RTLD_DEFAULT, setter)))
        set(callback);
    // RTLD_NOLOAD gives a handle only if the library is already in the process, so this never
    // brings UBSan in. The handle still counts as a reference, which dlclose gives back.
    if (void* ubsan = dlopen("libubsan.so.1", RTLD_NOW | RTLD_NOLOAD)) {
        if (auto set = reinterpret_cast<TSetter>(dlsym(ubsan, setter)))
            set(callback);
        dlclose(ubsan);
    }
}

} // namespace

void RandomUseTest::SetUp() {
    seed = GetParam().Seed;
    actions = GetParam().Actions;
    verbose = EnvNumber("ZIFRANO_RANDOM_VERBOSE", 0) != 0;
    rng.seed(seed);
    // The xor with a nonzero constant gives a seed that differs from the one of rng but is fixed
    // by it, so one printed number replays both generators.
    creationRandom.Seed(seed ^ 0x9E3779B97F4A7C15ULL);
    // Set before the base SetUp, so that whatever it builds from services already has the seeded
    // generator.
    services.Random = &creationRandom;
    TActiveWindow::SetUp();
    // A failed ASSERT in the base SetUp returns only from that function; without this test the
    // lines below would go on with a window that may not exist.
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(folder.isValid());
    trail.Seed = seed;
    liveTrail = &trail;
    OnSanitizerDeath(PrintTrailOnDeath);
    // A folder with the extension of a file, so a name that looks openable but has no content to
    // read.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("dossier.zfo")));
    QFile empty(Path(QStringLiteral("vide.zfo")));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    known[empty.fileName()] = {};
    // The starting values of the model come from the window itself; from here on CheckInvariants
    // holds the window to them.
    settingsHidden = Find<QWidget>(Role::Reglages)->isHidden();
    memoPanelHidden = Find<QWidget>(Role::FichierReglages)->isHidden();
}

void RandomUseTest::TearDown() {
    // The callback goes before the pointer it reads, and both go while the trail still exists.
    OnSanitizerDeath(nullptr);
    liveTrail = nullptr;
    TActiveWindow::TearDown();
}

void RandomUseTest::ExpectCommand(TCommand command, int tab) {
    if (tab == kCreationTab)
        ExpectCreationCommand(command);
    else
        ExpectFileCommand(command);
}

// Buttons are told apart by identity, and the matching buttons of the two tabs give the same
// command; the caller passes the tab separately. A control with no command, such as a radio
// button, gives nullopt, and ClickButton then records no expectation.
std::optional<TCommand> RandomUseTest::CommandOf(const QAbstractButton* b) const {
    if (b == Find<QPushButton>(Role::Avancer) || b == Find<QPushButton>(Role::FichierAvancer))
        return TCommand::Forward;
    if (b == Find<QPushButton>(Role::Reculer) || b == Find<QPushButton>(Role::FichierReculer))
        return TCommand::Back;
    if (b == Find<QPushButton>(Role::Recommencer))
        return TCommand::Restart;
    if (b == Find<QCheckBox>(Role::Solution) || b == Find<QCheckBox>(Role::VoirSolution))
        return TCommand::Answer;
    if (b == Find<QPushButton>(Role::Diaporama) || b == Find<QPushButton>(Role::FichierDiaporama))
        return TCommand::Slideshow;
    return std::nullopt;
}

void RandomUseTest::CheckInvariants() {
    CheckCreationTab();
    CheckFileTab();

    Same(Find<QTabWidget>(Role::Onglets)->currentIndex(), tab, "current tab");
    Same(Find<QWidget>(Role::Reglages)->isHidden(), settingsHidden, "Panel1 hidden");
    Same(Find<QWidget>(Role::FichierReglages)->isHidden(), memoPanelHidden, "panel30 hidden");
    // Checked only while the file tab is in front. The half is an integer division: a display area
    // 301 high asks for 150.
    if (tab == kFileTab)
        Same(Find<QWidget>(Role::ZoneQuestion)->height(),
             Find<QWidget>(Role::ZoneAffichage)->height() / 2,
             "question area height (half of Panel13)");

    // Only the reports since the last check: with 3 seen and 5 shown, the last 2. They must equal
    // the expected ones in number, text and order, so an unexpected report fails as surely as a
    // missing one.
    const QStringList shown = report.Shown.mid(reportsSeen);
    reportsSeen = int(report.Shown.size());
    Holds(shown == expectedReports, "error report: [" + Str(shown.join(u'|')) + "], expected [" +
                                        Str(expectedReports.join(u'|')) + "]");
    // Expectations last for one action; left in place, they would be asked for again after the
    // next.
    expectedReports.clear();
}

void RandomUseTest::CheckSlideshow() {
    if (expectMaximised)
        Holds(form->windowState().testFlag(Qt::WindowMaximized), "window maximised by Diaporama");
    else if (slideshowPressed == kCreationTab)
        Holds(form->windowState() == stateBefore, "leaving the slideshow keeps the state");
    // Both marks are used up here, so an action that does not touch the slideshow is not judged by
    // an earlier press.
    expectMaximised = false;
    slideshowPressed = -1;
}

void RandomUseTest::Settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QApplication::processEvents();
    // The events just processed can post new layout requests. Without this second pass the checks
    // could read sizes from before the last layout.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

// Replaces the note's clock time by a count of actions, so its life does not depend on the speed
// of the machine. It must run before Settle, whose event processing could let the timer fire. Were
// kSavedNoteActions 3, the note would outlast the next two actions and be cleared after the third;
// showing it again restarts the count.
void RandomUseTest::CountTheSavedNote() {
    auto& timer = const_cast<QTimer&>(form->SavedNote().Timer());
    if (timer.isActive()) { // shown by this action
        timer.stop();
        savedNoteLeft = kSavedNoteActions;
    } else if (savedNoteLeft > 0 && --savedNoteLeft == 0) {
        const_cast<TSavedNote&>(form->SavedNote()).Clear();
    }
}

std::vector<QAbstractButton*> RandomUseTest::Controls() const {
    std::vector<QAbstractButton*> all;
    for (QAbstractButton* b : form->findChildren<QAbstractButton*>()) {
        const QString name = b->objectName();
        if (name.startsWith(u"Button") || name.startsWith(u"CheckBox") ||
            name.startsWith(u"RadioButton"))
            all.push_back(b);
    }
    // A fixed order by name, so that the same random index picks the same control whatever the
    // order of the children in the window.
    std::sort(all.begin(), all.end(),
              [](auto* a, auto* b) { return a->objectName() < b->objectName(); });
    return all;
}

// The centre of a check box or radio button can lie beyond its label, where a click does nothing.
// For these the style is asked where the indicator is, and its centre is used.
QPoint RandomUseTest::HitPoint(QAbstractButton* b) {
    if (qobject_cast<QPushButton*>(b))
        return b->rect().center();
    QStyleOptionButton option;
    option.initFrom(b);
    const auto element = qobject_cast<QRadioButton*>(b) ? QStyle::SE_RadioButtonIndicator
                                                        : QStyle::SE_CheckBoxIndicator;
    return b->style()->subElementRect(element, &option, b).center();
}

bool RandomUseTest::ClickControl() {
    std::vector<QAbstractButton*> reachable;
    for (QAbstractButton* b : Controls())
        if (OnScreen(b))
            reachable.push_back(b);
    // False tells Act to draw another action; this one then does not count. Disabled controls stay
    // in the list, as clicking them is a case of its own.
    if (reachable.empty())
        return false;
    QAbstractButton* b = Pick(reachable);
    ClickButton(b);
    return true;
}

void RandomUseTest::ClickButton(QAbstractButton* b) {
    const bool enabled = b->isEnabled();
    Log("click " + Str(b->objectName()) + (enabled ? "" : " (disabled)"));
    if (!enabled) {
        // A copy, so that it keeps the positions from before the click.
        const TExerciseSet before = form->ExerciseSet();
        QTest::mouseClick(b, Qt::LeftButton, {}, HitPoint(b));
        Holds(form->ExerciseSet().NextPos == before.NextPos &&
                  form->ExerciseSet().EndPos == before.EndPos,
              "a disabled control changed the set");
        return;
    }
    if (b == Find<QPushButton>(Role::Creer)) {
        Create();
        return;
    }
    if (b == Find<QPushButton>(Role::Enregistrer)) {
        Save();
        return;
    }
    const bool wasChecked = b->isChecked();
    // The expectation is worked out before the press, while the state it starts from is still
    // there. PressKey keeps the same order.
    if (const auto command = CommandOf(b))
        ExpectCommand(*command, tab);
    Activate(b);
    // A radio button ends selected even if it was so before, while a check box must change at each
    // press.
    if (qobject_cast<QRadioButton*>(b))
        Holds(b->isChecked(), Str(b->objectName()) + " not selected by its click");
    else if (b->isCheckable())
        Holds(b->isChecked() != wasChecked, Str(b->objectName()) + " not toggled by its click");
}

void RandomUseTest::Activate(QAbstractButton* b) {
    // PressKey sets pressKey around its call of ClickButton; otherwise the button gets a mouse
    // click.
    if (pressKey)
        QTest::keyClick(b, *pressKey);
    else
        QTest::mouseClick(b, Qt::LeftButton, {}, HitPoint(b));
}

bool RandomUseTest::SwitchTab() {
    QTabBar* bar = Find<QTabWidget>(Role::Onglets)->tabBar();
    const int to = Uniform(0, 1);
    // In a narrow window the tab may lie outside the visible bar, and a click there would miss.
    // Drawing the current tab is allowed and must change nothing.
    if (!OnScreen(bar) || !bar->rect().contains(bar->tabRect(to).center()))
        return false;
    Log("tab " + std::to_string(to));
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(to).center());
    tab = to;
    return true;
}

bool RandomUseTest::Resize() {
    if (Chance(0.1)) {
        Log("maximise");
        form->setWindowState(Qt::WindowMaximized);
    } else {
        const bool tiny = Chance(0.15);
        const QSize size = tiny ? QSize(Uniform(1, 200), Uniform(1, 200))
                                : QSize(Uniform(200, 3840), Uniform(150, 2160));
        Log("resize " + std::to_string(size.width()) + "x" + std::to_string(size.height()));
        // Leaves the maximised state first, so that the size applies to a normal window.
        form->setWindowState(Qt::WindowNoState);
        form->resize(size);
    }
    return true;
}

// Climbs from the focused widget through its parents, since focus may be in an inner part of a
// field. A read-only memo ends the search with false, as does reaching the top.
bool RandomUseTest::Editable(const QWidget* w) {
    for (; w; w = w->parentWidget()) {
        if (qobject_cast<const TSpinEdit*>(w) || qobject_cast<const QLineEdit*>(w))
            return true;
        if (const auto* memo = qobject_cast<const QPlainTextEdit*>(w))
            return !memo->isReadOnly();
    }
    return false;
}

bool RandomUseTest::PressKey() {
    if (Chance(0.5)) {
        std::vector<QWidget*> focusable;
        for (QAbstractButton* b : Controls())
            if (OnScreen(b) && b->isEnabled())
                focusable.push_back(b);
        for (TSpinEdit* s : form->findChildren<TSpinEdit*>())
            if (OnScreen(s))
                focusable.push_back(s);
        if (OnScreen(Find<QPlainTextEdit>(Role::Memo)))
            focusable.push_back(Find<QPlainTextEdit>(Role::Memo));
        // Added without a test, so the list that Pick gets is never empty.
        focusable.push_back(Find<QTabWidget>(Role::Onglets)->tabBar());
        std::sort(focusable.begin(), focusable.end(),
                  [](auto* a, auto* b) { return a->objectName() < b->objectName(); });
        Pick(focusable)->setFocus();
    }
    static const std::vector<Qt::Key> keys = {
        Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_Right, Qt::Key_Left,   Qt::Key_Space,
        Qt::Key_S,        Qt::Key_Down,   Qt::Key_F5,    Qt::Key_Escape, Qt::Key_Return};
    const Qt::Key key = Pick(keys);
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : form.get();
    if (key == Qt::Key_Return && qobject_cast<QPlainTextEdit*>(target))
        return false; // an edit of the file: EditMemo's to make
    const bool typing = Editable(target);
    auto* button = qobject_cast<QAbstractButton*>(target);
    const bool arrow = key == Qt::Key_Right || key == Qt::Key_Left || key == Qt::Key_Down;
    Log("key " + KeyName(key) + " on " + Str(target->objectName()) + (typing ? " (editable)" : ""));
    // A focused button takes Space (and a push button Enter) as a click.
    if (button &&
        (key == Qt::Key_Space || (key == Qt::Key_Return && qobject_cast<QPushButton*>(button)))) {
        pressKey = key;
        ClickButton(button);
        // Back to mouse clicks; left set, later clicks would be sent as this key.
        pressKey.reset();
        return true;
    }
    // A field keeps Space, the arrows and S; a button the arrows (Qt moves the focus, or
    // selects the next radio button of its group, which has no reaction).
    const bool owned =
        (typing && (key == Qt::Key_Space || key == Qt::Key_S || arrow)) || (button && arrow);
    const bool inSlideshow = tab == kCreationTab ? settingsHidden : memoPanelHidden;
    // Right on a spin edit is owned, so no command is expected; on the tab bar it is expected to
    // be Forward. Page Up, Page Down and F5 count as commands even in a field.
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
        // Escape is expected to act only when the panel of the current tab is hidden, and then as
        // a second press of the slideshow button.
        if (inSlideshow)
            command = TCommand::Slideshow;
        break;
    case Qt::Key_Return:
        break; // a field's edit is done; elsewhere nothing
    case Qt::Key_Right:
    case Qt::Key_Space:
        if (!owned)
            command = TCommand::Forward;
        break;
    case Qt::Key_Left:
        if (!owned)
            command = TCommand::Back;
        break;
    default: // S, Down
        if (!owned)
            command = TCommand::Answer;
        break;
    }
    if (command)
        ExpectCommand(*command, tab);
    QTest::keyClick(target, key);
    return true;
}

bool RandomUseTest::ShowShortcuts() {
    Log("Aide › Raccourcis clavier");
    shortcutsShown = false;
    // Queued before the trigger, because a modal box holds up trigger() until it closes. The timer
    // fires inside the box's own event loop and closes it; without it the run would hang.
    QTimer::singleShot(0, form.get(), [this] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            shortcutsShown = true;
            box->close();
        }
    });
    Find<QAction>(Role::Raccourcis)->trigger();
    Holds(shortcutsShown, "Raccourcis clavier shows its box");
    return true;
}

const char* RandomUseTest::Act() {
    static const TAction table[] = {
        {"click", 60, &RandomUseTest::ClickControl},
        {"spin edit", 60, &RandomUseTest::TypeInSpinEdit},
        {"Créer", 12, &RandomUseTest::CreateSet},
        {"Ouvrir", 12, &RandomUseTest::OpenThroughMenu},
        {"drop", 4, &RandomUseTest::DropFile},
        {"Opérations", 6, &RandomUseTest::ShowCreationTab},
        {"Réglages", 2, &RandomUseTest::ResetSettings},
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
    // Actions that return false are redrawn. The loop comes to an end because some, such as
    // Resize, return true whenever they are drawn.
    for (;;) {
        int roll = Uniform(0, total - 1);
        const TAction* drawn = table;
        // Walks the weights until the roll falls inside one: 130 less 60 and 60 leaves 10, below
        // 12, so "Créer" is drawn. A roll is at most total - 1, so the walk stays within the
        // table.
        while (roll >= drawn->Weight)
            roll -= (drawn++)->Weight;
        if ((this->*drawn->Run)())
            return drawn->Kind;
    }
}

TEST_P(RandomUseTest, ScreenFollowsTheStateThroughRandomUse) {
    std::printf("random use: seed %llu, %d actions\n", static_cast<unsigned long long>(seed),
                actions);
    RecordProperty("seed", std::to_string(seed));
    QElapsedTimer clock;
    clock.start();
    // How often each kind of action ran and the time it took, checks included.
    std::map<std::string, std::pair<int, qint64>> kinds;
    // The trail's own index is the loop counter, so it is up to date even if a sanitizer ends the
    // process in the middle of an action.
    for (trail.Index = 0; trail.Index < actions; ++trail.Index) {
        const qint64 started = clock.nsecsElapsed();
        const char* kind = Act();
        CountTheSavedNote();
        Settle();
        CheckSlideshow();
        CheckInvariants();
        auto& [count, nanoseconds] = kinds[kind];
        ++count;
        nanoseconds += clock.nsecsElapsed() - started;
        // Stops at once: after a first mismatch the model and the window have parted, and later
        // failures would say little.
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

INSTANTIATE_TEST_SUITE_P(Seeds, RandomUseTest, testing::ValuesIn(SuiteRuns()),
                         [](const testing::TestParamInfo<TRandomRun>& run) {
                             // GoogleTest wants unique names of letters, digits and underscores,
                             // so two suite runs may not share a seed.
                             return "seed_" + std::to_string(run.param.Seed);
                         });
