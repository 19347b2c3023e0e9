#include "QtVoice.h"

#include <QDeadlineTimer>
#include <QTextToSpeech>
#include <QThread>
#include <QVoice>

#include <algorithm>
#include <chrono>

// France's voices first, then those of any other French locale; a name listed twice once.
std::vector<TQtVoice::TFrenchVoice> TQtVoice::FindFrenchVoices(QTextToSpeech& speech) {
    QList<QLocale> locales = speech.availableLocales();
    std::stable_partition(locales.begin(), locales.end(), [](const QLocale& locale) {
        return locale.territory() == QLocale::France;
    });
    std::vector<TFrenchVoice> found;
    for (const QLocale& locale : locales) {
        if (locale.language() != QLocale::French)
            continue;
        speech.setLocale(locale);
        for (const QVoice& voice : speech.availableVoices()) {
            const bool listed =
                std::any_of(found.begin(), found.end(),
                            [&](const TFrenchVoice& known) { return known.Name == voice.name(); });
            if (!listed)
                found.push_back({locale, voice.name()});
        }
    }
    return found;
}

TQtVoice::TQtVoice() {
    const QStringList engines = QTextToSpeech::availableEngines();
    const QString engine =
        engines.contains(QStringLiteral("speechd")) ? QStringLiteral("speechd") : QString();
    if (engines.isEmpty())
        return;
    // A speech-dispatcher started by this very connection lists no voice at all until its modules
    // are loaded, a moment later that a busy machine can stretch to seconds. An engine that lists
    // voices but no French one has none to wait for.
    const QDeadlineTimer deadline(std::chrono::seconds(10));
    for (bool first = true;; first = false) {
        if (!first)
            QThread::msleep(100);
        speech_ = std::make_unique<QTextToSpeech>(engine);
        if (speech_->state() == QTextToSpeech::Error)
            return;
        voices_ = FindFrenchVoices(*speech_);
        if (!voices_.empty() || !speech_->availableLocales().isEmpty() || deadline.hasExpired())
            break;
    }
    if (voices_.empty())
        return;
    Use(voices_.front());
    QObject::connect(speech_.get(), &QTextToSpeech::stateChanged, speech_.get(),
                     [this](QTextToSpeech::State state) { StateChanged(state); });
}

TQtVoice::~TQtVoice() = default;

// A change of locale changes the voice too: the voice goes after its locale.
void TQtVoice::Use(const TFrenchVoice& voice) {
    speech_->setLocale(voice.Locale);
    for (const QVoice& listed : speech_->availableVoices())
        if (listed.name() == voice.Name)
            speech_->setVoice(listed);
}

QString TQtVoice::VoiceName() const {
    return Available() ? speech_->voice().name() : QString();
}

QStringList TQtVoice::FrenchVoices() const {
    QStringList names;
    for (const TFrenchVoice& voice : voices_)
        names << voice.Name;
    return names;
}

TVoiceChoice TQtVoice::Choice() const {
    if (!Available())
        return {};
    return {VoiceName(), speech_->rate(), speech_->volume()};
}

void TQtVoice::Choose(const TVoiceChoice& choice) {
    if (!Available())
        return;
    const TVoiceChoice kept = WithinRanges(choice);
    const auto named = std::find_if(voices_.begin(), voices_.end(), [&](const TFrenchVoice& voice) {
        return voice.Name == kept.Name;
    });
    if (named != voices_.end() && named->Name != VoiceName())
        Use(*named);
    speech_->setRate(kept.Rate);
    speech_->setVolume(kept.Volume);
}

void TQtVoice::Say(const QString& text, std::function<void()> said) {
    if (!Available()) {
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
    if (Available())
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
