#include "SeriesDialog.h"
#include "FormFixture.h"

#include <QComboBox>
#include <QMessageBox>
#include <QSettings>
#include <QSpinBox>
#include <QStatusBar>

namespace {

class SeriesDialogTest : public FormTest {
protected:
    void SetUp() override {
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
    // The dialog's control of a choice.
    template <class T> T* Choice(const char* key) {
        T* w = Find<TSeriesDialog>(Role::DialogueSerie)->findChild<T*>(QString::fromLatin1(key));
        EXPECT_NE(w, nullptr) << key;
        return w;
    }
    void Create() { Click(Role::CreerSerie); }

    // The table of 7, every product once, in order.
    void TableOfSeven() {
        Open();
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
    ASSERT_EQ(form->Exercises.Count(), 10);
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
    Open();
    Choice<QSpinBox>("manquant.nombre")->setValue(5);
    Choice<QCheckBox>("manquant.operations.1")->setChecked(true);
    for (const char* off : {"manquant.operations.2", "manquant.operations.3",
                            "manquant.operations.4", "manquant.cache.2", "manquant.cache.3"})
        Choice<QCheckBox>(off)->setChecked(false);
    Choice<QCheckBox>("manquant.cache.1")->setChecked(true);
    Create();
    ASSERT_EQ(form->Exercises.Count(), 5);
    QByteArray expected;
    for (std::int32_t pos = 1; pos <= 5; ++pos) {
        const TOperation& op = form->Exercises.Operations[static_cast<std::size_t>(pos)];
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
    form = std::make_unique<TForm1>(); // a new run
    Open();
    EXPECT_EQ(Choice<QSpinBox>("tables.nombre")->value(), 1);
    EXPECT_TRUE(Choice<QCheckBox>("tables.tables.7")->isChecked());
    EXPECT_FALSE(Choice<QCheckBox>("tables.tables.8")->isChecked());
    EXPECT_FALSE(Choice<QCheckBox>("serie.melanger")->isChecked());
}

// A kind that cannot be made says so, and does not block the window.
TEST_F(SeriesDialogTest, ImpossibleChoicesLeaveANote) {
    Open();
    Choice<QSpinBox>("tables.nombre")->setValue(5);
    for (int t = 1; t <= 12; ++t)
        Choice<QCheckBox>(QStringLiteral("tables.tables.%1").arg(t).toLatin1().constData())
            ->setChecked(false);
    Create();
    EXPECT_EQ(form->Exercises.Count(), 0);
    auto* note = Find<QMessageBox>(Role::NoteSerie);
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->text().contains(QStringLiteral("aucun exercice")));
}

} // namespace
