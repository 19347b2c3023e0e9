#include "SeanceFixture.h"

#include <QGuiApplication>

using namespace std::chrono_literals;

// With one screen the projection covers it, there is no console, and the keys drive it.
// Closing the program ends a séance: no projection is left on the wall.
TEST_F(SeanceTest, ClosingTheProgramEndsTheSeance) {
    CreateAdditions(2);
    LaunchWith(4);
    ASSERT_NE(Run(), nullptr);
    EXPECT_TRUE(form->close());
    EXPECT_EQ(Run(), nullptr);
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_FALSE(top->isVisible()) << top->objectName().toStdString();
}

TEST_F(SeanceTest, OneScreenProjectionCoversItWithoutConsole) {
    ASSERT_EQ(QGuiApplication::screens().size(), 1);
    CreateAdditions(3);
    LaunchWith(4);
    ASSERT_NE(Run(), nullptr);
    EXPECT_EQ(Screens()->Console(), nullptr);
    EXPECT_EQ(Projection()->geometry(), QGuiApplication::primaryScreen()->geometry());
    // No seconds on screen without a console: only the bar's moves wake the program.
    EXPECT_EQ(Screens()->CountdownShown().BarPixels, Projection()->Bar()->width());
    EXPECT_FALSE(Screens()->CountdownShown().Seconds);
    const std::vector<TShownQuestion> items = SetItems();
    EXPECT_EQ(Question(), items[0].Question);
    Press(Projection(), Qt::Key_Space);
    EXPECT_EQ(Question(), items[1].Question);
    Wait(4s);
    EXPECT_EQ(Question(), items[2].Question);
    Press(Projection(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(Run(), nullptr);
}

// Without a console the class's screen tells the teacher that the séance is paused.
TEST_F(SeanceTest, OneScreenPauseShowsOnTheProjection) {
    CreateAdditions(3);
    LaunchWith(4);
    auto* pause = Projection()->findChild<QLabel*>(Role::Seance::ProjectionPause);
    ASSERT_NE(pause, nullptr);
    EXPECT_FALSE(pause->isVisible());
    Wait(1s);
    Press(Projection(), Qt::Key_P);
    EXPECT_TRUE(pause->isVisible());
    EXPECT_EQ(pause->text(), QStringLiteral("Pause"));
    EXPECT_TRUE(Projection()->SafeArea().contains(pause->geometry()));
    auto* position = Projection()->findChild<QLabel*>(Role::Seance::ProjectionPosition);
    EXPECT_FALSE(pause->geometry().intersects(position->geometry()));
    Press(Projection(), Qt::Key_Space); // a new question, still paused
    EXPECT_TRUE(pause->isVisible());
    EXPECT_EQ(TimeLeft(), QStringLiteral("0:04"));
    Press(Projection(), Qt::Key_P);
    EXPECT_FALSE(pause->isVisible());
    Wait(4s);
    EXPECT_EQ(Question(), SetItems()[2].Question);
}

TEST_F(SeanceTest, CommandDisabledWithNothingToShow) {
    auto* command = Find<QAction>(Role::LancerSeance);
    EXPECT_FALSE(command->isEnabled());
    EXPECT_EQ(command->shortcut(), QKeySequence(Qt::Key_F6));
    EXPECT_EQ(command->text(), QStringLiteral("Lancer une séance…"));
    CreateAdditions(2);
    EXPECT_TRUE(command->isEnabled());
}

// Read aloud: each question when it appears, its answer when it is shown, R again; the time
// starts only once the sentence has been said.
TEST_F(SeanceTest, ReadAloudSaysEachStepAndItsTimeStartsWhenSaid) {
    CreateAdditions(2);
    Launch([](TSeanceDialog& d) {
        d.Seconds->setValue(10);
        d.AnswerAfter->setChecked(true);
        d.ReadAloudBox->setChecked(true);
    });
    const TOperation& first = form->ExerciseSet().Operations[1];
    ASSERT_EQ(voice.Sentences, QStringList{SaidQuestion(first)});
    Wait(std::chrono::minutes(1));
    EXPECT_EQ(Question(), SetItems()[0].Question) << "nothing moves on while it is being said";
    EXPECT_EQ(Run()->State().Remaining(), std::chrono::seconds(10));
    voice.Finish();
    Wait(std::chrono::seconds(9));
    EXPECT_EQ(voice.Sentences.size(), 1);
    Press(Projection(), Qt::Key_R);
    EXPECT_EQ(voice.Sentences, QStringList({SaidQuestion(first), SaidQuestion(first)}));
    voice.Finish(); // a repeat does not give the time again
    Wait(std::chrono::seconds(1));
    EXPECT_EQ(voice.Last(), SaidQuestion(first) + QStringLiteral(" égale %1").arg(first.Solution));
    voice.Finish();
    Wait(std::chrono::seconds(10));
    EXPECT_EQ(voice.Last(), SaidQuestion(form->ExerciseSet().Operations[2]));
    EXPECT_TRUE(voice.Speaking);
    Press(Projection(), Qt::Key_Escape);
    EXPECT_FALSE(voice.Speaking) << "the end of the séance silences it";
}

TEST_F(SeanceTest, ReadAloudIsOffByDefaultAndRemembered) {
    CreateAdditions(2);
    LaunchWith(10);
    EXPECT_TRUE(voice.Sentences.isEmpty());
    EXPECT_EQ(Run()->State().Remaining(), std::chrono::seconds(10)) << "the time runs at once";
    Wait(std::chrono::seconds(1));
    EXPECT_LT(*Run()->State().Remaining(), std::chrono::seconds(10));
    Press(Projection(), Qt::Key_Escape);
    QApplication::processEvents();
    Launch([](TSeanceDialog& d) { d.ReadAloudBox->setChecked(true); });
    Press(Projection(), Qt::Key_Escape);
    QApplication::processEvents();
    bool remembered = false;
    Launch([&](TSeanceDialog& d) { remembered = d.ReadAloudBox->isChecked(); },
           Role::Seance::Annuler);
    EXPECT_TRUE(remembered);
}

// Reading aloud chosen with a voice is kept while there is none to read with, for when it is back.
TEST_F(SeanceTest, ReadAloudIsKeptWhileThereIsNoVoice) {
    CreateAdditions(2);
    Launch([](TSeanceDialog& d) { d.ReadAloudBox->setChecked(true); });
    Press(Projection(), Qt::Key_Escape);
    QApplication::processEvents();
    voice.Present = false;
    Launch([](TSeanceDialog& d) { EXPECT_FALSE(d.ReadAloudBox->isChecked()); });
    Press(Projection(), Qt::Key_Escape);
    QApplication::processEvents();
    voice.Present = true;
    bool kept = false;
    Launch([&](TSeanceDialog& d) { kept = d.ReadAloudBox->isChecked(); }, Role::Seance::Annuler);
    EXPECT_TRUE(kept);
}

// Without a French voice the option is off, cannot be set, and says what to install.
TEST_F(SeanceTest, WithoutAVoiceTheOptionsAreDisabledAndTellWhatToInstall) {
    CreateAdditions(2);
    voice.Present = false;
    for (int i = 0; i < 2; ++i) {
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            const char* name = i == 0 ? Role::Seance::Voix : Role::Entrainement::Voix;
            auto* option = dialog->findChild<QCheckBox*>(QString::fromLatin1(name));
            ASSERT_NE(option, nullptr) << name;
            EXPECT_FALSE(option->isEnabled());
            EXPECT_FALSE(option->isChecked());
            EXPECT_TRUE(option->toolTip().contains(QStringLiteral("speech-dispatcher-espeak-ng")));
            dialog->close();
        });
        QTest::keyClick(form.get(), i == 0 ? Qt::Key_F6 : Qt::Key_F7);
    }
    EXPECT_EQ(Run(), nullptr);
    EXPECT_TRUE(voice.Sentences.isEmpty());
}
