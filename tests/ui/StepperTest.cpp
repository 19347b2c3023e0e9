#include "FormFixture.h"
#include "LinearFitting.h"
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

QString Shown(const TOperation& op, bool withSolution) {
    return QString::fromStdString(DisplayText(op, withSolution));
}

} // namespace

class StepperTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        form->SetRandomSource(&random);
    }

    // Additions only, as many as the draws make (the count's reaction ticks "Additions").
    void CreateAdditions(const std::vector<std::uint32_t>& draws) {
        Find<TSpinEdit>("SpinEdit9")->setValue(static_cast<std::int32_t>(draws.size() / 2));
        random.Values.assign(draws.begin(), draws.end());
        Click("Button1");
        EXPECT_TRUE(random.Values.empty()) << "every scripted draw is used";
    }

    const TOperation& At(int pos) const {
        return form->Exercises.Operations[static_cast<std::size_t>(pos)];
    }

    // The step line and the display hold exercise pos, fitted as the linear search would.
    void ExpectShown(int pos, bool withSolution, const char* after) {
        EXPECT_EQ(Text("Label11"), QString::number(pos)) << after;
        EXPECT_EQ(Text("Label15"), Shown(At(pos), withSolution)) << after;
        EXPECT_EQ(Text("Label6"), withSolution ? QString::number(At(pos).Solution) : QString())
            << after;
        EXPECT_EQ(form->Exercises.NextPos, pos + 1) << after;
        const QLabel* display = Find<QLabel>("Label15");
        EXPECT_EQ(display->font().pointSize(), LinearFittingSize(display)) << after;
        EXPECT_EQ(display->font().family(), QStringLiteral("Arial")) << after;
    }

    TScriptedRandom random;
};

TEST_F(StepperTest, CommandsMoveThroughTheSet) {
    CreateAdditions(kFirstSet);
    EXPECT_TRUE(Find<QPushButton>("Button2")->isEnabled());
    EXPECT_EQ(Text("Label14"), QStringLiteral("5"));
    ExpectShown(1, false, "Créer");
    ASSERT_EQ(Shown(At(3), true), QStringLiteral("7+5=12")) << "the scripted set";

    const struct {
        const char* Control;
        int Shown;
        bool Solution;
    } steps[] = {
        {"Button5", 1, false}, // "Reculer" on the first exercise does nothing
        {"Button2", 2, false},  {"Button2", 3, false},
        {"Button5", 2, false},  {"Button2", 3, false},
        {"CheckBox5", 3, true}, {"CheckBox5", 3, false},
        {"Button2", 4, false},  {"Button2", 5, false},
        {"Button2", 5, false}, // past the end: nothing moves, the step number stays
        {"Button3", 1, false},  {"CheckBox5", 1, true},
        {"Button2", 2, true},   {"Button3", 1, true},
        {"Button5", 1, true},
    };
    for (const auto& step : steps) {
        Click(step.Control);
        EXPECT_EQ(Find<QCheckBox>("CheckBox5")->isChecked(), step.Solution) << step.Control;
        EXPECT_EQ(Text("Label14"), QStringLiteral("5")) << step.Control;
        ExpectShown(step.Shown, step.Solution, step.Control);
    }
}

TEST_F(StepperTest, AvancerAtTheEndOnlyRefreshesTheTotal) {
    CreateAdditions(kFirstSet);
    for (int i = 0; i < 4; ++i)
        Click("Button2");
    const QString display = Text("Label15");
    const int size = Find<QLabel>("Label15")->font().pointSize();
    Find<QLabel>("Label14")->clear();
    Click("Button2");
    EXPECT_EQ(Text("Label14"), QStringLiteral("5"));
    EXPECT_EQ(Text("Label11"), QStringLiteral("5"));
    EXPECT_EQ(Text("Label15"), display);
    EXPECT_EQ(Find<QLabel>("Label15")->font().pointSize(), size);
    EXPECT_EQ(form->Exercises.NextPos, 6);
}

TEST_F(StepperTest, BeforeAnySetNothingIsShownAndOnlyAvancerIsDisabled) {
    auto* advance = Find<QPushButton>("Button2");
    EXPECT_FALSE(advance->isEnabled());
    Click("Button2");
    Click("Button5");
    EXPECT_TRUE(Text("Label14").isEmpty()) << "neither ran the Avancer action";
    EXPECT_EQ(form->Exercises.NextPos, 0);

    // These run the Avancer action although its button is disabled: it writes the total.
    for (const char* control :
         {"CheckBox5", "CheckBox5", "Button3", "CheckBox5", "Button5", "CheckBox5"}) {
        Click(control);
        EXPECT_EQ(Text("Label14"), QStringLiteral("0")) << control;
        EXPECT_TRUE(Text("Label11").isEmpty()) << control;
        EXPECT_TRUE(Text("Label15").isEmpty()) << control;
        EXPECT_GE(form->Exercises.NextPos, 0) << control;
        EXPECT_FALSE(advance->isEnabled()) << control;
    }
}

// "Créer" pressed while exercise 3 is shown with its solution: clearing the box re-shows the
// old exercise without it, then the new set (empty or not) takes over.
class RecreateTest : public StepperTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RecreateTest, ShowsTheOldExerciseWithoutItsSolutionFirst) {
    const bool emptyNewSet = GetParam();
    CreateAdditions(kFirstSet);
    Click("Button2");
    Click("Button2");
    Click("CheckBox5");
    ASSERT_EQ(Text("Label15"), Shown(At(3), true));
    const TOperation old = At(3);

    QStringList displays;
    QStringList stepNumbers;
    QObject::connect(Find<QCheckBox>("CheckBox5"), &QCheckBox::toggled, form.get(), [&] {
        displays << Text("Label15");
        stepNumbers << Text("Label11");
    });
    CreateAdditions(emptyNewSet ? std::vector<std::uint32_t>{} : kSecondSet);

    EXPECT_EQ(displays, QStringList{Shown(old, false)});
    EXPECT_EQ(stepNumbers, QStringList{QStringLiteral("3")});
    EXPECT_FALSE(Find<QCheckBox>("CheckBox5")->isChecked());
    EXPECT_TRUE(Find<QPushButton>("Button2")->isEnabled());
    if (!emptyNewSet) {
        EXPECT_EQ(Text("Label14"), QString::number(kSecondSet.size() / 2));
        ExpectShown(1, false, "Créer");
        return;
    }
    EXPECT_EQ(Text("Label14"), QStringLiteral("0"));
    EXPECT_EQ(Text("Label11"), QStringLiteral("3"));
    EXPECT_EQ(Text("Label15"), Shown(old, false));
    // Nothing of the empty set can be shown, and nothing outside it is read.
    for (const char* control : {"Button2", "CheckBox5", "CheckBox5", "Button3", "Button5"}) {
        Click(control);
        EXPECT_EQ(Text("Label14"), QStringLiteral("0")) << control;
        EXPECT_EQ(Text("Label11"), QStringLiteral("3")) << control;
        EXPECT_EQ(Text("Label15"), Shown(old, false)) << control;
        EXPECT_GE(form->Exercises.NextPos, 0) << control;
    }
}

INSTANTIATE_TEST_SUITE_P(NewSet, RecreateTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("Empty") : std::string("OfThree");
                         });
