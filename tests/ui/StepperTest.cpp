/*
 * Drives the exercise stepper with scripted random draws, so that every set of additions is known
 * in advance. CreateAdditions loads the draws and presses "Créer"; ExpectShown then compares the
 * step number, text, result, font and NextPos with the exercise expected at that position. The
 * tests walk through a set, press on past its end, use the controls before any set exists, and
 * replace a set while a solution is visible. Positions count from 1, and NextPos is one more than
 * the exercise on screen.
 */
#include "FormFixture.h"
#include "LinearFitting.h"
#include "Roles.h"
#include "ScriptedRandom.h"

#include "ExerciseText.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include <cstddef>
#include <vector>

namespace {

// Two draws per addition from the fixed range 1..10 (a draw r gives r + 1):
// 1+2, 3+4, 7+5, 9+10, 5+1.
const std::vector<std::uint32_t> kFirstSet = {0, 1, 2, 3, 6, 4, 8, 9, 4, 0};
// 10+10, 6+3, 2+8: none of them is in the first set.
const std::vector<std::uint32_t> kSecondSet = {9, 9, 5, 2, 1, 7};

} // namespace

class StepperTest : public FormTest {
protected:
    // The scripted source goes into services first, so that the base SetUp already finds it there.
    void SetUp() override {
        services.Random = &random;
        FormTest::SetUp();
    }

    // Additions only, as many as the draws make (the count's reaction ticks "Additions").
    void CreateAdditions(const std::vector<std::uint32_t>& draws) {
        // Each addition uses two draws, so ten draws ask for 5 exercises and an empty list asks
        // for 0.
        Find<TSpinEdit>(Role::Additions.Count)
            ->setValue(static_cast<std::int32_t>(draws.size() / 2));
        random.Values.assign(draws.begin(), draws.end());
        Click(Role::Creer);
        // A draw left over would mean that fewer numbers were taken than planned, and the
        // exercises would not be the ones the tests expect.
        EXPECT_TRUE(random.Values.empty()) << "every scripted draw is used";
    }

    // Indexes Operations directly with the 1-based position, so At(3) is the third addition, 7+5.
    // There is no bounds check: pos must lie within the current set. The reference points into the
    // form's own set, so copy the operation if it is needed after a new "Créer".
    const TOperation& At(int pos) const {
        return form->ExerciseSet().Operations[static_cast<std::size_t>(pos)];
    }

    // The step line and the display hold exercise pos, fitted as the linear search would.
    void ExpectShown(int pos, bool withSolution, const char* after) {
        EXPECT_EQ(Text(Role::Etape), QString::number(pos)) << after;
        EXPECT_EQ(Text(Role::Exercice), ShownText(At(pos), withSolution)) << after;
        EXPECT_EQ(Text(Role::Resultat),
                  withSolution ? QString::number(At(pos).Solution) : QString())
            << after;
        // With exercise 3 on screen NextPos is 4; on the last of five it is 6.
        EXPECT_EQ(form->ExerciseSet().NextPos, pos + 1) << after;
        const QLabel* display = Find<QLabel>(Role::Exercice);
        EXPECT_EQ(display->font().pointSize(), LinearFittingSize(display)) << after;
        EXPECT_EQ(display->font().family(), QStringLiteral("Arial")) << after;
    }

    TScriptedRandom random;
};

TEST_F(StepperTest, CommandsMoveThroughTheSet) {
    CreateAdditions(kFirstSet);
    EXPECT_TRUE(Find<QPushButton>(Role::Avancer)->isEnabled());
    EXPECT_EQ(Text(Role::Total), QStringLiteral("5"));
    ExpectShown(1, false, "Créer");
    ASSERT_EQ(ShownText(At(3), true), QStringLiteral("7+5=12")) << "the scripted set";

    // Each row starts from the state the previous row left, so the order matters. The solution box
    // keeps its state across moves: once ticked on exercise 1, it stays ticked through "Avancer"
    // to 2 and "Recommencer" back to 1.
    const struct {
        const char* Control;
        int Shown;
        bool Solution;
    } steps[] = {
        {Role::Reculer, 1, false}, // "Reculer" on the first exercise does nothing
        {Role::Avancer, 2, false},     {Role::Avancer, 3, false},
        {Role::Reculer, 2, false},     {Role::Avancer, 3, false},
        {Role::Solution, 3, true},     {Role::Solution, 3, false},
        {Role::Avancer, 4, false},     {Role::Avancer, 5, false},
        {Role::Avancer, 5, false}, // past the end: nothing moves, the step number stays
        {Role::Recommencer, 1, false}, {Role::Solution, 1, true},
        {Role::Avancer, 2, true},      {Role::Recommencer, 1, true},
        {Role::Reculer, 1, true},
    };
    for (const auto& step : steps) {
        Click(step.Control);
        EXPECT_EQ(Find<QCheckBox>(Role::Solution)->isChecked(), step.Solution) << step.Control;
        EXPECT_EQ(Text(Role::Total), QStringLiteral("5")) << step.Control;
        ExpectShown(step.Shown, step.Solution, step.Control);
    }
}

TEST_F(StepperTest, AvancerAtTheEndOnlyRefreshesTheTotal) {
    CreateAdditions(kFirstSet);
    // Four presses lead from exercise 1 to exercise 5, the last.
    for (int i = 0; i < 4; ++i)
        Click(Role::Avancer);
    const QString display = Text(Role::Exercice);
    const int size = Find<QLabel>(Role::Exercice)->font().pointSize();
    // Emptied so that the "5" found after the next press must have been written by that press and
    // is not left over.
    Find<QLabel>(Role::Total)->clear();
    Click(Role::Avancer);
    EXPECT_EQ(Text(Role::Total), QStringLiteral("5"));
    EXPECT_EQ(Text(Role::Etape), QStringLiteral("5"));
    EXPECT_EQ(Text(Role::Exercice), display);
    EXPECT_EQ(Find<QLabel>(Role::Exercice)->font().pointSize(), size);
    // Still one past the last exercise: another press at the end does not push it to 7.
    EXPECT_EQ(form->ExerciseSet().NextPos, 6);
}

TEST_F(StepperTest, BeforeAnySetNothingIsShownAndOnlyAvancerIsDisabled) {
    // The total tells whether the Avancer action ran: it is empty until the action writes it, and
    // "0" afterwards because there is no set.
    auto* advance = Find<QPushButton>(Role::Avancer);
    EXPECT_FALSE(advance->isEnabled());
    Click(Role::Avancer);
    Click(Role::Reculer);
    EXPECT_TRUE(Text(Role::Total).isEmpty()) << "neither ran the Avancer action";
    EXPECT_EQ(form->ExerciseSet().NextPos, 0);

    // These run the Avancer action although its button is disabled: it writes the total.
    for (const char* control : {Role::Solution, Role::Solution, Role::Recommencer, Role::Solution,
                                Role::Reculer, Role::Solution}) {
        Click(control);
        EXPECT_EQ(Text(Role::Total), QStringLiteral("0")) << control;
        EXPECT_TRUE(Text(Role::Etape).isEmpty()) << control;
        EXPECT_TRUE(Text(Role::Exercice).isEmpty()) << control;
        // Only the lower bound is checked here; the exact position without a set is left open.
        EXPECT_GE(form->ExerciseSet().NextPos, 0) << control;
        EXPECT_FALSE(advance->isEnabled()) << control;
    }
}

// "Créer" pressed while exercise 3 is shown with its solution: clearing the box re-shows the
// old exercise without it, then the new set (empty or not) takes over.
class RecreateTest : public StepperTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RecreateTest, ShowsTheOldExerciseWithoutItsSolutionFirst) {
    const bool emptyNewSet = GetParam();
    CreateAdditions(kFirstSet);
    Click(Role::Avancer);
    Click(Role::Avancer);
    Click(Role::Solution);
    ASSERT_EQ(Text(Role::Exercice), ShownText(At(3), true));
    // A copy, because "Créer" replaces the set that At(3) refers into.
    const TOperation old = At(3);

    QStringList displays;
    QStringList stepNumbers;
    // Qt calls slots in the order they were connected, so this one records the labels after the
    // form's earlier reactions to the box. It is connected after the click on "Solution" above, so
    // that only the clearing done by "Créer" is recorded.
    QObject::connect(Find<QCheckBox>(Role::Solution), &QCheckBox::toggled, form.get(), [&] {
        displays << Text(Role::Exercice);
        stepNumbers << Text(Role::Etape);
    });
    CreateAdditions(emptyNewSet ? std::vector<std::uint32_t>{} : kSecondSet);

    // A single entry in each list also proves that the box changed just once: 7+5 without its 12,
    // at step 3.
    EXPECT_EQ(displays, QStringList{ShownText(old, false)});
    EXPECT_EQ(stepNumbers, QStringList{QStringLiteral("3")});
    EXPECT_FALSE(Find<QCheckBox>(Role::Solution)->isChecked());
    EXPECT_TRUE(Find<QPushButton>(Role::Avancer)->isEnabled());
    // The set of three starts again at exercise 1. An empty one has no exercise to show, so the
    // total becomes 0 while the step number and the text stay those of the old exercise.
    if (!emptyNewSet) {
        EXPECT_EQ(Text(Role::Total), QString::number(kSecondSet.size() / 2));
        ExpectShown(1, false, "Créer");
        return;
    }
    EXPECT_EQ(Text(Role::Total), QStringLiteral("0"));
    EXPECT_EQ(Text(Role::Etape), QStringLiteral("3"));
    EXPECT_EQ(Text(Role::Exercice), ShownText(old, false));
    // Nothing of the empty set can be shown, and nothing outside it is read.
    for (const char* control :
         {Role::Avancer, Role::Solution, Role::Solution, Role::Recommencer, Role::Reculer}) {
        Click(control);
        EXPECT_EQ(Text(Role::Total), QStringLiteral("0")) << control;
        EXPECT_EQ(Text(Role::Etape), QStringLiteral("3")) << control;
        EXPECT_EQ(Text(Role::Exercice), ShownText(old, false)) << control;
        EXPECT_GE(form->ExerciseSet().NextPos, 0) << control;
    }
}

// Bool() runs the test with false, then true, and the lambda names those cases OfThree and Empty.
INSTANTIATE_TEST_SUITE_P(NewSet, RecreateTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("Empty") : std::string("OfThree");
                         });
