/*
 * Asks how a séance is to run, with controls filled from the last choices. The constructor lays
 * out the common part; OfferGroups and OfferBelts add theirs afterwards, once each, and connect
 * them to Follow. Follow works out again, from the controls' present state, which of them can be
 * used. The results are read from the controls on demand, and Belt() decides for Settings, Choices
 * and Follow alike whether a belt's test is chosen.
 */
#include "SeanceDialog.h"

#include "DialogButtons.h"
#include "FileLimit.h"
#include "GroupChoice.h"
#include "SeanceScreens.h"

#include "LookingForVoice.h"
#include "ProfileChoice.h"
#include "ReadAloudOption.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString ScreenCaption(const QScreen* screen) {
    const QSize size = screen->size();
    return QStringLiteral("%1 (%2 × %3)").arg(screen->name()).arg(size.width()).arg(size.height());
}

} // namespace

TSeanceDialog::TSeanceDialog(bool setAvailable, bool fileAvailable, bool fileCut,
                             TQuestionSource shown, const TSeanceChoices& remembered,
                             QWidget* window, TVoice* voice)
    : QDialog(window), remembered_(remembered), setAvailable_(setAvailable),
      fileAvailable_(fileAvailable) {
    setObjectName(QStringLiteral("SeanceDialogue"));
    setWindowTitle(QStringLiteral("Séance de calcul mental"));
    auto* form = new QFormLayout;
    FromSet = new QRadioButton(QStringLiteral("La série créée"), this);
    FromSet->setObjectName(QStringLiteral("SeanceSerie"));
    FromFile = new QRadioButton(QStringLiteral("Les lignes du fichier"), this);
    FromFile->setObjectName(QStringLiteral("SeanceFichier"));
    FromSet->setEnabled(setAvailable);
    FromFile->setEnabled(fileAvailable);
    // The file is chosen when it was on show, or when there is no set. With neither, FromSet is
    // checked though disabled, until OfferBelts can check its own button.
    const bool file = fileAvailable && (shown == TQuestionSource::File || !setAvailable);
    (file ? FromFile : FromSet)->setChecked(true);
    // Kept as a member since OfferBelts adds its row here. Its radio button excludes these two
    // because all three have the dialogue as parent.
    sources_ = new QVBoxLayout;
    sources_->addWidget(FromSet);
    sources_->addWidget(FromFile);
    FileLimit = FileLimitNote(TFileUse::Seance, QStringLiteral("SeanceLimite"), FromFile,
                              fileAvailable && fileCut, this);
    sources_->addWidget(FileLimit);
    form->addRow(QStringLiteral("Montrer\u202F:"), sources_);

    Seconds = new QSpinBox(this);
    Seconds->setObjectName(QStringLiteral("SeanceSecondes"));
    // The range comes before the value, which a spin box cuts to its range, 0 to 99 by default.
    // The special text stands for the minimum, 0.
    Seconds->setRange(0, MaxSecondsPerQuestion);
    Seconds->setSpecialValueText(QStringLiteral("0 (à la main)"));
    Seconds->setValue(remembered.Seconds);
    form->addRow(QStringLiteral("Secondes par question"), Seconds);

    AnswerAfter = new QCheckBox(QStringLiteral("Montrer la réponse après chaque question"), this);
    AnswerAfter->setObjectName(QStringLiteral("SeanceReponseApres"));
    AnswerAfter->setChecked(remembered.AnswerAfter);
    form->addRow(AnswerAfter);
    Correction = new QCheckBox(QStringLiteral("Correction à la fin"), this);
    Correction->setObjectName(QStringLiteral("SeanceCorrection"));
    Correction->setChecked(remembered.Correction);
    form->addRow(Correction);
    DevicesBox = new QCheckBox(QStringLiteral("Les élèves répondent sur leur appareil"), this);
    DevicesBox->setObjectName(QStringLiteral("SeanceAppareils"));
    DevicesBox->setChecked(remembered.Devices);
    form->addRow(DevicesBox);
    DeviceCorrectionsBox =
        new QCheckBox(QStringLiteral("Montrer la correction sur les appareils"), this);
    DeviceCorrectionsBox->setObjectName(QStringLiteral("SeanceCorrectionAppareils"));
    DeviceCorrectionsBox->setChecked(remembered.DeviceCorrections);
    DeviceCorrectionsBox->setEnabled(remembered.Devices);
    connect(DevicesBox, &QCheckBox::toggled, DeviceCorrectionsBox, &QWidget::setEnabled);
    form->addRow(DeviceCorrectionsBox);
    ReadAloudBox = ReadAloudOption(QStringLiteral("SeanceVoix"), remembered.ReadAloud, this);
    form->addRow(ReadAloudRow(ReadAloudBox, voice));
    Profile = new TProfileChoice(QStringLiteral("SeanceAffichage"), remembered.Profile, this);
    Profile->Chosen = [this](const TDisplayProfile& before, const TDisplayProfile& chosen) {
        FollowReadAloud(ReadAloudBox, before, chosen);
    };
    form->addRow(Profile);

    Screens = new QComboBox(this);
    Screens->setObjectName(QStringLiteral("SeanceEcran"));
    // The default stands unless a connected screen bears the remembered name. That name is the
    // item's data, as the caption also holds the size.
    QScreen* preferred = DefaultProjectionScreen(window);
    for (QScreen* screen : QGuiApplication::screens()) {
        Screens->addItem(ScreenCaption(screen), screen->name());
        if (screen->name() == remembered.Screen)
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
    // A belt's test also gives Set here, so Belt() has to be asked as well.
    return FromFile->isChecked() ? TQuestionSource::File : TQuestionSource::Set;
}

TSeanceSettings TSeanceDialog::Settings() const {
    TSeanceSettings settings{0, Seconds->value(), AnswerAfter->isChecked(),
                             Correction->isChecked()};
    // A belt's test replaces the seconds and turns answers off, whatever the controls say, and
    // keeps the correction. Time is set after this, as the assignment replaces the whole
    // structure.
    if (const TBelt* belt = Belt())
        settings = {0, BeltSecondsPerQuestion(*belt), false, Correction->isChecked()};
    settings.Time = TimeFactorOf(Profile->Profile().Time);
    return settings;
}

QScreen* TSeanceDialog::Screen() const {
    const QString name = Screens->currentData().toString();
    // Looked up by name at the time of asking, as a screen may have been unplugged while the
    // dialogue was open; the primary one then stands in.
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == name)
            return screen;
    return QGuiApplication::primaryScreen();
}

TSeanceChoices TSeanceDialog::Choices() const {
    // The seconds and the answer box are recorded as the controls show them, not as a belt's test
    // overrides them.
    return {Seconds->value(),
            AnswerAfter->isChecked(),
            Correction->isChecked(),
            ReadAloudChoice(ReadAloudBox, remembered_.ReadAloud),
            Screens->currentData().toString(),
            DevicesBox->isChecked(),
            DeviceCorrectionsBox->isChecked(),
            Profile->Profile(),
            Belt() ? QString::fromStdString(Belt()->Name) : QString()};
}

bool TSeanceDialog::Devices() const {
    return DevicesBox->isChecked();
}

bool TSeanceDialog::DeviceCorrections() const {
    // The mark stays while the box is disabled, so this can be true while Devices() is false.
    return DeviceCorrectionsBox->isChecked();
}

bool TSeanceDialog::ReadAloud() const {
    return ReadAloudBox->isEnabled() && ReadAloudBox->isChecked();
}

TDisplayProfile TSeanceDialog::ChosenProfile() const {
    return Profile->Profile();
}

void TSeanceDialog::OfferGroups(TPracticeOffer offer, const TSeanceGroupsChoices& remembered) {
    if (groups_)
        return;
    groups_ = new TGroupsChoice(std::move(offer), remembered, Seconds, this);
    // Index 1 lies between the form and the buttons; the cast holds because the constructor gave
    // the dialogue a QVBoxLayout.
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, groups_);
    connect(groups_->TwoBox, &QCheckBox::toggled, this, &TSeanceDialog::Follow);
    connect(groups_->OwnTimes, &QCheckBox::toggled, this, &TSeanceDialog::Follow);
    Follow();
}

void TSeanceDialog::OfferBelts(const TLadder& ladder) {
    if (FromBelt || ladder.Belts.empty())
        return;
    // Belt() hands out pointers into ladder_, so it must not be replaced later; the test above,
    // which ignores a second call, sees to that.
    ladder_ = ladder;
    FromBelt = new QRadioButton(QStringLiteral("Test de ceinture"), this);
    FromBelt->setObjectName(QStringLiteral("SeanceCeinture"));
    Belts = new QComboBox(this);
    Belts->setObjectName(QStringLiteral("SeanceCeintures"));
    for (const TBelt& belt : ladder_.Belts)
        Belts->addItem(QStringLiteral("Ceinture ") + QString::fromStdString(belt.Name));
    BeltNote = new QLabel(this);
    BeltNote->setObjectName(QStringLiteral("SeanceCeintureNote"));
    BeltNote->setTextFormat(Qt::PlainText);
    auto* row = new QHBoxLayout;
    row->addWidget(FromBelt);
    row->addWidget(Belts, 1);
    sources_->addLayout(row);
    sources_->addWidget(BeltNote);
    connect(FromBelt, &QRadioButton::toggled, this, &TSeanceDialog::Follow);
    // This signal also comes when code changes the index; activated, below, comes from the user's
    // own pick, so restoring an index does not by itself choose the test.
    connect(Belts, &QComboBox::currentIndexChanged, this, &TSeanceDialog::Follow);
    // A belt picked in the list is the séance's choice.
    connect(Belts, &QComboBox::activated, FromBelt, [this] { FromBelt->setChecked(true); });
    // The belt of the last séance's test when the ladder still has it; without a set or a file,
    // a belt's test is the one séance there is.
    const auto last =
        std::ranges::find(ladder_.Belts, remembered_.Belt.toStdString(), &TBelt::Name);
    // The list is filled in the ladder's order, so a position in one is an index in the other: the
    // third belt gives 2. A belt no longer in the ladder leaves the source as it was.
    if (!remembered_.Belt.isEmpty() && last != ladder_.Belts.end()) {
        Belts->setCurrentIndex(static_cast<int>(last - ladder_.Belts.begin()));
        FromBelt->setChecked(true);
    }
    if (!setAvailable_ && !fileAvailable_)
        FromBelt->setChecked(true);
    // Needed even when nothing was checked above, as no signal has then come to hide the note.
    Follow();
}

const TBelt* TSeanceDialog::Belt() const {
    // Two groups rule out the test although FromBelt stays checked, so it is chosen again once
    // they are given up.
    if (!FromBelt || !FromBelt->isChecked() || (groups_ && groups_->Two()))
        return nullptr;
    const int index = Belts->currentIndex();
    return index >= 0 && static_cast<std::size_t>(index) < ladder_.Belts.size()
               ? &ladder_.Belts[static_cast<std::size_t>(index)]
               : nullptr;
}

// Two groups take their questions from their own lists, and their own times if they have; a
// belt's test takes its own time, and shows no answer before the end.
void TSeanceDialog::Follow() {
    // Reads the whole state rather than a signal's argument, so that any connected signal can call
    // it, whichever part was offered first; the null checks cover a part not offered.
    const bool two = groups_ && groups_->Two();
    const TBelt* belt = Belt();
    FromSet->setEnabled(setAvailable_ && !two);
    FromFile->setEnabled(fileAvailable_ && !two);
    if (FromBelt) {
        FromBelt->setEnabled(!two);
        Belts->setEnabled(!two);
        BeltNote->setText(belt ? BeltSeanceNote(*belt) : QString());
        BeltNote->setVisible(belt != nullptr);
    }
    // Open for one class without a belt, and for two groups sharing a time; a belt's test, or
    // groups with their own times, lock it.
    Seconds->setEnabled(!belt && (!two || !groups_->OwnTimes->isChecked()));
    AnswerAfter->setEnabled(!belt);
    adjustSize();
}

QString BeltSeanceNote(const TBelt& belt) {
    const std::int32_t each = BeltSecondsPerQuestion(belt);
    // Twenty questions of 6 seconds with a pass mark of 18 read "20 questions, 6 secondes chacune,
    // 18 pour réussir"; a single second takes the singular.
    return QStringLiteral("%1 questions, %2 chacune, %3 pour réussir")
        .arg(belt.Questions)
        .arg(each == 1 ? QStringLiteral("1 seconde") : QStringLiteral("%1 secondes").arg(each))
        .arg(belt.PassMark);
}
