/*
 * Lets the user set the French voice, its rate and its volume, hear them, then keep or undo them.
 * ShowVoice fills the controls from the voice at opening and again at each state change, and notes
 * the voice's own choice in before_. TryChoice applies the controls to the voice at once, so done
 * has to either confirm them or put before_ back.
 */
#include "VoiceDialog.h"

#include "CoreText.h"
#include "DialogButtons.h"
#include "LookingForVoice.h"
#include "SpokenText.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The slider's steps: a tenth of the rate's range, a hundredth of the volume's.
constexpr double kRateSteps = 10;
// Sliders hold whole numbers: -10 to 10 stands for a rate of -1 to 1, and 0 to 100 for a volume of
// 0 to 1.
constexpr double kVolumeSteps = 100;

QSlider* ChoiceSlider(const QString& name, const QString& caption, int low, int high,
                      QWidget* parent) {
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(name);
    slider->setAccessibleName(caption);
    slider->setRange(low, high);
    // A tenth of the range: 2 steps for the rate, 10 for the volume.
    slider->setPageStep((high - low) / 10);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setTickInterval((high - low) / 10);
    return slider;
}

} // namespace

TVoiceDialog::TVoiceDialog(TVoice& voice, QWidget* parent) : QDialog(parent), voice_(voice) {
    setObjectName(QStringLiteral("VoixDialogue"));
    setWindowTitle(QStringLiteral("Voix"));

    Note = new QLabel(this);
    Note->setObjectName(QStringLiteral("VoixNote"));
    Note->setWordWrap(true);

    auto* form = new QFormLayout;
    Voices = new QComboBox(this);
    Voices->setObjectName(QStringLiteral("VoixListe"));
    form->addRow(QStringLiteral("Voix française"), Voices);
    Rate = ChoiceSlider(QStringLiteral("VoixDebit"), QStringLiteral("Débit"), -int(kRateSteps),
                        int(kRateSteps), this);
    form->addRow(QStringLiteral("Débit"), Rate);
    Volume = ChoiceSlider(QStringLiteral("VoixVolume"), QStringLiteral("Volume"), 0,
                          int(kVolumeSteps), this);
    form->addRow(QStringLiteral("Volume"), Volume);
    Try = new QPushButton(QStringLiteral("Essayer"), this);
    Try->setObjectName(QStringLiteral("VoixEssayer"));
    connect(Try, &QPushButton::clicked, this, [this] { TryChoice(); });
    form->addRow(QString(), Try);

    QDialogButtonBox* buttons = AcceptCancelButtons(
        this, QStringLiteral("OK"), QStringLiteral("VoixOK"), QStringLiteral("VoixAnnuler"));

    auto* column = new QVBoxLayout(this);
    column->addWidget(Note);
    column->addLayout(form);
    column->addWidget(buttons);

    // The dialog opens at once; the voice fills it when it answers.
    voice.OnStateChanged(this, [this] { ShowVoice(); });
    voice.Seek();
    ShowVoice();
}

void TVoiceDialog::ShowVoice() {
    const TVoiceState state = voice_.State();
    // A voice that answers but lists no French one counts as unavailable too.
    const bool available = voice_.Available() && !voice_.FrenchVoices().isEmpty();
    before_ = voice_.Choice();
    Voices->clear();
    Voices->addItems(voice_.FrenchVoices());
    // findText gives -1 for a name no longer listed; the first voice is then shown instead.
    Voices->setCurrentIndex(std::max(0, Voices->findText(before_.Name)));
    Rate->setValue(int(std::lround(before_.Rate * kRateSteps)));
    // Rounded, not cut: 0.29 * 100 is a little under 29 in doubles, and int alone would give 28.
    Volume->setValue(int(std::lround(before_.Volume * kVolumeSteps)));

    const QString hint = state == TVoiceState::Dropped ? DroppedVoiceNote() : NoVoiceHint();
    // Unsought is shown as a search too, since the constructor has already asked for one.
    const bool looking = state == TVoiceState::Unsought || state == TVoiceState::Looking;
    Note->setText(looking ? LookingForVoiceText() : hint);
    Note->setVisible(!available);
    for (QWidget* control : {static_cast<QWidget*>(Voices), static_cast<QWidget*>(Rate),
                             static_cast<QWidget*>(Volume), static_cast<QWidget*>(Try)}) {
        control->setEnabled(available);
        control->setToolTip(available || looking ? QString() : hint);
    }
}

TVoiceChoice TVoiceDialog::Choice() const {
    return {Voices->currentText(), Rate->value() / kRateSteps, Volume->value() / kVolumeSteps};
}

// The sentence of a séance's answer, as the pupils will hear it.
void TVoiceDialog::TryChoice() {
    // The voice needs the choice before it speaks; chosen_ is left alone, so the trial is not
    // taken for an "OK".
    voice_.Choose(Choice());
    voice_.Say(CoreText(SpokenAnswer(TOperation{7, TKind::Multiplication, 8, 56})));
}

// QDialog's accept and reject both end here. Try is enabled just when ShowVoice last found a
// French voice, so it tells whether there was something to choose.
void TVoiceDialog::done(int result) {
    // Without a voice there was nothing to choose: a choice made before is kept for its return.
    if (result == QDialog::Accepted && Try->isEnabled()) {
        chosen_ = Choice();
        voice_.Choose(*chosen_);
    } else {
        voice_.Choose(before_);
    }
    QDialog::done(result);
}
