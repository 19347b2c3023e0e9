#include "SeanceDialog.h"

#include "DialogButtons.h"
#include "SeanceScreens.h"

#include "LookingForVoice.h"
#include "ReadAloudOption.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

const QString kReadAloud = QStringLiteral("seance/voix");
const QString kSeconds = QStringLiteral("seance/secondes");
const QString kAnswerAfter = QStringLiteral("seance/reponseApres");
const QString kCorrection = QStringLiteral("seance/correction");
const QString kScreen = QStringLiteral("seance/ecran");

QString ScreenCaption(const QScreen* screen) {
    const QSize size = screen->size();
    return QStringLiteral("%1 (%2 × %3)").arg(screen->name()).arg(size.width()).arg(size.height());
}

} // namespace

TSeanceDialog::TSeanceDialog(bool setAvailable, bool fileAvailable, TQuestionSource shown,
                             QWidget* window, TVoice* voice)
    : QDialog(window) {
    setObjectName(QStringLiteral("SeanceDialogue"));
    setWindowTitle(QStringLiteral("Séance de calcul mental"));
    QSettings settings;
    auto* form = new QFormLayout;
    FromSet = new QRadioButton(QStringLiteral("La série créée"), this);
    FromSet->setObjectName(QStringLiteral("SeanceSerie"));
    FromFile = new QRadioButton(QStringLiteral("Les lignes du fichier"), this);
    FromFile->setObjectName(QStringLiteral("SeanceFichier"));
    FromSet->setEnabled(setAvailable);
    FromFile->setEnabled(fileAvailable);
    const bool file = fileAvailable && (shown == TQuestionSource::File || !setAvailable);
    (file ? FromFile : FromSet)->setChecked(true);
    auto* sources = new QVBoxLayout;
    sources->addWidget(FromSet);
    sources->addWidget(FromFile);
    form->addRow(QStringLiteral("Montrer :"), sources);

    Seconds = new QSpinBox(this);
    Seconds->setObjectName(QStringLiteral("SeanceSecondes"));
    Seconds->setRange(0, 600);
    Seconds->setSpecialValueText(QStringLiteral("0 (à la main)"));
    Seconds->setValue(settings.value(kSeconds, 10).toInt());
    form->addRow(QStringLiteral("Secondes par question"), Seconds);

    AnswerAfter = new QCheckBox(QStringLiteral("Montrer la réponse après chaque question"), this);
    AnswerAfter->setObjectName(QStringLiteral("SeanceReponseApres"));
    AnswerAfter->setChecked(settings.value(kAnswerAfter, false).toBool());
    form->addRow(AnswerAfter);
    Correction = new QCheckBox(QStringLiteral("Correction à la fin"), this);
    Correction->setObjectName(QStringLiteral("SeanceCorrection"));
    Correction->setChecked(settings.value(kCorrection, true).toBool());
    form->addRow(Correction);
    ReadAloudBox = ReadAloudOption(QStringLiteral("SeanceVoix"), kReadAloud, this);
    form->addRow(ReadAloudRow(ReadAloudBox, voice));

    Screens = new QComboBox(this);
    Screens->setObjectName(QStringLiteral("SeanceEcran"));
    const QString remembered = settings.value(kScreen).toString();
    QScreen* preferred = DefaultProjectionScreen(window);
    for (QScreen* screen : QGuiApplication::screens()) {
        Screens->addItem(ScreenCaption(screen), screen->name());
        if (screen->name() == remembered)
            preferred = screen;
    }
    Screens->setCurrentIndex(std::max(0, Screens->findData(preferred->name())));
    form->addRow(QStringLiteral("Écran de projection"), Screens);

    QDialogButtonBox* buttons =
        AcceptCancelButtons(this, QStringLiteral("Commencer"), QStringLiteral("SeanceCommencer"),
                            QStringLiteral("SeanceAnnuler"));

    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addWidget(buttons);
}

TQuestionSource TSeanceDialog::Source() const {
    return FromFile->isChecked() ? TQuestionSource::File : TQuestionSource::Set;
}

TSeanceSettings TSeanceDialog::Settings() const {
    return {0, Seconds->value(), AnswerAfter->isChecked(), Correction->isChecked()};
}

QScreen* TSeanceDialog::Screen() const {
    const QString name = Screens->currentData().toString();
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == name)
            return screen;
    return QGuiApplication::primaryScreen();
}

void TSeanceDialog::Remember() const {
    QSettings settings;
    settings.setValue(kSeconds, Seconds->value());
    RememberReadAloud(ReadAloudBox, kReadAloud);
    settings.setValue(kAnswerAfter, AnswerAfter->isChecked());
    settings.setValue(kCorrection, Correction->isChecked());
    settings.setValue(kScreen, Screens->currentData().toString());
}

bool TSeanceDialog::ReadAloud() const {
    return ReadAloudBox->isEnabled() && ReadAloudBox->isChecked();
}
