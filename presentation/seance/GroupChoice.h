#pragma once

#include "ExerciseSet.h"
#include "GroupSeance.h"
#include "PracticeDialog.h"
#include "Question.h"
#include "RandomSource.h"
#include "Settings.h"

#include <QGroupBox>
#include <QStringList>

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

// A group's questions as chosen: the set, the file's lines, or a preset drawn afresh.
struct TGroupQuestions {
    TQuestionSource Source = TQuestionSource::Set;
    const TSeriesPreset* Preset = nullptr; // with Source Preset
};

// One group of "Deux groupes": its name, its questions, its own time per question.
class TGroupChoice : public QGroupBox {
public:
    // group: 0 or 1. The name follows the questions (a preset's level, else "Groupe 1") until
    // the teacher types one.
    TGroupChoice(int group, const TPracticeOffer& offer, const TSeanceGroupChoice& remembered,
                 QWidget* parent);

    [[nodiscard]] TGroupQuestions Questions() const;
    // The name typed, or the one its questions give.
    [[nodiscard]] QString Name() const;
    [[nodiscard]] TSeanceGroupChoice Choice() const;

    QLineEdit* NameBox;
    QComboBox* QuestionsBox;
    QSpinBox* Seconds;

private:
    [[nodiscard]] QString GivenName() const;
    void QuestionsChanged();

    int group_;
    const TPracticeOffer& offer_;
    bool named_ = false; // the teacher typed the name
};

// "Deux groupes" in the séance's dialog: ticked, the séance has two groups side by side, each
// with its name and its questions, one time per question for both (the dialog's) or one each.
class TGroupsChoice : public QWidget {
public:
    // seconds: the dialog's time per question, the one both groups take unless each has its own.
    TGroupsChoice(TPracticeOffer offer, const TSeanceGroupsChoices& remembered,
                  const QSpinBox* seconds, QWidget* parent);

    [[nodiscard]] bool Two() const;
    [[nodiscard]] TSeanceGroupsChoices Choices() const;
    [[nodiscard]] TGroupChoice* Group(int group) const { return groups_.at(std::size_t(group)); }
    // A group's time per question as the séance takes it.
    [[nodiscard]] int SecondsOf(int group) const;

    QCheckBox* TwoBox;
    QCheckBox* OwnTimes;

private:
    TPracticeOffer offer_;
    const QSpinBox* seconds_;
    QWidget* body_;
    std::array<TGroupChoice*, kSeanceGroups> groups_{};
};

// The groups as the séance takes them: their names and their questions, a preset drawn afresh
// from random; lines are the file's, for a group that shows them.
[[nodiscard]] std::array<TSeanceGroup, kSeanceGroups> GroupsOfChoice(const TGroupsChoice& choice,
                                                                     const TExerciseSet& set,
                                                                     const QStringList& lines,
                                                                     TRandomSource& random);
