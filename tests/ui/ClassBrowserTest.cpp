// The pupils' page in a real browser: Debian's headless Chromium, driven by chromium-driver
// from a Python script, joins the séance that this window runs on 127.0.0.1, answers three
// questions and reads its result.
#include "ClassSeanceFixture.h"

#include <QDir>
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

} // namespace
