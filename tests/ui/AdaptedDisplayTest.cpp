// "Affichage adapté" in the window: chosen from the practice and séance dialogs, kept for the
// next time, and applied to what the pupils see.

#include "AdaptedDisplayDialog.h"
#include "PracticeDialog.h"
#include "PracticeWindow.h"
#include "ProfileChoice.h"
#include "SeanceFixture.h"

#include <QCheckBox>
#include <QComboBox>

namespace {

// The profile the tests choose: a face the package installs, every digit coloured.
TDisplayProfile Dyslexia() {
    TDisplayProfile profile;
    profile.Family = "OpenDyslexic";
    profile.Digits = TDigitColours::UnitsToThousands;
    profile.Contrast = TContrast::BlackOnCream;
    profile.Time = TProfileTime::OneAndHalf;
    profile.ReadAloud = true;
    return profile;
}

class AdaptedDisplayTest : public SeanceTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        oldHome = qgetenv("HOME");
        qputenv("HOME", home.path().toLocal8Bit()); // the results of a practice round go there
        SeanceTest::SetUp();
    }
    void TearDown() override {
        SeanceTest::TearDown();
        qputenv("HOME", oldHome);
    }

    // "Affichage adapté…" in a dialog, the profile dialog as choose leaves it, then OK.
    static void ChooseProfile(TProfileChoice* row,
                              const std::function<void(TAdaptedDisplayDialog&)>& choose) {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = dynamic_cast<TAdaptedDisplayDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            seen = true;
            choose(*dialog);
            dialog->findChild<QPushButton*>(Role::Affichage::Ok)->click();
        });
        row->Button->click();
        EXPECT_TRUE(seen) << "the button opens the dialog";
    }
    static void SelectText(QComboBox* box, const QString& text) {
        const int index = box->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        box->setCurrentIndex(index);
    }
    static void ChooseDyslexia(TAdaptedDisplayDialog& d) {
        SelectText(d.Face, QStringLiteral("OpenDyslexic"));
        SelectText(d.Digits, QStringLiteral("Unités à milliers"));
        SelectText(d.Contrast, QStringLiteral("Noir sur crème"));
        SelectText(d.Time, QStringLiteral("× 1,5"));
        d.ReadAloud->setChecked(true);
    }

    // F7, the dialog as choose leaves it, "Commencer".
    void StartPractice(const std::function<void(TPracticeDialog&)>& choose) {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = dynamic_cast<TPracticeDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            seen = true;
            choose(*dialog);
            dialog->findChild<QPushButton*>(Role::Entrainement::Commencer)->click();
        });
        Find<QAction>(Role::SEntrainer)->trigger();
        ASSERT_TRUE(seen);
        QApplication::processEvents();
    }

    QTemporaryDir home;
    QByteArray oldHome;
};

TEST_F(AdaptedDisplayTest, ThePracticeDialogChoosesTheProfileAndKeepsItForTheNextRound) {
    CreateAdditions(3);
    StartPractice([](TPracticeDialog& d) {
        TProfileChoice* row = d.Profile;
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->Button->objectName(), QString::fromLatin1(Role::Affichage::Entrainement));
        EXPECT_EQ(row->Button->text(), QStringLiteral("Affichage adapté…"));
        EXPECT_EQ(row->Summary->text(), QStringLiteral("Par défaut"));
        ASSERT_FALSE(d.ReadAloudBox->isChecked());
        ChooseProfile(row, ChooseDyslexia);
        EXPECT_EQ(row->Profile(), Dyslexia());
        EXPECT_EQ(row->Summary->text(), ProfileSummary(Dyslexia()));
        EXPECT_TRUE(d.ReadAloudBox->isChecked()) << "the profile reads aloud by default";
        EXPECT_EQ(d.Choices().Profile, Dyslexia());
    });
    EXPECT_EQ(TSettings().Practice().Profile, Dyslexia());
    form->Practice()->ConfirmStop = [] { return true; };
    form->Practice()->close();

    StartPractice([](TPracticeDialog& d) {
        TProfileChoice* row = d.Profile;
        EXPECT_EQ(row->Profile(), Dyslexia()) << "the last profile is offered again";
        ChooseProfile(row, [](TAdaptedDisplayDialog& profile) {
            EXPECT_EQ(profile.Profile(), Dyslexia());
            profile.Defaults->click();
        });
        EXPECT_EQ(row->Summary->text(), QStringLiteral("Par défaut"));
    });
    EXPECT_EQ(TSettings().Practice().Profile, TDisplayProfile{});
}

TEST_F(AdaptedDisplayTest, TheSeanceDialogKeepsTheProjectionsProfileUnderTheSeancesSettings) {
    CreateAdditions(3);
    Launch([](TSeanceDialog& d) {
        TProfileChoice* row = d.Profile;
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->Button->objectName(), QString::fromLatin1(Role::Affichage::Seance));
        d.Seconds->setValue(7);
        ChooseProfile(row, ChooseDyslexia);
        EXPECT_EQ(d.Settings().Time, TimeFactorOf(TProfileTime::OneAndHalf));
    });
    ASSERT_NE(Run(), nullptr);
    EXPECT_EQ(Run()->State().StepTime(), std::chrono::milliseconds(10500));
    EXPECT_EQ(TSettings().Seance().Profile, Dyslexia());
    EXPECT_EQ(TSettings().Practice().Profile, TDisplayProfile{}) << "each keeps its own";
}

} // namespace
