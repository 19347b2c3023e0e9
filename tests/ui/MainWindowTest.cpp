#include "FormFixture.h"

#include "ExerciseText.h"

#include <QAction>
#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QThread>
#include <QUrl>

namespace {

QString ShownText(const TOperation& op, bool withSolution) {
    return QString::fromStdString(DisplayText(op, withSolution));
}

struct TCaption {
    const char* Name;
    const char* Caption;
    QRect Place;
};

// Checks each exercise at positions first to last of the set, naming the position on a failure.
template <class TCheck>
void ForEachExercise(const TExerciseSet& set, int first, int last, const TCheck& check) {
    for (int p = first; p <= last; ++p) {
        SCOPED_TRACE(testing::Message() << "exercise " << p);
        check(set.Operations[static_cast<std::size_t>(p)]);
    }
}

} // namespace

TEST_F(FormTest, OpensMaximisedOnTheCreationTabWithTheDefaults) {
    TForm1 fresh;
    EXPECT_TRUE(fresh.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(fresh.windowTitle(), QStringLiteral("Zifrano 1"));

    auto* pages = Find<QTabWidget>("PageControl1");
    EXPECT_EQ(pages->currentWidget(), Find<QWidget>("TabSheet1"));
    EXPECT_FALSE(Find<QPushButton>("Button2")->isEnabled());
    for (const char* box :
         {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4", "CheckBox5", "CheckBox6"})
        EXPECT_FALSE(Find<QCheckBox>(box)->isChecked()) << box;
    for (const char* fixed :
         {"RadioButton1", "RadioButton3", "RadioButton5", "RadioButton7", "RadioButton9"})
        EXPECT_TRUE(Find<QRadioButton>(fixed)->isChecked()) << fixed;
    for (const char* count : {"SpinEdit9", "SpinEdit10", "SpinEdit11", "SpinEdit12"}) {
        EXPECT_EQ(Find<TSpinEdit>(count)->text(), QStringLiteral("10")) << count;
        EXPECT_EQ(Find<TSpinEdit>(count)->toolTip(), QStringLiteral("Nombre d'opérations"))
            << count;
    }
    for (const char* low : {"SpinEdit1", "SpinEdit3", "SpinEdit5", "SpinEdit7", "SpinEdit13"})
        EXPECT_EQ(Find<TSpinEdit>(low)->value(), 2) << low;
    for (const char* high : {"SpinEdit2", "SpinEdit4", "SpinEdit6", "SpinEdit8", "SpinEdit14"})
        EXPECT_EQ(Find<TSpinEdit>(high)->value(), 9) << high;
    EXPECT_EQ(Text("Label10"), QStringLiteral("étape : "));
    EXPECT_EQ(Text("Label13"), QStringLiteral("sur"));
    EXPECT_TRUE(Text("Label11").isEmpty());
    EXPECT_TRUE(Text("Label14").isEmpty());
    EXPECT_TRUE(report.Shown.isEmpty());
}

TEST_F(FormTest, EveryControlHasItsCaptionAndPlace) {
    const TCaption controls[] = {
        {"Button1", "Créer", {176, 448, 75, 25}},
        {"Button2", "Avancer", {120, 24, 89, 25}},
        {"Button3", "Recommencer", {216, 24, 97, 25}},
        {"Button4", "Diaporama", {208, 72, 75, 25}},
        {"Button5", "Reculer", {16, 24, 97, 25}},
        {"Button6", "Enregistrer", {144, 112, 75, 25}},
        {"Button7", "Avancer", {241, 24, 75, 25}},
        {"Button8", "Diaporama", {264, 88, 75, 25}},
        {"Button9", "Reculer", {120, 24, 75, 25}},
        {"CheckBox1", "Additions", {16, 24, 97, 17}},
        {"CheckBox2", "Soustractions", {16, 120, 97, 17}},
        {"CheckBox3", "Multipkication", {16, 224, 97, 17}},
        {"CheckBox4", "Divisions", {16, 304, 97, 17}},
        {"CheckBox5", "solution", {88, 72, 97, 17}},
        {"CheckBox6", "Voir solution", {104, 80, 97, 17}},
        {"RadioButton1", "de 1 à 10", {32, 24, 113, 17}},
        {"RadioButton10", "de", {32, 48, 65, 17}},
        {"SpinEdit1", nullptr, {96, 51, 41, 22}},
        {"SpinEdit14", nullptr, {184, 51, 41, 22}},
        {"SpinEdit9", nullptr, {32, 48, 49, 22}},
        {"SpinEdit12", nullptr, {40, 328, 49, 22}},
        {"GroupBox1", "Termes", {120, 16, 241, 89}},
        {"GroupBox2", "Termes", {120, 120, 241, 89}},
        {"GroupBox3", "Facteurs", {120, 216, 241, 89}},
        {"GroupBox4", "diviseurs", {120, 312, 241, 89}},
        {"GroupBox5", "Quotients", {368, 312, 241, 89}},
    };
    for (const TCaption& c : controls) {
        QWidget* w = Find<QWidget>(c.Name);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->geometry(), c.Place) << c.Name;
        if (!c.Caption)
            continue;
        const QString caption = QString::fromUtf8(c.Caption);
        if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            EXPECT_EQ(button->text(), caption) << c.Name;
        } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
            EXPECT_EQ(group->title(), caption) << c.Name;
        }
    }
    for (const char* a : {"Label1", "Label7", "Label8", "Label9", "Label12"})
        EXPECT_EQ(Text(a), QStringLiteral("à")) << a;
    EXPECT_EQ(Text("Label5"), QStringLiteral("="));
    for (const char* hidden : {"Label2", "Label3", "Label4", "Label5", "Label6"})
        EXPECT_TRUE(Find<QLabel>(hidden)->isHidden()) << hidden;
    EXPECT_EQ(Find<QLabel>("Label15")->font().family(), QStringLiteral("Arial"));
    auto* pages = Find<QTabWidget>("PageControl1");
    EXPECT_EQ(pages->tabText(0), QStringLiteral("Création exercices"));
    EXPECT_EQ(pages->tabText(1), QStringLiteral("Fichier"));
    EXPECT_EQ(Find<QMenu>("Fichier1")->title(), QStringLiteral("Fichier"));
    EXPECT_EQ(Find<QMenu>("Crationexercice1")->title(), QStringLiteral("Création exercice"));
    EXPECT_EQ(Find<QAction>("Ouvrir1")->text(), QStringLiteral("Ouvrir"));
    EXPECT_EQ(Find<QAction>("Opration1")->text(), QStringLiteral("Opérations entiers"));
}

TEST_F(FormTest, EdgeAlignedPanelsKeepTheirSizeWhenTheWindowResizes) {
    for (const QSize size : {QSize(1280, 800), QSize(1920, 1080), QSize(1000, 660)}) {
        form->resize(size);
        QApplication::processEvents();
        auto* creation = Find<QWidget>("Panel_creation");
        auto* settings = Find<QWidget>("Panel1");
        auto* display = Find<QWidget>("Panel2");
        EXPECT_EQ(settings->width(), 630);
        EXPECT_EQ(settings->geometry().right(), creation->contentsRect().right());
        EXPECT_EQ(display->width() + settings->width(), creation->contentsRect().width());
        EXPECT_EQ(Find<QWidget>("Panel3")->height(), 161);
        EXPECT_EQ(Find<QWidget>("Panel5")->height(), 81);
        EXPECT_EQ(Find<QWidget>("Panel4")->height(), display->contentsRect().height() - 161 - 81);
        auto* label = Find<QWidget>("Label15");
        EXPECT_EQ(label->width(), Find<QWidget>("Panel4")->contentsRect().width() - 24 - 29);
    }
}

TEST_F(FormTest, MenuBringsBackTheCreationTab) {
    auto* pages = Find<QTabWidget>("PageControl1");
    pages->setCurrentIndex(1);
    Find<QAction>("Opration1")->trigger();
    EXPECT_EQ(pages->currentWidget(), Find<QWidget>("TabSheet1"));
}

TEST_F(FormTest, CreatingWithNoKindTickedMakesTenAdditions) {
    Click("Button1");
    EXPECT_TRUE(Find<QCheckBox>("CheckBox1")->isChecked());
    ASSERT_EQ(form->Exercises.EndPos, 11);
    ForEachExercise(form->Exercises, 1, 10, [](const TOperation& op) {
        EXPECT_EQ(op.Kind, KindAddition);
        EXPECT_TRUE(op.Operand1 >= 1 && op.Operand1 <= 10 && op.Operand2 >= 1 && op.Operand2 <= 10);
        EXPECT_EQ(op.Solution, op.Operand1 + op.Operand2);
    });
    EXPECT_TRUE(Find<QPushButton>("Button2")->isEnabled());
    EXPECT_EQ(Text("Label11"), QStringLiteral("1"));
    EXPECT_EQ(Text("Label14"), QStringLiteral("10"));
    EXPECT_EQ(Text("Label15"), ShownText(form->Exercises.Operations[1], false));
    EXPECT_EQ(form->Exercises.NextPos, 2);
}

TEST_F(FormTest, CreatingSeveralKindsGroupsThemInOrderFromTheirRanges) {
    Find<TSpinEdit>("SpinEdit10")->setValue(3); // ticks "Soustractions"
    Find<TSpinEdit>("SpinEdit12")->setValue(2); // ticks "Divisions"
    Find<TSpinEdit>("SpinEdit4")->setValue(30); // custom subtraction range 2..30
    Find<TSpinEdit>("SpinEdit11")->setValue(0); // ticked, but no multiplication
    Click("Button1");
    EXPECT_FALSE(Find<QCheckBox>("CheckBox1")->isChecked());
    ASSERT_EQ(form->Exercises.EndPos, 6);
    ForEachExercise(form->Exercises, 1, 3, [](const TOperation& op) {
        EXPECT_EQ(op.Kind, KindSubtraction);
        EXPECT_GE(op.Operand2, 2);
        EXPECT_LE(op.Operand1, 30);
        EXPECT_GE(op.Solution, 0);
    });
    ForEachExercise(form->Exercises, 4, 5, [](const TOperation& op) {
        EXPECT_EQ(op.Kind, KindDivision);
        EXPECT_EQ(op.Operand1, op.Operand2 * op.Solution);
        EXPECT_TRUE(op.Operand2 >= 1 && op.Operand2 <= 10) << "fixed divisor range stays chosen";
    });
    EXPECT_EQ(Text("Label14"), QStringLiteral("5"));
    EXPECT_EQ(Text("Label15"), ShownText(form->Exercises.Operations[1], false));
}

TEST_F(FormTest, WindowsStartedAtDifferentTimesDrawDifferentSets) {
    Click("Button1");
    const TExerciseSet first = form->Exercises;
    QThread::msleep(3);
    TForm1 later;
    later.Button1->click();
    bool differs = false;
    for (int p = 1; p <= 10; ++p)
        differs = differs ||
                  first.Operations[p].Operand1 != later.Exercises.Operations[p].Operand1 ||
                  first.Operations[p].Operand2 != later.Exercises.Operations[p].Operand2;
    EXPECT_TRUE(differs);
}

TEST_F(FormTest, ADroppedFileOpensAsOuvrirWouldOpenIt) {
    const QString path = Write("dropped.zfo", "6x7=?@?=42\r\n");

    auto drop = [&](const QString& name) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(name)});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(form.get(), &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form.get(), &dropped);
    };
    drop(path);
    EXPECT_EQ(Find<QTabWidget>("PageControl1")->currentWidget(), Find<QWidget>("TabSheet2"));
    EXPECT_EQ(Text("Label16"), QStringLiteral("6x7=?"));
    EXPECT_EQ(form->Viewer.LineCount, 1);
    EXPECT_TRUE(report.Shown.isEmpty());

    drop(Path("absent.zfo")); // fails as "Ouvrir" fails, nothing changes
    EXPECT_EQ(
        report.Shown,
        QStringList{QStringLiteral("Impossible d'ouvrir le fichier %1.").arg(Path("absent.zfo"))});
    EXPECT_EQ(Text("Label16"), QStringLiteral("6x7=?"));
}
