#pragma once

#include <QString>

#include <functional>

// What reads the questions aloud: a French voice, or nothing where none is installed.
class TVoice {
public:
    virtual ~TVoice() = default;

    // True when an engine with a French voice is there; without one nothing is said.
    [[nodiscard]] virtual bool Available() const = 0;
    // Says text, cutting off what was being said. said runs once the whole sentence has been
    // said, never for a sentence cut off.
    virtual void Say(const QString& text, std::function<void()> said = {}) = 0;
    virtual void Stop() = 0;
};

// What to install for a French voice, in the tooltip of every read-aloud option without one.
inline QString NoVoiceHint() {
    return QStringLiteral("Aucune voix française : installez le paquet "
                          "speech-dispatcher-espeak-ng pour entendre les questions.");
}
