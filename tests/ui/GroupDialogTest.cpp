// "Deux groupes" in the séance's dialog: each group's name and questions, one time for both or
// one each, and what the séance takes of them.
#include "GroupChoice.h"
#include "GroupRoles.h"
#include "SeanceDialog.h"

#include "ClockRandom.h"
#include "CoreText.h"
#include "QuestionSources.h"
#include "ShippedPresets.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// The shipped presets and one of the user's own, whose name starts as a shipped one's does.
TPracticeOffer Offer(bool set = true, bool file = true) {
    TPracticeOffer offer;
    offer.Set = set;
    offer.File = file;
    offer.Presets = ShippedPresets();
    offer.ShippedCount = offer.Presets.size();
    TSeriesPreset own = offer.Presets.front();
    own.Name = "CM2 : mes tables";
    offer.Presets.push_back(own);
    return offer;
}

class GroupDialog : public ::testing::Test {
protected:
    void Open(const TSeanceGroupsChoices& remembered = {}, TPracticeOffer offer = Offer()) {
        dialog = std::make_unique<TSeanceDialog>(offer.Set, offer.File, false, TQuestionSource::Set,
                                                 TSeanceChoices{}, nullptr);
        dialog->OfferGroups(std::move(offer), remembered);
    }
    TGroupsChoice& Groups() const { return *dialog->Groups(); }
    TGroupChoice& Group(int g) const { return *Groups().Group(g); }
    // Picks the entry of the questions list that starts with text.
    static void Pick(TGroupChoice& group, const QString& text) {
        const int entry = group.QuestionsBox->findText(text, Qt::MatchStartsWith);
        ASSERT_GE(entry, 0) << text.toStdString();
        group.QuestionsBox->setCurrentIndex(entry);
    }

    std::unique_ptr<TSeanceDialog> dialog;
};

TEST_F(GroupDialog, AFirstSeanceOffersTwoGroupsOfTheCommonestLevels) {
    Open();
    EXPECT_FALSE(Groups().Two());
    const auto* body = dialog->findChild<QWidget*>(QStringLiteral("SeanceGroupesChoix"));
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isHidden()) << "one group unless asked for";
    EXPECT_EQ(dialog->findChild<QCheckBox*>(GroupRole::DeuxGroupes)->text(),
              QStringLiteral("Deux groupes"));
    Groups().TwoBox->setChecked(true);
    EXPECT_FALSE(body->isHidden());
    const QString levels[] = {QStringLiteral("CE2"), QStringLiteral("CM1")};
    for (int g = 0; g < kSeanceGroups; ++g) {
        SCOPED_TRACE(g);
        const TGroupQuestions questions = Group(g).Questions();
        ASSERT_EQ(questions.Source, TQuestionSource::Preset);
        EXPECT_EQ(CoreText(PresetLevel(questions.Preset->Name)), levels[g]);
        EXPECT_FALSE(Group(g).Choice().OwnPreset) << "a shipped one";
        EXPECT_EQ(Group(g).NameBox->text(), levels[g]);
        EXPECT_EQ(Group(g).Name(), levels[g]);
        EXPECT_EQ(Group(g).objectName(), QStringLiteral("SeanceGroupe%1").arg(g + 1));
    }
    // Two groups take their questions from their own lists.
    EXPECT_FALSE(dialog->FromSet->isEnabled());
    EXPECT_FALSE(dialog->FromFile->isEnabled());
    Groups().TwoBox->setChecked(false);
    EXPECT_TRUE(dialog->FromSet->isEnabled());
}

// The name follows the questions (a preset's level, else the group's number) until typed.
TEST_F(GroupDialog, TheNameFollowsTheQuestionsUntilTyped) {
    Open();
    TGroupChoice& first = Group(0);
    Pick(first, QStringLiteral("CM2 : "));
    EXPECT_EQ(first.NameBox->text(), QStringLiteral("CM2"));
    Pick(first, QStringLiteral("La série créée"));
    EXPECT_EQ(first.NameBox->text(), QStringLiteral("Groupe 1"));
    Pick(Group(1), QStringLiteral("Les lignes du fichier"));
    EXPECT_EQ(Group(1).Name(), QStringLiteral("Groupe 2"));
    first.NameBox->selectAll();
    QTest::keyClicks(first.NameBox, QStringLiteral("Les grands"));
    Pick(first, QStringLiteral("CP : "));
    EXPECT_EQ(first.Name(), QStringLiteral("Les grands"));
    EXPECT_EQ(first.Choice().Name, QStringLiteral("Les grands"));
    // Cleared, it follows again.
    first.NameBox->selectAll();
    QTest::keyClick(first.NameBox, Qt::Key_Backspace);
    EXPECT_EQ(first.Name(), QStringLiteral("CP"));
    EXPECT_TRUE(first.Choice().Name.isEmpty()) << "not typed: not kept";
    Pick(first, QStringLiteral("CE1 : "));
    EXPECT_EQ(first.NameBox->text(), QStringLiteral("CE1"));
    // A name is short: it heads half a projection.
    EXPECT_EQ(first.NameBox->maxLength(), MaxGroupNameLength);
}

// What was chosen last is offered again, the user's own preset told from the shipped one of the
// same name; a source that is not there now gives the group's first level.
TEST_F(GroupDialog, TheLastChoicesAreOfferedAgain) {
    const TSeanceGroupsChoices remembered{
        true,
        true,
        {{{QStringLiteral("Les moyens"), TQuestionSource::Preset,
           QStringLiteral("CM2 : mes tables"), true, 7},
          {QString(), TQuestionSource::File, QString(), false, 12}}}};
    Open(remembered);
    EXPECT_TRUE(Groups().Two());
    EXPECT_EQ(Groups().Choices(), remembered);
    EXPECT_EQ(Group(0).Questions().Preset->Name, "CM2 : mes tables");
    EXPECT_EQ(Group(0).Name(), QStringLiteral("Les moyens"));
    EXPECT_EQ(Group(1).Questions().Source, TQuestionSource::File);

    Open(remembered, Offer(true, false)); // no file now
    EXPECT_EQ(Group(1).Questions().Source, TQuestionSource::Preset);
    EXPECT_EQ(Group(1).Name(), QStringLiteral("CM1"));
    EXPECT_EQ(Group(1).QuestionsBox->findText(QStringLiteral("Les lignes du fichier")), -1);
}

// One time per question for both (the dialog's), or one each.
TEST_F(GroupDialog, OneTimeForBothOrOneEach) {
    Open();
    Groups().TwoBox->setChecked(true);
    dialog->Seconds->setValue(8);
    Group(0).Seconds->setValue(5);
    Group(1).Seconds->setValue(15);
    EXPECT_FALSE(Group(0).Seconds->isEnabled());
    EXPECT_EQ(Groups().SecondsOf(0), 8);
    EXPECT_EQ(Groups().SecondsOf(1), 8);
    Groups().OwnTimes->setChecked(true);
    EXPECT_TRUE(Group(1).Seconds->isEnabled());
    EXPECT_FALSE(dialog->Seconds->isEnabled()) << "each group has its own";
    EXPECT_EQ(Groups().SecondsOf(0), 5);
    EXPECT_EQ(Groups().SecondsOf(1), 15);
    const TSeanceGroupsChoices choices = Groups().Choices();
    EXPECT_TRUE(choices.OwnTimes);
    EXPECT_EQ(choices.Groups[1].Seconds, 15);
}

// Each group's questions from its own source: the set, the file's lines, a preset drawn afresh.
TEST_F(GroupDialog, EachGroupTakesTheQuestionsOfItsSource) {
    Open();
    Groups().TwoBox->setChecked(true);
    TExerciseSet set;
    set.Operations[1] = {7, TKind::Multiplication, 8, 56};
    set.Operations[2] = {9, TKind::Addition, 4, 13};
    set.EndPos = 3;
    const QStringList lines{QStringLiteral("Capitale ?@Paris"), QString(),
                            QStringLiteral("3 × 4@12")};
    const auto shown = [](const std::vector<TQuestion>& questions) {
        std::vector<std::string> texts;
        for (const TQuestion& q : questions)
            texts.push_back(q.Shown);
        return texts;
    };
    Pick(Group(0), QStringLiteral("La série créée"));
    Pick(Group(1), QStringLiteral("Les lignes du fichier"));
    TClockRandom random(7);
    std::array<TSeanceGroup, kSeanceGroups> groups = GroupsOfChoice(Groups(), set, lines, random);
    EXPECT_EQ(shown(groups[0].Questions), shown(QuestionsOfSet(set)));
    EXPECT_EQ(shown(groups[1].Questions), shown(QuestionsOfLines(CoreLines(lines))));
    EXPECT_EQ(groups[0].Name, "Groupe 1");

    Pick(Group(0), QStringLiteral("CE2 : "));
    Pick(Group(1), QStringLiteral("CM1 : "));
    random.Seed(11);
    groups = GroupsOfChoice(Groups(), set, lines, random);
    TClockRandom same(11);
    EXPECT_EQ(shown(groups[0].Questions),
              shown(QuestionsOfSeries(Group(0).Questions().Preset->Settings, same).Questions));
    EXPECT_EQ(shown(groups[1].Questions),
              shown(QuestionsOfSeries(Group(1).Questions().Preset->Settings, same).Questions));
    EXPECT_FALSE(groups[0].Questions.empty());
    EXPECT_EQ(groups[0].Name, "CE2");
    EXPECT_EQ(groups[1].Name, "CM1");
    EXPECT_EQ(groups[1].SecondsPerQuestion, dialog->Seconds->value());
}

} // namespace
