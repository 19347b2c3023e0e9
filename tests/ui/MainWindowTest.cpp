/*
 * Drives the main window through its widgets, looked up by object name, and compares what they
 * then show with fixed captions, places and numbers. Creation is checked twice over: the window's
 * exercise set gives the operands and bounds, its labels give what the user reads. Exercises sit
 * at positions counted from 1, with EndPos one past the last. Layout changes and dropped files
 * take effect in the event loop, so these tests run processEvents before they look at the result.
 */
#include "FormFixture.h"
#include "Roles.h"

#include "ExerciseText.h"

#include <QAction>
#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextCursor>
#include <QThread>
#include <QUrl>

namespace {

// One row of the table of controls: the object name, the caption in UTF-8 and the expected
// geometry.
struct TCaption {
    const char* Name;
    // Null for a control without a caption of its own, such as a spin field; only its place is
    // then compared.
    const char* Caption;
    // Relative to the control's parent, as geometry() gives it, so controls in different
    // containers may share a corner: Reculer and the Additions tick both start at 16, 24.
    QRect Place;
};

// Checks each exercise at positions first to last of the set, naming the position on a failure.
template <class TCheck>
void ForEachExercise(const TExerciseSet& set, int first, int last, const TCheck& check) {
    // Both ends are included: 4 to 5 checks two exercises. The index is not checked here, so
    // callers first ASSERT on EndPos, which stops the test before a set that is too short gets
    // read.
    for (int p = first; p <= last; ++p) {
        // Lives until the end of this turn of the loop, so a failure inside the check carries the
        // position of its own exercise and no other.
        SCOPED_TRACE(testing::Message() << "exercise " << p);
        check(set.Operations[static_cast<std::size_t>(p)]);
    }
}

} // namespace

TEST_F(FormTest, OpensMaximisedOnTheCreationTabWithTheDefaults) {
    // A window of its own, read for its state and title alone; the checks on the controls below go
    // through the fixture's helpers.
    TForm1 fresh;
    // The window state is a set of flags, so the one bit is tested rather than the whole value.
    EXPECT_TRUE(fresh.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(fresh.windowTitle(), QStringLiteral("Zifrano 1"));

    auto* pages = Find<QTabWidget>(Role::Onglets);
    EXPECT_EQ(pages->currentWidget(), Find<QWidget>(Role::OngletCreation));
    EXPECT_FALSE(Find<QPushButton>(Role::Avancer)->isEnabled());
    for (const char* box :
         {Role::Additions.Tick, Role::Soustractions.Tick, Role::Multiplications.Tick,
          Role::Diviseurs.Tick, Role::Solution, Role::VoirSolution})
        EXPECT_FALSE(Find<QCheckBox>(box)->isChecked()) << box;
    // Five range choices for four kinds: a division has one range for its divisor and another for
    // its quotient, while the quotients have no tick or count.
    for (const char* fixed :
         {Role::Additions.Fixed, Role::Soustractions.Fixed, Role::Multiplications.Fixed,
          Role::Diviseurs.Fixed, Role::Quotients.Fixed})
        EXPECT_TRUE(Find<QRadioButton>(fixed)->isChecked()) << fixed;
    for (const char* count : {Role::Additions.Count, Role::Soustractions.Count,
                              Role::Multiplications.Count, Role::Diviseurs.Count}) {
        EXPECT_EQ(Find<TSpinEdit>(count)->text(), QStringLiteral("10")) << count;
        EXPECT_EQ(Find<TSpinEdit>(count)->toolTip(), QStringLiteral("Nombre d'opérations"))
            << count;
    }
    // The custom ranges hold 2 to 9 even while the fixed range is the one chosen. A later test
    // relies on this low bound when it changes the high one alone.
    for (const char* low : {Role::Additions.Low, Role::Soustractions.Low, Role::Multiplications.Low,
                            Role::Diviseurs.Low, Role::Quotients.Low})
        EXPECT_EQ(Find<TSpinEdit>(low)->value(), 2) << low;
    for (const char* high :
         {Role::Additions.High, Role::Soustractions.High, Role::Multiplications.High,
          Role::Diviseurs.High, Role::Quotients.High})
        EXPECT_EQ(Find<TSpinEdit>(high)->value(), 9) << high;
    EXPECT_EQ(Text("Label10"), QStringLiteral("étape : "));
    EXPECT_EQ(Text("Label13"), QStringLiteral("sur"));
    EXPECT_TRUE(Text(Role::Etape).isEmpty());
    EXPECT_TRUE(Text(Role::Total).isEmpty());
    // Opening the window must not bring up any message.
    EXPECT_TRUE(report.Shown.isEmpty());
}

// Walks a table of controls, then the labels, tabs and menus whose captions are read in other
// ways. Moving or renaming a control in the form means changing its row here.
TEST_F(FormTest, EveryControlHasItsCaptionAndPlace) {
    const TCaption controls[] = {
        {Role::Creer, "Créer", {176, 544, 75, 25}},
        {Role::Avancer, "Avancer", {120, 24, 89, 25}},
        {Role::Recommencer, "Recommencer", {216, 24, 97, 25}},
        {Role::Diaporama, "Diaporama", {208, 72, 75, 25}},
        {Role::Reculer, "Reculer", {16, 24, 97, 25}},
        {Role::Enregistrer, "Enregistrer", {144, 112, 75, 25}},
        {Role::FichierAvancer, "Avancer", {241, 24, 75, 25}},
        {Role::FichierDiaporama, "Diaporama", {264, 88, 75, 25}},
        {Role::FichierReculer, "Reculer", {120, 24, 75, 25}},
        {Role::Additions.Tick, "Additions", {16, 24, 97, 17}},
        {Role::Soustractions.Tick, "Soustractions", {16, 120, 97, 17}},
        {Role::Multiplications.Tick, "Multiplications", {16, 224, 97, 17}},
        {Role::Diviseurs.Tick, "Divisions", {16, 304, 97, 17}},
        {Role::Solution, "solution", {88, 72, 97, 17}},
        {Role::Melanger, "mélanger", {264, 548, 97, 17}},
        {Role::VoirSolution, "Voir solution", {104, 80, 97, 17}},
        {Role::Additions.Fixed, "de 1 à 10", {32, 24, 113, 17}},
        {Role::Quotients.Custom, "de", {32, 48, 64, 17}},
        {Role::Additions.Low, nullptr, {96, 51, 100, 22}},
        {Role::Quotients.High, nullptr, {243, 51, 100, 22}},
        {Role::Additions.Count, nullptr, {32, 48, 100, 22}},
        {Role::Diviseurs.Count, nullptr, {40, 328, 100, 22}},
        {"GroupBox1", "Termes", {148, 16, 359, 89}},
        {"GroupBox2", "Termes", {148, 120, 359, 89}},
        {"GroupBox3", "Facteurs", {148, 216, 359, 89}},
        {"GroupBox4", "diviseurs", {148, 312, 359, 89}},
        {"GroupBox5", "Quotients", {148, 408, 359, 89}},
    };
    for (const TCaption& c : controls) {
        QWidget* w = Find<QWidget>(c.Name);
        // ASSERT rather than EXPECT, since the next line dereferences the pointer.
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->geometry(), c.Place) << c.Name;
        if (!c.Caption)
            continue;
        const QString caption = QString::fromUtf8(c.Caption);
        // Buttons, ticks and radio buttons share QAbstractButton's text, while a group box has a
        // title. A row with a caption must name one of these two types for the caption to be
        // compared.
        if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            EXPECT_EQ(button->text(), caption) << c.Name;
        } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
            EXPECT_EQ(group->title(), caption) << c.Name;
        }
    }
    for (const char* a : {"Label1", "Label7", "Label8", "Label9", "Label12"})
        EXPECT_EQ(Text(a), QStringLiteral("à")) << a;
    EXPECT_EQ(Text(Role::Egal), QStringLiteral("="));
    // isHidden tells that the label itself was hidden; isVisible would also be false merely
    // because a parent or its page is not shown.
    for (const char* hidden :
         {Role::Operande1, Role::Signe, Role::Operande2, Role::Egal, Role::Resultat})
        EXPECT_TRUE(Find<QLabel>(hidden)->isHidden()) << hidden;
    EXPECT_EQ(Find<QLabel>(Role::Exercice)->font().family(), QStringLiteral("Arial"));
    auto* pages = Find<QTabWidget>(Role::Onglets);
    EXPECT_EQ(pages->tabText(0), QStringLiteral("Création exercices"));
    EXPECT_EQ(pages->tabText(1), QStringLiteral("Fichier"));
    EXPECT_EQ(Find<QMenu>("Fichier1")->title(), QStringLiteral("Fichier"));
    EXPECT_EQ(Find<QMenu>("Crationexercice1")->title(), QStringLiteral("Création exercice"));
    EXPECT_EQ(Find<QAction>(Role::Ouvrir)->text(), QStringLiteral("Ouvrir"));
    EXPECT_EQ(Find<QAction>(Role::Operations)->text(), QStringLiteral("Opérations entiers"));
}

// A field narrower than its text scrolls it and shows a different number ("999" of 99999).
TEST_F(FormTest, EverySpinFieldShowsTheLongestValueItCanHold) {
    // The lowest 32-bit integer: with its sign it takes 11 characters, one more than the highest,
    // 2147483647.
    const QString longest = QStringLiteral("-2147483648");
    const QList<TSpinEdit*> fields = form->findChildren<TSpinEdit*>();
    // Four counts, plus a low and a high bound for each of five ranges: 4 + 5 x 2 = 14. A field
    // added to the form changes this number.
    ASSERT_EQ(fields.size(), 14);
    QWidget* settings = Find<QWidget>(Role::Reglages);
    for (TSpinEdit* field : fields) {
        const std::string name = field->objectName().toStdString();
        auto* edit = field->findChild<QLineEdit*>();
        field->setText(longest);
        // Where the text cursor is drawn at either end of the text, after a paint (which is
        // when the edit scrolls its text to keep the cursor in view).
        const auto cursorAt = [edit](bool end) {
            // The false argument moves the cursor without selecting text.
            if (end)
                edit->end(false);
            else
                edit->home(false);
            // repaint paints at once, where update would only queue it and leave the cursor's
            // rectangle from before the scroll.
            edit->repaint();
            return edit->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        };
        const QRect last = cursorAt(true);
        const QRect first = cursorAt(false);
        // When the text fits, it stays still and the two cursor positions lie a full text width
        // apart. When it scrolls, they come closer: a text of 80 pixels in a view of 60 gives
        // about 60.
        EXPECT_EQ(last.left() - first.left(), QFontMetrics(edit->font()).horizontalAdvance(longest))
            << name << ": the text scrolls, so part of it is hidden";
        // The distance alone does not place the text, so both ends must also lie within the edit,
        // judged by the centre of the cursor's rectangle.
        EXPECT_GE(first.center().x(), 0) << name;
        EXPECT_LT(last.center().x(), edit->width()) << name;

        // The field is whole inside its group and the panel, and nothing lies over it.
        QWidget* parent = field->parentWidget();
        EXPECT_TRUE(parent->contentsRect().contains(field->geometry())) << name;
        // geometry() is relative to the parent, so the field is mapped into the panel's
        // coordinates before the comparison.
        EXPECT_TRUE(
            settings->rect().contains(QRect(field->mapTo(settings, QPoint(0, 0)), field->size())))
            << name;
        // Direct children only: their geometry is in the same coordinates as the field's, which
        // that of deeper descendants is not.
        for (QWidget* sibling : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (sibling != field && !sibling->isHidden()) {
                EXPECT_FALSE(sibling->geometry().intersects(field->geometry()))
                    << name << " under " << sibling->objectName().toStdString();
            }
        }
    }
}

TEST_F(FormTest, EdgeAlignedPanelsKeepTheirSizeWhenTheWindowResizes) {
    // Growing, then shrinking below the first size, so a panel that only follows in one direction
    // is caught.
    for (const QSize size : {QSize(1280, 800), QSize(1920, 1080), QSize(1000, 660)}) {
        form->resize(size);
        QApplication::processEvents();
        auto* creation = Find<QWidget>("Panel_creation");
        auto* settings = Find<QWidget>(Role::Reglages);
        auto* display = Find<QWidget>("Panel2");
        EXPECT_EQ(settings->width(), 630);
        EXPECT_EQ(settings->geometry().right(), creation->contentsRect().right());
        // The settings panel keeps its 630 pixels at the right edge and the display panel takes
        // whatever width is left.
        EXPECT_EQ(display->width() + settings->width(), creation->contentsRect().width());
        EXPECT_EQ(Find<QWidget>("Panel3")->height(), 161);
        EXPECT_EQ(Find<QWidget>("Panel5")->height(), 81);
        // The middle panel absorbs the change in height: 600 pixels of contents leave 600 - 161 -
        // 81 = 358.
        EXPECT_EQ(Find<QWidget>("Panel4")->height(), display->contentsRect().height() - 161 - 81);
        auto* label = Find<QWidget>(Role::Exercice);
        // The exercise label follows its panel less two fixed margins, 53 pixels together: 400
        // pixels of contents give a label of 347.
        EXPECT_EQ(label->width(), Find<QWidget>("Panel4")->contentsRect().width() - 24 - 29);
    }
}

TEST_F(FormTest, MenuBringsBackTheCreationTab) {
    auto* pages = Find<QTabWidget>(Role::Onglets);
    // Leaves the creation tab first; otherwise the action would have nothing to change.
    pages->setCurrentIndex(1);
    Find<QAction>(Role::Operations)->trigger();
    EXPECT_EQ(pages->currentWidget(), Find<QWidget>(Role::OngletCreation));
}

TEST_F(FormTest, CreatingWithNoKindTickedMakesTenAdditions) {
    Click(Role::Creer);
    // Creating with nothing ticked ticks the additions itself, so the form agrees with the set it
    // made.
    EXPECT_TRUE(Find<QCheckBox>(Role::Additions.Tick)->isChecked());
    ASSERT_EQ(form->ExerciseSet().EndPos, 11);
    ForEachExercise(form->ExerciseSet(), 1, 10, [](const TOperation& op) {
        EXPECT_EQ(op.Kind, TKind::Addition);
        // The fixed range, 1 to 10, and not the 2 to 9 that the custom fields hold.
        EXPECT_TRUE(op.Operand1 >= 1 && op.Operand1 <= 10 && op.Operand2 >= 1 && op.Operand2 <= 10);
        EXPECT_EQ(op.Solution, op.Operand1 + op.Operand2);
    });
    EXPECT_TRUE(Find<QPushButton>(Role::Avancer)->isEnabled());
    EXPECT_EQ(Text(Role::Etape), QStringLiteral("1"));
    EXPECT_EQ(Text(Role::Total), QStringLiteral("10"));
    EXPECT_EQ(Text(Role::Exercice), ShownText(form->ExerciseSet().Operations[1], false));
    // The first exercise is already on display, so the next one to show is at position 2.
    EXPECT_EQ(form->ExerciseSet().NextPos, 2);
}

TEST_F(FormTest, CreatingSeveralKindsGroupsThemInOrderFromTheirRanges) {
    Find<TSpinEdit>(Role::Soustractions.Count)->setValue(3);   // ticks "Soustractions"
    Find<TSpinEdit>(Role::Diviseurs.Count)->setValue(2);       // ticks "Divisions"
    Find<TSpinEdit>(Role::Soustractions.High)->setValue(30);   // custom subtraction range 2..30
    Find<TSpinEdit>(Role::Multiplications.Count)->setValue(0); // ticked, but no multiplication
    Click(Role::Creer);
    // The additions are a default for when nothing is ticked; with other kinds ticked they must
    // stay out.
    EXPECT_FALSE(Find<QCheckBox>(Role::Additions.Tick)->isChecked());
    // 3 subtractions + 0 multiplications + 2 divisions = 5 exercises at positions 1 to 5, so the
    // end is 6.
    ASSERT_EQ(form->ExerciseSet().EndPos, 6);
    ForEachExercise(form->ExerciseSet(), 1, 3, [](const TOperation& op) {
        EXPECT_EQ(op.Kind, TKind::Subtraction);
        // The low bound is checked on the second operand and the high one on the first; as the
        // difference is never negative, the first is the larger, and both lie in 2 to 30.
        EXPECT_GE(op.Operand2, 2);
        EXPECT_LE(op.Operand1, 30);
        EXPECT_GE(op.Solution, 0);
    });
    ForEachExercise(form->ExerciseSet(), 4, 5, [](const TOperation& op) {
        EXPECT_EQ(op.Kind, TKind::Division);
        // The dividend is the product of divisor and quotient, so each division comes out exact,
        // as 42 / 6 = 7.
        EXPECT_EQ(op.Operand1, op.Operand2 * op.Solution);
        EXPECT_TRUE(op.Operand2 >= 1 && op.Operand2 <= 10) << "fixed divisor range stays chosen";
    });
    EXPECT_EQ(Text(Role::Total), QStringLiteral("5"));
    EXPECT_EQ(Text(Role::Exercice), ShownText(form->ExerciseSet().Operations[1], false));
}

TEST_F(FormTest, WindowsStartedAtDifferentTimesDrawDifferentSets) {
    Click(Role::Creer);
    // A copy, to set beside the second window's exercises.
    const TExerciseSet first = form->ExerciseSet();
    // Keeps the start times of the two windows at least 3 ms apart, as the draw is expected to
    // vary with them.
    QThread::msleep(3);
    TForm1 later;
    later.findChild<QPushButton*>(Role::Creer)->click();
    bool differs = false;
    // One differing operand in ten exercises is enough, since two separate draws may well share
    // some of them. Both windows make the default ten additions, so positions 1 to 10 are filled
    // in each.
    for (int p = 1; p <= 10; ++p)
        differs = differs ||
                  first.Operations[p].Operand1 != later.ExerciseSet().Operations[p].Operand1 ||
                  first.Operations[p].Operand2 != later.ExerciseSet().Operations[p].Operand2;
    EXPECT_TRUE(differs);
}

TEST_F(FormTest, ADroppedFileOpensAsOuvrirWouldOpenIt) {
    const QString path = Write("dropped.zfo", "6x7=?@?=42\r\n");

    // As a drag does: the window takes it on entering, then the drop; the file opens once the
    // drop is over.
    auto dropOnly = [&](const QString& name) {
        // Must outlive both events, which only point to it; hence one object for the entering and
        // the drop.
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(name)});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(form.get(), &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &dropped);
        EXPECT_TRUE(dropped.isAccepted());
    };
    auto drop = [&](const QString& name) {
        dropOnly(name);
        // The drop only queues the opening; this turn of the event loop carries it out.
        QApplication::processEvents();
    };
    drop(path);
    EXPECT_EQ(Find<QTabWidget>(Role::Onglets)->currentWidget(), Find<QWidget>(Role::OngletFichier));
    EXPECT_EQ(Text(Role::Question), QStringLiteral("6x7=?"));
    // The line break that ends the file does not count as a second line.
    EXPECT_EQ(form->ViewerState().LineCount, 1);
    EXPECT_TRUE(report.Shown.isEmpty());

    // With edits in the memo the question comes once the drop is over, not inside it.
    auto* memo = Find<QPlainTextEdit>(Role::Memo);
    memo->moveCursor(QTextCursor::End);
    memo->insertPlainText(QStringLiteral("\n1+1=?@?=2"));
    // Set before the drop, because the question is answered as soon as the event loop runs. Cancel
    // keeps the edited memo.
    question.Answers = {TUnsavedAnswer::Cancel};
    dropOnly(path);
    EXPECT_TRUE(question.Asked.empty()) << "asked inside the drop";
    QApplication::processEvents();
    EXPECT_EQ(question.Asked, std::vector<QString>{path});
    // Drops the unsaved state, so that the next file opens without a question and the only message
    // to come is the one about the absent file.
    memo->document()->setModified(false);

    drop(Path("absent.zfo")); // fails as "Ouvrir" fails, nothing changes
    EXPECT_EQ(
        report.Shown,
        QStringList{QStringLiteral("Impossible d'ouvrir le fichier %1\u202F: fichier introuvable.")
                        .arg(Path("absent.zfo"))});
    // The failed opening leaves the earlier file's question on display.
    EXPECT_EQ(Text(Role::Question), QStringLiteral("6x7=?"));
}
