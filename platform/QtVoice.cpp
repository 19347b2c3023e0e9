#include "QtVoice.h"

#include <QLocale>
#include <QTextToSpeech>
#include <QThread>
#include <QVoice>

#include <algorithm>

namespace {

// The voices are listed per locale: France's first, then any other French one.
bool ChooseFrenchVoice(QTextToSpeech& speech) {
    QList<QLocale> locales = speech.availableLocales();
    std::stable_partition(locales.begin(), locales.end(), [](const QLocale& locale) {
        return locale.territory() == QLocale::France;
    });
    for (const QLocale& locale : locales) {
        if (locale.language() != QLocale::French)
            continue;
        speech.setLocale(locale);
        const QList<QVoice> voices = speech.availableVoices();
        if (voices.isEmpty())
            continue;
        speech.setVoice(voices.front());
        return true;
    }
    return false;
}

} // namespace

TQtVoice::TQtVoice() {
    const QStringList engines = QTextToSpeech::availableEngines();
    const QString engine =
        engines.contains(QStringLiteral("speechd")) ? QStringLiteral("speechd") : QString();
    if (engines.isEmpty())
        return;
    // A speech-dispatcher started by this very connection lists no voice until its modules are
    // loaded, a moment later: a first start would otherwise find none.
    for (int attempt = 0; attempt < 20 && !available_; ++attempt) {
        if (attempt > 0)
            QThread::msleep(100);
        speech_ = std::make_unique<QTextToSpeech>(engine);
        if (speech_->state() == QTextToSpeech::Error)
            return;
        available_ = ChooseFrenchVoice(*speech_);
    }
    QObject::connect(speech_.get(), &QTextToSpeech::stateChanged, speech_.get(),
                     [this](QTextToSpeech::State state) { StateChanged(state); });
}

TQtVoice::~TQtVoice() = default;

QString TQtVoice::VoiceName() const {
    return available_ ? speech_->voice().name() : QString();
}

void TQtVoice::Say(const QString& text, std::function<void()> said) {
    if (!available_) {
        if (said)
            said();
        return;
    }
    said_ = std::move(said);
    started_ = false;
    speech_->stop();
    speech_->say(text);
}

void TQtVoice::Stop() {
    said_ = nullptr;
    if (available_)
        speech_->stop();
}

void TQtVoice::StateChanged(int state) {
    if (state == QTextToSpeech::Speaking) {
        started_ = true;
        return;
    }
    // The Ready of a sentence cut off comes before the next one has begun.
    const bool ended = (state == QTextToSpeech::Ready && started_) || state == QTextToSpeech::Error;
    if (!ended || !said_)
        return;
    started_ = false;
    std::function<void()> said = std::move(said_);
    said_ = nullptr;
    said();
}
