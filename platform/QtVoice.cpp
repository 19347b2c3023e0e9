#include "QtVoice.h"

#include <QDeadlineTimer>
#include <QTextToSpeech>
#include <QThread>
#include <QVoice>

#include <algorithm>
#include <chrono>

// Every voice of every French locale; espeak-ng lists each with its hundred variants, which
// FrenchVoicesOf leaves out.
std::vector<TFrenchVoice> TQtVoice::FindFrenchVoices(QTextToSpeech& speech,
                                                     const std::function<void()>& answered) {
    std::vector<TListedVoice> listed;
    for (const QLocale& locale : speech.availableLocales()) {
        if (locale.language() != QLocale::French)
            continue;
        // Qt lists the voices of one locale at a time, the server's language set for each.
        speech.setLocale(locale);
        if (answered)
            answered();
        for (const QVoice& voice : speech.availableVoices())
            listed.push_back({voice.name(), locale});
    }
    return FrenchVoicesOf(listed);
}

TQtVoice::TQtVoice(const std::function<void()>& answered) {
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
        // Qt 6.4's speechd engine connects and lists the server's voices (some 13,000 with
        // espeak-ng) as it is made: about 2 s.
        speech_ = std::make_unique<QTextToSpeech>(engine);
        if (answered)
            answered();
        if (speech_->state() == QTextToSpeech::Error)
            return;
        voices_ = FindFrenchVoices(*speech_, answered);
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
        if (listed.name() == voice.Engine)
            speech_->setVoice(listed);
}

QString TQtVoice::VoiceName() const {
    return Available() ? speech_->voice().name() : QString();
}

TVoiceChoice TQtVoice::Choice() const {
    if (!Available())
        return {};
    const TFrenchVoice* used = FrenchVoiceNamed(voices_, VoiceName());
    return {used ? used->Shown : QString(), speech_->rate(), speech_->volume()};
}

void TQtVoice::Choose(const TVoiceChoice& choice) {
    if (!Available())
        return;
    const TVoiceChoice kept = WithinRanges(choice);
    const TFrenchVoice* named = FrenchVoiceNamed(voices_, kept.Name);
    if (named && named->Engine != VoiceName())
        Use(*named);
    speech_->setRate(kept.Rate);
    speech_->setVolume(kept.Volume);
}

void TQtVoice::Say(const QString& text, std::function<void()> begun, std::function<void()> said) {
    if (!Available()) {
        if (said)
            said();
        return;
    }
    begun_ = std::move(begun);
    said_ = std::move(said);
    started_ = false;
    speech_->stop();
    speech_->say(text);
}

void TQtVoice::Stop() {
    begun_ = nullptr;
    said_ = nullptr;
    if (Available())
        speech_->stop();
}

void TQtVoice::StateChanged(int state) {
    if (state == QTextToSpeech::Speaking) {
        started_ = true;
        std::function<void()> begun = std::move(begun_);
        begun_ = nullptr;
        if (begun)
            begun();
        return;
    }
    // The Ready of a sentence cut off comes before the next one has begun.
    const bool ended = (state == QTextToSpeech::Ready && started_) || state == QTextToSpeech::Error;
    if (!ended || !said_)
        return;
    started_ = false;
    begun_ = nullptr;
    std::function<void()> said = std::move(said_);
    said_ = nullptr;
    said();
}
