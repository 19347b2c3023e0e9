#pragma once

#include "FrenchVoices.h"
#include "VoiceEngine.h"

#include <functional>
#include <memory>
#include <vector>

class QTextToSpeech;

// Qt TextToSpeech over speech-dispatcher where it is there ("speechd"), on its first French voice
// until another is chosen. Its calls wait on the speech server: it is made and used on the
// voice's own thread (TAsyncVoice), never on the window's.
class TQtVoice final : public TVoiceEngine {
public:
    // answered runs each time the server has answered one of the calls that making the voice
    // takes.
    explicit TQtVoice(const std::function<void()>& answered = {});
    ~TQtVoice() override;

    [[nodiscard]] std::vector<TFrenchVoice> FrenchVoices() const override { return voices_; }
    [[nodiscard]] TVoiceChoice Choice() const override;
    void Choose(const TVoiceChoice& choice) override;
    void Say(const QString& text, std::function<void()> begun, std::function<void()> said) override;
    void Stop() override;

    // The engine's name of the voice in use, empty without one.
    [[nodiscard]] QString VoiceName() const;

private:
    [[nodiscard]] bool Available() const { return !voices_.empty(); }
    static std::vector<TFrenchVoice> FindFrenchVoices(QTextToSpeech& speech,
                                                      const std::function<void()>& answered);
    void Use(const TFrenchVoice& voice);
    void StateChanged(int state);

    std::unique_ptr<QTextToSpeech> speech_;
    std::vector<TFrenchVoice> voices_;
    bool started_ = false; // the current sentence has begun: the next Ready is its end
    std::function<void()> begun_;
    std::function<void()> said_;
};
