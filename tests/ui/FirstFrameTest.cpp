#include "FirstFrame.h"
#include "FormFixture.h"
#include "Roles.h"

#include <QCoreApplication>
#include <QWidget>

TEST(FirstFrameTest, RunsOnceAfterTheFirstPaintAndNeverBefore) {
    QWidget window;
    int runs = 0;
    AfterFirstFrame(&window, [&] { ++runs; });
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 0) << "ran before the window was shown";

    window.resize(200, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.repaint(); // the first frame, painted now
    EXPECT_EQ(runs, 0) << "ran within the paint, before the frame was done";
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);

    window.repaint();
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1) << "ran again on a later frame";
}

// Shows a window as main() does, a start-up file given or not, and gives the name of the tab
// on screen once its first frame is painted.
QString StartAsTheProgramDoes(TForm1& started, const QString& path) {
    AfterFirstFrameOfProgram(&started, path);
    started.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&started));
    started.repaint();
    QCoreApplication::processEvents();
    auto* pages = started.findChild<QTabWidget*>(QString::fromLatin1(Role::Onglets));
    return pages ? pages->currentWidget()->objectName() : QString();
}

// The program's own start-up: the file given on the command line opens once the window is
// painted, on the file tab, with its first question.
TEST_F(FormTest, TheFileGivenAtStartUpOpensAfterTheFirstFrame) {
    const QString path = Write(QStringLiteral("donnee.zfo"), "7+5=?@?=12\r\n8+11=?@?=19\r\n");
    TForm1 started;
    EXPECT_EQ(StartAsTheProgramDoes(started, path), QString::fromLatin1(Role::OngletFichier));
    EXPECT_EQ(started.findChild<QLabel*>(QString::fromLatin1(Role::Question))->text(),
              QStringLiteral("7+5=?"));
    EXPECT_TRUE(report.Shown.isEmpty());
}

TEST_F(FormTest, NoFileAtStartUpLeavesTheCreationTab) {
    TForm1 started;
    EXPECT_EQ(StartAsTheProgramDoes(started, QString()), QString::fromLatin1(Role::OngletCreation));
    EXPECT_TRUE(report.Shown.isEmpty());
}
