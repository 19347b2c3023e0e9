#pragma once

#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>

class QObject;

// How the voice speaks: which French voice, its rate (-1 slow to 1 fast, 0 the engine's own) and
// its volume (0 silent to 1 loudest).
struct TVoiceChoice {
    QString Name;
    double Rate = 0;
    double Volume = 1;
    bool operator==(const TVoiceChoice&) const = default;
};

// Where the voice is: not yet looked for (nobody has asked for reading aloud), being looked for
// (the speech server has not answered yet), there, not there, or dropped for the rest of the
// run because it stopped answering.
enum class TVoiceState { Unsought, Looking, Ready, Absent, Dropped };

// What reads the questions aloud: a French voice, or nothing where none is installed.
class TVoice {
public:
    virtual ~TVoice() = default;

    // A voice that answers at once is Ready or Absent from the start.
    [[nodiscard]] virtual TVoiceState State() const {
        return Available() ? TVoiceState::Ready : TVoiceState::Absent;
    }
    // Starts looking for the voice when nobody has asked for it yet; State() tells what it finds.
    virtual void Seek() {}
    // changed runs on context's thread after every change of State(), until context is gone.
    virtual void OnStateChanged(QObject* /*context*/, std::function<void()> /*changed*/) {}

    // True when an engine with a French voice is there; without one nothing is said. A voice
    // still being looked for answers from what it knows so far: false.
    [[nodiscard]] virtual bool Available() const = 0;
    // Says text, cutting off what was being said. said runs once the whole sentence has been
    // said, never for a sentence cut off.
    virtual void Say(const QString& text, std::function<void()> said = {}) = 0;
    virtual void Stop() = 0;

    // The names of the French voices installed, the one used by default first; empty without one.
    [[nodiscard]] virtual QStringList FrenchVoices() const = 0;
    [[nodiscard]] virtual TVoiceChoice Choice() const = 0;
    // For what is said next. A name not among FrenchVoices() keeps the voice in use (a voice
    // remembered and since removed); rate and volume are brought within their ranges.
    virtual void Choose(const TVoiceChoice& choice) = 0;
};

// No voice at all, as where no engine is installed: what is to be said counts as said at once.
class TNoVoice final : public TVoice {
public:
    [[nodiscard]] bool Available() const override { return false; }
    void Say(const QString&, std::function<void()> said) override {
        if (said)
            said();
    }
    void Stop() override {}
    [[nodiscard]] QStringList FrenchVoices() const override { return {}; }
    [[nodiscard]] TVoiceChoice Choice() const override { return {}; }
    void Choose(const TVoiceChoice&) override {}
};

// A choice as Choose keeps it: rate and volume within their ranges, the name left to the voice.
[[nodiscard]] inline TVoiceChoice WithinRanges(TVoiceChoice choice) {
    choice.Rate = std::clamp(choice.Rate, -1.0, 1.0);
    choice.Volume = std::clamp(choice.Volume, 0.0, 1.0);
    return choice;
}

// What to install for a French voice, in the tooltip of every read-aloud option without one.
inline QString NoVoiceHint() {
    // The voice, and Qt's plugin that reaches it: Qt only suggests the plugin.
    return QStringLiteral("Aucune voix française\u202F: installez les paquets "
                          "speech-dispatcher-espeak-ng et qt6-speech-speechd-plugin pour "
                          "entendre les questions.");
}

// The window's note once the voice has stopped answering, and the tooltip of the read-aloud
// options from then on.
inline QString DroppedVoiceNote() {
    return QStringLiteral("La voix ne répond pas\u202F: lecture à voix haute désactivée");
}
