// A séance of the class chosen in "Ma classe…", answered from its devices: only the class's
// prénoms join, every answer enters the pupil's review boxes, and a séance can be the test of
// one of the class's belts.
#include "ChosenClass.h"
#include "ClassSeanceFixture.h"
#include "ManualDayClock.h"
#include "Progress.h"
#include "ResultsFile.h"
#include "ReviewBoxes.h"
#include "ReviewFile.h"
#include "ScratchDataHome.h"

#include <QDir>
#include <QFile>
#include <QTableWidget>

using namespace std::chrono_literals;

namespace {

// Plays whole class séances through the real dialog, projection and WebSocket devices, then checks
// what they leave on disk: review answers, round results, the class file and the remembered dialog
// choices. A typical test writes and chooses a class first, launches the séance, joins devices,
// moves on with Space or by letting the time run out, and ends with Escape. The files are read
// only after the run has closed. The fixture's clock stays on this day, so expected dates are
// kMonday itself or an offset from it.
const std::int32_t kMonday = *DayNumber("2026-03-02");

// Every answer of the pupil's review file, in order.
std::vector<TReviewAnswer> Reviewed(const std::string& pupil) {
    // Gathers the answers through the reader's callback, in file order. A nonzero return fails the
    // test without stopping it, so the caller still gets whatever was read.
    std::vector<TReviewAnswer> answers;
    EXPECT_EQ(ReadReviewAnswers(ReviewFilePath(pupil),
                                [&](const TReviewAnswer& answer) { answers.push_back(answer); }),
              0);
    return answers;
}

// Adds a data folder and a day clock of its own to the device fixture, and reads expected answers
// from the running séance rather than from the set, so they also hold for a belt's test.
class ClassListSeanceTest : public ClassSeanceTest {
protected:
    // The clock is handed to the services before the base SetUp runs, as the base does with
    // ClassOnLoopback. A fatal failure here keeps the test body from running.
    void SetUp() override {
        ASSERT_TRUE(home.IsValid());
        services.Days = &days;
        ClassSeanceTest::SetUp();
    }

    // The device waits for the question to be asked, then answers it (nothing for an empty
    // answer); true once the answer is taken.
    static bool AnswerWhenAsked(TClassClient& device, const std::string& token, std::int32_t index,
                                const std::string& answer) {
        // Messages about another question, or about this one while it is not open, are read and
        // dropped, so a device that skipped questions catches up here. Calls for one device must
        // therefore go in increasing index order.
        for (;;) {
            const TJson question = device.NextOf("question");
            // Anything but an object means no question message came, and the caller's ASSERT_TRUE
            // then stops the test.
            if (question.Type != TJson::TType::Object)
                return false;
            if (question.Member("index")->Number == index && question.Member("open")->Bool)
                break;
        }
        if (answer.empty())
            return true;
        // The id is the index plus one, so a device never uses the same id for two questions.
        device.Send(AnswerMessage(token, index, answer, index + 1));
        const TJson ack = device.NextOf("ack");
        // An ack without an "ok" member counts as a refusal.
        return ack.Member("ok") && ack.Member("ok")->Bool;
    }
    // Needs a running séance: Run() is null once it has ended, so a value wanted later must be
    // copied before.
    std::string Expected(std::size_t question) const {
        return Run()->Questions().at(question).Expected.Text;
    }
    std::string Fact(std::size_t question) const {
        return FactOfQuestion(Run()->Questions().at(question));
    }

    TScratchDataHome home;
    // No test here moves it: every séance is dated kMonday, and earlier or later days are written
    // as offsets.
    TManualDayClock days{kMonday};
};

TEST_F(ClassListSeanceTest, OnlyTheClassNamesJoinAndEachOnesAnswersEnterTheirReviewBoxes) {
    MakeChosenClass(ClassOf("CE2 A", "Tables de multiplication", {"Tom", "Zoé", "Lina"}));
    LaunchClass(3);
    ASSERT_NE(form->ClassSeance(), nullptr);
    // Given as Tom, Zoé, Lina, the names come back sorted because ClassOf sorts the list before it
    // is written.
    EXPECT_EQ(Room().Names(), (std::vector<std::string>{"Lina", "Tom", "Zoé"}));
    auto lea = Device();
    ASSERT_TRUE(lea->Connected());
    // Sent by hand because Join() expects a "joined" reply, and this name must be refused.
    lea->Send(
        TJsonObject().Add("type", "join").Add("code", Room().Code()).Add("name", "Léa").Text());
    const TJson refused = lea->Next();
    EXPECT_EQ(TClassClient::Field(refused, "reason"), "unlisted");
    EXPECT_EQ(TClassClient::Field(refused, "message"),
              "Ce prénom n\u2019est pas dans la liste de la classe");
    auto lina = Device();
    auto tom = Device();
    const std::string linaToken = Join(*lina, "Lina");
    const std::string tomToken = Join(*tom, "Tom");
    EXPECT_EQ(Shown(Projection(), Role::Seance::Eleves), QStringLiteral("Élèves : 2"));

    Press(Projection(), Qt::Key_Space);
    // Copied while the séance runs, since the review files are compared after Run() has become
    // null.
    const std::vector<std::string> facts{Fact(0), Fact(1), Fact(2)};
    ASSERT_TRUE(AnswerWhenAsked(*lina, linaToken, 0, Expected(0)));
    // A digit added to the right text makes a wrong answer that is still a number: 12 would become
    // 121.
    ASSERT_TRUE(AnswerWhenAsked(*tom, tomToken, 0, Expected(0) + "1"));
    Press(Projection(), Qt::Key_Space);
    ASSERT_TRUE(AnswerWhenAsked(*lina, linaToken, 1, Expected(1) + "1"));
    Press(Projection(), Qt::Key_Space); // the third question: nobody answers
    Press(Projection(), Qt::Key_Escape);
    // Lina was right on question 0, wrong on question 1 and silent on question 2, hence 1.
    EXPECT_EQ(lina->NextOf("result").Member("right")->Number, 1);
    // Lets the pending events close the séance; Run() and the files are checked only after that.
    QApplication::processEvents();
    EXPECT_EQ(Run(), nullptr);

    // A fact left unanswered is one to review as a wrong one.
    EXPECT_EQ(Reviewed("Lina"), (std::vector<TReviewAnswer>{{kMonday, true, facts[0]},
                                                            {kMonday, false, facts[1]},
                                                            {kMonday, false, facts[2]}}));
    // Tom answered only the first question, wrongly; the two he left blank are recorded as wrong
    // too.
    EXPECT_EQ(Reviewed("Tom"), (std::vector<TReviewAnswer>{{kMonday, false, facts[0]},
                                                           {kMonday, false, facts[1]},
                                                           {kMonday, false, facts[2]}}));
    EXPECT_FALSE(QFile::exists(ReviewFilePath("Zoé"))) << "who did not join answered nothing";
    // Of her three facts, the one answered right is not yet due the next day.
    EXPECT_EQ(ReadReviewFile(ReviewFilePath("Lina")).Boxes.DueCount(kMonday + 1), 2u)
        << "the two missed are due tomorrow";
    // One round for each pupil who joined: neither the refused Léa nor the absent Zoé adds one.
    const TResultsTable table = ReadRoundResults(ResultsFilePath());
    ASSERT_EQ(table.Rounds.size(), 2u);
    EXPECT_EQ(table.Rounds[0].Source, "séance");
    EXPECT_TRUE(report.Shown.isEmpty());
}

// The counterpart of the test above: the same "Léa" is accepted when no class is chosen. Her
// answer is wrong on purpose, so there would be something to review, yet only the round is
// written.
TEST_F(ClassListSeanceTest, WithoutAChosenClassAnyNameJoinsAndNoReviewIsWritten) {
    LaunchClass(2);
    ASSERT_NE(form->ClassSeance(), nullptr);
    EXPECT_TRUE(Room().Names().empty());
    auto lea = Device();
    const std::string token = Join(*lea, "Léa");
    Press(Projection(), Qt::Key_Space);
    ASSERT_TRUE(AnswerWhenAsked(*lea, token, 0, Expected(0) + "1"));
    Press(Projection(), Qt::Key_Escape);
    lea->NextOf("result");
    QApplication::processEvents();
    ASSERT_EQ(ReadRoundResults(ResultsFilePath()).Rounds.size(), 1u);
    EXPECT_FALSE(QDir(ReviewFolder()).exists()) << "no class, no review boxes";
}

// Blanche sat by the whole class: Lina reaches the pass mark, Tom does not, Zoé (on jaune)
// answers every question right and stays on her belt.
TEST_F(ClassListSeanceTest, ABeltsTestMovesUpTheDevicesPupilsWhoPassIt) {
    TClassList list = ClassOf("CE2 A", "Tables de multiplication", {"Lina", "Tom", "Zoé"});
    // A reference into the list, so the edits below reach the file that MakeChosenClass writes,
    // and the same pupil serves for the comparison at the end.
    TPupil& zoe = *FindPupil(list, "Zoé");
    // With blanche passed a week earlier, her belt to win is jaune, so the blanche test is not
    // hers.
    zoe.Passes = {{"blanche", kMonday - 7, true}};
    zoe.LastTest = TBeltTest{kMonday - 7, "blanche", 19, 20};
    const QString path = MakeChosenClass(list);
    // Gives the dialog a set to offer; with neither set nor file, the belt's test would be checked
    // from the start.
    CreateAdditions(2);
    Launch([](TSeanceDialog& d) {
        ASSERT_NE(d.FromBelt, nullptr) << "offered with the class's ladder";
        EXPECT_EQ(d.FromBelt->objectName(), Role::Seance::Ceinture);
        EXPECT_EQ(d.FromBelt->text(), QStringLiteral("Test de ceinture"));
        ASSERT_EQ(d.Belts->count(), 7);
        EXPECT_EQ(d.Belts->itemText(0), QStringLiteral("Ceinture blanche"));
        EXPECT_EQ(d.Belts->itemText(6), QStringLiteral("Ceinture noire"));
        EXPECT_FALSE(d.FromBelt->isChecked());
        // The list of belts always has a current entry, but Belt() gives none until the belt's
        // test is checked.
        EXPECT_EQ(d.Belt(), nullptr);
        d.Belts->setCurrentIndex(6);
        d.FromBelt->setChecked(true);
        EXPECT_EQ(d.BeltNote->text(), QStringLiteral("30 questions, 4 secondes chacune, 27 pour "
                                                     "réussir"))
            << "2 minutes over 30 questions";
        // Back to blanche, the belt this séance tests: 20 questions at 9 seconds make 3 minutes.
        // The note must follow the change of belt.
        d.Belts->setCurrentIndex(0);
        EXPECT_EQ(d.BeltNote->text(),
                  QStringLiteral("20 questions, 9 secondes chacune, 18 pour réussir"));
        EXPECT_FALSE(d.Seconds->isEnabled()) << "the belt's own time";
        EXPECT_FALSE(d.AnswerAfter->isEnabled()) << "nothing corrected before the end";
        // Disabled boxes can still be set from code. These values must not reach the run, which is
        // checked below to keep 9 seconds and no correction after each question.
        d.AnswerAfter->setChecked(true);
        d.Seconds->setValue(30);
        d.DevicesBox->setChecked(true);
    });
    ASSERT_NE(form->ClassSeance(), nullptr);
    ASSERT_EQ(Run()->Questions().size(), 20u);
    EXPECT_EQ(Run()->State().Settings().SecondsPerQuestion, 9);
    EXPECT_FALSE(Run()->State().Settings().ShowAnswerAfter);

    struct TDevice {
        std::unique_ptr<TClassClient> Client;
        std::string Token;
        std::vector<std::int32_t> Wrong; // the questions answered wrong
    };
    // Kept in alphabetical order, which the verdicts, the table's rows and the rounds below are
    // all indexed by.
    std::vector<TDevice> devices;
    for (const auto& [name, wrong] : std::vector<std::pair<const char*, std::vector<std::int32_t>>>{
             {"Lina", {3, 7}}, {"Tom", {0, 5, 19}}, {"Zoé", {}}}) {
        devices.push_back({Device(), {}, wrong});
        devices.back().Token = Join(*devices.back().Client, name);
    }
    Press(Projection(), Qt::Key_Space);
    for (std::int32_t q = 0; q < 20; ++q) {
        for (TDevice& device : devices) {
            const bool wrong = std::ranges::find(device.Wrong, q) != device.Wrong.end();
            const std::string right = Expected(static_cast<std::size_t>(q));
            ASSERT_TRUE(
                AnswerWhenAsked(*device.Client, device.Token, q, wrong ? right + "1" : right))
                << q;
        }
        // No key is pressed: the question's own 9 seconds run out and bring the next one, and
        // after the twentieth, the correction.
        Wait(9s);
    }
    EXPECT_EQ(Run()->State().View().Screen, TSeanceScreen::Correction) << "the end of the test";
    Press(Projection(), Qt::Key_Escape);
    // Each device whose pupil's belt it was reads the verdict; Zoé's, her score alone.
    const std::optional<std::string> verdicts[] = {"Ceinture blanche obtenue\u202F!",
                                                   "Pas encore\u202F: 17 sur 20 (il en faut 18)",
                                                   std::nullopt};
    // The scores follow from the wrong answers: 20 - 2 = 18 reaches the mark, 20 - 3 = 17 misses
    // it by one, and Zoé has all 20. Her result has no "belt" member at all, which reads as
    // nullopt.
    for (std::size_t i = 0; i < devices.size(); ++i) {
        const TJson result = devices[i].Client->NextOf("result");
        EXPECT_EQ(result.Member("right")->Number, i == 0 ? 18 : i == 1 ? 17 : 20);
        const TJson* belt = result.Member("belt");
        EXPECT_EQ(belt ? std::optional(belt->Text) : std::nullopt, verdicts[i]) << i;
    }
    QApplication::processEvents();
    EXPECT_EQ(Run(), nullptr);
    // "Résultats de la classe" says it on each pupil's row.
    ASSERT_NE(form->ClassResults(), nullptr);
    const auto* rows =
        form->ClassResults()->findChild<QTableWidget*>(QStringLiteral("ResultatsClasseEleves"));
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->columnCount(), 4);
    EXPECT_EQ(rows->horizontalHeaderItem(3)->text(), QStringLiteral("Ceinture"));
    ASSERT_EQ(rows->rowCount(), 3);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(rows->item(row, 3)->text().toStdString(),
                  verdicts[row].value_or("Autre ceinture"))
            << row;

    // Zoé's round carries the belt's name as well: the source tells what was asked, not whose belt
    // it was.
    const TResultsTable table = ReadRoundResults(ResultsFilePath());
    ASSERT_EQ(table.Rounds.size(), 3u);
    const std::int32_t rights[] = {18, 17, 20};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(table.Rounds[i].Source, "ceinture blanche");
        EXPECT_EQ(table.Rounds[i].Questions, 20);
        EXPECT_EQ(table.Rounds[i].Right, rights[i]);
    }
    const TClassFile file = ReadClassFile(path);
    ASSERT_TRUE(file.Usable()) << file.Problem.toStdString();
    const TPupil* lina = FindPupil(file.List, "Lina");
    const TPupil* tom = FindPupil(file.List, "Tom");
    ASSERT_TRUE(lina && tom);
    // The last field is false for a pass won in a séance, where Zoé's, set by hand above, has
    // true.
    EXPECT_EQ(lina->Passes, (std::vector<TBeltPass>{{"blanche", kMonday, false}}));
    EXPECT_EQ(lina->LastTest, (TBeltTest{kMonday, "blanche", 18, 20}));
    EXPECT_TRUE(tom->Passes.empty());
    EXPECT_EQ(tom->LastTest, (TBeltTest{kMonday, "blanche", 17, 20}));
    // Her 20 out of 20 leaves both her passes and last week's 19 out of 20 untouched.
    EXPECT_EQ(*FindPupil(file.List, "Zoé"), zoe) << "another belt's pupil: a round, no test";
    EXPECT_EQ(Reviewed("Tom").size(), 20u);
    EXPECT_TRUE(report.Shown.isEmpty());
}

// The belt of the last test is the one offered, checked, while the ladder has it; a séance of
// the set next forgets it.
TEST_F(ClassListSeanceTest, TheBeltOfTheLastTestIsOfferedCheckedNextTime) {
    MakeChosenClass(ClassOf("CE2 A", "Tables de multiplication", {"Lina", "Tom"}));
    CreateAdditions(2);
    // Each séance must be closed before the next Launch. A failed ASSERT in here leaves only the
    // lambda, not the test.
    const auto endSeance = [&] {
        ASSERT_NE(Run(), nullptr);
        Press(Projection(), Qt::Key_Escape);
        QApplication::processEvents();
        ASSERT_EQ(Run(), nullptr);
    };
    Launch([](TSeanceDialog& d) {
        EXPECT_FALSE(d.FromBelt->isChecked()) << "no belt's test before";
        d.Belts->setCurrentIndex(2);
        d.FromBelt->setChecked(true);
    });
    // Remembered at launch, before the séance has ended, and under the ladder's own name for the
    // belt, without the "Ceinture" of the dialog.
    EXPECT_EQ(TSettings().Seance().Belt, QStringLiteral("orange"));
    endSeance();
    Launch([](TSeanceDialog& d) {
        EXPECT_TRUE(d.FromBelt->isChecked());
        EXPECT_EQ(d.Belts->currentText(), QStringLiteral("Ceinture orange"));
        ASSERT_NE(d.Belt(), nullptr);
        EXPECT_EQ(d.Belt()->Name, "orange");
        EXPECT_FALSE(d.Seconds->isEnabled()) << "the belt's own time, as chosen";
        d.FromSet->setChecked(true);
    });
    // Two questions are the additions created above; a belt's test here would have 20.
    EXPECT_EQ(Run()->Questions().size(), 2u) << "the set's";
    EXPECT_TRUE(TSettings().Seance().Belt.isEmpty());
    endSeance();
    Launch([](TSeanceDialog& d) { EXPECT_FALSE(d.FromBelt->isChecked()); });
    endSeance();

    // A belt the ladder no longer has is no choice.
    TSeanceChoices gone = TSettings().Seance();
    // Written straight into the settings, since the dialog offers only belts that the ladder has.
    gone.Belt = QStringLiteral("violette");
    TSettings().SetSeance(gone);
    Launch([](TSeanceDialog& d) {
        EXPECT_FALSE(d.FromBelt->isChecked());
        EXPECT_TRUE(d.FromSet->isChecked());
        EXPECT_EQ(d.Belt(), nullptr);
    });
    EXPECT_EQ(Run()->Questions().size(), 2u);
    endSeance();
}

// Neither a set nor a file: "Lancer une séance…" is on while the chosen class has belts to test,
// and the dialog offers their tests alone.
TEST_F(ClassListSeanceTest, WithNeitherSetNorFileTheClassesBeltsMakeTheSeance) {
    QAction* launch = Find<QAction>(Role::LancerSeance);
    EXPECT_FALSE(launch->isEnabled()) << "no class chosen";
    // A class whose ladder cannot be found has no belts to test, so choosing it is not enough. The
    // enabled case must stay last: the Launch below uses the class and form it leaves.
    const struct {
        const char* Ladder;
        bool Enabled;
    } cases[] = {{"Aucune échelle de ce nom", false}, {"Tables de multiplication", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Ladder);
        MakeChosenClass(ClassOf("CE2 A", c.Ladder, {"Lina", "Tom"}));
        ShowNewForm(); // the next run finds the class chosen
        EXPECT_EQ(Find<QAction>(Role::LancerSeance)->isEnabled(), c.Enabled);
    }
    Launch([](TSeanceDialog& d) {
        EXPECT_FALSE(d.FromSet->isEnabled());
        EXPECT_FALSE(d.FromFile->isEnabled());
        ASSERT_NE(d.FromBelt, nullptr);
        EXPECT_TRUE(d.FromBelt->isChecked());
        EXPECT_EQ(d.Groups(), nullptr) << "nothing for two groups to show";
        d.Belts->setCurrentIndex(1);
    });
    ASSERT_NE(Run(), nullptr);
    // Jaune's own numbers, read from the ladder: there is no set from which questions could come.
    EXPECT_EQ(Run()->Questions().size(), 20u);
    EXPECT_EQ(Run()->State().Settings().SecondsPerQuestion, 9);
    EXPECT_EQ(TSettings().Seance().Belt, QStringLiteral("jaune"));
    Press(Projection(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(Run(), nullptr);
    EXPECT_TRUE(report.Shown.isEmpty());
}

} // namespace
