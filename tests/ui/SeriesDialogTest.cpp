#include "SeriesDialog.h"
#include "FormFixture.h"
#include "PresetFiles.h"
#include "ScratchDataHome.h"
#include "SeriesFields.h"
#include "SeriesKinds.h"
#include "ShippedPresets.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

class SeriesDialogTest : public FormTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.IsValid());
        QSettings().remove(QStringLiteral("serie_guidee"));
        FormTest::SetUp();
    }
    void TearDown() override {
        FormTest::TearDown();
        QSettings().remove(QStringLiteral("serie_guidee"));
    }

    TSeriesDialog* Open() {
        Find<QAction>(Role::SerieGuidee)->trigger();
        return Find<TSeriesDialog>(Role::DialogueSerie);
    }
    // Opened on choices that ask for nothing yet, as the test then makes its own: the first
    // opening shows a level's preset.
    TSeriesDialog* OpenFromNothing() {
        TSeriesDialog* dialog = Open();
        dialog->SetSettings(TSeriesSettings{});
        return dialog;
    }
    // The dialog's control of a choice.
    template <class T> T* Choice(const char* key) {
        T* w = Find<TSeriesDialog>(Role::DialogueSerie)->findChild<T*>(QString::fromLatin1(key));
        EXPECT_NE(w, nullptr) << key;
        return w;
    }
    void Create() { Click(Role::CreerSerie); }

    TScratchDataHome home; // the presets' folder is the test's own

    // The table of 7, every product once, in order.
    void TableOfSeven() {
        OpenFromNothing();
        Choice<QSpinBox>("tables.nombre")->setValue(1);
        Choice<QCheckBox>("tables.tables.7")->setChecked(true);
        Choice<QCheckBox>("tables.une_fois")->setChecked(true);
        Choice<QCheckBox>("serie.melanger")->setChecked(false);
        Create();
    }
};

TEST_F(SeriesDialogTest, CtrlGOpensTheDialogFromTheCreationMenu) {
    auto* action = Find<QAction>(Role::SerieGuidee);
    EXPECT_EQ(action->text(), QStringLiteral("Série guidée…"));
    EXPECT_EQ(action->shortcut(), QKeySequence(QStringLiteral("Ctrl+G")));
    Open();
    EXPECT_TRUE(Find<TSeriesDialog>(Role::DialogueSerie)->isVisible());
}

// The series replaces the set, shows its first exercise and steps, as "Créer" does.
TEST_F(SeriesDialogTest, SeriesReplacesTheSetAndSteps) {
    Click(Role::Creer); // an earlier set of ten additions
    TableOfSeven();
    EXPECT_FALSE(Find<TSeriesDialog>(Role::DialogueSerie)->isVisible());
    ASSERT_EQ(form->ExerciseSet().Count(), 10);
    EXPECT_EQ(Text(Role::Total), QStringLiteral("10"));
    for (int f = 1; f <= 3; ++f) {
        EXPECT_EQ(Text(Role::Exercice), QStringLiteral("7x%1=").arg(f));
        Click(Role::Avancer);
    }
}

// The note on the limit of the set was about the set that the series replaces.
TEST_F(SeriesDialogTest, ASeriesClearsTheNoteOnTheLimit) {
    Find<TSpinEdit>(Role::Additions.Count)->setValue(101);
    Click(Role::Creer);
    ASSERT_FALSE(Find<QStatusBar>(Role::BarreEtat)->isHidden());
    TableOfSeven();
    EXPECT_TRUE(Find<QStatusBar>(Role::BarreEtat)->isHidden());
    EXPECT_TRUE(Text(Role::NoteLimite).isEmpty());
}

// Saved bytes, then the same file in the file tab: a hidden term is "?", its value the answer.
TEST_F(SeriesDialogTest, MissingNumbersSaveAndOpenInTheFileTab) {
    OpenFromNothing();
    Choice<QSpinBox>("manquant.nombre")->setValue(5);
    Choice<QCheckBox>("manquant.operations.1")->setChecked(true);
    for (const char* off : {"manquant.operations.2", "manquant.operations.3",
                            "manquant.operations.4", "manquant.cache.2", "manquant.cache.3"})
        Choice<QCheckBox>(off)->setChecked(false);
    Choice<QCheckBox>("manquant.cache.1")->setChecked(true);
    Create();
    ASSERT_EQ(form->ExerciseSet().Count(), 5);
    QByteArray expected;
    for (std::int32_t pos = 1; pos <= 5; ++pos) {
        const TOperation& op = form->ExerciseSet().Operations[static_cast<std::size_t>(pos)];
        expected += "?+" + QByteArray::number(op.Operand2) + "=" + QByteArray::number(op.Solution) +
                    "@?=" + QByteArray::number(op.Operand1) + "\r\n";
    }
    const QString path = Path(QStringLiteral("serie.zfo"));
    dialogs.Answers.push_back(path);
    Click(Role::Enregistrer);
    EXPECT_EQ(ReadAll(path), expected);

    form->OpenExerciseFile(path);
    EXPECT_EQ(Text(Role::Question), QString::fromLatin1(expected.left(expected.indexOf('@'))));
    EXPECT_TRUE(report.Shown.isEmpty());
}

TEST_F(SeriesDialogTest, ChoicesAreRememberedAcrossRuns) {
    TableOfSeven();
    form = std::make_unique<TForm1>(services); // a new run
    Open();
    EXPECT_EQ(Choice<QSpinBox>("tables.nombre")->value(), 1);
    EXPECT_TRUE(Choice<QCheckBox>("tables.tables.7")->isChecked());
    EXPECT_FALSE(Choice<QCheckBox>("tables.tables.8")->isChecked());
    EXPECT_FALSE(Choice<QCheckBox>("serie.melanger")->isChecked());
}

// A complement target offers only the steps it is counted in; a step it has not moves to its
// first one.
TEST_F(SeriesDialogTest, ComplementStepsFollowTheTarget) {
    Open();
    auto* target = Choice<QComboBox>("complements.cible");
    auto* step = Choice<QComboBox>("complements.pas");
    const auto offered = [step] {
        std::vector<int> steps;
        const auto* items = qobject_cast<QStandardItemModel*>(step->model());
        for (int i = 0; i < step->count(); ++i)
            if (items->item(i)->isEnabled())
                steps.push_back(step->itemData(i).toInt());
        return steps;
    };
    const struct {
        int From;   // the target when the step is chosen
        int Chosen; // a step of that target
        int Target;
        std::vector<int> Offered;
        int Kept;
    } cases[] = {
        {100, 5, 1000, {10, 50, 100}, 10},
        {100, 10, 1000, {10, 50, 100}, 10},
        {1000, 50, 100, {1, 5, 10}, 1},
        {1000, 100, 10, {1}, 1},
        {10, 1, 20, {1}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Target);
        target->setCurrentIndex(target->findData(c.From));
        step->setCurrentIndex(step->findData(c.Chosen));
        ASSERT_EQ(step->currentData().toInt(), c.Chosen);
        target->setCurrentIndex(target->findData(c.Target));
        EXPECT_EQ(offered(), c.Offered);
        EXPECT_EQ(step->currentData().toInt(), c.Kept);
    }
}

// A group per kind, titled with its name, two side by side in the kinds' order; in each, a
// control per field of its rows: a range's ends on one line with "à" between, a bound's
// number in use only while its box is ticked. The series' options are in no group.
TEST_F(SeriesDialogTest, AGroupPerKindLaidOutFromItsRows) {
    auto* dialog = Open();
    const auto* grid = qobject_cast<QGridLayout*>(
        dialog->findChild<QGroupBox*>(QStringLiteral("serie.tables"))->parentWidget()->layout());
    ASSERT_NE(grid, nullptr);
    int index = 0;
    for (const TSeriesKindDescriptor& kind : SeriesKinds()) {
        const QString key = QString::fromLatin1(kind.Key);
        SCOPED_TRACE(key.toStdString());
        auto* group = dialog->findChild<QGroupBox*>(QStringLiteral("serie.") + key);
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->title(), QString::fromUtf8(kind.Name));
        int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(grid->indexOf(group), &row, &column, &rowSpan, &columnSpan);
        EXPECT_EQ(row, index / 2);
        EXPECT_EQ(column, index % 2);
        ++index;
        for (const TSeriesRow& line : kind.Rows) {
            std::vector<QWidget*> controls;
            for (const TSeriesField& field : line.Fields) {
                const QString name = QString::fromStdString(field.Key);
                QWidget* control =
                    field.Type == TSeriesField::TType::Flags
                        ? group->findChild<QCheckBox*>(name + QLatin1Char('.') +
                                                       QString::number(field.Values.front()))
                        : group->findChild<QWidget*>(name);
                ASSERT_NE(control, nullptr) << field.Key;
                controls.push_back(control);
            }
            if (line.Shape == TSeriesRow::TShape::Range) {
                QLayout* layout = controls[0]->parentWidget()->layout();
                const int at = layout->indexOf(controls[0]);
                ASSERT_EQ(layout->indexOf(controls[1]), at + 2);
                const auto* between = qobject_cast<QLabel*>(layout->itemAt(at + 1)->widget());
                ASSERT_NE(between, nullptr);
                EXPECT_EQ(between->text(), QStringLiteral("à"));
            }
            if (line.Shape == TSeriesRow::TShape::Bound) {
                auto* box = qobject_cast<QCheckBox*>(controls[0]);
                ASSERT_NE(box, nullptr);
                EXPECT_EQ(controls[1]->parentWidget(), box->parentWidget());
                for (const bool ticked : {true, false}) {
                    box->setChecked(ticked);
                    EXPECT_EQ(controls[1]->isEnabled(), ticked);
                }
            }
        }
    }
    EXPECT_EQ(grid->count(), SeriesKindCount);
    for (const TSeriesField& field : SeriesOptionFields()) {
        auto* box = Choice<QCheckBox>(field.Key.c_str());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(qobject_cast<QGroupBox*>(box->parentWidget()), nullptr) << field.Key;
        EXPECT_EQ(box->text(), QString::fromUtf8(field.Label));
    }
}

// A new user's first series: the dialog opens on the CE2 preset, ready to make its set.
TEST_F(SeriesDialogTest, TheFirstOpeningStartsFromTheCE2Preset) {
    TSeriesDialog* dialog = Open();
    EXPECT_TRUE(Choice<QComboBox>(Role::Prereglages.Liste)->currentText().startsWith("CE2 : "));
    EXPECT_TRUE(Choice<QLineEdit>(Role::Prereglages.Nom)->text().startsWith("CE2 : "));
    const std::vector<TSeriesPreset> shipped = ShippedPresets();
    const auto ce2 = std::ranges::find_if(
        shipped, [](const TSeriesPreset& p) { return p.Name.starts_with("CE2 : "); });
    ASSERT_NE(ce2, shipped.end());
    std::int32_t asked = 0;
    for (const TSeriesField& field : SeriesFields()) {
        EXPECT_EQ(field.Get(dialog->Settings()), field.Get(ce2->Settings)) << field.Key;
        asked += field.Key.ends_with(".nombre") ? field.Get(ce2->Settings) : 0;
    }
    ASSERT_GT(asked, 0);
    EXPECT_TRUE(Find<QPushButton>(Role::CreerSerie)->isEnabled());
    EXPECT_TRUE(Find<QLabel>(Role::IndicationSerie)->isHidden());
    Create();
    EXPECT_EQ(form->ExerciseSet().Count(), std::min(asked, MaxExercises));
}

// The level loaded last is where the next first series starts, in a later run too; a preset of
// the user's own is no level.
TEST_F(SeriesDialogTest, TheFirstOpeningStartsFromTheLevelLoadedLast) {
    Open();
    auto* list = Choice<QComboBox>(Role::Prereglages.Liste);
    list->setCurrentIndex(list->findText(QStringLiteral("CM1"), Qt::MatchStartsWith));
    QTest::mouseClick(Choice<QPushButton>(Role::Prereglages.Charger), Qt::LeftButton);
    Choice<QLineEdit>(Role::Prereglages.Nom)->setText(QStringLiteral("Mes tables"));
    QTest::mouseClick(Choice<QPushButton>(Role::Prereglages.Enregistrer), Qt::LeftButton);
    list->setCurrentIndex(list->findText(QStringLiteral("Mes tables")));
    QTest::mouseClick(Choice<QPushButton>(Role::Prereglages.Charger), Qt::LeftButton);
    Click("FermerSerie"); // nothing made: the choices are not kept, the level is

    form = std::make_unique<TForm1>(services); // a new run
    Open();
    EXPECT_TRUE(Choice<QLineEdit>(Role::Prereglages.Nom)->text().startsWith("CM1 : "));
    EXPECT_TRUE(Choice<QComboBox>(Role::Prereglages.Liste)->currentText().startsWith("CM1 : "));
    EXPECT_TRUE(report.Shown.isEmpty());
}

// While no kind asks for exercises, "Créer la série" is off and says why, beside and under it;
// a count brings it back. Nothing replaces the set meanwhile.
TEST_F(SeriesDialogTest, CreerLaSerieWaitsForACount) {
    Click(Role::Creer); // a set of ten additions, which an empty series would wipe out
    OpenFromNothing();
    auto* create = Find<QPushButton>(Role::CreerSerie);
    auto* hint = Find<QLabel>(Role::IndicationSerie);
    const QString why = QStringLiteral("Choisissez un nombre d'exercices ou un préréglage");
    EXPECT_FALSE(create->isEnabled());
    EXPECT_EQ(create->toolTip(), why);
    EXPECT_FALSE(hint->isHidden());
    EXPECT_EQ(hint->text(), why);
    EXPECT_GT(hint->geometry().top(), create->mapTo(hint->parentWidget(), QPoint(0, 0)).y());
    Create();
    EXPECT_TRUE(Find<TSeriesDialog>(Role::DialogueSerie)->isVisible());
    EXPECT_EQ(form->ExerciseSet().Count(), 10);

    for (const TSeriesKindDescriptor& kind : SeriesKinds()) {
        SCOPED_TRACE(kind.Key);
        auto* count = Choice<QSpinBox>((std::string(kind.Key) + ".nombre").c_str());
        count->setValue(3);
        EXPECT_TRUE(create->isEnabled());
        EXPECT_TRUE(create->toolTip().isEmpty());
        EXPECT_TRUE(hint->isHidden());
        count->setValue(0);
        EXPECT_FALSE(create->isEnabled());
        EXPECT_FALSE(hint->isHidden());
    }
}

// A kind that cannot be made says so, and does not block the window.
TEST_F(SeriesDialogTest, ImpossibleChoicesLeaveANote) {
    OpenFromNothing();
    Choice<QSpinBox>("tables.nombre")->setValue(5);
    for (int t = 1; t <= 12; ++t)
        Choice<QCheckBox>(QStringLiteral("tables.tables.%1").arg(t).toLatin1().constData())
            ->setChecked(false);
    Create();
    EXPECT_EQ(form->ExerciseSet().Count(), 0);
    auto* note = Find<QMessageBox>(Role::NoteSerie);
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->text().contains(QStringLiteral("aucun exercice")));
}

// The presets of the dialog: the shipped ones, the user's, and files passed between colleagues.
class SeriesPresetsTest : public SeriesDialogTest {
protected:
    void SetUp() override {
        SeriesDialogTest::SetUp();
        dialog = OpenFromNothing();
    }
    void Press(const char* name) { QTest::mouseClick(Choice<QPushButton>(name), Qt::LeftButton); }
    QComboBox* List() { return Choice<QComboBox>(Role::Prereglages.Liste); }
    // The shipped presets, which the list always holds first.
    static qsizetype Shipped() { return static_cast<qsizetype>(ShippedPresets().size()); }
    QStringList Listed() {
        QStringList names;
        for (int i = 0; i < List()->count(); ++i)
            names << List()->itemText(i);
        return names;
    }
    void Select(const QString& name) {
        const int index = List()->findText(name);
        ASSERT_GE(index, 0) << name.toStdString();
        List()->setCurrentIndex(index);
    }
    // The user's own presets, after the shipped ones.
    QStringList Own() { return Listed().mid(static_cast<qsizetype>(ShippedPresets().size())); }
    void SaveAs(const QString& name) {
        Choice<QLineEdit>(Role::Prereglages.Nom)->setText(name);
        Press(Role::Prereglages.Enregistrer);
    }
    void SetTables(int count, std::initializer_list<int> tables) {
        Choice<QSpinBox>("tables.nombre")->setValue(count);
        for (int t = 1; t <= 12; ++t)
            Choice<QCheckBox>(QStringLiteral("tables.tables.%1").arg(t).toLatin1().constData())
                ->setChecked(std::ranges::find(tables, t) != tables.end());
    }
    // The question of an import of a name the user has, as asked, then answered with the button
    // of that name.
    struct TAsked {
        QString Text;
        QString Detail;
        QStringList Buttons;
    };
    std::optional<TAsked> Import(const QString& path, const char* answer) {
        std::optional<TAsked> asked;
        QTimer answering; // stopped with this call, asked or not
        answering.setInterval(0);
        QObject::connect(&answering, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || box->objectName() != QLatin1String(Role::Prereglages.Question))
                return;
            answering.stop();
            asked = TAsked{box->text(), box->informativeText(), {}};
            for (const char* name : {Role::Prereglages.Remplacer, Role::Prereglages.GarderLesDeux,
                                     Role::Prereglages.Annuler})
                if (auto* button = box->findChild<QPushButton*>(QString::fromLatin1(name)))
                    asked->Buttons << button->text();
            box->findChild<QPushButton*>(QString::fromLatin1(answer))->click();
        });
        answering.start();
        dialogs.Answers.push_back(path);
        Press(Role::Prereglages.Importer);
        return asked;
    }
    TSeriesDialog* dialog = nullptr;
};

// Each level's preset fills the dialog, and its series replaces the set within the cap, each
// exercise as the set's text rules make it.
TEST_F(SeriesPresetsTest, EveryShippedPresetLoadsAndMakesAValidSet) {
    const QStringList levels{"CP", "CE1", "CE2", "CM1", "CM2", "6e"};
    ASSERT_EQ(List()->count(), levels.size());
    for (int i = 0; i < levels.size(); ++i) {
        if (i > 0)
            Open();
        List()->setCurrentIndex(i);
        Press(Role::Prereglages.Charger);
        EXPECT_TRUE(Choice<QLineEdit>(Role::Prereglages.Nom)->text().startsWith(levels[i] + " : "));
        const TSeriesSettings settings = dialog->Settings();
        std::int32_t asked = 0;
        for (const TSeriesKindDescriptor& kind : SeriesKinds())
            asked += kind.Setting(settings).Count;
        Create();
        EXPECT_EQ(form->ExerciseSet().Count(), asked) << levels[i].toStdString();
        EXPECT_EQ(Text(Role::Total), QString::number(asked));
        EXPECT_FALSE(Text(Role::Exercice).isEmpty());
        EXPECT_EQ(form->findChild<QMessageBox*>(QString::fromLatin1(Role::NoteSerie)), nullptr);
    }
}

// Saved under a name, listed after the shipped ones, loaded back in a later run, removed.
TEST_F(SeriesPresetsTest, SavedUnderANameAndLoadedInALaterRun) {
    Choice<QSpinBox>("doubles.nombre")->setValue(7);
    Choice<QSpinBox>("doubles.a")->setValue(50);
    Choice<QLineEdit>(Role::Prereglages.Nom)->setText(QStringLiteral("Lundi : doubles"));
    Press(Role::Prereglages.Enregistrer);
    EXPECT_EQ(Listed().back(), QStringLiteral("Lundi : doubles"));
    EXPECT_EQ(List()->currentText(), QStringLiteral("Lundi : doubles"));

    form = std::make_unique<TForm1>(services); // a new run
    dialog = Open();
    Choice<QSpinBox>("doubles.nombre")->setValue(0);
    Select(QStringLiteral("Lundi : doubles"));
    Press(Role::Prereglages.Charger);
    EXPECT_EQ(Choice<QSpinBox>("doubles.nombre")->value(), 7);
    EXPECT_EQ(Choice<QSpinBox>("doubles.a")->value(), 50);

    Press(Role::Prereglages.Supprimer);
    EXPECT_EQ(Listed().size(), Shipped());
    EXPECT_FALSE(Choice<QPushButton>(Role::Prereglages.Supprimer)->isEnabled()); // shipped stay
}

TEST_F(SeriesPresetsTest, ANameIsNeededToSave) {
    Choice<QLineEdit>(Role::Prereglages.Nom)->setText(QStringLiteral("   "));
    Press(Role::Prereglages.Enregistrer);
    EXPECT_EQ(report.Shown,
              QStringList{QStringLiteral("Donnez un nom au préréglage pour l'enregistrer.")});
    EXPECT_EQ(Listed().size(), Shipped());
}

// Exported by one copy, imported by another: the same choices, and the preset joins the list.
// The preset's file dialogs start where the window's did last, and the window's next dialog
// where a preset went.
TEST_F(SeriesPresetsTest, FileDialogsShareTheFolderChosenLast) {
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("classe/cm1")));
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("partages")));
    const QString lessons = Path(QStringLiteral("classe/cm1"));
    const QString shared = Path(QStringLiteral("partages"));
    dialogs.Answers.push_back(lessons + QStringLiteral("/lundi.zfo"));
    Find<QAction>(Role::Ouvrir)->trigger(); // the file does not open; its folder is kept
    report.Shown.clear();
    dialogs.Answers.push_back(shared + QStringLiteral("/tables.zfp"));
    Press(Role::Prereglages.Exporter);
    EXPECT_EQ(dialogs.Requests.back().InitialDir, lessons);
    dialogs.Answers.push_back(std::nullopt);
    Press(Role::Prereglages.Importer);
    EXPECT_EQ(dialogs.Requests.back().InitialDir, shared);
    Find<QAction>(Role::Ouvrir)->trigger();
    EXPECT_EQ(dialogs.Requests.back().InitialDir, shared);
    EXPECT_TRUE(report.Shown.isEmpty());
}

TEST_F(SeriesPresetsTest, RoundTripsThroughAFile) {
    Choice<QSpinBox>("tables.nombre")->setValue(9);
    Choice<QCheckBox>("tables.tables.6")->setChecked(true);
    Choice<QCheckBox>("tables.tables.9")->setChecked(true);
    Choice<QComboBox>("complements.cible")->setCurrentIndex(3); // 1000
    Choice<QLineEdit>(Role::Prereglages.Nom)->setText(QStringLiteral("Tables de 6 et 9"));
    const TSeriesSettings chosen = dialog->Settings();
    const QString path = Path(QStringLiteral("partage.zfp"));
    dialogs.Answers.push_back(path);
    Press(Role::Prereglages.Exporter);
    EXPECT_EQ(dialogs.Requests.back().FileName, QStringLiteral("Tables de 6 et 9"));
    EXPECT_EQ(dialogs.Requests.back().DefaultExt, QStringLiteral("zfp"));
    const QByteArray bytes = ReadAll(path);
    EXPECT_TRUE(bytes.startsWith("Zifrano préréglage 1\nnom=Tables de 6 et 9\n"));
    EXPECT_TRUE(bytes.contains("\ntables.tables=6,9\n"));

    form = std::make_unique<TForm1>(services); // a colleague's copy, with nothing saved
    QSettings().remove(QStringLiteral("serie_guidee"));
    QSettings().remove(QStringLiteral("serie_prereglages"));
    dialog = Open();
    dialogs.Answers.push_back(path);
    Press(Role::Prereglages.Importer);
    EXPECT_TRUE(report.Shown.isEmpty());
    EXPECT_EQ(dialog->Settings().Tables.Tables, chosen.Tables.Tables);
    EXPECT_EQ(Choice<QSpinBox>("tables.nombre")->value(), 9);
    EXPECT_EQ(Choice<QComboBox>("complements.cible")->currentData().toInt(), 1000);
    EXPECT_EQ(List()->currentText(), QStringLiteral("Tables de 6 et 9"));
}

// An import of the name of one of the user's presets asks first: replaced, both kept (the
// import numbered), or nothing done. Thirty exercises of tables 7 and 8 are never lost to one
// of table 2 without a word.
TEST_F(SeriesPresetsTest, AnImportOfAnOwnNameAsksWhichToKeep) {
    const QString name = QStringLiteral("Tables 7 et 8");
    const QString received = Write(QStringLiteral("reçu.zfp"), "Zifrano préréglage 1\nnom=Tables 7 "
                                                               "et 8\ntables.nombre=1\ntables."
                                                               "tables=2\n");
    const struct {
        const char* Name;
        std::vector<const char*> Answers; // one import for each
        QStringList Own;                  // listed afterwards
        QString Shown;                    // the dialog's name, and the list's choice
        int Count;                        // of tables.nombre in the dialog
    } cases[] = {
        {"Replace", {Role::Prereglages.Remplacer}, {name}, name, 1},
        {"KeepBoth", {Role::Prereglages.GarderLesDeux}, {name, name + " (2)"}, name + " (2)", 1},
        {"KeepBothTwice",
         {Role::Prereglages.GarderLesDeux, Role::Prereglages.GarderLesDeux},
         {name, name + " (2)", name + " (3)"},
         name + " (3)",
         1},
        {"Cancel", {Role::Prereglages.Annuler}, {name}, name, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_TRUE(QDir(PresetFolder()).removeRecursively());
        SetTables(30, {7, 8});
        SaveAs(name);
        ASSERT_EQ(Own(), QStringList{name});
        for (const char* answer : c.Answers) {
            const std::optional<TAsked> asked = Import(received, answer);
            ASSERT_TRUE(asked.has_value()) << "an own preset's name asks";
            EXPECT_EQ(asked->Text, QStringLiteral("Remplacer le préréglage « Tables 7 et 8 » ?"));
            EXPECT_TRUE(asked->Detail.contains(QStringLiteral("Garder les deux")));
            EXPECT_EQ(asked->Buttons, (QStringList{"Remplacer", "Garder les deux", "Annuler"}));
        }
        EXPECT_EQ(Own(), c.Own);
        EXPECT_EQ(List()->currentText(), c.Shown);
        EXPECT_EQ(Choice<QLineEdit>(Role::Prereglages.Nom)->text(), c.Shown);
        EXPECT_EQ(Choice<QSpinBox>("tables.nombre")->value(), c.Count);

        // What each of them holds, as loaded.
        for (const QString& own : c.Own) {
            Select(own);
            Press(Role::Prereglages.Charger);
            const bool imported = own != name || std::string_view(c.Name) == "Replace";
            EXPECT_EQ(Choice<QSpinBox>("tables.nombre")->value(), imported ? 1 : 30)
                << own.toStdString();
            EXPECT_EQ(Choice<QCheckBox>("tables.tables.2")->isChecked(), imported);
            EXPECT_EQ(Choice<QCheckBox>("tables.tables.7")->isChecked(), !imported);
        }
        EXPECT_TRUE(report.Shown.isEmpty()) << report.Shown.join(u'\n').toStdString();
    }
    // A name of the user's own only: a shipped preset's name is no question.
    const std::string shipped = ShippedPresets().front().Name;
    const QString level =
        Write(QStringLiteral("niveau.zfp"), QByteArray::fromStdString(PresetText({shipped, {}})));
    EXPECT_FALSE(Import(level, Role::Prereglages.Annuler).has_value());
    EXPECT_TRUE(Own().contains(QString::fromStdString(shipped)));
}

// What an import had to skip or clamp is said under the presets until another is loaded; a file
// read as it was says nothing.
TEST_F(SeriesPresetsTest, AnImportSaysWhatItSkippedOrClamped) {
    auto* note = Choice<QLabel>(Role::Prereglages.NoteImport);
    EXPECT_FALSE(note->isVisibleTo(dialog));
    const QString odd = Write(QStringLiteral("reçu.zfp"), "Zifrano préréglage 1\nnom=Reçu\n"
                                                          "inconnu.nombre=5\n"
                                                          "tables.nombre=500\n");
    EXPECT_FALSE(Import(odd, Role::Prereglages.Annuler).has_value());
    EXPECT_TRUE(note->isVisibleTo(dialog));
    EXPECT_EQ(note->text(), QStringLiteral("« reçu.zfp » importé\u202F: 1 réglage inconnu ou "
                                           "illisible ignoré, 1 valeur ramenée dans ses limites"));
    EXPECT_EQ(Choice<QSpinBox>("tables.nombre")->value(), 100);

    List()->setCurrentIndex(0);
    Press(Role::Prereglages.Charger);
    EXPECT_FALSE(note->isVisibleTo(dialog));

    const QString plain =
        Write(QStringLiteral("propre.zfp"), "Zifrano préréglage 1\nnom=Propre\ntables.nombre=4\n");
    EXPECT_FALSE(Import(odd, Role::Prereglages.Remplacer) == std::nullopt);
    EXPECT_TRUE(note->isVisibleTo(dialog));
    EXPECT_FALSE(Import(plain, Role::Prereglages.Annuler).has_value());
    EXPECT_FALSE(note->isVisibleTo(dialog));
    EXPECT_TRUE(report.Shown.isEmpty());
}

// A preset that cannot be kept (here the presets' folder cannot be made) is reported with the
// file's path, and the list never shows it: a later run would not find it.
TEST_F(SeriesPresetsTest, APresetThatCannotBeKeptIsReportedAndNotListed) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(PresetFolder()).absolutePath()));
    ASSERT_TRUE(WriteFile(PresetFolder(), "?"));
    const QString expected = QStringLiteral("Nom de fichier incorrect.\n") + PresetFolder();
    SetTables(30, {7, 8});
    SaveAs(QStringLiteral("Tables 7 et 8"));
    EXPECT_EQ(report.Shown, QStringList{expected});
    EXPECT_TRUE(Own().isEmpty());

    report.Shown.clear();
    const QString received = Write(QStringLiteral("reçu.zfp"), "Zifrano préréglage 1\nnom=Reçu\n"
                                                               "tables.nombre=3\n");
    EXPECT_FALSE(Import(received, Role::Prereglages.Annuler).has_value());
    EXPECT_EQ(report.Shown, QStringList{expected});
    EXPECT_TRUE(Own().isEmpty());
    EXPECT_EQ(Choice<QSpinBox>("tables.nombre")->value(), 3) << "still there to be made";

    form = std::make_unique<TForm1>(services); // a later run
    dialog = Open();
    EXPECT_TRUE(Own().isEmpty());
}

// A named pipe given as a preset is refused at once with a message naming it: the window never
// waits for something to write into it.
TEST_F(SeriesPresetsTest, ANamedPipeIsRefusedAtOnce) {
    Choice<QSpinBox>("tables.nombre")->setValue(4);
    const QString pipe = Path(QStringLiteral("tube.zfp"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    EXPECT_FALSE(Import(pipe, Role::Prereglages.Annuler).has_value());
    EXPECT_EQ(report.Shown,
              QStringList{QStringLiteral("Impossible d'ouvrir le fichier %1\u202F: ce n'est pas un "
                                         "fichier ordinaire.")
                              .arg(pipe)});
    EXPECT_EQ(Choice<QSpinBox>("tables.nombre")->value(), 4);
    EXPECT_TRUE(Own().isEmpty());
}

// A bad or newer file says so, and the dialog and the list stay as they were.
TEST_F(SeriesPresetsTest, ABadOrNewerFileChangesNothing) {
    Choice<QSpinBox>("tables.nombre")->setValue(4);
    for (const QByteArray& bytes :
         {QByteArray("7+5=?@?=12\r\n"), QByteArray("Zifrano préréglage 2\ntables.nombre=50\n")}) {
        report.Shown.clear();
        dialogs.Answers.push_back(Write(QStringLiteral("reçu.zfp"), bytes));
        Press(Role::Prereglages.Importer);
        ASSERT_EQ(report.Shown.size(), 1);
        EXPECT_TRUE(report.Shown[0].startsWith(QStringLiteral("« reçu.zfp » ")));
        EXPECT_EQ(Choice<QSpinBox>("tables.nombre")->value(), 4);
        EXPECT_EQ(Listed().size(), Shipped());
    }
}

} // namespace
