#pragma once

#include "FrenchVoices.h"
#include "Voice.h"

#include <QString>

#include <functional>
#include <vector>

// What the asynchronous voice (TAsyncVoice) drives on its own thread: the system's speech
// (TQtVoice) or a test's fake. Every call may block for as long as the speech server takes to
// answer, so none is ever made from the window's thread.
class TVoiceEngine {
public:
    virtual ~TVoiceEngine() = default;

    // The French voices offered, the one used by default first; empty without one.
    [[nodiscard]] virtual std::vector<TFrenchVoice> FrenchVoices() const = 0;
    // The voice in use by its shown name, its rate and volume.
    [[nodiscard]] virtual TVoiceChoice Choice() const = 0;
    // For what is said next: the voice that the name stands for (FrenchVoiceNamed), else the
    // one in use; rate and volume brought within their ranges.
    virtual void Choose(const TVoiceChoice& choice) = 0;
    // Says text, cutting off what was being said. begun runs when the engine starts saying it,
    // said once it has all been said; neither for a sentence cut off. Both may run on any
    // thread.
    virtual void Say(const QString& text, std::function<void()> begun,
                     std::function<void()> said) = 0;
    virtual void Stop() = 0;
};
