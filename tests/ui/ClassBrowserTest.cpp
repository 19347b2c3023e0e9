// The pupils' page in a real browser: Debian's headless Chromium, driven by chromium-driver
// from a Python script, joins the séance that this window runs on 127.0.0.1, answers three
// questions and reads its result.
#include "ChosenClass.h"
#include "ClassSeanceFixture.h"
#include "GroupChoice.h"
#include "GroupClassSeance.h"
#include "GroupProjection.h"
#include "GroupSeanceRun.h"
#include "GroupSeanceScreens.h"
#include "ScratchDataHome.h"

#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QProcess>
#include <QScreen>

using namespace std::chrono_literals;

namespace {

class ClassBrowserTest : public ClassSeanceTest {
protected:
    // Waits until the page's script has said that line (or has stopped).
    bool PageSays(const QString& line) {
        return RunUntil(
                   [&] {
                       output += pupil.readAll();
                       return output.split('\n').contains(line.toUtf8()) ||
                              pupil.state() == QProcess::NotRunning;
                   },
                   60s) &&
               output.split('\n').contains(line.toUtf8());
    }

    QProcess pupil;
    QByteArray output;
    TScratchDataHome home; // for a class of the test's own
};

TEST_F(ClassBrowserTest, APupilJoinsAnswersThreeQuestionsAndSeesTheResult) {
    LaunchClass(3);
    ASSERT_TRUE(Session().Listening());
    QStringList arguments{QStringLiteral(ZIFRANO_PUPIL_PAGE_SCRIPT),
                          QStringLiteral("http://127.0.0.1:%1/").arg(Session().Port()),
                          QString::fromStdString(Room().Code()), QStringLiteral("Lina")};
    for (std::size_t q = 0; q < 3; ++q)
        arguments << QString::fromStdString(RightAnswer(q));
    // ZIFRANO_CLASS_PICTURES names a folder: the pictures of the README are taken there, the
    // join screen from the display the test runs on (Xvfb), the page from Chromium.
    const QString pictures = qEnvironmentVariable("ZIFRANO_CLASS_PICTURES");
    if (!pictures.isEmpty())
        arguments << QStringLiteral("--screenshot-question")
                  << QDir(pictures).filePath(QStringLiteral("classe-eleve.png"));
    pupil.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    pupil.start(QStringLiteral(ZIFRANO_PYTHON), arguments);
    ASSERT_TRUE(pupil.waitForStarted());

    ASSERT_TRUE(PageSays(QStringLiteral("waiting"))) << output.constData();
    ASSERT_EQ(Room().Pupils().size(), 1u);
    EXPECT_EQ(Room().Pupils()[0].Name, "Lina");
    if (!pictures.isEmpty()) {
        QApplication::processEvents();
        const QPixmap join = Projection()->screen()->grabWindow(0);
        EXPECT_TRUE(join.save(QDir(pictures).filePath(QStringLiteral("classe-rejoindre.png"))));
    }
    Press(Projection(), Qt::Key_Space);
    for (int q = 0; q < 3; ++q) {
        ASSERT_TRUE(PageSays(QStringLiteral("answered %1").arg(q + 1))) << output.constData();
        ASSERT_TRUE(Room().Pupils()[0].Answers[static_cast<std::size_t>(q)]);
        EXPECT_TRUE(Room().Pupils()[0].Answers[static_cast<std::size_t>(q)]->Right);
        Press(Projection(), Qt::Key_Space);
    }
    Press(Projection(), Qt::Key_Escape); // from the correction: the séance ends
    ASSERT_TRUE(PageSays(QStringLiteral("ok: Résultat : 3 sur 3"))) << output.constData();
    ASSERT_TRUE(RunUntil([&] { return pupil.state() == QProcess::NotRunning; }, 60s));
    EXPECT_EQ(pupil.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(pupil.exitCode(), 0) << output.constData();
}

// A séance of two groups: the page asks which group, two buttons by their names; the pupil
// of "CE2" is asked its group's questions and reads its group's result.
TEST_F(ClassBrowserTest, APupilPicksItsGroupAndAnswersThatGroupsQuestions) {
    CreateAdditions(3);
    Launch([](TSeanceDialog& d) {
        ASSERT_NE(d.Groups(), nullptr);
        d.Groups()->TwoBox->setChecked(true);
        d.Seconds->setValue(0);
        d.DevicesBox->setChecked(true);
        const char* picks[] = {"La série créée", "CM1 : "};
        for (int g = 0; g < kSeanceGroups; ++g) {
            TGroupChoice* group = d.Groups()->Group(g);
            group->QuestionsBox->setCurrentIndex(
                group->QuestionsBox->findText(QString::fromUtf8(picks[g]), Qt::MatchStartsWith));
        }
        d.Groups()->Group(0)->NameBox->selectAll();
        QTest::keyClicks(d.Groups()->Group(0)->NameBox, QStringLiteral("CE2"));
    });
    ASSERT_NE(form->GroupClassSeance(), nullptr);
    const TClassSession& session = form->GroupClassSeance()->Session();
    const TClassroom& room = session.Class();
    const std::vector<TQuestion>& ce2 = form->GroupSeance()->Group(0).Questions;
    ASSERT_EQ(ce2.size(), 3u);
    QStringList arguments{QStringLiteral(ZIFRANO_PUPIL_PAGE_SCRIPT),
                          QStringLiteral("http://127.0.0.1:%1/").arg(session.Port()),
                          QString::fromStdString(room.Code()), QStringLiteral("Lina")};
    for (const TQuestion& question : ce2)
        arguments << QString::fromStdString(question.Expected.Text);
    arguments << QStringLiteral("--group") << QStringLiteral("CE2");
    pupil.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    pupil.start(QStringLiteral(ZIFRANO_PYTHON), arguments);
    ASSERT_TRUE(pupil.waitForStarted());

    ASSERT_TRUE(PageSays(QStringLiteral("groups: CE2, CM1"))) << output.constData();
    ASSERT_TRUE(PageSays(QStringLiteral("waiting"))) << output.constData();
    ASSERT_EQ(room.Pupils().size(), 1u);
    EXPECT_EQ(room.Pupils()[0].Group, 0);
    Press(form->GroupSeanceScreens()->Projection(), Qt::Key_Space);
    for (int q = 0; q < 3; ++q) {
        ASSERT_TRUE(PageSays(QStringLiteral("answered %1").arg(q + 1))) << output.constData();
        ASSERT_TRUE(room.Pupils()[0].Answers[static_cast<std::size_t>(q)]);
        EXPECT_TRUE(room.Pupils()[0].Answers[static_cast<std::size_t>(q)]->Right);
        if (q < 2)
            Press(form->GroupSeanceScreens()->Projection(), Qt::Key_Space);
    }
    Press(form->GroupSeanceScreens()->Projection(), Qt::Key_Escape);
    ASSERT_TRUE(PageSays(QStringLiteral("ok: Résultat : 3 sur 3"))) << output.constData();
    ASSERT_TRUE(RunUntil([&] { return pupil.state() == QProcess::NotRunning; }, 60s));
    EXPECT_EQ(pupil.exitCode(), 0) << output.constData();
}

// With the class chosen, the page has no field for the prénom: after the code it offers the
// class's names, the one another device has greyed, and the pupil presses hers.
TEST_F(ClassBrowserTest, APupilPicksHerNameFromTheClassList) {
    MakeChosenClass(ClassOf("CE2 A", "Tables de multiplication", {"Tom", "Zoé", "Lina"}));
    LaunchClass(3);
    ASSERT_TRUE(Session().Listening());
    auto tom = Device();
    Join(*tom, "Tom");
    QStringList arguments{QStringLiteral(ZIFRANO_PUPIL_PAGE_SCRIPT),
                          QStringLiteral("http://127.0.0.1:%1/").arg(Session().Port()),
                          QString::fromStdString(Room().Code()), QStringLiteral("Lina")};
    for (std::size_t q = 0; q < 3; ++q)
        arguments << QString::fromStdString(RightAnswer(q));
    arguments << QStringLiteral("--names") << QStringLiteral("Lina,Tom,Zoé")
              << QStringLiteral("--taken") << QStringLiteral("Tom");
    pupil.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    pupil.start(QStringLiteral(ZIFRANO_PYTHON), arguments);
    ASSERT_TRUE(pupil.waitForStarted());

    ASSERT_TRUE(PageSays(QStringLiteral("names: Lina, Tom, Zoé"))) << output.constData();
    ASSERT_TRUE(PageSays(QStringLiteral("waiting"))) << output.constData();
    ASSERT_EQ(Room().Pupils().size(), 2u);
    EXPECT_EQ(Room().Pupils()[1].Name, "Lina");
    Press(Projection(), Qt::Key_Space);
    for (int q = 0; q < 3; ++q) {
        ASSERT_TRUE(PageSays(QStringLiteral("answered %1").arg(q + 1))) << output.constData();
        Press(Projection(), Qt::Key_Space);
    }
    Press(Projection(), Qt::Key_Escape);
    ASSERT_TRUE(PageSays(QStringLiteral("ok: Résultat : 3 sur 3"))) << output.constData();
    ASSERT_TRUE(RunUntil([&] { return pupil.state() == QProcess::NotRunning; }, 60s));
    EXPECT_EQ(pupil.exitCode(), 0) << output.constData();
}

} // namespace
