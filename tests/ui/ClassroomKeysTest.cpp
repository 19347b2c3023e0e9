#include "ActiveWindow.h"
#include "FormFixture.h"

#include "ExerciseText.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTimer>

namespace {

class ClassroomKeysTest : public TActiveWindow<FormTest> {
protected:
    void SetUp() override {
        TActiveWindow::SetUp();
        Find<TSpinEdit>("SpinEdit9")->setValue(5);
        Click("Button1");
        Find<QWidget>("Button1")->setFocus();
    }
    // Sends the key where a user's key goes: to the widget that has the focus.
    void Key(Qt::Key key) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : form.get();
        QTest::keyClick(target, key);
    }
    int Step() const { return Text("Label11").toInt(); }
};

struct TStepKey {
    Qt::Key Key;
    int Step; // expected step after the key
};

} // namespace

TEST_F(ClassroomKeysTest, StepKeysDoWhatAvancerAndReculerDo) {
    const TStepKey keys[] = {{Qt::Key_PageDown, 2}, {Qt::Key_Right, 3}, {Qt::Key_Space, 4},
                             {Qt::Key_PageUp, 3},   {Qt::Key_Left, 2},  {Qt::Key_Left, 1},
                             {Qt::Key_PageUp, 1}};
    for (const TStepKey& k : keys) {
        Key(k.Key);
        EXPECT_EQ(Step(), k.Step) << QTest::toString(k.Key);
        EXPECT_EQ(Text("Label15"),
                  QString::fromStdString(DisplayText(form->Exercises.Operations[k.Step], false)));
    }
}

TEST_F(ClassroomKeysTest, AnswerAndSlideshowKeysDoWhatTheirControlsDo) {
    auto* solution = Find<QCheckBox>("CheckBox5");
    const TOperation& first = form->Exercises.Operations[1];
    for (const Qt::Key key : {Qt::Key_S, Qt::Key_Down}) {
        Key(key);
        EXPECT_TRUE(solution->isChecked());
        EXPECT_EQ(Text("Label15"), QString::fromStdString(DisplayText(first, true)));
        Key(key);
        EXPECT_FALSE(solution->isChecked());
        EXPECT_EQ(Text("Label15"), QString::fromStdString(DisplayText(first, false)));
    }
    auto* settings = Find<QWidget>("Panel1");
    Key(Qt::Key_F5);
    EXPECT_TRUE(settings->isHidden());
    Key(Qt::Key_Escape);
    EXPECT_FALSE(settings->isHidden());
    Key(Qt::Key_Escape); // not in the slideshow: nothing to leave
    EXPECT_FALSE(settings->isHidden());
    Key(Qt::Key_F5);
    Key(Qt::Key_F5);
    EXPECT_FALSE(settings->isHidden());
}

TEST_F(ClassroomKeysTest, EditableFieldsKeepTheirKeysButPageKeysStillStep) {
    auto* count = Find<TSpinEdit>("SpinEdit10");
    count->setFocus();
    count->findChild<QLineEdit*>()->setCursorPosition(0);
    Key(Qt::Key_Right);
    Key(Qt::Key_Space);
    Key(Qt::Key_S);
    Key(Qt::Key_Left);
    EXPECT_EQ(Step(), 1);
    EXPECT_FALSE(Find<QCheckBox>("CheckBox5")->isChecked());
    EXPECT_EQ(count->text(), QStringLiteral("10"));
    Key(Qt::Key_Down); // the spin edit's own step
    EXPECT_EQ(count->text(), QStringLiteral("9"));
    EXPECT_FALSE(Find<QCheckBox>("CheckBox5")->isChecked());
    Key(Qt::Key_PageDown);
    EXPECT_EQ(Step(), 2);
    EXPECT_EQ(count->text(), QStringLiteral("9"));
}

TEST_F(ClassroomKeysTest, KeysActOnTheFileTabWhenItIsShown) {
    dialogs.Answers.push_back(Write("serie.zfo", "1+1=?@?=2\r\n2+2=?@?=4\r\n3+3=?@?=6\r\n"));
    Find<QAction>("Ouvrir1")->trigger();
    ASSERT_EQ(Find<QTabWidget>("PageControl1")->currentWidget(), Find<QWidget>("TabSheet2"));
    Find<QWidget>("Button7")->setFocus();

    Key(Qt::Key_PageDown);
    EXPECT_EQ(Text("Label16"), QStringLiteral("2+2=?"));
    Key(Qt::Key_S);
    EXPECT_TRUE(Find<QCheckBox>("CheckBox6")->isChecked());
    EXPECT_EQ(Text("Label17"), QStringLiteral("?=4"));
    Key(Qt::Key_Right);
    EXPECT_EQ(Text("Label16"), QStringLiteral("3+3=?"));
    EXPECT_EQ(Text("Label17"), QStringLiteral("?=6"));
    Key(Qt::Key_PageUp);
    EXPECT_EQ(Text("Label16"), QStringLiteral("2+2=?"));
    Key(Qt::Key_F5);
    EXPECT_TRUE(Find<QWidget>("panel30")->isHidden());
    Key(Qt::Key_Escape);
    EXPECT_FALSE(Find<QWidget>("panel30")->isHidden());
    EXPECT_EQ(Step(), 1) << "the creation tab is left alone";
}

TEST_F(ClassroomKeysTest, TheHelpMenuListsTheKeys) {
    QString shown;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shown = box->windowTitle() + u'|' + box->text();
        box->accept();
    });
    Find<QAction>("Raccourcis1")->trigger();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Raccourcis clavier|")));
    for (const char* key : {"Page suivante", "Page précédente", "F5", "Échap", "Espace"})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(key))) << key;
}

TEST_F(ClassroomKeysTest, EveryControlHasAnAccessibleName) {
    for (QWidget* w : form->findChildren<QWidget*>()) {
        const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<TSpinEdit*>(w) ||
                             qobject_cast<QPlainTextEdit*>(w);
        if (!control || w->objectName().isEmpty() || w->objectName().startsWith(u"qt_"))
            continue; // Qt's own parts of the menu bar, the tabs and the spin boxes
        const auto* button = qobject_cast<QAbstractButton*>(w);
        const QString name =
            button && w->accessibleName().isEmpty() ? button->text() : w->accessibleName();
        EXPECT_FALSE(name.isEmpty()) << w->objectName().toStdString();
    }
    for (const char* display : {"Label15", "Label16", "Label17"})
        EXPECT_FALSE(Find<QWidget>(display)->accessibleName().isEmpty()) << display;
}
