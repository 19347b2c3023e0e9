// The "sans doublon" box beside "mélanger": ticked for a new user and remembered, each exercise
// of a kind once, and the status bar's note when the ranges hold too few.

#include "FormFixture.h"
#include "Roles.h"
#include "ScriptedRandom.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QStatusBar>

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

namespace {

class SansDoublonTest : public FormTest {
protected:
    QCheckBox* Box() const { return Find<QCheckBox>(Role::SansDoublon); }
    void NextWindow() {
        form->close();
        ShowNewForm();
    }
    std::vector<QString> ShownSteps() {
        std::vector<QString> shown{Text(Role::Exercice)};
        for (int i = 1; i < form->ExerciseSet().Count(); ++i) {
            Click(Role::Avancer);
            shown.push_back(Text(Role::Exercice));
        }
        return shown;
    }
    TScriptedRandom scripted;
};

TEST_F(SansDoublonTest, TickedForANewUserBesideMelangerAndRemembered) {
    EXPECT_EQ(Box()->text(), QStringLiteral("sans doublon"));
    EXPECT_TRUE(Box()->isChecked());
    const QCheckBox* shuffle = Find<QCheckBox>(Role::Melanger);
    EXPECT_EQ(Box()->parentWidget(), shuffle->parentWidget());
    EXPECT_EQ(Box()->y(), shuffle->y());
    EXPECT_GE(Box()->x(), shuffle->geometry().right());
    EXPECT_TRUE(Box()->isVisibleTo(form.get()));

    Click(Role::SansDoublon);
    ASSERT_FALSE(Box()->isChecked());
    NextWindow();
    EXPECT_FALSE(Box()->isChecked()) << "kept as the teacher left it";

    Find<QAction>(Role::ReglagesDefaut)->trigger();
    EXPECT_TRUE(Box()->isChecked());
    NextWindow();
    EXPECT_TRUE(Box()->isChecked());
}

// The same draws twice make "4x3" twice in a row without the box; with it, the repeat is drawn
// again and the set steps through two different exercises.
TEST_F(SansDoublonTest, ARepeatedDrawIsDrawnAgain) {
    services.Random = &scripted;
    ShowNewForm();
    Find<TSpinEdit>(Role::Multiplications.Count)->setValue(2);
    const struct {
        bool Ticked;
        std::vector<QString> Shown;
    } cases[] = {
        {false, {QStringLiteral("4x3="), QStringLiteral("4x3=")}},
        {true, {QStringLiteral("4x3="), QStringLiteral("5x3=")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Ticked);
        Box()->setChecked(c.Ticked);
        scripted.Values = {3, 2, 3, 2, 4, 2};
        Click(Role::Creer);
        EXPECT_EQ(ShownSteps(), c.Shown);
        EXPECT_TRUE(Find<QStatusBar>(Role::BarreEtat)->isHidden());
    }
}

// Ten multiplications of 1 and 2: the four there are, each two or three times, never one twice
// in a row, and the bar says how many were repeated, until a set that needs no repeat.
TEST_F(SansDoublonTest, TooFewExercisesAreRepeatedAndSaidInTheStatusBar) {
    Find<TSpinEdit>(Role::Multiplications.Count)->setValue(10);
    Find<TSpinEdit>(Role::Multiplications.Low)->setValue(1);
    Find<TSpinEdit>(Role::Multiplications.High)->setValue(2);
    Click(Role::Creer);
    const std::vector<QString> shown = ShownSteps();
    ASSERT_EQ(shown.size(), 10u);
    std::map<QString, int> times;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        ++times[shown[i]];
        if (i > 0) {
            EXPECT_NE(shown[i], shown[i - 1]) << "at " << i + 1;
        }
    }
    const std::map<QString, int> kinds = {
        {QStringLiteral("1x1="), 0},
        {QStringLiteral("1x2="), 0},
        {QStringLiteral("2x1="), 0},
        {QStringLiteral("2x2="), 0},
    };
    ASSERT_EQ(times.size(), kinds.size());
    for (const auto& [text, n] : times) {
        EXPECT_TRUE(kinds.contains(text)) << text.toStdString();
        EXPECT_TRUE(n == 2 || n == 3) << text.toStdString() << " " << n;
    }
    auto* bar = Find<QStatusBar>(Role::BarreEtat);
    auto* note = Find<QLabel>(Role::NoteRepetes);
    EXPECT_FALSE(bar->isHidden());
    EXPECT_EQ(note->text(),
              QStringLiteral("Pas assez d’exercices différents\u202F: 6 multiplications répétées"));
    EXPECT_EQ(note->textFormat(), Qt::PlainText);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    Find<TSpinEdit>(Role::Multiplications.Count)->setValue(4);
    Click(Role::Creer);
    EXPECT_TRUE(bar->isHidden());
    EXPECT_TRUE(note->text().isEmpty());
    std::vector<QString> four = ShownSteps();
    std::sort(four.begin(), four.end());
    EXPECT_EQ(four, (std::vector<QString>{QStringLiteral("1x1="), QStringLiteral("1x2="),
                                          QStringLiteral("2x1="), QStringLiteral("2x2=")}));
    EXPECT_TRUE(report.Shown.isEmpty());
}

// Both notes at once: more than the set holds, of too few different exercises.
TEST_F(SansDoublonTest, TheLimitAndTheRepeatsAreBothSaid) {
    Find<TSpinEdit>(Role::Additions.Count)->setValue(104);
    Find<TSpinEdit>(Role::Additions.Low)->setValue(1);
    Find<TSpinEdit>(Role::Additions.High)->setValue(3);
    Click(Role::Creer);
    EXPECT_EQ(form->ExerciseSet().Count(), 100);
    EXPECT_FALSE(Find<QStatusBar>(Role::BarreEtat)->isHidden());
    EXPECT_EQ(Text(Role::NoteLimite),
              QStringLiteral("Série limitée à 100 exercices : 4 additions non créées"));
    EXPECT_EQ(Text(Role::NoteRepetes),
              QStringLiteral("Pas assez d’exercices différents\u202F: 91 additions répétées"));
}

} // namespace
