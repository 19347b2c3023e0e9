/*
 * Builds the practice dialog from an offer and the choices of the last round, and answers what was
 * chosen. Without pupils the name is typed; with pupils it is picked on a button, and
 * PupilPicked() then adapts the belt, the profile, the voice and the reviews to that pupil. The
 * widgets hold the state, and the methods read it on demand through indices into offer_, which
 * therefore must not change once the dialog is built. SitsBelt() has to be asked before Source(),
 * which has no value for a belt.
 */
#include "PracticeDialog.h"
#include "CoreText.h"

#include "DialogButtons.h"
#include "ElidingComboBox.h"
#include "FileLimit.h"
#include "LookingForVoice.h"
#include "ProfileChoice.h"
#include "ReadAloudOption.h"
#include "ReviewBoxes.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The characters of a preset's name that the closed list shows.
constexpr int kPresetNameWidth = 40;
// The class's names as buttons: large enough for a young pupil's finger or mouse, a few a row.
constexpr int kNamesPerRow = 5;
constexpr int kNameButtonHeight = 44;
constexpr double kNameFontScale = 1.4;
// The picked name stands out on any palette: the selection's own pair of colours, framed in the
// text's colour; a mark and bold type say it without colour.
const char* const kPickedStyle = "QPushButton:checked { background-color: palette(highlight); "
                                 "color: palette(highlighted-text); border: 3px solid "
                                 "palette(text); border-radius: 4px; padding: 4px 10px; }";
// Only the shown text gets the mark: the accessible name stays the plain one, and PupilPicked()
// rebuilds the text from offer_, so marks never pile up.
const QString kPickedMark = QStringLiteral("✓ ");

} // namespace

TPracticeDialog::TPracticeDialog(TPracticeOffer offer, TQuestionSource shown,
                                 const TPracticeChoices& remembered, QWidget* window, TVoice* voice)
    : QDialog(window), offer_(std::move(offer)), remembered_(remembered) {
    setObjectName(QStringLiteral("EntrainementDialogue"));
    setWindowTitle(QStringLiteral("Entraînement"));
    auto* form = new QFormLayout;

    // Created even when a class hides it: Choices() reads the remembered names back from this
    // list, so they survive a round of the class.
    Names = new QComboBox(this);
    Names->setObjectName(QStringLiteral("EntrainementPrenom"));
    Names->setEditable(true);
    Names->setInsertPolicy(QComboBox::NoInsert);
    Names->addItems(remembered.Names); // the last one chosen comes first
    Names->setCurrentIndex(Names->count() > 0 ? 0 : -1);
    // The next pupil types over the last one's name, never onto it ("NoéLéaZoé").
    Names->setFocus();
    Names->lineEdit()->selectAll();
    if (offer_.Pupils.empty()) {
        form->addRow(QStringLiteral("Prénom"), Names);
    } else {
        // A pupil of the class picks their name: a CP pupil cannot type it.
        Names->hide();
        auto* grid = new QWidget(this);
        grid->setObjectName(QStringLiteral("EntrainementEleves"));
        auto* cells = new QGridLayout(grid);
        cells->setContentsMargins(0, 0, 0, 0);
        // The group is exclusive, so picking a name releases the one before. It stays null without
        // pupils, and the other methods use that to tell the two modes apart.
        PupilButtons = new QButtonGroup(this);
        QFont large = font();
        large.setPointSizeF(large.pointSizeF() * kNameFontScale);
        for (std::size_t i = 0; i < offer_.Pupils.size(); ++i) {
            auto* button = new QPushButton(offer_.Pupils[i].Name, grid);
            button->setObjectName(QStringLiteral("EntrainementEleve%1").arg(i + 1));
            button->setAccessibleName(offer_.Pupils[i].Name);
            button->setCheckable(true);
            button->setStyleSheet(QString::fromLatin1(kPickedStyle));
            // Push buttons in a dialog are auto-default unless told otherwise, and a focused name
            // would then answer Enter.
            button->setAutoDefault(false);
            button->setFont(large);
            button->setMinimumHeight(kNameButtonHeight);
            // The button's id is the pupil's index in offer_.Pupils, which Pupil() and
            // PupilPicked() rely on. The cell follows from the same index: with five a row, index
            // 7 falls in row 1, column 2, counted from 0.
            PupilButtons->addButton(button, static_cast<int>(i));
            cells->addWidget(button, static_cast<int>(i) / kNamesPerRow,
                             static_cast<int>(i) % kNamesPerRow);
        }
        form->addRow(QStringLiteral("Qui es-tu\u202F?"), grid);
    }

    // The source buttons exclude one another because they share this dialog as parent, whatever
    // layout they sit in. Giving one another parent would let two be checked at once.
    FromSet = new QRadioButton(QStringLiteral("La série créée"), this);
    FromSet->setObjectName(QStringLiteral("EntrainementSerie"));
    FromFile = new QRadioButton(QStringLiteral("Les lignes du fichier"), this);
    FromFile->setObjectName(QStringLiteral("EntrainementFichier"));
    FromPreset = new QRadioButton(QStringLiteral("Un préréglage (nouveau tirage)\u202F:"), this);
    FromPreset->setObjectName(QStringLiteral("EntrainementPrereglage"));
    Presets = new TElidingComboBox(this);
    Presets->setObjectName(QStringLiteral("EntrainementPrereglages"));
    // A long name must not widen the dialog past a small screen: cut with "…" when closed, whole
    // in its tooltip and in the open list.
    Presets->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    Presets->setMinimumContentsLength(kPresetNameWidth);
    int last = -1;
    for (std::size_t i = 0; i < offer_.Presets.size(); ++i) {
        const QString name = CoreText(offer_.Presets[i].Name);
        // The item carries the preset's index in offer_.Presets, read back by Preset() and
        // Choices().
        Presets->addItem(name, static_cast<int>(i));
        Presets->setItemData(Presets->count() - 1, name, Qt::ToolTipRole);
        // The name alone is not enough, since a user's own preset may bear a shipped one's name;
        // both the name and the kind must match.
        if (name == remembered.Preset && (i >= offer_.ShippedCount) == remembered.OwnPreset)
            last = Presets->count() - 1;
    }
    // When the remembered preset is gone, last stays -1: the list remains on its first entry, and
    // the remembered choice of a preset is not followed below.
    if (last >= 0)
        Presets->setCurrentIndex(last);
    FromSet->setEnabled(offer_.Set);
    FromFile->setEnabled(offer_.File);
    const bool presets = !offer_.Presets.empty();
    FromPreset->setEnabled(presets);
    Presets->setEnabled(presets);
    // Picking a preset in the list means practising it.
    connect(Presets, &QComboBox::activated, FromPreset, [this] { FromPreset->setChecked(true); });

    // The file is taken when its tab was shown, or when there is no set. With both present and the
    // set's tab shown, this is false and the set is checked.
    const bool file = offer_.File && (shown == TQuestionSource::File || !offer_.Set);
    // A preset is the first source in two cases: the last round used one that is still listed, or
    // there is neither set nor file to practise.
    if (presets && ((last >= 0 && remembered.FromPreset) || (!offer_.Set && !offer_.File)))
        FromPreset->setChecked(true);
    else
        (file ? FromFile : FromSet)->setChecked(true);
    auto* sources = new QVBoxLayout;
    if (!offer_.Pupils.empty()) {
        FromBelt = new QRadioButton(QStringLiteral("Passer ma ceinture"), this);
        FromBelt->setObjectName(QStringLiteral("EntrainementCeinture"));
        FromBelt->setEnabled(false); // until a pupil has picked their name
        // One pupil with a belt is enough to show the choice; PupilPicked() keeps it disabled for
        // those who have none to sit.
        const bool ladder = std::ranges::any_of(
            offer_.Pupils, [](const TPupilOffer& pupil) { return pupil.Belt.has_value(); });
        FromBelt->setVisible(ladder);
        sources->addWidget(FromBelt);
    }
    sources->addWidget(FromSet);
    sources->addWidget(FromFile);
    FileLimit = FileLimitNote(TFileUse::Practice, QStringLiteral("EntrainementLimite"), FromFile,
                              offer_.File && offer_.FileCut, this);
    sources->addWidget(FileLimit);
    auto* presetRow = new QHBoxLayout;
    presetRow->addWidget(FromPreset);
    presetRow->addWidget(Presets, 1);
    sources->addLayout(presetRow);
    form->addRow(QStringLiteral("S’entraîner sur\u202F:"), sources);

    Seconds = new QSpinBox(this);
    Seconds->setObjectName(QStringLiteral("EntrainementSecondes"));
    // The range must be set before the value: a spin box starts with 0 to 99 and would cut a
    // longer remembered time to 99. The special text stands for the minimum, so it replaces the 0
    // here.
    Seconds->setRange(0, MaxSecondsPerQuestion);
    Seconds->setSpecialValueText(QStringLiteral("0 (sans limite)"));
    Seconds->setValue(remembered.Seconds);
    form->addRow(QStringLiteral("Secondes par question"), Seconds);
    ReadAloudBox = ReadAloudOption(QStringLiteral("EntrainementVoix"), remembered.ReadAloud, this);
    form->addRow(ReadAloudRow(ReadAloudBox, voice));
    Profile = new TProfileChoice(QStringLiteral("EntrainementAffichage"), remembered.Profile, this);
    // A profile changed by hand may bring its own reading aloud, so the voice's box is given both
    // the old profile and the new one.
    Profile->Chosen = [this](const TDisplayProfile& before, const TDisplayProfile& chosen) {
        FollowReadAloud(ReadAloudBox, before, chosen);
    };
    form->addRow(Profile);

    if (!offer_.Pupils.empty()) {
        Reviews = new QCheckBox(this);
        Reviews->setObjectName(QStringLiteral("EntrainementRevisions"));
        Reviews->hide(); // shown for a pupil with facts due
        form->addRow(Reviews);
    }

    QDialogButtonBox* buttons = AcceptCancelButtons(this, QStringLiteral("Commencer"),
                                                    QStringLiteral("EntrainementCommencer"),
                                                    QStringLiteral("EntrainementAnnuler"));
    // PupilButtons exists under the same condition as FromBelt and Reviews, so both can be used
    // here without a test.
    if (PupilButtons) {
        // The name must stay the one passed just above: findChild() returns null when nothing
        // matches, and start_ is used without a test.
        start_ = buttons->findChild<QPushButton*>(QStringLiteral("EntrainementCommencer"));
        start_->setEnabled(false); // a round of the class is a pupil's
        connect(PupilButtons, &QButtonGroup::idClicked, this, [this] { PupilPicked(); });
        // A test is the belt's questions alone.
        connect(FromBelt, &QRadioButton::toggled, Reviews,
                [this](bool belt) { Reviews->setEnabled(!belt); });
    }

    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(buttons);
}

// A checked FromBelt is reported as Set, being neither the preset nor the file. Callers must ask
// SitsBelt() first, as PracticeOfChoice does.
TQuestionSource TPracticeDialog::Source() const {
    if (FromPreset->isChecked())
        return TQuestionSource::Preset;
    return FromFile->isChecked() ? TQuestionSource::File : TQuestionSource::Set;
}

// With no preset listed, the current data is invalid and converts to 0, and at(0) throws on the
// empty vector. It is to be called only when Source() is Preset.
const TSeriesPreset& TPracticeDialog::Preset() const {
    return offer_.Presets.at(static_cast<std::size_t>(Presets->currentData().toInt()));
}

// For a class this stays empty until a name is picked, and the hidden field's text is never used.
// A typed name loses the spaces around it.
QString TPracticeDialog::Name() const {
    if (PupilButtons)
        return Pupil() ? Pupil()->Name : QString();
    return Names->currentText().trimmed();
}

// The group's checkedId() is -1 while no name is picked. The pointer leads into offer_, so it must
// not outlive the dialog.
const TPupilOffer* TPracticeDialog::Pupil() const {
    if (!PupilButtons || PupilButtons->checkedId() < 0)
        return nullptr;
    return &offer_.Pupils.at(static_cast<std::size_t>(PupilButtons->checkedId()));
}

// The pupil is tested first: FromBelt is null without a class, and a non-null pupil proves that it
// was created.
bool TPracticeDialog::SitsBelt() const {
    const TPupilOffer* pupil = Pupil();
    return pupil && pupil->Belt && !pupil->Completed && FromBelt->isEnabled() &&
           FromBelt->isChecked();
}

bool TPracticeDialog::WithReviews() const {
    // isHidden() tells whether the box itself was hidden for want of facts due. isVisible() would
    // also be false while the dialog is closed, and the reviews would be lost. The belt is tested
    // because the box keeps its tick when a test disables it.
    return Pupil() && !SitsBelt() && !Reviews->isHidden() && Reviews->isChecked();
}

void TPracticeDialog::PupilPicked() {
    const TPupilOffer* pupil = Pupil();
    if (!pupil)
        return;
    // All the buttons are redone, not just the picked one, because the name picked before has to
    // lose its mark and its bold type.
    for (QAbstractButton* button : PupilButtons->buttons()) {
        const bool picked = button->isChecked();
        const QString& name = offer_.Pupils.at(std::size_t(PupilButtons->id(button))).Name;
        button->setText(picked ? kPickedMark + name : name);
        QFont type = button->font();
        type.setBold(picked);
        button->setFont(type);
    }
    start_->setEnabled(true);
    const bool sits = pupil->Belt && !pupil->Completed;
    // Three cases: no belt known gives the general wording, a finished ladder says so, and
    // otherwise the text is that of the pupil's own belt.
    FromBelt->setText(!pupil->Belt       ? QStringLiteral("Passer ma ceinture")
                      : pupil->Completed ? CoreText(LadderCompletedText())
                                         : CoreText(SitBeltText(*pupil->Belt)));
    // This arises on a change of pupil: the first chose the belt, the second has none to sit.
    // FromBelt would otherwise remain checked while disabled.
    if (!sits && FromBelt->isChecked()) {
        // Another source takes the choice the belt had, as the dialog opened with.
        (FromPreset->isEnabled() ? FromPreset : FromSet)->setChecked(true);
    }
    FromBelt->setEnabled(sits);
    // The round is shown as the pupil's profile says, and reads aloud if it does.
    const TDisplayProfile before = Profile->Profile();
    // The profile shown until now had to be read before this call replaces it, as the voice's box
    // needs the old one and the new one.
    Profile->SetProfile(pupil->Profile);
    FollowReadAloud(ReadAloudBox, before, pupil->Profile);
    // The number shown stops at MaxReviewsPerRound, while showing and ticking the box go by the
    // full count due. Each pick sets the tick afresh, so a box cleared for one pupil does not stay
    // cleared for the next.
    Reviews->setText(
        QStringLiteral("Révisions du jour (%1)").arg(std::min(pupil->Due, MaxReviewsPerRound)));
    Reviews->setVisible(pupil->Due > 0);
    Reviews->setChecked(pupil->Due > 0);
}

int TPracticeDialog::SecondsPerQuestion() const {
    return Seconds->value();
}

TPracticeChoices TPracticeDialog::Choices() const {
    // Starts from the remembered choices, so that whatever is not set below passes through
    // unchanged.
    TPracticeChoices choices = remembered_;
    choices.Names.clear();
    // The name goes first and the others follow without repeating it: B chosen from A, B, C gives
    // B, A, C. An empty name is not added. The comparison minds capitals, so two spellings of a
    // name are both kept.
    if (!Name().isEmpty())
        choices.Names << Name();
    for (int i = 0; i < Names->count(); ++i)
        if (!choices.Names.contains(Names->itemText(i)))
            choices.Names << Names->itemText(i);
    choices.Seconds = Seconds->value();
    // A belt's test leaves this false, so the next dialog does not open on a preset because of it.
    choices.FromPreset = Source() == TQuestionSource::Preset;
    if (Presets->currentIndex() >= 0) { // none listed: the one chosen before is kept
        choices.Preset = Presets->currentText();
        choices.OwnPreset =
            static_cast<std::size_t>(Presets->currentData().toInt()) >= offer_.ShippedCount;
    }
    // What a pupil's own profile set is theirs, not the practice's.
    const TPupilOffer* pupil = Pupil();
    // The voice is kept only if the pupil's profile agrees with the remembered one on reading
    // aloud. If the practice's profile has it off and the pupil's has it on, the box was moved for
    // that pupil, and the remembered choice stands.
    if (!pupil || pupil->Profile.ReadAloud == remembered_.Profile.ReadAloud)
        choices.ReadAloud = ReadAloudChoice(ReadAloudBox, remembered_.ReadAloud);
    if (!pupil)
        choices.Profile = Profile->Profile();
    return choices;
}

bool TPracticeDialog::ReadAloud() const {
    // A box can be ticked and disabled at the same time, so the tick alone does not mean that the
    // round is read aloud.
    return ReadAloudBox->isEnabled() && ReadAloudBox->isChecked();
}

TDisplayProfile TPracticeDialog::ChosenProfile() const {
    return Profile->Profile();
}
