/*
 * Lets the teacher choose each group's name, questions and seconds, and turns the choice into
 * groups for the séance. The data of each row in the questions box is the key to it: a negative
 * constant for the set or the file, otherwise an index into the offer's presets. Choices gives
 * what is to be remembered, which a later construction takes back, while GroupsOfChoice builds the
 * questions themselves.
 */
#include "GroupChoice.h"
#include "CoreText.h"

#include "QuestionSources.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include <utility>

namespace {

// The list's entries before the presets, by their data; a preset's data is its index.
constexpr int kFromSet = -1;
// Negative, like the one above, so that neither can be taken for a preset's index.
constexpr int kFromFile = -2;
// The characters of a preset's name that the closed list shows: two groups side by side fit a
// small screen.
constexpr int kPresetNameWidth = 24;
// The levels of a two-level class where nothing was chosen yet (CE2–CM1 is the commonest).
const std::array<QString, kSeanceGroups> kFirstLevels{QStringLiteral("CE2"), QStringLiteral("CM1")};

// Groups count from 0 in the code and from 1 in the object names: "Nom" for group 0 gives
// "SeanceGroupe1Nom".
QString Numbered(const char* name, int group) {
    return QStringLiteral("SeanceGroupe%1%2").arg(group + 1).arg(QLatin1String(name));
}

// The entry of the remembered questions, or the shipped preset of the group's first level,
// or the first entry.
int RememberedEntry(const QComboBox* box, const TPracticeOffer& offer,
                    const TSeanceGroupChoice& remembered, int group) {
    // findData gives -1 for a row that is not offered this time; the choice then falls to the
    // presets below.
    if (remembered.Source == TQuestionSource::Set && box->findData(kFromSet) >= 0)
        return box->findData(kFromSet);
    if (remembered.Source == TQuestionSource::File && box->findData(kFromFile) >= 0)
        return box->findData(kFromFile);
    // The row of the first shipped preset of the group's level. The loop goes on after finding it,
    // because the remembered preset may come later and goes before it.
    int level = -1;
    for (std::size_t i = 0; i < offer.Presets.size(); ++i) {
        const QString name = CoreText(offer.Presets[i].Name);
        // The shipped presets come first in the list. A shipped and an own preset may bear the
        // same name, so this is compared as well as the name.
        const bool own = i >= offer.ShippedCount;
        if (remembered.Source == TQuestionSource::Preset && !remembered.Preset.isEmpty() &&
            name == remembered.Preset && own == remembered.OwnPreset)
            return box->findData(static_cast<int>(i));
        if (level < 0 && !own &&
            CoreText(PresetLevel(offer.Presets[i].Name)) == kFirstLevels.at(std::size_t(group)))
            level = box->findData(static_cast<int>(i));
    }
    // Neither found leaves -1, which becomes the first row.
    return std::max(level, 0);
}

} // namespace

TGroupChoice::TGroupChoice(int group, const TPracticeOffer& offer,
                           const TSeanceGroupChoice& remembered, QWidget* parent)
    : QGroupBox(QStringLiteral("Groupe %1").arg(group + 1), parent), group_(group), offer_(offer) {
    setObjectName(QStringLiteral("SeanceGroupe%1").arg(group + 1));
    auto* form = new QFormLayout(this);
    NameBox = new QLineEdit(this);
    NameBox->setObjectName(Numbered("Nom", group));
    NameBox->setMaxLength(static_cast<int>(MaxGroupNameLength));
    form->addRow(QStringLiteral("Nom"), NameBox);

    QuestionsBox = new QComboBox(this);
    QuestionsBox->setObjectName(Numbered("Questions", group));
    QuestionsBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    QuestionsBox->setMinimumContentsLength(kPresetNameWidth);
    if (offer_.Set)
        QuestionsBox->addItem(QStringLiteral("La série créée"), kFromSet);
    if (offer_.File)
        QuestionsBox->addItem(QStringLiteral("Les lignes du fichier"), kFromFile);
    for (std::size_t i = 0; i < offer_.Presets.size(); ++i) {
        const QString name = CoreText(offer_.Presets[i].Name);
        QuestionsBox->addItem(name, static_cast<int>(i));
        // The closed box may cut a long name short; the tooltip gives it whole.
        QuestionsBox->setItemData(QuestionsBox->count() - 1, name, Qt::ToolTipRole);
    }
    QuestionsBox->setCurrentIndex(RememberedEntry(QuestionsBox, offer_, remembered, group));
    form->addRow(QStringLiteral("Questions"), QuestionsBox);

    Seconds = new QSpinBox(this);
    Seconds->setObjectName(Numbered("Secondes", group));
    Seconds->setRange(0, MaxSecondsPerQuestion);
    Seconds->setSpecialValueText(QStringLiteral("0 (à la main)"));
    Seconds->setValue(remembered.Seconds);
    form->addRow(QStringLiteral("Secondes par question"), Seconds);

    // Has to follow the filling of the box and the choice of its row, because GivenName reads the
    // current row.
    named_ = !remembered.Name.trimmed().isEmpty();
    NameBox->setText(named_ ? remembered.Name.trimmed() : GivenName());
    // textEdited comes only from the user's typing, not from setText, so a name filled in by
    // QuestionsChanged does not count as typed. Emptying the box lets the name follow the
    // questions again.
    connect(NameBox, &QLineEdit::textEdited, this,
            [this](const QString& text) { named_ = !text.trimmed().isEmpty(); });
    connect(QuestionsBox, &QComboBox::currentIndexChanged, this, [this] { QuestionsChanged(); });
}

TGroupQuestions TGroupChoice::Questions() const {
    // An empty box has no data, and toInt makes that 0, which would be the first preset; the test
    // of currentIndex below catches it first.
    const int data = QuestionsBox->currentData().toInt();
    if (QuestionsBox->currentIndex() < 0 || data == kFromSet)
        return {TQuestionSource::Set, nullptr};
    if (data == kFromFile)
        return {TQuestionSource::File, nullptr};
    // The pointer goes into offer_'s presets and is good only as long as they are.
    return {TQuestionSource::Preset, &offer_.Presets.at(static_cast<std::size_t>(data))};
}

QString TGroupChoice::GivenName() const {
    const TGroupQuestions questions = Questions();
    // Named after the preset's level, cut to the length the box accepts; the set, the file and a
    // preset without a level get the group's number.
    if (questions.Preset) {
        const QString level = CoreText(PresetLevel(questions.Preset->Name));
        if (!level.isEmpty())
            return level.left(MaxGroupNameLength);
    }
    return QStringLiteral("Groupe %1").arg(group_ + 1);
}

void TGroupChoice::QuestionsChanged() {
    if (!named_)
        NameBox->setText(GivenName());
}

QString TGroupChoice::Name() const {
    const QString typed = NameBox->text().trimmed();
    // A box left blank still gives a name, so the group is never without one here.
    return typed.isEmpty() ? GivenName() : typed;
}

TSeanceGroupChoice TGroupChoice::Choice() const {
    const TGroupQuestions questions = Questions();
    TSeanceGroupChoice choice;
    // A name that was not typed is remembered as empty, so that next time it is again derived from
    // the questions.
    choice.Name = named_ ? NameBox->text().trimmed() : QString();
    choice.Source = questions.Source;
    if (questions.Preset) {
        choice.Preset = CoreText(questions.Preset->Name);
        // The distance from the first preset is its index: with 12 shipped, index 11 is shipped
        // and index 12 is the teacher's own.
        choice.OwnPreset = questions.Preset - offer_.Presets.data() >=
                           static_cast<std::ptrdiff_t>(offer_.ShippedCount);
    }
    choice.Seconds = Seconds->value();
    return choice;
}

TGroupsChoice::TGroupsChoice(TPracticeOffer offer, const TSeanceGroupsChoices& remembered,
                             const QSpinBox* seconds, QWidget* parent)
    : QWidget(parent), offer_(std::move(offer)), seconds_(seconds) {
    setObjectName(QStringLiteral("SeanceGroupes"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    TwoBox = new QCheckBox(QStringLiteral("Deux groupes"), this);
    TwoBox->setObjectName(QStringLiteral("SeanceDeuxGroupes"));
    column->addWidget(TwoBox);

    body_ = new QWidget(this);
    body_->setObjectName(QStringLiteral("SeanceGroupesChoix"));
    auto* inside = new QVBoxLayout(body_);
    inside->setContentsMargins(0, 0, 0, 0);
    OwnTimes = new QCheckBox(QStringLiteral("Un temps par groupe"), body_);
    OwnTimes->setObjectName(QStringLiteral("SeanceTempsParGroupe"));
    inside->addWidget(OwnTimes);
    // Side by side, as the projection shows them.
    auto* row = new QHBoxLayout;
    for (int g = 0; g < kSeanceGroups; ++g) {
        // Children of body_, so that they hide with it when there is only one group.
        groups_[std::size_t(g)] =
            new TGroupChoice(g, offer_, remembered.Groups[std::size_t(g)], body_);
        row->addWidget(groups_[std::size_t(g)]);
    }
    inside->addLayout(row);
    column->addWidget(body_);

    const auto ownTimes = [this](bool own) {
        for (TGroupChoice* group : groups_)
            group->Seconds->setEnabled(own);
    };
    connect(OwnTimes, &QCheckBox::toggled, this, ownTimes);
    connect(TwoBox, &QCheckBox::toggled, body_, &QWidget::setVisible);
    OwnTimes->setChecked(remembered.OwnTimes);
    // toggled is not emitted when setChecked changes nothing, as for a remembered false on a new
    // box, so the state is applied directly. The same holds for body_'s visibility below.
    ownTimes(remembered.OwnTimes);
    TwoBox->setChecked(remembered.Two);
    body_->setVisible(remembered.Two);
}

bool TGroupsChoice::Two() const {
    return TwoBox->isChecked();
}

int TGroupsChoice::SecondsOf(int group) const {
    // The common time is read from the caller's spin box at each call, so later changes there
    // count; that box must outlive this widget's use.
    return OwnTimes->isChecked() ? Group(group)->Seconds->value() : seconds_->value();
}

TSeanceGroupsChoices TGroupsChoice::Choices() const {
    TSeanceGroupsChoices choices;
    choices.Two = Two();
    choices.OwnTimes = OwnTimes->isChecked();
    // Both groups are kept even when "Deux groupes" is off, so that ticking it again another time
    // finds them as they were.
    for (int g = 0; g < kSeanceGroups; ++g)
        choices.Groups[std::size_t(g)] = Group(g)->Choice();
    return choices;
}

std::array<TSeanceGroup, kSeanceGroups> GroupsOfChoice(const TGroupsChoice& choice,
                                                       const TExerciseSet& set,
                                                       const QStringList& lines,
                                                       TRandomSource& random) {
    std::array<TSeanceGroup, kSeanceGroups> groups;
    // Builds both groups whether or not Two() holds; that is for the caller to ask.
    for (int g = 0; g < kSeanceGroups; ++g) {
        const TGroupChoice& group = *choice.Group(g);
        TSeanceGroup& made = groups[std::size_t(g)];
        made.Name = group.Name().toStdString();
        made.SecondsPerQuestion = choice.SecondsOf(g);
        const TGroupQuestions questions = group.Questions();
        switch (questions.Source) {
        case TQuestionSource::Set:
            // Two groups that both choose the set get the same questions.
            made.Questions = QuestionsOfSet(set);
            break;
        case TQuestionSource::File:
            made.Questions = QuestionsOfLines(CoreLines(lines));
            break;
        case TQuestionSource::Preset:
            // Preset is not null here, as Questions pairs this source with a pointer. Both groups
            // draw from the same random source in turn, so the second group's questions depend on
            // what the first has drawn.
            made.Questions = QuestionsOfSeries(questions.Preset->Settings, random).Questions;
            break;
        }
    }
    return groups;
}
