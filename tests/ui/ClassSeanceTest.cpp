// A séance that the class answers from its devices, with one screen: the dialog's choices, the
// join screen, the count in the corner, the results at the end.
#include "ClassResultsWindow.h"
#include "ClassSeanceFixture.h"
#include "ResultsFile.h"

#include <QFile>
#include <QGuiApplication>
#include <QListWidget>
#include <QTableWidget>

using namespace std::chrono_literals;

namespace {

// Two launches in one test: the first dialog checks the defaults and leaves other choices, the
// second must open with those. Both boxes are moved away from their defaults, so a remembered
// value cannot be mistaken for a default one.
TEST_F(ClassSeanceTest, TheDevicesAreOffByDefaultAndTheChoicesAreRemembered) {
    CreateAdditions(2);
    Launch([](TSeanceDialog& d) {
        EXPECT_EQ(d.DevicesBox->objectName(), Role::Seance::Appareils);
        EXPECT_EQ(d.DevicesBox->text(), QStringLiteral("Les élèves répondent sur leur appareil"));
        EXPECT_FALSE(d.DevicesBox->isChecked());
        EXPECT_EQ(d.DeviceCorrectionsBox->text(),
                  QStringLiteral("Montrer la correction sur les appareils"));
        EXPECT_TRUE(d.DeviceCorrectionsBox->isChecked());
        // Ticked but disabled: the corrections box keeps its own value while the devices are off,
        // so switching the devices on offers the correction without another click.
        EXPECT_FALSE(d.DeviceCorrectionsBox->isEnabled()) << "only with the devices";
        d.DevicesBox->setChecked(true);
        EXPECT_TRUE(d.DeviceCorrectionsBox->isEnabled());
        d.DeviceCorrectionsBox->setChecked(false);
    });
    ASSERT_NE(form->ClassSeance(), nullptr);
    // Escape on the join screen ends this first séance, and processEvents lets what is still
    // queued run before the dialog is opened again.
    Press(Projection(), Qt::Key_Escape);
    QApplication::processEvents();
    Launch([](TSeanceDialog& d) {
        EXPECT_TRUE(d.DevicesBox->isChecked());
        EXPECT_FALSE(d.DeviceCorrectionsBox->isChecked());
        // Devices off again: this launch must make no class séance and pass straight to the first
        // question, with no join screen between.
        d.DevicesBox->setChecked(false);
    });
    EXPECT_EQ(form->ClassSeance(), nullptr);
    EXPECT_EQ(Question(), SetItems()[0].Question) << "without devices, the first question at once";
}

TEST_F(ClassSeanceTest, TheJoinScreenShowsTheAddressTheCodeAndTheQrCode) {
    LaunchClass(3);
    ASSERT_NE(form->ClassSeance(), nullptr);
    ASSERT_TRUE(Session().Listening());
    auto* join = Projection()->findChild<QWidget*>(Role::Seance::Rejoindre);
    ASSERT_NE(join, nullptr);
    EXPECT_TRUE(join->isVisible());
    EXPECT_FALSE(Projection()->findChild<QWidget*>(Role::Seance::ProjectionQuestion)->isVisible());
    // The address is built from the port the session reports, so the test holds whatever port it
    // listens on; that is why Listening() is asserted first.
    EXPECT_EQ(Shown(Projection(), Role::Seance::Adresses),
              QStringLiteral("http://127.0.0.1:%1").arg(Session().Port()));
    EXPECT_EQ(Shown(Projection(), Role::Seance::Code),
              QStringLiteral("Code : %1").arg(QString::fromStdString(Room().Code())));
    // On 127.0.0.1 alone the computer is as without a network: it says so.
    auto* noNetwork = Projection()->findChild<QLabel*>(Role::Seance::SansReseau);
    EXPECT_TRUE(noNetwork->isVisible());
    EXPECT_EQ(noNetwork->text(),
              QStringLiteral("Aucun réseau : reliez l'ordinateur au réseau de la classe"));
    auto* qr = Projection()->findChild<TQrCodeView*>(Role::Seance::QRCode);
    ASSERT_NE(qr, nullptr);
    EXPECT_EQ(qr->accessibleName(), QStringLiteral("QR code de l'adresse"));
    // At least a fifth of the projection's height, written as a product to avoid the rounding of
    // an integer division: 1080 pixels high asks for 216.
    EXPECT_GE(qr->height() * 5, Projection()->height());
    // The smallest QR code has 21 modules a side, so more than 20 means that a real code was made
    // and not an empty one.
    EXPECT_GT(qr->Code().Size, 20);
    EXPECT_TRUE(Projection()->SafeArea().contains(qr->geometry()));
    // The code drawn: its modules dark on the widget as in the code.
    const QImage image = qr->grab().toImage();
    // Counts the pixels darker than mid grey. More than a tenth of the widget must be dark: of 200
    // by 200 pixels, over 4000. A light widget with nothing drawn on it would count 0.
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    EXPECT_GT(dark, image.width() * image.height() / 10);
    EXPECT_EQ(Shown(Projection(), Role::Seance::Eleves), QStringLiteral("Élèves : 0"));
}

TEST_F(ClassSeanceTest, JoinedPupilsShowLiveAsPlainTextThenSuivanteAsksTheFirstQuestion) {
    LaunchClass(2);
    auto lina = Device();
    auto tom = Device();
    Join(*lina, "Lina");
    Join(*tom, "<b>Tom</b>");
    EXPECT_EQ(Shown(Projection(), Role::Seance::Eleves), QStringLiteral("Élèves : 2"));
    auto* names = Projection()->findChild<QLabel*>(Role::Seance::Noms);
    // The name must stay as the pupil typed it, tags included. QLabel's default format detects
    // markup by itself, so without PlainText the second name would show in bold and lose its tags.
    EXPECT_EQ(names->text(), QStringLiteral("Lina, <b>Tom</b>"));
    EXPECT_EQ(names->textFormat(), Qt::PlainText);

    // Keys other than Suivante and Échap do nothing yet.
    Press(Projection(), Qt::Key_P);
    Press(Projection(), Qt::Key_Left);
    EXPECT_FALSE(Run()->State().View().Paused);
    EXPECT_TRUE(Screens()->Joining());

    Press(Projection(), Qt::Key_Space);
    EXPECT_FALSE(Screens()->Joining());
    EXPECT_EQ(Question(), SetItems()[0].Question);
    // The question reaches the device as well as the projection, with the text taken from the same
    // first entry of the set.
    const TJson asked = lina->Next();
    EXPECT_EQ(TClassClient::Field(asked, "type"), "question");
    EXPECT_EQ(TClassClient::Field(asked, "text"), QuestionsOfSet(form->ExerciseSet())[0].Shown);
}

TEST_F(ClassSeanceTest, WithOneScreenTheCountSitsSmallInACorner) {
    LaunchClass(2);
    auto lina = Device();
    auto tom = Device();
    const std::string token = Join(*lina, "Lina");
    Join(*tom, "Tom");
    // Page Down leaves the join screen just as Space does in the other tests.
    Press(Projection(), Qt::Key_PageDown);
    auto* count = Projection()->findChild<QLabel*>(Role::Seance::ProjectionReponses);
    ASSERT_NE(count, nullptr);
    EXPECT_TRUE(count->isVisible());
    EXPECT_EQ(count->text(), QStringLiteral("Réponses : 0 sur 2"));
    // The question message is taken off the connection before the answer is sent, so a later read
    // would not find it in front of the reply.
    lina->Next();
    lina->Send(AnswerMessage(token, 0, RightAnswer(0), 1));
    // The answer travels over a connection, so the label changes only after events have run.
    // Reading it at once would still give 0; RunUntil waits for the text.
    EXPECT_TRUE(RunUntil([&] { return count->text() == QStringLiteral("Réponses : 1 sur 2"); }));
    auto* position = Projection()->findChild<QLabel*>(Role::Seance::ProjectionPosition);
    EXPECT_LT(count->font().pixelSize(), position->font().pixelSize());
    EXPECT_FALSE(count->geometry().intersects(position->geometry()));
    EXPECT_TRUE(Projection()->SafeArea().contains(count->geometry()));
}

// Two questions of five seconds. Once the first is over, an answer to index 0 is refused with the
// reason "question" even though its value is right; the same pupil's answer to index 1 is
// accepted.
TEST_F(ClassSeanceTest, AQuestionOverRefusesAnswersAndTheNextTakesThem) {
    LaunchClass(2, 5);
    auto lina = Device();
    const std::string token = Join(*lina, "Lina");
    Press(Projection(), Qt::Key_Space);
    EXPECT_TRUE(lina->Next().Member("open")->Bool);
    Wait(5s); // the time is up: the second question
    const TJson second = lina->Next();
    EXPECT_EQ(second.Member("index")->Number, 1);
    lina->Send(AnswerMessage(token, 0, RightAnswer(0), 1));
    EXPECT_EQ(TClassClient::Field(lina->Next(), "reason"), "question");
    lina->Send(AnswerMessage(token, 1, RightAnswer(1), 2));
    EXPECT_TRUE(lina->Next().Member("ok")->Bool);
}

TEST_F(ClassSeanceTest, TheEndSendsResultsRecordsEachRoundAndOpensTheResultsWindow) {
    const QString results = ResultsFilePath();
    // Rounds left in the results file by an earlier run would be counted below, where exactly two
    // are expected.
    QFile::remove(results);
    LaunchClass(3);
    auto lina = Device();
    auto tom = Device();
    const std::string linaToken = Join(*lina, "Lina");
    const std::string tomToken = Join(*tom, "Tom");
    Press(Projection(), Qt::Key_Space);
    for (std::int32_t q = 0; q < 3; ++q) {
        // Both devices read their question at each turn, Tom too although he answers only the
        // first. Otherwise the next read would return the question and not the reply to an answer.
        lina->Next();
        tom->Next();
        lina->Send(AnswerMessage(linaToken, q, RightAnswer(static_cast<std::size_t>(q)), q + 1));
        EXPECT_TRUE(lina->Next().Member("ok")->Bool);
        // Tom answers one question, wrongly, and leaves the other two. He must still end with 0 of
        // 3: a question without an answer counts among the questions, not among the right ones.
        if (q == 0) {
            tom->Send(AnswerMessage(tomToken, q, "-1", q + 1));
            EXPECT_TRUE(tom->Next().Member("ok")->Bool);
        }
        Press(Projection(), Qt::Key_Space);
    }
    Press(Projection(), Qt::Key_Escape);
    const TJson result = lina->NextOf("result");
    EXPECT_EQ(TClassClient::Field(result, "type"), "result");
    EXPECT_EQ(result.Member("right")->Number, 3);
    EXPECT_EQ(result.Member("corrections")->Items.size(), 3u);
    EXPECT_EQ(tom->NextOf("result").Member("right")->Number, 0);
    EXPECT_TRUE(lina->Closed()) << "the server closes once the results are sent";
    QApplication::processEvents();
    EXPECT_EQ(Run(), nullptr);

    // Each pupil's round, as practice writes them, with the source "séance".
    const TResultsTable table = ReadRoundResults(results);
    ASSERT_EQ(table.Rounds.size(), 2u);
    EXPECT_EQ(table.Rounds[0].Name, "Lina");
    EXPECT_EQ(table.Rounds[0].Source, "séance");
    EXPECT_EQ(table.Rounds[0].Right, 3);
    EXPECT_EQ(table.Rounds[0].Questions, 3);
    // The three questions are additions, so one operation carries the whole score.
    EXPECT_EQ(table.Rounds[0].PerOperation, "+ 3/3");
    EXPECT_EQ(table.Rounds[1].Name, "Tom");
    EXPECT_EQ(table.Rounds[1].Right, 0);

    auto* window = dynamic_cast<TClassResultsWindow*>(form->ClassResults());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isModal());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Résultats de la classe"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the teacher goes on";
    auto* pupils = window->findChild<QTableWidget*>(Role::ResultatsClasse::Eleves);
    ASSERT_EQ(pupils->rowCount(), 2);
    EXPECT_EQ(pupils->item(0, 0)->text(), QStringLiteral("Lina"));
    EXPECT_EQ(pupils->item(0, 1)->text(), QStringLiteral("3 sur 3"));
    EXPECT_EQ(pupils->item(1, 1)->text(), QStringLiteral("0 sur 3"));
    auto* questions = window->findChild<QListWidget*>(Role::ResultatsClasse::Questions);
    ASSERT_EQ(questions->count(), 3);
    // On the first question Lina is right and Tom wrong, hence 1 of 2. The count is over the
    // pupils, where the table above counts over the questions.
    EXPECT_EQ(questions->item(0)->text(),
              SetItems()[0].Corrected + QStringLiteral(" : 1 justes sur 2"));

    // "Exporter…" through the careful writer, the name from the dialog.
    const QString exported = Path(QStringLiteral("classe.csv"));
    // The export dialog is given the scripted backend, which answers with the path pushed here, so
    // no file dialog waits for a person.
    window->ExportDialog.SetBackend(&dialogs);
    dialogs.Answers.push_back(exported);
    QTest::mouseClick(window->findChild<QPushButton*>(Role::ResultatsClasse::Exporter),
                      Qt::LeftButton);
    QFile file(exported);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString csv = QString::fromUtf8(file.readAll());
    // The compared text stops before the seconds: the columns checked are the prénom, the right
    // answers and the questions.
    EXPECT_TRUE(csv.startsWith(QStringLiteral("prénom;justes;questions;secondes\nLina;3;3;")));
    EXPECT_TRUE(csv.contains(QStringLiteral("\nTom;0;3;")));
    EXPECT_TRUE(report.Shown.isEmpty());
}

// No question was asked, so there is nothing to give results for; the device's connection is
// closed all the same.
TEST_F(ClassSeanceTest, EscapeOnTheJoinScreenEndsTheSeanceWithoutResults) {
    LaunchClass(2);
    auto lina = Device();
    Join(*lina, "Lina");
    Press(Projection(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(Run(), nullptr);
    EXPECT_EQ(form->ClassSeance(), nullptr);
    EXPECT_TRUE(lina->Closed());
}

TEST_F(ClassSeanceTest, AMissingModuleIsReportedAndTheSeanceRunsWithoutDevices) {
    SetModuleFolder(dir.path()); // no module there
    LaunchClass(2);
    // The module folder is put back right after the launch, before the ASSERT lines: a failing one
    // leaves the test body at once, and the tests that follow would look for the module in the
    // empty folder.
    SetModuleFolder(QStringLiteral(ZIFRANO_BUILT_MODULES));
    EXPECT_EQ(form->ClassSeance(), nullptr);
    ASSERT_NE(Run(), nullptr);
    EXPECT_EQ(Question(), SetItems()[0].Question);
    ASSERT_EQ(report.Shown.size(), 1);
    EXPECT_TRUE(report.Shown[0].contains(QStringLiteral("zifrano-classroom")));
}

} // namespace

// However long the class takes to join, the first question has its whole time once Suivante
// leaves the join screen.
TEST_F(ClassSeanceTest, TheFirstQuestionsTimeStartsWhenTheJoinScreenIsLeft) {
    LaunchClass(3, 5);
    auto lina = Device();
    Join(*lina, "Lina");
    // Sixty seconds on the join screen are twelve times the question's own five. Were the time
    // counted from the launch, the first question would be over before it is shown; the device
    // must instead be told 5000 ms left.
    clock.Advance(60s);
    Press(Projection(), Qt::Key_Space);
    const TJson question = lina->NextOf("question");
    EXPECT_EQ(question.Member("index")->Number, 0);
    EXPECT_TRUE(question.Member("open")->Bool);
    EXPECT_EQ(question.Member("left")->Number, 5000);
    EXPECT_EQ(Run()->State().View().Screen, TSeanceScreen::Question);
    EXPECT_EQ(Run()->State().View().Index, 0);
    Wait(5s);
    EXPECT_EQ(Run()->State().View().Index, 1);
}
