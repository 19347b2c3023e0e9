// A séance of two groups that the class answers from its devices, on two offscreen screens: the
// join screen on the two-group projection, each pupil in its group with its group's questions,
// the console's counts in each group's column, and each group apart in the results.
#include "GroupClassSeance.h"
#include "ChosenClass.h"
#include "ClassResultsWindow.h"
#include "ClassSeanceFixture.h"
#include "GroupChoice.h"
#include "GroupConsole.h"
#include "GroupProjection.h"
#include "GroupSeanceRun.h"
#include "GroupSeanceScreens.h"
#include "ManualDayClock.h"
#include "Progress.h"
#include "ResultsFile.h"
#include "ReviewBoxes.h"
#include "ReviewFile.h"
#include "ScratchDataHome.h"

#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>

namespace {

// Drives a séance of two groups from launch to results, with scripted devices standing for the
// pupils. LaunchGroupsWithDevices fills in the dialog and leaves the form on the join screen,
// JoinGroup then brings devices in, and a test uses the console to go on to the questions or to
// end. The accessors go through the form at each call and hold nothing themselves, so they can be
// used only between a launch and the end of the séance, when GroupSeance() becomes null.
class GroupClassSeanceTest : public ClassSeanceTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.IsValid());
        ASSERT_EQ(QGuiApplication::screens().size(), 2) << "the two-screen configuration";
        // Set before the base SetUp, because the form is made there from services; a day clock
        // given later would miss that window.
        services.Days = &days;
        ClassSeanceTest::SetUp();
    }

    // The set's three additions for "CE2", a preset drawn afresh for "CM1", with the devices.
    void LaunchGroupsWithDevices(int seconds = 0) {
        // The set is created before the dialog opens, since "La série créée" is one of the entries
        // picked below.
        CreateAdditions(3);
        Launch([seconds](TSeanceDialog& d) {
            ASSERT_NE(d.Groups(), nullptr);
            d.Groups()->TwoBox->setChecked(true);
            // One time for both groups: OwnTimes is left alone, so each group takes the dialog's
            // value, and 5 here gives 5 seconds a question to CE2 and to CM1 alike.
            d.Seconds->setValue(seconds);
            d.DevicesBox->setChecked(true);
            const char* picks[] = {"La série créée", "CM1 : "};
            // The created set has no level to be named after and would be called "Groupe 1", so
            // "CE2" is typed. The null leaves the second name to follow its preset, whose "CM1 : "
            // start gives "CM1".
            const char* names[] = {"CE2", nullptr};
            for (int g = 0; g < kSeanceGroups; ++g) {
                TGroupChoice* group = d.Groups()->Group(g);
                // Matched on the start of the text, so the test doesn't depend on which CM1 preset
                // comes first. findText gives -1 when nothing matches, which the check below
                // reports with the text sought.
                const int entry =
                    group->QuestionsBox->findText(QString::fromUtf8(picks[g]), Qt::MatchStartsWith);
                ASSERT_GE(entry, 0) << picks[g];
                group->QuestionsBox->setCurrentIndex(entry);
                if (names[g]) {
                    // Selected first so that the typing replaces the name already proposed instead
                    // of adding to it.
                    group->NameBox->selectAll();
                    QTest::keyClicks(group->NameBox, QString::fromUtf8(names[g]));
                }
            }
        });
        ASSERT_NE(form->GroupSeance(), nullptr) << "a séance of two groups";
        ASSERT_NE(form->GroupClassSeance(), nullptr) << "with the devices";
    }
    TClassSession& Session2() const { return form->GroupClassSeance()->Session(); }
    const TClassroom& Room2() const { return Session2().Class(); }
    TGroupConsole* Console2() const { return form->GroupSeanceScreens()->Console(); }
    // A reference into the running séance: whatever a test compares after the end has to be copied
    // before it.
    const std::vector<TQuestion>& Questions(int g) const {
        return form->GroupSeance()->Group(g).Questions;
    }
    QString ClassCount(int g) const {
        // The label names count groups from 1 and the code from 0, so g = 1 reads
        // "ConsoleGroupe2Classe".
        auto* label =
            Console2()->findChild<QLabel*>(QStringLiteral("ConsoleGroupe%1Classe").arg(g + 1));
        EXPECT_NE(label, nullptr);
        return label ? label->text() : QString();
    }
    std::unique_ptr<TClassClient> Device2() {
        return std::make_unique<TClassClient>(Session2().Port());
    }
    // A device that has joined the group, as the page does: asked which group, then naming it.
    std::string JoinGroup(TClassClient& device, const std::string& name, std::int32_t group) {
        EXPECT_TRUE(device.Connected());
        const std::string code = Room2().Code();
        device.Send(TJsonObject().Add("type", "join").Add("code", code).Add("name", name).Text());
        const TJson asked = device.NextOf("refused");
        EXPECT_EQ(TClassClient::Field(asked, "reason"), "group");
        // The same code and name again, now with the group, counted from 0: 1 is CM1. The token in
        // the reply is what the pupil's later answers are sent with.
        device.Send(TJsonObject()
                        .Add("type", "join")
                        .Add("code", code)
                        .Add("name", name)
                        .Add("group", group)
                        .Text());
        const TJson joined = device.NextOf("joined");
        device.Next(); // where the séance is
        return TClassClient::Field(joined, "token");
    }

    TScratchDataHome home;
    // A fixed day, so nothing here depends on the date of the run. services holds only a pointer
    // to it; the form that uses it is dropped in TearDown, before the fixture's members are
    // destroyed.
    TManualDayClock days{*DayNumber("2026-03-02")};
};

} // namespace

TEST_F(GroupClassSeanceTest, EachPupilAnswersItsGroupsQuestionsAndTheResultsShowEachGroupApart) {
    const QString results = ResultsFilePath();
    // The rounds are counted exactly further down, so a file left from before would upset the
    // count.
    QFile::remove(results);
    LaunchGroupsWithDevices();
    TGroupSeanceScreens* screens = form->GroupSeanceScreens();
    ASSERT_NE(Console2(), nullptr);
    EXPECT_TRUE(screens->Joining());
    EXPECT_TRUE(screens->Projection()->Join()->isVisible()) << "the join screen first";
    EXPECT_EQ(screens->Projection()->findChild<QLabel*>(Role::Seance::Code)->text(),
              QStringLiteral("Code : %1").arg(QString::fromStdString(Room2().Code())));

    auto lina = Device2();
    auto tom = Device2();
    auto zoe = Device2();
    const std::string linaToken = JoinGroup(*lina, "Lina", 0);
    const std::string tomToken = JoinGroup(*tom, "Tom", 1);
    JoinGroup(*zoe, "Zoé", 1);
    // The console is given time to catch up with the devices. Lina joined before Tom and Zoé, so
    // once their group shows 2 her own count can be read without waiting.
    EXPECT_TRUE(RunUntil([&] { return ClassCount(1) == QStringLiteral("Élèves : 2"); }));
    EXPECT_EQ(ClassCount(0), QStringLiteral("Élèves : 1"));

    // Only Suivante leaves the join screen.
    Console2()->Pause->click();
    EXPECT_TRUE(screens->Joining());
    EXPECT_FALSE(form->GroupSeance()->State().View().Paused);
    Console2()->Next->click();
    EXPECT_FALSE(screens->Joining());

    const TJson linaQuestion = lina->NextOf("question");
    const TJson tomQuestion = tom->NextOf("question");
    EXPECT_EQ(TClassClient::Field(linaQuestion, "text"), Questions(0)[0].Shown);
    EXPECT_EQ(linaQuestion.Member("count")->Number, static_cast<std::int64_t>(Questions(0).size()));
    EXPECT_EQ(TClassClient::Field(tomQuestion, "text"), Questions(1)[0].Shown);
    // Out of the join screen the same label counts answers over the pupils of its own group: 1 for
    // CE2, 2 for CM1, not 3 for both.
    EXPECT_EQ(ClassCount(0), QStringLiteral("Réponses : 0 sur 1"));
    EXPECT_EQ(ClassCount(1), QStringLiteral("Réponses : 0 sur 2"));

    lina->Send(AnswerMessage(linaToken, 0, Questions(0)[0].Expected.Text, 1));
    EXPECT_TRUE(lina->NextOf("ack").Member("ok")->Bool);
    // Tom's answer is checked against his group's question, not CE2's.
    tom->Send(AnswerMessage(tomToken, 0, Questions(1)[0].Expected.Text, 1));
    EXPECT_TRUE(tom->NextOf("ack").Member("ok")->Bool);
    EXPECT_TRUE(RunUntil([&] { return ClassCount(1) == QStringLiteral("Réponses : 1 sur 2"); }));
    EXPECT_EQ(ClassCount(0), QStringLiteral("Réponses : 1 sur 1"));

    // The run is gone once the séance has ended.
    const std::size_t ce2Count = Questions(0).size();
    const std::size_t cm1Count = Questions(1).size();
    const QString ce2First = QString::fromStdString(Questions(0)[0].Corrected);
    const QString cm1First = QString::fromStdString(Questions(1)[0].Corrected);
    Press(Console2(), Qt::Key_Escape);
    // The count is of the group's questions, not of those answered: Lina answered one and is still
    // told the whole number.
    EXPECT_EQ(lina->NextOf("result").Member("count")->Number, static_cast<std::int64_t>(ce2Count));
    const TJson tomResult = tom->NextOf("result");
    EXPECT_EQ(tomResult.Member("right")->Number, 1);
    EXPECT_EQ(tomResult.Member("count")->Number, static_cast<std::int64_t>(cm1Count));
    // Lets the end of the séance run its course before the form is asked whether it still has one.
    QApplication::processEvents();
    EXPECT_EQ(form->GroupSeance(), nullptr);

    // Each pupil's round, of its own group's questions.
    const TResultsTable table = ReadRoundResults(results);
    // Three pupils make three rounds, Zoé's included though she never answered: hers has 0 right.
    ASSERT_EQ(table.Rounds.size(), 3u);
    EXPECT_EQ(table.Rounds[0].Name, "Lina");
    EXPECT_EQ(table.Rounds[0].Source, "séance");
    EXPECT_EQ(table.Rounds[0].Right, 1);
    EXPECT_EQ(table.Rounds[0].Questions, static_cast<std::int32_t>(ce2Count));
    EXPECT_EQ(table.Rounds[1].Name, "Tom");
    EXPECT_EQ(table.Rounds[1].Right, 1);
    EXPECT_EQ(table.Rounds[1].Questions, static_cast<std::int32_t>(cm1Count));
    EXPECT_EQ(table.Rounds[2].Name, "Zoé");
    EXPECT_EQ(table.Rounds[2].Right, 0);

    auto* window = dynamic_cast<TClassResultsWindow*>(form->ClassResults());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(window->GroupHeadings.size(), 2u);
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("ResultatsClasseGroupe1"))->text(),
              QStringLiteral("CE2"));
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("ResultatsClasseGroupe2"))->text(),
              QStringLiteral("CM1"));
    // The first group's lists keep the names used for a single class; the second group's take a 2
    // at the end.
    auto* ce2Pupils = window->findChild<QTableWidget*>(Role::ResultatsClasse::Eleves);
    auto* cm1Pupils = window->findChild<QTableWidget*>(QStringLiteral("ResultatsClasseEleves2"));
    ASSERT_NE(cm1Pupils, nullptr);
    ASSERT_EQ(ce2Pupils->rowCount(), 1);
    EXPECT_EQ(ce2Pupils->item(0, 1)->text(), QStringLiteral("1 sur %1").arg(ce2Count));
    ASSERT_EQ(cm1Pupils->rowCount(), 2);
    EXPECT_EQ(cm1Pupils->item(0, 0)->text(), QStringLiteral("Tom"));
    EXPECT_EQ(cm1Pupils->item(1, 0)->text(), QStringLiteral("Zoé"));
    auto* ce2Questions = window->findChild<QListWidget*>(Role::ResultatsClasse::Questions);
    auto* cm1Questions =
        window->findChild<QListWidget*>(QStringLiteral("ResultatsClasseQuestions2"));
    ASSERT_NE(cm1Questions, nullptr);
    ASSERT_EQ(ce2Questions->count(), static_cast<int>(ce2Count));
    EXPECT_EQ(ce2Questions->item(0)->text(), ce2First + QStringLiteral(" : 1 justes sur 1"));
    ASSERT_EQ(cm1Questions->count(), static_cast<int>(cm1Count));
    // Tom was right and Zoé gave no answer, yet she counts in the total: 1 of 2.
    EXPECT_EQ(cm1Questions->item(0)->text(), cm1First + QStringLiteral(" : 1 justes sur 2"));
    EXPECT_TRUE(report.Shown.isEmpty());
}

TEST_F(GroupClassSeanceTest, EscapeOnTheJoinScreenEndsWithoutResults) {
    LaunchGroupsWithDevices();
    auto lina = Device2();
    JoinGroup(*lina, "Lina", 0);
    // A pupil has joined but no question has been shown, so the end leaves no results window.
    Press(Console2(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(form->GroupSeance(), nullptr);
    EXPECT_EQ(form->ClassResults(), nullptr);
}

// However long the class takes to join, each group's first question has its whole time.
TEST_F(GroupClassSeanceTest, EachGroupsFirstTimeStartsWhenTheJoinScreenIsLeft) {
    LaunchGroupsWithDevices(5);
    auto tom = Device2();
    JoinGroup(*tom, "Tom", 1);
    // Twelve times the 5 seconds of a question: had the time run from the launch, the first
    // question would be long over.
    clock.Advance(std::chrono::seconds(60));
    Console2()->Next->click();
    const TJson question = tom->NextOf("question");
    EXPECT_EQ(question.Member("index")->Number, 0);
    EXPECT_TRUE(question.Member("open")->Bool);
    // In milliseconds: the full 5 seconds, with nothing taken off for the minute of joining.
    EXPECT_EQ(question.Member("left")->Number, 5000);
    for (int g = 0; g < kSeanceGroups; ++g) {
        EXPECT_EQ(form->GroupSeance()->State().Group(g).View().Index, 0);
        EXPECT_EQ(form->GroupSeance()->State().Group(g).Remaining(), std::chrono::seconds(5));
    }
    EXPECT_EQ(form->GroupSeance()->State().View().Screen, TSeanceScreen::Question);
}

// With the class chosen: the name first, then the group, and each pupil's answers to their own
// group's questions enter their review boxes.
TEST_F(GroupClassSeanceTest, WithTheClassListEachPupilReviewsItsGroupsQuestions) {
    // Chosen before the launch, so that the room has the pupils' names when the devices join.
    MakeChosenClass(ClassOf("CE2 A", "Tables de multiplication", {"Lina", "Tom"}));
    LaunchGroupsWithDevices();
    EXPECT_EQ(Room2().Names(), (std::vector<std::string>{"Lina", "Tom"}));
    auto lina = Device2();
    auto tom = Device2();
    const std::string linaToken = JoinGroup(*lina, "Lina", 0);
    JoinGroup(*tom, "Tom", 1);
    Console2()->Next->click();
    lina->NextOf("question");
    lina->Send(AnswerMessage(linaToken, 0, Questions(0)[0].Expected.Text, 1));
    EXPECT_TRUE(lina->NextOf("ack").Member("ok")->Bool);
    // The facts are gathered while the séance still runs, as its questions go with it.
    std::vector<std::string> ce2;
    std::vector<std::string> cm1;
    for (const TQuestion& question : Questions(0))
        ce2.push_back(FactOfQuestion(question));
    for (const TQuestion& question : Questions(1))
        cm1.push_back(FactOfQuestion(question));
    Press(Console2(), Qt::Key_Escape);
    lina->NextOf("result");
    QApplication::processEvents();

    // Reads one pupil's review file back as pairs of fact and right or wrong, in the order of the
    // file.
    const auto reviewed = [](const char* pupil) {
        std::vector<std::pair<std::string, bool>> facts;
        ReadReviewAnswers(ReviewFilePath(pupil), [&](const TReviewAnswer& answer) {
            facts.emplace_back(answer.Fact, answer.Right);
        });
        return facts;
    };
    const std::vector<std::pair<std::string, bool>> linas = reviewed("Lina");
    // One entry for each question of the group, answered or not. Lina answered only the first, so
    // her entries start with right, then wrong.
    ASSERT_EQ(linas.size(), ce2.size());
    EXPECT_EQ(linas[0], std::pair(ce2[0], true));
    EXPECT_EQ(linas[1], std::pair(ce2[1], false));
    const std::vector<std::pair<std::string, bool>> toms = reviewed("Tom");
    ASSERT_EQ(toms.size(), cm1.size());
    EXPECT_EQ(toms[0], std::pair(cm1[0], false)) << "unanswered: to review";
    EXPECT_TRUE(report.Shown.isEmpty());
}
