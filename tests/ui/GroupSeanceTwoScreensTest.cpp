// A séance of two groups on an offscreen platform of two screens side by side, the window on
// the first: the projection in two halves on the second, the console on the first.
#include "AdaptedLabel.h"
#include "AdaptedText.h"
#include "CaptionFitting.h"
#include "GroupChoice.h"
#include "GroupConsole.h"
#include "GroupHalf.h"
#include "GroupProjection.h"
#include "GroupRoles.h"
#include "GroupSeanceRun.h"
#include "GroupSeanceScreens.h"
#include "InstalledFaces.h"
#include "Pixels.h"
#include "PreparedCaption.h"
#include "ScratchDataHome.h"
#include "SeanceFixture.h"
#include "Settings.h"
#include "StackedCaption.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>

#include <qpa/qplatformnativeinterface.h>

using namespace std::chrono_literals;

namespace {

// How the dialog's groups are chosen: each group's questions by the start of their entry, its
// name typed (none: the one they give), its own time (0: the séance's for both).
struct TGroupPick {
    const char* Questions;
    const char* Name = nullptr;
    int Seconds = 0;
};

// The screens as the offscreen platform's configuration names them.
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

// The offscreen platform's own way to change its screens, as the séance of one group's tests
// use it: a screen left out of the configuration is removed as an unplugged one is.
void SetScreens(const QJsonObject& configuration) {
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    ASSERT_NE(native, nullptr);
    using TSet = void (*)(const QJsonObject&, QPlatformNativeInterface*);
    auto set = reinterpret_cast<TSet>(native->nativeResourceForIntegration("setConfiguration"));
    ASSERT_NE(set, nullptr) << "the offscreen platform's setConfiguration";
    set(configuration, native);
    QApplication::processEvents();
}

} // namespace

class GroupSeanceTwoScreens : public SeanceTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.IsValid());
        ASSERT_EQ(QGuiApplication::screens().size(), 2) << "the two-screen configuration";
        SeanceTest::SetUp();
    }

    // F6, "Deux groupes" ticked and each group chosen, then "Commencer".
    void LaunchGroups(const std::array<TGroupPick, kSeanceGroups>& picks, int seconds = 10,
                      const std::function<void(TSeanceDialog&)>& more = {}) {
        Launch([&](TSeanceDialog& d) {
            ASSERT_NE(d.Groups(), nullptr);
            d.Groups()->TwoBox->setChecked(true);
            d.Seconds->setValue(seconds);
            const bool own = picks[0].Seconds > 0 || picks[1].Seconds > 0;
            d.Groups()->OwnTimes->setChecked(own);
            for (int g = 0; g < kSeanceGroups; ++g) {
                TGroupChoice* group = d.Groups()->Group(g);
                const TGroupPick& pick = picks[std::size_t(g)];
                const int entry = group->QuestionsBox->findText(QString::fromUtf8(pick.Questions),
                                                                Qt::MatchStartsWith);
                ASSERT_GE(entry, 0) << pick.Questions;
                group->QuestionsBox->setCurrentIndex(entry);
                if (pick.Name) {
                    group->NameBox->selectAll();
                    QTest::keyClicks(group->NameBox, QString::fromUtf8(pick.Name));
                }
                if (own)
                    group->Seconds->setValue(pick.Seconds);
            }
            if (more)
                more(d);
        });
        ASSERT_NE(Run2(), nullptr) << "a séance of two groups";
        EXPECT_EQ(Run(), nullptr) << "not one of one group";
    }

    TGroupSeanceRun* Run2() const { return form->GroupSeance(); }
    TGroupSeanceScreens* Screens2() const { return form->GroupSeanceScreens(); }
    TGroupProjection* Projection2() const { return Screens2()->Projection(); }
    TGroupConsole* Console2() const { return Screens2()->Console(); }
    TGroupHalf* Half(int g) const { return Projection2()->Half(g); }
    // A part of a console's column: "Question", "Reponse", "Nom"...
    QLabel* ConsolePart(int g, const char* part) const {
        auto* label = Console2()->findChild<QLabel*>(
            QStringLiteral("ConsoleGroupe%1%2").arg(g + 1).arg(QLatin1String(part)));
        EXPECT_NE(label, nullptr) << part;
        return label;
    }
    // The group's questions as the projection shows them: the set's for a group of the set.
    std::vector<QString> Shown(int g) const {
        std::vector<QString> shown;
        for (const TQuestion& q : Run2()->Group(g).Questions)
            shown.push_back(CoreText(q.Shown));
        return shown;
    }
    void Wait2(std::chrono::nanoseconds by) {
        clock.Advance(by);
        Run2()->Tick();
    }
    // The largest type that fits: the size caption fitting gives the caption's text in its
    // label (a drawn preset may hold a fraction, which stands stacked), and the caption inside
    // its half.
    void ExpectFitted(int g, const TPreparedCaption* caption) const {
        SCOPED_TRACE(caption->objectName().toStdString());
        EXPECT_TRUE(caption->isVisible());
        EXPECT_EQ(caption->font().pointSize(),
                  TStackedCaption::FittingSize(caption->text(), caption->font(),
                                               caption->contentsRect().size()));
        EXPECT_GT(caption->font().pointSize(), 40) << "large enough for the back of the room";
        const qreal width = TStackedText(caption->text()).Measure(caption->font()).Width;
        EXPECT_LE(width, Half(g)->width());
        EXPECT_TRUE(Half(g)->rect().contains(caption->geometry()));
    }

    TScratchDataHome home;
};

// Both halves side by side inside the part every projector shows, each headed by its group's
// name, its question fitted to its half and its countdown along its bottom; each group moves
// on at its own deadlines; the console shows both questions and answers.
TEST_F(GroupSeanceTwoScreens, BothHalvesShowTheirOwnQuestionsAndMoveOnAtTheirOwnDeadlines) {
    CreateAdditions(10);
    LaunchGroups({{{"La série créée", "CE2", 4}, {"CM1 : ", nullptr, 6}}});
    EXPECT_EQ(Projection2()->geometry(), QGuiApplication::screens().at(1)->geometry());
    EXPECT_TRUE(Projection2()->windowFlags().testFlag(Qt::FramelessWindowHint));
    ASSERT_NE(Console2(), nullptr);
    EXPECT_EQ(Console2()->screen(), QGuiApplication::screens().at(0));
    const std::vector<TShownQuestion> set = SetItems();
    std::vector<QString> second = Shown(1);
    ASSERT_GT(second.size(), 3u);
    const std::vector<QString> first = Shown(0);
    ASSERT_EQ(first.size(), set.size());
    for (std::size_t i = 0; i < set.size(); ++i)
        EXPECT_EQ(first[i], set[i].Question) << "the set's questions for the first group";

    const QRect safe = Projection2()->SafeArea();
    const QRect left(Half(0)->mapTo(Projection2(), QPoint()), Half(0)->size());
    const QRect right(Half(1)->mapTo(Projection2(), QPoint()), Half(1)->size());
    EXPECT_TRUE(safe.contains(left) && safe.contains(right));
    EXPECT_LT(left.right(), right.left()) << "side by side, the first on the left";
    EXPECT_GT(left.width(), safe.width() * 2 / 5);
    EXPECT_EQ(left.size(), right.size());
    // Without a profile, black on white: the ground, the line between the halves, the bars.
    EXPECT_TRUE(Projection2()->Profile().IsDefault());
    EXPECT_EQ(Half(1)->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(Projection2()->Divider()->palette().color(QPalette::Window), QColor(Qt::black));
    EXPECT_EQ(Count(Picture(Half(1)->Bar()), {0, 0, 0}),
              Half(1)->Bar()->width() * Half(1)->Bar()->height());
    const QString names[] = {QStringLiteral("CE2"), QStringLiteral("CM1")};
    const auto expectShown = [&](std::size_t a, std::size_t b) {
        const std::size_t at[] = {a, b};
        for (int g = 0; g < kSeanceGroups; ++g) {
            SCOPED_TRACE(g);
            const std::size_t i = at[g];
            EXPECT_EQ(Half(g)->Question()->text(), g == 0 ? first[i] : second[i]);
            ExpectFitted(g, Half(g)->Question());
            EXPECT_EQ(ConsolePart(g, "Question")->text(), Half(g)->Question()->text());
            EXPECT_EQ(ConsolePart(g, "Reponse")->accessibleName(),
                      CoreText(Run2()->Group(g).Questions[i].ShownAnswer));
            EXPECT_EQ(ConsolePart(g, "Position")->text(),
                      QStringLiteral("Question %1 sur %2")
                          .arg(i + 1)
                          .arg(Run2()->Group(g).Questions.size()));
        }
    };
    for (int g = 0; g < kSeanceGroups; ++g) {
        SCOPED_TRACE(g);
        EXPECT_EQ(Half(g)->Name()->text(), names[g]);
        ExpectFitted(g, Half(g)->Name());
        EXPECT_LT(Half(g)->Name()->geometry().bottom(), Half(g)->Question()->geometry().top())
            << "the name heads its half";
        EXPECT_EQ(ConsolePart(g, "Nom")->text(), names[g]);
        const QRect bar = Half(g)->Bar()->geometry();
        EXPECT_EQ(bar.bottom(), Half(g)->height() - 1) << "the countdown at its half's bottom";
        EXPECT_EQ(bar.width(), Half(g)->width());
        EXPECT_GT(bar.top(), Half(g)->Question()->geometry().bottom());
    }
    expectShown(0, 0);
    EXPECT_EQ(ConsolePart(0, "Temps")->text(), QStringLiteral("0:04"));
    EXPECT_EQ(ConsolePart(1, "Temps")->text(), QStringLiteral("0:06"));
    EXPECT_EQ(ConsolePart(1, "Suivante")->text(), QStringLiteral("Ensuite\u202F: ") + second[1]);

    Wait2(3999ms);
    expectShown(0, 0);
    EXPECT_NEAR(Half(1)->Bar()->Fraction(), 2001.0 / 6000, 1e-9);
    Wait2(1ms);
    expectShown(1, 0);
    EXPECT_EQ(Half(1)->Bar()->accessibleName(), QStringLiteral("0:02"));
    Wait2(2s);
    expectShown(1, 1);
    Wait2(2s);
    expectShown(2, 1);
}

// A shorter group shows "Terminé" until the other ends; then each group's correction in its
// half, with the largest type that fits.
TEST_F(GroupSeanceTwoScreens, AShorterGroupShowsTermineAndThenEachGroupsCorrection) {
    CreateAdditions(3);
    LaunchGroups({{{"La série créée"}, {"CM1 : "}}}, 5);
    const std::size_t longer = Run2()->Group(1).Questions.size();
    ASSERT_GT(longer, 4u);
    EXPECT_EQ(Half(0)->Name()->text(), QStringLiteral("Groupe 1"));
    Wait2(15s);
    EXPECT_TRUE(Half(0)->Ended()->isVisible());
    EXPECT_EQ(Half(0)->Ended()->text(), QStringLiteral("Terminé"));
    ExpectFitted(0, Half(0)->Ended());
    EXPECT_FALSE(Half(0)->Question()->isVisible());
    EXPECT_FALSE(Half(0)->Bar()->isVisible()) << "nothing counts down in its half";
    EXPECT_TRUE(Half(0)->Name()->isVisible());
    EXPECT_EQ(ConsolePart(0, "Question")->text(), QStringLiteral("Terminé"));
    EXPECT_EQ(ConsolePart(0, "Temps")->text(), QString());
    EXPECT_EQ(Half(1)->Question()->text(), Shown(1)[3]);
    EXPECT_EQ(ConsolePart(1, "Temps")->text(), QStringLiteral("0:05"));
    Wait2(std::chrono::seconds(5 * (longer - 3) - 1));
    EXPECT_TRUE(Half(0)->Ended()->isVisible()) << "until the other ends";
    Wait2(1s);
    for (int g = 0; g < kSeanceGroups; ++g) {
        SCOPED_TRACE(g);
        TCorrectionGrid* grid = Half(g)->Correction();
        EXPECT_TRUE(grid->isVisible());
        EXPECT_FALSE(Half(g)->Ended()->isVisible());
        EXPECT_TRUE(Half(g)->Name()->isVisible()) << "its name still heads it";
        EXPECT_TRUE(Half(g)->rect().contains(grid->geometry()));
        const std::vector<TQuestion>& questions = Run2()->Group(g).Questions;
        ASSERT_EQ(grid->Entries().size(), qsizetype(questions.size()));
        int largest = kLargestFittingPointSize;
        for (qsizetype i = 0; i < grid->Entries().size(); ++i) {
            EXPECT_TRUE(grid->Entries()[i].endsWith(CoreText(questions[std::size_t(i)].Corrected)));
            // As the projection fits it: a fraction stands stacked, taller than a line.
            largest =
                std::min(largest, TStackedCaption::FittingSize(grid->Entries()[i], grid->CellFont(),
                                                               grid->CellArea()));
            EXPECT_TRUE(grid->rect().contains(grid->CellRect(int(i))));
        }
        EXPECT_EQ(grid->PointSize(), largest);
        EXPECT_EQ(ConsolePart(g, "Question")->text(), QStringLiteral("Correction"));
    }
    // The first group's grid is the set's.
    const std::vector<TShownQuestion> set = SetItems();
    EXPECT_TRUE(Half(0)->Correction()->Entries()[2].endsWith(set[2].Corrected));
    // What the class sees: ink in both halves, none outside the safe area.
    const QImage image = Projection2()->grab().toImage();
    EXPECT_TRUE(InkOnlyInside(image, Projection2()->SafeArea()));
}

// The keys and the console drive both groups; the pause and the black screen hold both times;
// Escape ends the séance and gives the window back as it was.
TEST_F(GroupSeanceTwoScreens, KeysAndConsoleDriveBothAndEscapeRestoresTheWindow) {
    CreateAdditions(4);
    const QRect geometry = form->geometry();
    LaunchGroups({{{"La série créée", nullptr, 10}, {"CE2 : ", nullptr, 8}}});
    const std::vector<QString> first = Shown(0);
    const std::vector<QString> second = Shown(1);
    Press(Console2(), Qt::Key_Space);
    EXPECT_EQ(Half(0)->Question()->text(), first[1]);
    EXPECT_EQ(Half(1)->Question()->text(), second[1]);
    Wait2(3s);
    Press(Projection2(), Qt::Key_P);
    EXPECT_EQ(Console2()->Pause->text(), QStringLiteral("Reprendre"));
    Wait2(1h);
    EXPECT_EQ(Half(0)->Bar()->accessibleName(), QStringLiteral("0:07"));
    EXPECT_EQ(Half(1)->Bar()->accessibleName(), QStringLiteral("0:05"));
    Press(Console2(), Qt::Key_P);
    Press(Console2(), Qt::Key_B);
    EXPECT_TRUE(Projection2()->findChild<QWidget*>(Role::Seance::ProjectionNoir)->isVisible());
    EXPECT_FALSE(Half(0)->isVisible());
    EXPECT_TRUE(Console2()->Black->isChecked());
    Wait2(1h);
    Console2()->Black->click();
    EXPECT_TRUE(Half(0)->isVisible());
    Wait2(5s);
    EXPECT_EQ(Half(0)->Question()->text(), first[1]);
    EXPECT_EQ(Half(1)->Question()->text(), second[2]) << "its time ran on from where it was";
    Console2()->Previous->click();
    EXPECT_EQ(Half(0)->Question()->text(), first[0]);
    EXPECT_EQ(Half(1)->Question()->text(), second[1]);
    Console2()->Correction->click();
    EXPECT_TRUE(Half(0)->Correction()->isVisible());
    EXPECT_TRUE(Half(1)->Correction()->isVisible());
    Press(Console2(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(Run2(), nullptr);
    EXPECT_EQ(form->geometry(), geometry);
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_FALSE(top->isVisible() && top != form.get()) << top->objectName().toStdString();
}

// Read aloud: each group's question in turn, its name first.
TEST_F(GroupSeanceTwoScreens, EachGroupsQuestionIsSaidInTurnWithItsName) {
    CreateAdditions(3);
    LaunchGroups({{{"La série créée", "CE2"}, {"La série créée", "CM1"}}}, 10,
                 [](TSeanceDialog& d) { d.ReadAloudBox->setChecked(true); });
    const QString said = SaidQuestion(form->ExerciseSet().Operations[1]);
    EXPECT_EQ(voice.Sentences, QStringList{QStringLiteral("CE2 : ") + said});
    voice.Finish();
    EXPECT_EQ(voice.Last(), QStringLiteral("CM1 : ") + said);
    EXPECT_TRUE(Console2()->Repeat->isVisible());
    voice.Finish();
    Console2()->Repeat->click();
    EXPECT_EQ(voice.Last(), QStringLiteral("CE2 : ") + said);
}

// What was chosen is offered at the next séance; a séance of one group is as it always was.
TEST_F(GroupSeanceTwoScreens, TheGroupsAreOfferedAgainAndOneGroupStaysAsItWas) {
    CreateAdditions(3);
    LaunchGroups({{{"La série créée", "Les petits", 7}, {"CM2 : ", nullptr, 9}}});
    Press(Console2(), Qt::Key_Escape);
    QApplication::processEvents();
    Launch([](TSeanceDialog& d) {
        ASSERT_NE(d.Groups(), nullptr);
        EXPECT_TRUE(d.Groups()->Two());
        EXPECT_TRUE(d.Groups()->OwnTimes->isChecked());
        EXPECT_EQ(d.Groups()->Group(0)->Name(), QStringLiteral("Les petits"));
        EXPECT_EQ(d.Groups()->Group(0)->Questions().Source, TQuestionSource::Set);
        EXPECT_EQ(d.Groups()->Group(1)->Name(), QStringLiteral("CM2"));
        EXPECT_EQ(d.Groups()->Group(1)->Seconds->value(), 9);
        d.Groups()->TwoBox->setChecked(false);
    });
    EXPECT_EQ(Run2(), nullptr);
    ASSERT_NE(Run(), nullptr) << "one group";
    EXPECT_EQ(Question(), SetItems()[0].Question);
}

// The projector unplugged: both halves move to the window's screen where they were, the console
// goes, the projection takes the keys and shows the pause in each half.
TEST_F(GroupSeanceTwoScreens, UnpluggedProjectorMovesBothHalvesToTheRemainingScreen) {
    const QJsonObject both = ScreensConfiguration(QGuiApplication::screens());
    CreateAdditions(5);
    LaunchGroups({{{"La série créée", nullptr, 10}, {"CM1 : ", nullptr, 20}}});
    const std::vector<QString> first = Shown(0);
    const std::vector<QString> second = Shown(1);
    Press(Console2(), Qt::Key_Right);
    Wait2(3s);
    QScreen* window = QGuiApplication::screens().at(0);
    SetScreens(ScreensConfiguration({window}));
    ASSERT_EQ(QGuiApplication::screens().size(), 1);
    EXPECT_EQ(Projection2()->screen(), window);
    EXPECT_EQ(Projection2()->geometry(), window->geometry());
    EXPECT_EQ(Console2(), nullptr);
    EXPECT_EQ(Half(0)->Question()->text(), first[1]);
    EXPECT_EQ(Half(1)->Question()->text(), second[1]);
    EXPECT_EQ(Half(0)->Bar()->accessibleName(), QStringLiteral("0:07"));
    EXPECT_EQ(Half(1)->Bar()->accessibleName(), QStringLiteral("0:17"));
    for (int g = 0; g < kSeanceGroups; ++g)
        ExpectFitted(g, Half(g)->Question());
    auto* pause = Half(1)->findChild<QLabel*>(QStringLiteral("ProjectionGroupe2Pause"));
    ASSERT_NE(pause, nullptr);
    EXPECT_FALSE(pause->isVisible());
    Press(Projection2(), Qt::Key_P);
    EXPECT_TRUE(pause->isVisible()) << "no console to tell the teacher";
    EXPECT_EQ(pause->text(), QStringLiteral("Pause"));
    EXPECT_FALSE(pause->geometry().intersects(Half(1)->Name()->geometry()));
    Press(Projection2(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(Run2(), nullptr);
    SetScreens(both); // the projector back for the tests that follow
    EXPECT_EQ(QGuiApplication::screens().size(), 2);
}

// The class's "Affichage adapté" (OpenDyslexic, the large spacing, units to thousands, white on
// black, × 1,5) as the projection of one group takes it: in both halves the question, its
// answer, "Terminé" and the correction in its face and spacing, the digits in its colours on
// its ground, the bars in its ink, each caption fitted whole at 1920x1080; the console's
// questions likewise; each group's own time at × 1,5.
TEST_F(GroupSeanceTwoScreens, BothHalvesTakeTheProjectionsProfileAndItsLongerTime) {
    const bool dyslexic = FaceInstalled(QStringLiteral("OpenDyslexic"));
    TSeanceChoices remembered;
    remembered.Profile = {dyslexic ? "OpenDyslexic" : "",  TSpacing::Large,
                          TDigitColours::UnitsToThousands, TContrast::WhiteOnBlack,
                          TProfileTime::OneAndHalf,        false};
    TSettings().SetSeance(remembered);
    const TDisplayProfile& profile = remembered.Profile;
    const TContrast dark = profile.Contrast;
    CreateAdditions(3);
    // The set's additions for both: every question has digits and signs, none a fraction
    // (which stands stacked, without the colours).
    LaunchGroups({{{"La série créée", "CE2", 4}, {"La série créée", "CM1", 6}}}, 10,
                 [](TSeanceDialog& d) { d.AnswerAfter->setChecked(true); });
    ASSERT_EQ(Projection2()->Profile(), profile);
    ASSERT_EQ(Projection2()->size(), QSize(1920, 1080));
    // In the profile's face, the letters further apart.
    const auto expectFace = [&](const QFont& font) {
        if (dyslexic) {
            EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("OpenDyslexic"));
        }
        EXPECT_EQ(font.letterSpacingType(), QFont::PercentageSpacing);
        EXPECT_GT(font.letterSpacing(), 100);
    };
    // Shown as the profile spaces it, in its face, fitted whole, its digits in their colours.
    const auto expectAdapted = [&](int g, TPreparedCaption* caption, const QString& text) {
        SCOPED_TRACE(caption->objectName().toStdString());
        EXPECT_EQ(caption->accessibleName(), text);
        EXPECT_EQ(caption->text(), AdaptedCaption(text, profile));
        expectFace(caption->font());
        ExpectFitted(g, caption);
        const QImage picture = Picture(caption);
        const TInk ink = InkOf(picture);
        EXPECT_TRUE(ink.Inked);
        EXPECT_FALSE(ink.OnEdge) << "cut off";
        EXPECT_GT(Count(picture, PlaceColour(TPlace::Units, dark)), 100);
        EXPECT_GT(Count(picture, BackColour(dark)), picture.width() * picture.height() / 2);
    };
    const std::vector<QString> shown[] = {Shown(0), Shown(1)};
    const std::chrono::milliseconds steps[] = {6s, 9s};
    const QString consoleTimes[] = {QStringLiteral("0:06"), QStringLiteral("0:09")};
    for (int g = 0; g < kSeanceGroups; ++g) {
        SCOPED_TRACE(g);
        EXPECT_EQ(Run2()->State().Group(g).StepTime(), steps[g]) << "× 1,5 of its own time";
        EXPECT_EQ(ConsolePart(g, "Temps")->text(), consoleTimes[g]);
        expectAdapted(g, Half(g)->Question(), shown[g][0]);
        EXPECT_NE(Half(g)->Question()->text(), shown[g][0]) << "wider spaces around the signs";
        expectFace(Half(g)->Name()->font());
        ExpectFitted(g, Half(g)->Name()); // the corners, wider in this face, leave it room
        EXPECT_FALSE(InkOf(Picture(Half(g)->Name())).OnEdge);
        EXPECT_EQ(Half(g)->palette().color(QPalette::Window), ProfileBackColour(profile));
        EXPECT_GT(Count(Picture(Half(g)), TextColour(dark)), 500) << "the signs and the name";
        auto* console = dynamic_cast<TAdaptedLabel*>(ConsolePart(g, "Question"));
        ASSERT_NE(console, nullptr);
        EXPECT_EQ(console->Profile(), profile);
        EXPECT_EQ(console->text(), Half(g)->Question()->text());
        EXPECT_EQ(console->accessibleName(), shown[g][0]);
        expectFace(console->font());
    }
    EXPECT_EQ(Projection2()->Divider()->palette().color(QPalette::Window),
              ProfileTextColour(profile));
    const QImage screen = Picture(Projection2());
    EXPECT_GT(Count(screen, BackColour(dark)), screen.width() * screen.height() / 2);

    // Each bar in the profile's ink on its ground: the first group's half gone at 3 s of 6.
    Wait2(3s);
    const QImage bar = Picture(Half(0)->Bar());
    EXPECT_EQ(Count(bar, TextColour(dark)) + Count(bar, BackColour(dark)),
              bar.width() * bar.height());
    EXPECT_NEAR(double(Count(bar, TextColour(dark))) / (bar.width() * bar.height()), 0.5, 0.01);

    // Each group moves on at its own longer time, not a millisecond before.
    Wait2(2999ms);
    EXPECT_FALSE(Half(0)->Answer()->isVisible());
    Wait2(1ms);
    ASSERT_TRUE(Half(0)->Answer()->isVisible());
    expectAdapted(0, Half(0)->Answer(), CoreText(Run2()->Group(0).Questions[0].ShownAnswer));
    EXPECT_FALSE(Half(1)->Answer()->isVisible());
    Wait2(3s);
    EXPECT_TRUE(Half(1)->Answer()->isVisible()) << "at 9 s";
    Wait2(3s);
    expectAdapted(0, Half(0)->Question(), shown[0][1]);

    // Three questions and their answers at 6 s each: "Terminé" at 36 s, in the profile's face.
    Wait2(24s);
    TPreparedCaption* ended = Half(0)->Ended();
    ASSERT_TRUE(ended->isVisible());
    EXPECT_EQ(ended->text(), QStringLiteral("Terminé"));
    expectFace(ended->font());
    ExpectFitted(0, ended);
    EXPECT_FALSE(InkOf(Picture(ended)).OnEdge);

    // Both corrections in the profile's face and spacing, on its ground.
    Console2()->Correction->click();
    for (int g = 0; g < kSeanceGroups; ++g) {
        SCOPED_TRACE(g);
        TCorrectionGrid* grid = Half(g)->Correction();
        ASSERT_TRUE(grid->isVisible());
        expectFace(grid->CellFont());
        EXPECT_TRUE(grid->Entries()[0].endsWith(
            AdaptedCaption(CoreText(Run2()->Group(g).Questions[0].Corrected), profile)));
        const QImage picture = Picture(grid);
        EXPECT_GT(Count(picture, BackColour(dark)), picture.width() * picture.height() / 2);
        EXPECT_GT(Count(picture, TextColour(dark)), 500);
    }
    if (!dyslexic)
        GTEST_SKIP() << "OpenDyslexic (fonts-opendyslexic) is not installed: its face unchecked";
}
