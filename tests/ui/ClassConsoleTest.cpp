// A séance that the class answers from its devices, with a projector: the console follows the
// class, the wall shows nothing of who has answered.
#include "ClassSeanceFixture.h"

#include <QGuiApplication>

namespace {

TEST_F(ClassSeanceTest, TheConsoleCountsTheAnswersAndNamesWhoHasNotAnswered) {
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    LaunchClass(2);
    TPresenterConsole* console = Screens()->Console();
    ASSERT_NE(console, nullptr);
    auto lina = Device();
    auto tom = Device();
    const std::string token = Join(*lina, "Lina");
    Join(*tom, "Tom");
    EXPECT_EQ(Shown(console, Role::Seance::ConsoleQuestion),
              QStringLiteral("Code : %1").arg(QString::fromStdString(Room().Code())));
    EXPECT_EQ(Shown(console, Role::Seance::ConsolePosition), QStringLiteral("Élèves : 2"));

    // Only Suivante leaves the join screen.
    console->Pause->click();
    console->Previous->click();
    EXPECT_TRUE(Screens()->Joining());
    EXPECT_FALSE(Run()->State().View().Paused);
    console->Next->click();
    EXPECT_FALSE(Screens()->Joining());
    EXPECT_EQ(Question(), SetItems()[0].Question);

    EXPECT_EQ(Shown(console, Role::Seance::ConsoleReponses), QStringLiteral("Réponses : 0 sur 2"));
    EXPECT_EQ(Shown(console, Role::Seance::ConsoleSansReponse),
              QStringLiteral("Sans réponse : Lina, Tom"));
    lina->Next();
    lina->Send(AnswerMessage(token, 0, RightAnswer(0), 1));
    EXPECT_TRUE(RunUntil([&] {
        return Shown(console, Role::Seance::ConsoleReponses) ==
               QStringLiteral("Réponses : 1 sur 2");
    }));
    EXPECT_EQ(Shown(console, Role::Seance::ConsoleSansReponse),
              QStringLiteral("Sans réponse : Tom"));
    EXPECT_FALSE(Projection()->findChild<QLabel*>(Role::Seance::ProjectionReponses)->isVisible())
        << "the console has it";

    console->Next->click(); // the next question: nobody has answered it
    EXPECT_EQ(Shown(console, Role::Seance::ConsoleReponses), QStringLiteral("Réponses : 0 sur 2"));
    console->End->click();
    QApplication::processEvents();
    EXPECT_EQ(Run(), nullptr);
}

} // namespace
