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
#include "LadderFiles.h"
#include "ProfileColours.h"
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

    // What the page's script said after "prefix: ", from the lines said so far.
    std::string Said(const std::string& prefix) const {
        const QByteArray start = QByteArray::fromStdString(prefix + ": ");
        for (const QByteArray& line : output.split('\n'))
            if (line.startsWith(start))
                return line.mid(start.size()).toStdString();
        return {};
    }

    // ZIFRANO_CLASS_PICTURES names a folder: the pictures of the README are taken there, the
    // join screen from the display the test runs on (Xvfb), the page from Chromium.
    static QString Pictures() { return qEnvironmentVariable("ZIFRANO_CLASS_PICTURES"); }

    // "Lina" on the page of the séance of one group, answering its three questions right; the
    // page's first question taken as `picture` among the pictures.
    void StartPupil(const QString& picture, const QStringList& options = {}) {
        std::vector<std::string> answers;
        for (std::size_t q = 0; q < 3; ++q)
            answers.push_back(RightAnswer(q));
        StartPupil(picture, options, answers);
    }
    // The same, answering as given; no picture when picture is empty.
    void StartPupil(const QString& picture, const QStringList& options,
                    const std::vector<std::string>& answers) {
        QStringList arguments{QStringLiteral(ZIFRANO_PUPIL_PAGE_SCRIPT),
                              QStringLiteral("http://127.0.0.1:%1/").arg(Session().Port()),
                              QString::fromStdString(Room().Code()), QStringLiteral("Lina")};
        for (const std::string& answer : answers)
            arguments << QString::fromStdString(answer);
        arguments << options;
        if (!Pictures().isEmpty() && !picture.isEmpty())
            arguments << QStringLiteral("--screenshot-question")
                      << QDir(Pictures()).filePath(picture);
        pupil.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        pupil.start(QStringLiteral(ZIFRANO_PYTHON), arguments);
        ASSERT_TRUE(pupil.waitForStarted());
    }

    // From the correction, the séance ends: the page reads its full marks and the script ends
    // well.
    void EndsWithFullMarks(QWidget* projection) {
        Press(projection, Qt::Key_Escape);
        ASSERT_TRUE(PageSays(QStringLiteral("ok: Résultat : 3 sur 3"))) << output.constData();
        ASSERT_TRUE(RunUntil([&] { return pupil.state() == QProcess::NotRunning; }, 60s));
        EXPECT_EQ(pupil.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(pupil.exitCode(), 0) << output.constData();
    }

    QProcess pupil;
    QByteArray output;
    TScratchDataHome home; // for a class of the test's own
};

std::string Rgb(TRgb colour) {
    return QStringLiteral("rgb(%1, %2, %3)")
        .arg(colour.Red)
        .arg(colour.Green)
        .arg(colour.Blue)
        .toStdString();
}

TEST_F(ClassBrowserTest, APupilJoinsAnswersThreeQuestionsAndSeesTheResult) {
    LaunchClass(3);
    ASSERT_TRUE(Session().Listening());
    ASSERT_NO_FATAL_FAILURE(StartPupil(QStringLiteral("classe-eleve.png")));

    ASSERT_TRUE(PageSays(QStringLiteral("waiting"))) << output.constData();
    ASSERT_EQ(Room().Pupils().size(), 1u);
    EXPECT_EQ(Room().Pupils()[0].Name, "Lina");
    if (!Pictures().isEmpty()) {
        QApplication::processEvents();
        const QPixmap join = Projection()->screen()->grabWindow(0);
        EXPECT_TRUE(join.save(QDir(Pictures()).filePath(QStringLiteral("classe-rejoindre.png"))));
    }
    Press(Projection(), Qt::Key_Space);
    for (int q = 0; q < 3; ++q) {
        ASSERT_TRUE(PageSays(QStringLiteral("answered %1").arg(q + 1))) << output.constData();
        ASSERT_TRUE(Room().Pupils()[0].Answers[static_cast<std::size_t>(q)]);
        EXPECT_TRUE(Room().Pupils()[0].Answers[static_cast<std::size_t>(q)]->Right);
        Press(Projection(), Qt::Key_Space);
    }
    EndsWithFullMarks(Projection());
}

// The séance's profile on a pupil's page: the question in the face that the program serves, its
// digits in the colours that the projection gives them, the page in the profile's contrast.
TEST_F(ClassBrowserTest, APupilsPageShowsTheQuestionInTheProfilesFaceAndColours) {
    TSeanceChoices remembered;
    remembered.Profile.Family = "OpenDyslexic";
    remembered.Profile.Spacing = TSpacing::Large;
    remembered.Profile.Digits = TDigitColours::UnitsToThousands;
    remembered.Profile.Contrast = TContrast::BlackOnCream;
    TSettings().SetSeance(remembered);
    if (!ZIFRANO_SERVES_OPENDYSLEXIC)
        GTEST_SKIP() << "the build found no OpenDyslexic (fonts-opendyslexic) to serve";
    LaunchClass(3);
    ASSERT_TRUE(Session().Listening());
    ASSERT_NO_FATAL_FAILURE(StartPupil(QStringLiteral("classe-eleve-adapte.png"),
                                       {QStringLiteral("--face"), QStringLiteral("OpenDyslexic")}));

    ASSERT_TRUE(PageSays(QStringLiteral("waiting"))) << output.constData();
    Press(Projection(), Qt::Key_Space);
    ASSERT_TRUE(PageSays(QStringLiteral("face: OpenDyslexic loaded"))) << output.constData();
    ASSERT_TRUE(PageSays(QStringLiteral("answered 1"))) << output.constData();

    const TDisplayProfile& profile = remembered.Profile;
    const std::string spaced =
        SpacedText(QuestionsOfSet(form->ExerciseSet()).front().Shown, profile.Spacing);
    EXPECT_EQ(Said("statement"), spaced);
    // Each coloured digit as the projection colours it (the ranges count UTF-16 units).
    const QString statement = QString::fromStdString(spaced);
    std::string digits;
    const std::vector<TDigitRange> ranges = PlaceValueRanges(spaced, profile.Digits);
    for (const TDigitRange& range : ranges)
        digits +=
            (digits.empty() ? "" : " ") +
            statement.mid(static_cast<qsizetype>(range.Start), static_cast<qsizetype>(range.Length))
                .toStdString() +
            '=' + Rgb(PlaceColour(range.Place, profile.Contrast));
    EXPECT_GE(ranges.size(), 2u);
    EXPECT_EQ(Said("digits"), digits);
    EXPECT_EQ(Said("ink"), Rgb(TextColour(profile.Contrast)));
    EXPECT_EQ(Said("ground"), Rgb(BackColour(profile.Contrast)));

    for (int q = 1; q < 3; ++q) {
        Press(Projection(), Qt::Key_Space);
        ASSERT_TRUE(PageSays(QStringLiteral("answered %1").arg(q + 1))) << output.constData();
    }
    Press(Projection(), Qt::Key_Space);
    EndsWithFullMarks(Projection());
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
    EndsWithFullMarks(form->GroupSeanceScreens()->Projection());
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

// A belt's test that is Lina's: her page reads the verdict under her score.
TEST_F(ClassBrowserTest, APupilWhoseBeltItIsReadsTheVerdict) {
    TSeriesSettings table;
    table.Tables.Count = 3;
    table.Tables.Tables[2] = true;
    SaveLadder({"Essai", {{"blanche", table, 3, 30, 2}, {"jaune", table, 3, 30, 2}}});
    MakeChosenClass(ClassOf("CE2 A", "Essai", {"Lina", "Tom"}));
    ShowNewForm(); // the next run finds the class chosen, and its belts
    Launch([](TSeanceDialog& d) {
        ASSERT_NE(d.FromBelt, nullptr);
        EXPECT_TRUE(d.FromBelt->isChecked()) << "neither a set nor a file";
        d.DevicesBox->setChecked(true);
    });
    ASSERT_NE(form->ClassSeance(), nullptr);
    ASSERT_TRUE(Session().Listening());
    ASSERT_EQ(Run()->Questions().size(), 3u);
    std::vector<std::string> answers;
    for (const TQuestion& question : Run()->Questions())
        answers.push_back(question.Expected.Text);
    ASSERT_NO_FATAL_FAILURE(
        StartPupil({},
                   {QStringLiteral("--names"), QStringLiteral("Lina,Tom"), QStringLiteral("--belt"),
                    QStringLiteral("Ceinture blanche obtenue\u202F!")},
                   answers));
    ASSERT_TRUE(PageSays(QStringLiteral("waiting"))) << output.constData();
    Press(Projection(), Qt::Key_Space);
    for (int q = 0; q < 3; ++q) {
        ASSERT_TRUE(PageSays(QStringLiteral("answered %1").arg(q + 1))) << output.constData();
        Press(Projection(), Qt::Key_Space);
    }
    EndsWithFullMarks(Projection());
}

} // namespace
