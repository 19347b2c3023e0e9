#include "SeanceFixture.h"

#include <QGuiApplication>

using namespace std::chrono_literals;

// With one screen the projection covers it, there is no console, and the keys drive it.
TEST_F(SeanceTest, OneScreenProjectionCoversItWithoutConsole) {
    ASSERT_EQ(QGuiApplication::screens().size(), 1);
    CreateAdditions(3);
    LaunchWith(4);
    ASSERT_NE(Run(), nullptr);
    EXPECT_EQ(Run()->Console(), nullptr);
    EXPECT_EQ(Projection()->geometry(), QGuiApplication::primaryScreen()->geometry());
    const std::vector<TSeanceItem> items = SetItems();
    EXPECT_EQ(Question(), items[0].Question);
    Press(Projection(), Qt::Key_Space);
    EXPECT_EQ(Question(), items[1].Question);
    Wait(4s);
    EXPECT_EQ(Question(), items[2].Question);
    Press(Projection(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(Run(), nullptr);
}

TEST_F(SeanceTest, CommandDisabledWithNothingToShow) {
    auto* command = Find<QAction>(Role::LancerSeance);
    EXPECT_FALSE(command->isEnabled());
    EXPECT_EQ(command->shortcut(), QKeySequence(Qt::Key_F6));
    EXPECT_EQ(command->text(), QStringLiteral("Lancer une séance…"));
    CreateAdditions(2);
    EXPECT_TRUE(command->isEnabled());
}
