// "Affichage adapté" in the window: chosen from the practice and séance dialogs, kept for the
// next time, and applied to what the pupils see.

#include "AdaptedDisplayDialog.h"
#include "AdaptedLabel.h"
#include "AdaptedText.h"
#include "CaptionFitting.h"
#include "GroupHalf.h"
#include "GroupProjection.h"
#include "Limits32.h"
#include "Pixels.h"
#include "PracticeDialog.h"
#include "PracticeWindow.h"
#include "PreparedCaption.h"
#include "ProfileChoice.h"
#include "ProfileColours.h"
#include "SeanceFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>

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

// The pupil's profile in practice: the question in its face and colours, the window on its
// ground, the longer time.
TEST_F(AdaptedDisplayTest, APupilsProfileShowsThePracticeQuestionInItsFaceColoursAndTime) {
    CreateAdditions(3);
    TPracticeChoices remembered;
    remembered.Profile = Dyslexia();
    TSettings().SetPractice(remembered);
    StartPractice([](TPracticeDialog& d) {
        EXPECT_EQ(d.ChosenProfile(), Dyslexia());
        d.Seconds->setValue(8);
    });
    TPracticeWindow* window = form->Practice();
    ASSERT_NE(window, nullptr);
    window->resize(900, 650);
    QApplication::processEvents();
    EXPECT_EQ(window->Round().QuestionTime(), std::chrono::seconds(12));
    QLabel* question = window->Question;
    const QString shown = CoreText(QuestionsOfSet(form->ExerciseSet()).front().Shown);
    EXPECT_EQ(question->text(), shown);
    EXPECT_EQ(question->accessibleName(), shown);
    EXPECT_EQ(QFontInfo(question->font()).family(), QStringLiteral("OpenDyslexic"));
    FitCaptionFont(question);
    const QImage picture = Picture(question);
    const TContrast cream = TContrast::BlackOnCream;
    EXPECT_GT(Count(picture, PlaceColour(TPlace::Units, cream)), 100);
    EXPECT_GT(Count(picture, BackColour(cream)), picture.width() * picture.height() / 2);
    EXPECT_EQ(window->palette().color(QPalette::Window), ProfileBackColour(Dyslexia()));

    // Back to the usual display for the next pupil: the window's own look.
    window->SetProfile({});
    EXPECT_EQ(Count(Picture(question), PlaceColour(TPlace::Units, cream)), 0);
    EXPECT_NE(QFontInfo(question->font()).family(), QStringLiteral("OpenDyslexic"));
    EXPECT_EQ(question->text(), shown);
}

// The correction, the wrong answer, the field and "À revoir" in the pupil's face and spacing,
// the correction's digits coloured, the list on the page's ground.
TEST_F(AdaptedDisplayTest, TheCorrectionAndTheMistakesAreInThePupilsFace) {
    CreateAdditions(1);
    TPracticeChoices remembered;
    remembered.Profile = Dyslexia();
    remembered.Profile.Spacing = TSpacing::Large;
    remembered.Profile.ReadAloud = false;
    TSettings().SetPractice(remembered);
    StartPractice([](TPracticeDialog& d) { d.Seconds->setValue(0); });
    TPracticeWindow* window = form->Practice();
    ASSERT_NE(window, nullptr);
    window->resize(900, 650);
    QApplication::processEvents();
    const TDisplayProfile& profile = remembered.Profile;
    EXPECT_EQ(QFontInfo(window->Answer->font()).family(), QStringLiteral("OpenDyslexic"));
    const TQuestion question = QuestionsOfSet(form->ExerciseSet()).front();
    QTest::keyClicks(window->Answer, CoreText(question.Expected.Text) + QStringLiteral("9"));
    QTest::keyClick(window->Answer, Qt::Key_Return);
    ASSERT_TRUE(window->Correcting());
    QApplication::processEvents();
    const QString corrected = CoreText(question.Corrected);
    EXPECT_EQ(window->Feedback->text(), "Non\u202F: " + AdaptedCaption(corrected, profile));
    EXPECT_EQ(window->Feedback->accessibleName(), "Non\u202F: " + corrected);
    for (QWidget* shown : std::initializer_list<QWidget*>{window->Feedback, window->Typed})
        EXPECT_EQ(QFontInfo(shown->font()).family(), QStringLiteral("OpenDyslexic"))
            << shown->objectName().toStdString();
    EXPECT_TRUE(window->Typed->font().strikeOut());
    EXPECT_GT(Count(Picture(window->Feedback), PlaceColour(TPlace::Units, profile.Contrast)), 10)
        << "the correction's digits coloured";

    QTest::keyClick(window->Answer, Qt::Key_Return);
    ASSERT_EQ(window->Missed->count(), 1);
    EXPECT_EQ(window->Missed->item(0)->text(), corrected) << "read as written";
    EXPECT_EQ(QFontInfo(window->Missed->font()).family(), QStringLiteral("OpenDyslexic"));
    EXPECT_EQ(window->Missed->palette().color(QPalette::Base), ProfileBackColour(profile))
        << "no white box on the cream page";
    const QImage list = Picture(window->Missed->viewport());
    EXPECT_GT(Count(list, PlaceColour(TPlace::Units, profile.Contrast)), 10);
    EXPECT_EQ(QFontInfo(window->Result->font()).family(), QStringLiteral("OpenDyslexic"))
        << "the end's score too";
    window->SetProfile({});
    EXPECT_NE(QFontInfo(window->Missed->font()).family(), QStringLiteral("OpenDyslexic"));
    EXPECT_NE(QFontInfo(window->Result->font()).family(), QStringLiteral("OpenDyslexic"));
}

// The class's profile on the projection: white on black, the digits in the colours that stand
// out on black.
TEST_F(AdaptedDisplayTest, TheProjectionsProfileShowsOnTheProjection) {
    CreateAdditions(3);
    TSeanceChoices remembered;
    remembered.Profile = Dyslexia();
    remembered.Profile.Contrast = TContrast::WhiteOnBlack;
    remembered.Profile.Spacing = TSpacing::Large;
    TSettings().SetSeance(remembered);
    LaunchWith(0);
    ASSERT_NE(Run(), nullptr);
    EXPECT_EQ(Projection()->Profile(), remembered.Profile);
    auto* question = Projection()->findChild<TPreparedCaption*>(
        QString::fromLatin1(Role::Seance::ProjectionQuestion));
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(QFontInfo(question->font()).family(), QStringLiteral("OpenDyslexic"));
    EXPECT_EQ(question->accessibleName(), SetItems().front().Question);
    EXPECT_EQ(question->text(), AdaptedCaption(SetItems().front().Question, remembered.Profile));
    const QImage picture = Picture(Projection());
    const TContrast dark = TContrast::WhiteOnBlack;
    EXPECT_GT(Count(picture, PlaceColour(TPlace::Units, dark)), 500);
    EXPECT_GT(Count(picture, BackColour(dark)), picture.width() * picture.height() / 2);
    EXPECT_GT(Count(picture, TextColour(dark)), 500) << "the signs";
    // Stepped by hand, no time counts down: the bar is the ground's, no white strip on black.
    const QImage bar = Picture(Projection()->Bar());
    EXPECT_EQ(Count(bar, BackColour(dark)), bar.width() * bar.height());
}

// The caption holds shown at the largest size that fits, in the face asked for, its units in
// their colour, none of it cut off at the edges; a long caption stops at the width, so it spans
// nearly all of it.
void ExpectFittedWhole(TPreparedCaption* caption, const QString& shown, const QString& family) {
    SCOPED_TRACE(caption->objectName().toStdString());
    EXPECT_EQ(QFontInfo(caption->font()).family(), family);
    EXPECT_EQ(caption->text(), shown);
    EXPECT_EQ(caption->font().pointSize(),
              FittingPointSize(shown, caption->font(), caption->contentsRect().size()));
    const QImage picture = Picture(caption);
    const TInk ink = InkOf(picture);
    EXPECT_TRUE(ink.Inked);
    EXPECT_FALSE(ink.OnEdge) << "cut off";
    EXPECT_GT(ink.Right - ink.Left, picture.width() * 85 / 100);
    EXPECT_GT(Count(picture, PlaceColour(TPlace::Units, TContrast::BlackOnWhite)), 0);
}

// A window of the séance at the screen's size, shown: a hidden window is told of its size only
// once shown.
void ShowAtSize(QWidget& window, QSize screen) {
    window.resize(screen);
    window.show();
    QApplication::processEvents();
    ASSERT_EQ(window.size(), screen);
}

// Calls check at each screen size with the profile of each shipped face (the usual one first)
// and each spacing.
template <class TCheck> void ForEveryFace(std::initializer_list<QSize> screens, TCheck&& check) {
    for (const QSize screen : screens) {
        for (const char* family : {"", "Andika", "OpenDyslexic"}) {
            for (const TSpacing spacing : {TSpacing::Normal, TSpacing::Large}) {
                SCOPED_TRACE(testing::Message() << screen.width() << "x" << screen.height() << " '"
                                                << family << "' " << int(spacing));
                TDisplayProfile profile;
                profile.Family = family;
                profile.Spacing = spacing;
                check(screen, profile);
            }
        }
    }
}

// The longest caption a séance shows, fitted on the projection and in each half of a séance of
// two groups, in each shipped face, with and without the large spacing: the largest type that
// fits, none of it cut off at the edges.
TEST(AdaptedProjection, EveryShippedFaceFitsTheLongestCaption) {
    TExerciseSet set;
    set.Operations[1] = {Int32Min, TKind::Multiplication, Int32Min, 4611686018427387904};
    set.NextPos = 1;
    set.EndPos = 2;
    const QString longest = CoreText(QuestionsOfSet(set).front().Corrected);
    const QFont usual(QStringLiteral("Arial"));
    ForEveryFace({QSize(1920, 1080), QSize(3840, 2160)},
                 [&](QSize screen, TDisplayProfile profile) {
                     profile.Digits = TDigitColours::UnitsToThousands;
                     const QString face = profile.Family.empty() ? QFontInfo(usual).family()
                                                                 : CoreText(profile.Family);
                     const QString shown = AdaptedCaption(longest, profile);
                     TProjection projection(usual);
                     projection.SetProfile(profile);
                     ASSERT_NO_FATAL_FAILURE(ShowAtSize(projection, screen));
                     projection.ShowQuestion(longest, {}, false, QStringLiteral("1/1"));
                     auto* caption = projection.findChild<TPreparedCaption*>(
                         QString::fromLatin1(Role::Seance::ProjectionQuestion));
                     ASSERT_NE(caption, nullptr);
                     ExpectFittedWhole(caption, shown, face);

                     TGroupProjection groups(usual);
                     groups.SetProfile(profile);
                     ASSERT_NO_FATAL_FAILURE(ShowAtSize(groups, screen));
                     for (int g = 0; g < kSeanceGroups; ++g) {
                         groups.Half(g)->ShowQuestion(longest, {}, false, QStringLiteral("1 / 1"));
                         ExpectFittedWhole(groups.Half(g)->Question(), shown, face);
                     }
                 });
}

// Beside the corners, which keep the room of "888 / 888" in the half's face, each group's name
// keeps a fifth of its half at least, whatever the face and spacing, on a 4:3 projector too
// (its halves the narrowest): the largest type that fits, none of it cut off.
TEST(AdaptedProjection, EachGroupsNameKeepsItsRoomBesideTheCorners) {
    ForEveryFace({QSize(1920, 1080), QSize(1024, 768)}, [](QSize screen, TDisplayProfile profile) {
        TGroupProjection groups(QFont(QStringLiteral("Arial")));
        groups.SetProfile(profile);
        ASSERT_NO_FATAL_FAILURE(ShowAtSize(groups, screen));
        TGroupHalf* half = groups.Half(1);
        half->SetName(QStringLiteral("CM1"));
        TPreparedCaption* name = half->Name();
        EXPECT_GE(name->width(), half->width() / 5);
        EXPECT_EQ(name->font().pointSize(),
                  FittingPointSize(name->text(), name->font(), name->contentsRect().size()));
        const TInk ink = InkOf(Picture(name));
        EXPECT_TRUE(ink.Inked);
        EXPECT_FALSE(ink.OnEdge) << "cut off";
    });
}

} // namespace
