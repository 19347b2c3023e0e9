#include "PracticeDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

const QString kNames = QStringLiteral("entrainement/prenoms");
const QString kSeconds = QStringLiteral("entrainement/secondes");

} // namespace

TPracticeDialog::TPracticeDialog(bool setAvailable, bool fileAvailable, TSeanceSource shown,
                                 QWidget* window)
    : QDialog(window) {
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
    FromSet->setEnabled(setAvailable);
    FromFile->setEnabled(fileAvailable);
    const bool file = fileAvailable && (shown == TSeanceSource::File || !setAvailable);
    (file ? FromFile : FromSet)->setChecked(true);
    auto* sources = new QVBoxLayout;
    sources->addWidget(FromSet);
    sources->addWidget(FromFile);
    form->addRow(QStringLiteral("S'entraîner sur :"), sources);

    Seconds = new QSpinBox(this);
    Seconds->setObjectName(QStringLiteral("EntrainementSecondes"));
    Seconds->setRange(0, 600);
    Seconds->setSpecialValueText(QStringLiteral("0 (sans limite)"));
    Seconds->setValue(settings.value(kSeconds, 0).toInt());
    form->addRow(QStringLiteral("Secondes par question"), Seconds);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* start =
        buttons->addButton(QStringLiteral("Commencer"), QDialogButtonBox::AcceptRole);
    start->setObjectName(QStringLiteral("EntrainementCommencer"));
    start->setDefault(true);
    QPushButton* cancel =
        buttons->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("EntrainementAnnuler"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(buttons);
}

TSeanceSource TPracticeDialog::Source() const {
    return FromFile->isChecked() ? TSeanceSource::File : TSeanceSource::Set;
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
}
