/*
 * Keeps the voice's name, rate and volume in QSettings, one key each, and gives them back to a
 * voice.
 */
#include "VoiceSettings.h"

#include "Voice.h"

#include <QSettings>

namespace {

const QString kName = QStringLiteral("voix/nom");
const QString kRate = QStringLiteral("voix/debit");
const QString kVolume = QStringLiteral("voix/volume");

} // namespace

void RememberVoiceChoice(const TVoiceChoice& choice) {
    QSettings settings;
    settings.setValue(kName, choice.Name);
    settings.setValue(kRate, choice.Rate);
    settings.setValue(kVolume, choice.Volume);
}

void ApplyRememberedVoice(TVoice& voice) {
    const QSettings settings;
    // With no key kept, Choose is not called at all.
    if (!settings.contains(kName) && !settings.contains(kRate) && !settings.contains(kVolume))
        return;
    TVoiceChoice choice = voice.Choice();
    // A missing key falls back on the voice's present value: with the rate alone kept, the rate
    // alone changes.
    choice.Name = settings.value(kName, choice.Name).toString();
    choice.Rate = settings.value(kRate, choice.Rate).toDouble();
    choice.Volume = settings.value(kVolume, choice.Volume).toDouble();
    voice.Choose(choice);
}
