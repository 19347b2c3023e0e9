#include "PracticeDialog.h"
#include "CoreText.h"

#include "DialogButtons.h"
#include "ReadAloudOption.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

const QString kNames = QStringLiteral("entrainement/prenoms");
const QString kReadAloud = QStringLiteral("entrainement/voix");
const QString kSeconds = QStringLiteral("entrainement/secondes");
const QString kFromPreset = QStringLiteral("entrainement/depuisPrereglage");
const QString kPreset = QStringLiteral("entrainement/prereglage");
// A user may save a preset under a shipped one's name: which of the two was chosen.
const QString kOwnPreset = QStringLiteral("entrainement/prereglagePersonnel");

} // namespace

TPracticeDialog::TPracticeDialog(TPracticeOffer offer, TQuestionSource shown, QWidget* window,
                                 bool voiceAvailable)
    : QDialog(window), offer_(std::move(offer)) {
    setObjectName(QStringLiteral("EntrainementDialogue"));
    setWindowTitle(QStringLiteral("Entraînement"));
    QSettings settings;
    auto* form = new QFormLayout;

    Names = new QComboBox(this);
    Names->setObjectName(QStringLiteral("EntrainementPrenom"));
    Names->setEditable(true);
    Names->setInsertPolicy(QComboBox::NoInsert);
    Names->addItems(settings.value(kNames).toStringList()); // the last one chosen comes first
    Names->setCurrentIndex(Names->count() > 0 ? 0 : -1);
    form->addRow(QStringLiteral("Prénom"), Names);

    FromSet = new QRadioButton(QStringLiteral("La série créée"), this);
    FromSet->setObjectName(QStringLiteral("EntrainementSerie"));
    FromFile = new QRadioButton(QStringLiteral("Les lignes du fichier"), this);
    FromFile->setObjectName(QStringLiteral("EntrainementFichier"));
    FromPreset = new QRadioButton(QStringLiteral("Un préréglage (nouveau tirage) :"), this);
    FromPreset->setObjectName(QStringLiteral("EntrainementPrereglage"));
    Presets = new QComboBox(this);
    Presets->setObjectName(QStringLiteral("EntrainementPrereglages"));
    const QString lastPreset = settings.value(kPreset).toString();
    const bool lastOwn = settings.value(kOwnPreset, false).toBool();
    int remembered = -1;
    for (std::size_t i = 0; i < offer_.Presets.size(); ++i) {
        const QString name = CoreText(offer_.Presets[i].Name);
        Presets->addItem(name, static_cast<int>(i));
        if (name == lastPreset && (i >= offer_.ShippedCount) == lastOwn)
            remembered = Presets->count() - 1;
    }
    if (remembered >= 0)
        Presets->setCurrentIndex(remembered);
    FromSet->setEnabled(offer_.Set);
    FromFile->setEnabled(offer_.File);
    const bool presets = !offer_.Presets.empty();
    FromPreset->setEnabled(presets);
    Presets->setEnabled(presets);
    // Picking a preset in the list means practising it.
    connect(Presets, &QComboBox::activated, FromPreset, [this] { FromPreset->setChecked(true); });

    const bool file = offer_.File && (shown == TQuestionSource::File || !offer_.Set);
    if (presets && ((remembered >= 0 && settings.value(kFromPreset, false).toBool()) ||
                    (!offer_.Set && !offer_.File)))
        FromPreset->setChecked(true);
    else
        (file ? FromFile : FromSet)->setChecked(true);
    auto* sources = new QVBoxLayout;
    sources->addWidget(FromSet);
    sources->addWidget(FromFile);
    auto* presetRow = new QHBoxLayout;
    presetRow->addWidget(FromPreset);
    presetRow->addWidget(Presets, 1);
    sources->addLayout(presetRow);
    form->addRow(QStringLiteral("S'entraîner sur :"), sources);

    Seconds = new QSpinBox(this);
    Seconds->setObjectName(QStringLiteral("EntrainementSecondes"));
    Seconds->setRange(0, 600);
    Seconds->setSpecialValueText(QStringLiteral("0 (sans limite)"));
    Seconds->setValue(settings.value(kSeconds, 0).toInt());
    form->addRow(QStringLiteral("Secondes par question"), Seconds);
    ReadAloudBox =
        ReadAloudOption(QStringLiteral("EntrainementVoix"), kReadAloud, voiceAvailable, this);
    form->addRow(ReadAloudBox);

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

QString LastPracticeName() {
    return QSettings().value(kNames).toStringList().value(0);
}

void TPracticeDialog::Remember() const {
    QStringList names;
    if (!Name().isEmpty())
        names << Name();
    for (int i = 0; i < Names->count(); ++i)
        if (!names.contains(Names->itemText(i)))
            names << Names->itemText(i);
    QSettings settings;
    settings.setValue(kNames, names);
    settings.setValue(kSeconds, Seconds->value());
    settings.setValue(kFromPreset, Source() == TQuestionSource::Preset);
    if (Presets->currentIndex() >= 0) {
        settings.setValue(kPreset, Presets->currentText());
        settings.setValue(kOwnPreset, static_cast<std::size_t>(Presets->currentData().toInt()) >=
                                          offer_.ShippedCount);
    }
    RememberReadAloud(ReadAloudBox, kReadAloud);
}

bool TPracticeDialog::ReadAloud() const {
    return ReadAloudBox->isEnabled() && ReadAloudBox->isChecked();
}
