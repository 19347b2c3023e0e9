#include "PracticeDialog.h"
#include "CoreText.h"

#include "DialogButtons.h"
#include "FileLimit.h"
#include "LookingForVoice.h"
#include "ReadAloudOption.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The characters of a preset's name that the closed list shows.
constexpr int kPresetNameWidth = 40;

} // namespace

TPracticeDialog::TPracticeDialog(TPracticeOffer offer, TQuestionSource shown,
                                 const TPracticeChoices& remembered, QWidget* window, TVoice* voice)
    : QDialog(window), offer_(std::move(offer)), remembered_(remembered) {
    setObjectName(QStringLiteral("EntrainementDialogue"));
    setWindowTitle(QStringLiteral("Entraînement"));
    auto* form = new QFormLayout;

    Names = new QComboBox(this);
    Names->setObjectName(QStringLiteral("EntrainementPrenom"));
    Names->setEditable(true);
    Names->setInsertPolicy(QComboBox::NoInsert);
    Names->addItems(remembered.Names); // the last one chosen comes first
    Names->setCurrentIndex(Names->count() > 0 ? 0 : -1);
    // The next pupil types over the last one's name, never onto it ("NoéLéaZoé").
    Names->setFocus();
    Names->lineEdit()->selectAll();
    form->addRow(QStringLiteral("Prénom"), Names);

    FromSet = new QRadioButton(QStringLiteral("La série créée"), this);
    FromSet->setObjectName(QStringLiteral("EntrainementSerie"));
    FromFile = new QRadioButton(QStringLiteral("Les lignes du fichier"), this);
    FromFile->setObjectName(QStringLiteral("EntrainementFichier"));
    FromPreset = new QRadioButton(QStringLiteral("Un préréglage (nouveau tirage)\u202F:"), this);
    FromPreset->setObjectName(QStringLiteral("EntrainementPrereglage"));
    Presets = new QComboBox(this);
    Presets->setObjectName(QStringLiteral("EntrainementPrereglages"));
    // A long name must not widen the dialog past a small screen: the list shows it whole.
    Presets->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    Presets->setMinimumContentsLength(kPresetNameWidth);
    int last = -1;
    for (std::size_t i = 0; i < offer_.Presets.size(); ++i) {
        const QString name = CoreText(offer_.Presets[i].Name);
        Presets->addItem(name, static_cast<int>(i));
        Presets->setItemData(Presets->count() - 1, name, Qt::ToolTipRole);
        if (name == remembered.Preset && (i >= offer_.ShippedCount) == remembered.OwnPreset)
            last = Presets->count() - 1;
    }
    if (last >= 0)
        Presets->setCurrentIndex(last);
    FromSet->setEnabled(offer_.Set);
    FromFile->setEnabled(offer_.File);
    const bool presets = !offer_.Presets.empty();
    FromPreset->setEnabled(presets);
    Presets->setEnabled(presets);
    // Picking a preset in the list means practising it.
    connect(Presets, &QComboBox::activated, FromPreset, [this] { FromPreset->setChecked(true); });

    const bool file = offer_.File && (shown == TQuestionSource::File || !offer_.Set);
    if (presets && ((last >= 0 && remembered.FromPreset) || (!offer_.Set && !offer_.File)))
        FromPreset->setChecked(true);
    else
        (file ? FromFile : FromSet)->setChecked(true);
    auto* sources = new QVBoxLayout;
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
    Seconds->setRange(0, MaxSecondsPerQuestion);
    Seconds->setSpecialValueText(QStringLiteral("0 (sans limite)"));
    Seconds->setValue(remembered.Seconds);
    form->addRow(QStringLiteral("Secondes par question"), Seconds);
    ReadAloudBox = ReadAloudOption(QStringLiteral("EntrainementVoix"), remembered.ReadAloud, this);
    form->addRow(ReadAloudRow(ReadAloudBox, voice));

    QDialogButtonBox* buttons = AcceptCancelButtons(this, QStringLiteral("Commencer"),
                                                    QStringLiteral("EntrainementCommencer"),
                                                    QStringLiteral("EntrainementAnnuler"));

    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(buttons);
}

TQuestionSource TPracticeDialog::Source() const {
    if (FromPreset->isChecked())
        return TQuestionSource::Preset;
    return FromFile->isChecked() ? TQuestionSource::File : TQuestionSource::Set;
}

const TSeriesPreset& TPracticeDialog::Preset() const {
    return offer_.Presets.at(static_cast<std::size_t>(Presets->currentData().toInt()));
}

QString TPracticeDialog::Name() const {
    return Names->currentText().trimmed();
}

int TPracticeDialog::SecondsPerQuestion() const {
    return Seconds->value();
}

TPracticeChoices TPracticeDialog::Choices() const {
    TPracticeChoices choices = remembered_;
    choices.Names.clear();
    if (!Name().isEmpty())
        choices.Names << Name();
    for (int i = 0; i < Names->count(); ++i)
        if (!choices.Names.contains(Names->itemText(i)))
            choices.Names << Names->itemText(i);
    choices.Seconds = Seconds->value();
    choices.FromPreset = Source() == TQuestionSource::Preset;
    if (Presets->currentIndex() >= 0) { // none listed: the one chosen before is kept
        choices.Preset = Presets->currentText();
        choices.OwnPreset =
            static_cast<std::size_t>(Presets->currentData().toInt()) >= offer_.ShippedCount;
    }
    choices.ReadAloud = ReadAloudChoice(ReadAloudBox, remembered_.ReadAloud);
    return choices;
}

bool TPracticeDialog::ReadAloud() const {
    return ReadAloudBox->isEnabled() && ReadAloudBox->isChecked();
}
