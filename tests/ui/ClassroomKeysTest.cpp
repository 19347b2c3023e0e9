/*
 * Checks what the classroom keys do by driving the form with simulated keys and clicks, then
 * reading back the step, the texts, the tick boxes and the hidden panels. Each test starts at step
 * 1 of a freshly made series, with the focus on the form itself. The focus decides the outcome: a
 * key goes to the widget that holds it, and the expectations tell whether that widget kept the key
 * or the classroom acted on it. Within a test the state carries over from one key to the next, so
 * the order of the presses is part of what is expected.
 */
#include "ClassroomKeys.h"
#include "ActiveWindow.h"
#include "FormFixture.h"
#include "Roles.h"

#include "ExerciseText.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTimer>

#include <map>
#include <vector>

namespace {

class ClassroomKeysTest : public TActiveWindow<FormTest> {
protected:
    void SetUp() override {
        TActiveWindow::SetUp();
        // The count is set before the click that makes the series. The tests go as far as step 4,
        // so they need at least four operations.
        Find<TSpinEdit>(Role::Additions.Count)->setValue(5);
        Click(Role::Creer);
        // "Créer" hands the focus to no control, so every classroom key acts.
        ASSERT_EQ(QApplication::focusWidget(), form.get());
    }
    // Sends the key where a user's key goes: to the widget that has the focus.
    void Key(Qt::Key key) {
        // The focus is looked up again at each press, so a key that moves the focus changes where
        // the next one goes. With no focused widget, the form takes the key.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : form.get();
        QTest::keyClick(target, key);
    }
    // Text that is not a number gives 0, which no test expects as a step.
    int Step() const { return Text(Role::Etape).toInt(); }
};

struct TStepKey {
    Qt::Key Key;
    int Step; // expected step after the key
};

} // namespace

TEST_F(ClassroomKeysTest, StepKeysDoWhatAvancerAndReculerDo) {
    // The rows are one walk, not separate cases: from step 1 the keys lead to 2, 3, 4, then back
    // to 3, 2, 1. The last Page Up is pressed at step 1 and must stay there.
    const TStepKey keys[] = {{Qt::Key_PageDown, 2}, {Qt::Key_Right, 3}, {Qt::Key_Space, 4},
                             {Qt::Key_PageUp, 3},   {Qt::Key_Left, 2},  {Qt::Key_Left, 1},
                             {Qt::Key_PageUp, 1}};
    for (const TStepKey& k : keys) {
        Key(k.Key);
        EXPECT_EQ(Step(), k.Step) << QTest::toString(k.Key);
        // The step number is the index into Operations as it stands: step 1 shows Operations[1],
        // not Operations[0].
        EXPECT_EQ(Text(Role::Exercice), ShownText(form->ExerciseSet().Operations[k.Step], false));
    }
}

TEST_F(ClassroomKeysTest, AnswerAndSlideshowKeysDoWhatTheirControlsDo) {
    auto* solution = Find<QCheckBox>(Role::Solution);
    const TOperation& first = form->ExerciseSet().Operations[1];
    // Each key is pressed twice and so leaves the box unticked, which gives the second key the
    // same start as the first. Neither key steps, so the text remains that of the first operation.
    for (const Qt::Key key : {Qt::Key_S, Qt::Key_Down}) {
        Key(key);
        EXPECT_TRUE(solution->isChecked());
        EXPECT_EQ(Text(Role::Exercice), ShownText(first, true));
        Key(key);
        EXPECT_FALSE(solution->isChecked());
        EXPECT_EQ(Text(Role::Exercice), ShownText(first, false));
    }
    auto* settings = Find<QWidget>(Role::Reglages);
    Key(Qt::Key_F5);
    EXPECT_TRUE(settings->isHidden());
    Key(Qt::Key_Escape);
    EXPECT_FALSE(settings->isHidden());
    Key(Qt::Key_Escape); // not in the slideshow: nothing to leave
    EXPECT_FALSE(settings->isHidden());
    // A second F5 leaves the slideshow, as Escape did above.
    Key(Qt::Key_F5);
    Key(Qt::Key_F5);
    EXPECT_FALSE(settings->isHidden());
}

TEST_F(ClassroomKeysTest, EditableFieldsKeepTheirKeysButPageKeysStillStep) {
    auto* count = Find<TSpinEdit>(Role::Soustractions.Count);
    count->setFocus();
    // With the cursor at the start of "10" and nothing selected, Right has a digit to pass and
    // Left can come back over it.
    count->findChild<QLineEdit*>()->setCursorPosition(0);
    Key(Qt::Key_Right);
    Key(Qt::Key_Space);
    Key(Qt::Key_S);
    Key(Qt::Key_Left);
    EXPECT_EQ(Step(), 1);
    EXPECT_FALSE(Find<QCheckBox>(Role::Solution)->isChecked());
    // Space and S were offered to the field too, and neither may leave a character in it.
    EXPECT_EQ(count->text(), QStringLiteral("10"));
    Key(Qt::Key_Down); // the spin edit's own step
    EXPECT_EQ(count->text(), QStringLiteral("9"));
    EXPECT_FALSE(Find<QCheckBox>(Role::Solution)->isChecked());
    Key(Qt::Key_Return); // ends the field's edit, nothing else
    EXPECT_EQ(Step(), 1);
    EXPECT_EQ(count->text(), QStringLiteral("9"));
    // A Qt spin box would by default take Page Down as ten steps down. The count staying at 9
    // while the step goes from 1 to 2 shows that the classroom got the key.
    Key(Qt::Key_PageDown);
    EXPECT_EQ(Step(), 2);
    EXPECT_EQ(count->text(), QStringLiteral("9"));
}

// A focused check box, radio button or push button keeps Space and the arrows (a push button
// Enter too); S is no button's key, and the page keys always step.
TEST_F(ClassroomKeysTest, FocusedButtonsKeepTheirOwnKeys) {
    auto* tick = Find<QCheckBox>(Role::Soustractions.Tick);
    auto* solution = Find<QCheckBox>(Role::Solution);
    tick->setFocus();
    Key(Qt::Key_Space);
    EXPECT_TRUE(tick->isChecked());
    EXPECT_EQ(Step(), 1);
    tick->setFocus();
    Key(Qt::Key_Down); // Qt's move to the next control, not the answer
    EXPECT_FALSE(solution->isChecked());
    EXPECT_FALSE(tick->hasFocus());

    auto* fixed = Find<QRadioButton>(Role::Multiplications.Fixed);
    fixed->setFocus();
    // In a group of radio buttons an arrow moves both the focus and the choice. Up is therefore
    // sent to the Custom button and brings the choice back to the fixed one.
    Key(Qt::Key_Down);
    EXPECT_TRUE(Find<QRadioButton>(Role::Multiplications.Custom)->isChecked());
    EXPECT_FALSE(solution->isChecked());
    Key(Qt::Key_Up);
    EXPECT_TRUE(fixed->isChecked());
    // Space on a radio button already chosen changes nothing, and must not step either.
    Key(Qt::Key_Space);
    EXPECT_TRUE(fixed->isChecked());
    EXPECT_EQ(Step(), 1);

    auto* forward = Find<QPushButton>(Role::Avancer);
    forward->setFocus();
    Key(Qt::Key_Space);
    EXPECT_EQ(Step(), 2);
    Key(Qt::Key_Return);
    EXPECT_EQ(Step(), 3);
    Key(Qt::Key_Left); // moves the focus, does not step back
    EXPECT_EQ(Step(), 3);
    // Left has moved the focus away, so the button needs it again before the next keys.
    forward->setFocus();
    Key(Qt::Key_S);
    EXPECT_TRUE(solution->isChecked());
    Key(Qt::Key_PageUp);
    EXPECT_EQ(Step(), 2);
    Key(Qt::Key_PageDown);
    EXPECT_EQ(Step(), 3);

    // The solution box, focused, ticks with Space like any box.
    solution->setFocus();
    // S ticked the box above and the two page keys left it so; this Space unticks it, at step 3.
    Key(Qt::Key_Space);
    EXPECT_FALSE(solution->isChecked());
    EXPECT_EQ(Text(Role::Exercice), ShownText(form->ExerciseSet().Operations[3], false));
}

TEST_F(ClassroomKeysTest, KeysActOnTheFileTabWhenItIsShown) {
    // The answer to the file dialog is queued before the action that asks for it. In each line the
    // part before the @ is shown as the question and the part after it as the answer: "2+2=?@?=4"
    // gives "2+2=?" and "?=4".
    dialogs.Answers.push_back(Write("serie.zfo", "1+1=?@?=2\r\n2+2=?@?=4\r\n3+3=?@?=6\r\n"));
    Find<QAction>(Role::Ouvrir)->trigger();
    ASSERT_EQ(Find<QTabWidget>(Role::Onglets)->currentWidget(), Find<QWidget>(Role::OngletFichier));
    // Opening hands the focus to no control: neither the memo nor a button takes the keys.
    ASSERT_EQ(QApplication::focusWidget(), form.get());

    Key(Qt::Key_PageDown);
    EXPECT_EQ(Text(Role::Question), QStringLiteral("2+2=?"));
    Key(Qt::Key_S);
    EXPECT_TRUE(Find<QCheckBox>(Role::VoirSolution)->isChecked());
    EXPECT_EQ(Text(Role::Reponse), QStringLiteral("?=4"));
    // The solution stays ticked across the step, so the new question comes with its own answer at
    // once.
    Key(Qt::Key_Right);
    EXPECT_EQ(Text(Role::Question), QStringLiteral("3+3=?"));
    EXPECT_EQ(Text(Role::Reponse), QStringLiteral("?=6"));
    Key(Qt::Key_PageUp);
    EXPECT_EQ(Text(Role::Question), QStringLiteral("2+2=?"));
    Key(Qt::Key_F5);
    EXPECT_TRUE(Find<QWidget>(Role::FichierReglages)->isHidden());
    Key(Qt::Key_Escape);
    EXPECT_FALSE(Find<QWidget>(Role::FichierReglages)->isHidden());
    EXPECT_EQ(Step(), 1) << "the creation tab is left alone";
}

TEST_F(ClassroomKeysTest, TheHelpMenuListsTheKeys) {
    QString shown;
    // The timer is set before the action is triggered, because the message box runs its own event
    // loop and holds up the test until it closes. The timer fires inside that loop, copies the
    // texts and accepts the box. If no box is found, the text stays empty and the checks below
    // fail.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shown = box->windowTitle() + u'|' + box->text();
        box->accept();
    });
    Find<QAction>(Role::Raccourcis)->trigger();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Raccourcis clavier|")));
    for (const char* key : {"Page suivante", "Page précédente", "F5", "Échap", "Espace", "Entrée"})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(key))) << key;
}

// The séance's keys have a list of their own: each row its keys and what they do there.
TEST_F(ClassroomKeysTest, TheHelpListsTheSeanceKeys) {
    const QString text = TClassroomKeys::ShortcutsText();
    // The search gives -1 when the heading is missing, so that is ruled out before the text is cut
    // there. The cut leaves out the rows listed above the heading.
    const qsizetype seance = text.indexOf(QStringLiteral("Pendant une séance"));
    ASSERT_GE(seance, 0);
    std::map<QString, QString> rows; // keys -> action
    // The lazy groups stop at the first closing tag; greedy ones could run several rows together
    // into one match.
    static const QRegularExpression row(QStringLiteral("<tr><td>(.*?)</td><td>(.*?)</td></tr>"));
    for (const QRegularExpressionMatch& m : row.globalMatch(text.mid(seance)))
        rows[m.captured(1).remove(QStringLiteral("<b>")).remove(QStringLiteral("</b>"))] =
            m.captured(2);
    const std::map<QString, QString> expected{
        {QStringLiteral("Page suivante, Espace, →"), QStringLiteral("Question suivante")},
        {QStringLiteral("Page précédente, ←"), QStringLiteral("Question précédente")},
        {QStringLiteral("P"), QStringLiteral("Pause, reprendre")},
        {QStringLiteral("B, ."), QStringLiteral("Écran noir")},
        {QStringLiteral("C"), QStringLiteral("Correction")},
        {QStringLiteral("R"), QStringLiteral("Répéter (lecture à voix haute)")},
        {QStringLiteral("Échap"), QStringLiteral("Terminer la séance")}};
    // The whole maps are compared, so a missing row, an extra one or a changed wording fails,
    // while the order of the rows does not count.
    EXPECT_EQ(rows, expected);
}

TEST_F(ClassroomKeysTest, EveryControlHasAnAccessibleName) {
    for (QWidget* w : form->findChildren<QWidget*>()) {
        const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<TSpinEdit*>(w) ||
                             qobject_cast<QPlainTextEdit*>(w);
        if (!control || w->objectName().isEmpty() || w->objectName().startsWith(u"qt_"))
            continue; // Qt's own parts of the menu bar, the tabs and the spin boxes
        const auto* button = qobject_cast<QAbstractButton*>(w);
        // A button may do with its visible text as its name; a spin edit or a text field has no
        // such fallback and needs an accessible name set.
        const QString name =
            button && w->accessibleName().isEmpty() ? button->text() : w->accessibleName();
        EXPECT_FALSE(name.isEmpty()) << w->objectName().toStdString();
    }
    for (const char* display : {Role::Exercice, Role::Question, Role::Reponse})
        EXPECT_FALSE(Find<QWidget>(display)->accessibleName().isEmpty()) << display;
}

// A click on a step control leaves the keys to the classroom: → after "Avancer" steps on
// instead of moving the focus to "Recommencer", and Space steps on instead of pressing it.
TEST_F(ClassroomKeysTest, AClickOnAStepControlLeavesTheKeysStepping) {
    Click(Role::Avancer);
    ASSERT_EQ(Step(), 2);
    Key(Qt::Key_Right);
    EXPECT_EQ(Step(), 3);
    EXPECT_FALSE(Find<QWidget>(Role::Recommencer)->hasFocus());
    Key(Qt::Key_Space);
    EXPECT_EQ(Step(), 4) << "Space pressed \"Recommencer\"";

    // Each control clicked in turn, then the keys that would be its own if it had the focus.
    const struct {
        const char* Clicked;
        int Shown;
        Qt::Key Key;
        int Then;
    } clicks[] = {
        {Role::Reculer, 3, Qt::Key_Space, 4},     {Role::Recommencer, 1, Qt::Key_Right, 2},
        {Role::Solution, 2, Qt::Key_Space, 3},    {Role::Solution, 3, Qt::Key_Left, 2},
        {Role::Avancer, 3, Qt::Key_Return, 3},    {Role::Reculer, 2, Qt::Key_Right, 3},
        {Role::Recommencer, 1, Qt::Key_Space, 2},
    };
    // The rows follow on from step 4: "Reculer" gives 3 and Space 4, "Recommencer" gives 1 and
    // Right 2, and so on. Moving or removing a row changes the steps expected after it. Return
    // after "Avancer" must leave step 3 alone, where a focused button would have been pressed
    // again.
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.Clicked);
        Click(c.Clicked);
        EXPECT_EQ(Step(), c.Shown);
        EXPECT_FALSE(Find<QWidget>(c.Clicked)->hasFocus());
        Key(c.Key);
        EXPECT_EQ(Step(), c.Then);
    }
}

TEST_F(ClassroomKeysTest, AClickOnTheFileTabsStepControlsLeavesTheKeysStepping) {
    dialogs.Answers.push_back(
        Write("serie.zfo", "1+1=?@?=2\r\n2+2=?@?=4\r\n3+3=?@?=6\r\n4+4=?@?=8\r\n"));
    Find<QAction>(Role::Ouvrir)->trigger();
    const struct {
        const char* Clicked;
        const char* Shown;
        Qt::Key Key;
        const char* Then;
    } clicks[] = {
        {Role::FichierAvancer, "2+2=?", Qt::Key_Right, "3+3=?"},
        {Role::FichierAvancer, "4+4=?", Qt::Key_Left, "3+3=?"},
        {Role::FichierReculer, "2+2=?", Qt::Key_Space, "3+3=?"},
        {Role::VoirSolution, "3+3=?", Qt::Key_Space, "4+4=?"},
    };
    // One walk through the four questions: 2 then 3, 4 then 3, 2 then 3, and the click on the
    // solution box stays at 3 before Space goes to 4. That box is clicked only once, so it must
    // still be ticked after the loop.
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.Clicked);
        Click(c.Clicked);
        EXPECT_EQ(Text(Role::Question), QString::fromLatin1(c.Shown));
        EXPECT_FALSE(Find<QWidget>(c.Clicked)->hasFocus());
        Key(c.Key);
        EXPECT_EQ(Text(Role::Question), QString::fromLatin1(c.Then));
    }
    EXPECT_TRUE(Find<QCheckBox>(Role::VoirSolution)->isChecked()) << "Space left the box alone";
    EXPECT_EQ(Text(Role::Reponse), QStringLiteral("?=8"));
}

// The keyboard still reaches every step control: Tab goes through them.
TEST_F(ClassroomKeysTest, TabStillReachesTheStepControls) {
    const struct {
        const char* Page;
        std::vector<const char*> Controls;
    } tabs[] = {
        {Role::OngletCreation, {Role::Avancer, Role::Reculer, Role::Recommencer, Role::Solution}},
        {Role::OngletFichier, {Role::FichierAvancer, Role::FichierReculer, Role::VoirSolution}},
    };
    for (const auto& tab : tabs) {
        // Tab passes over the controls of a hidden page, so the page is shown first.
        Find<QTabWidget>(Role::Onglets)->setCurrentWidget(Find<QWidget>(tab.Page));
        for (const char* name : tab.Controls) {
            SCOPED_TRACE(name);
            QWidget* control = Find<QWidget>(name);
            int presses = 0;
            // The count starts again from the form for each control. The limit of 200 presses ends
            // the loop when a control cannot be reached, and the check after it then fails.
            for (form->setFocus(); !control->hasFocus() && presses < 200; ++presses)
                Key(Qt::Key_Tab);
            EXPECT_TRUE(control->hasFocus());
        }
    }
}
