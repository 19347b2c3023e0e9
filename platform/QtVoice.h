#pragma once

#include "Voice.h"

#include <memory>

class QTextToSpeech;

// Qt TextToSpeech over speech-dispatcher where it is there ("speechd"), on its first French voice.
class TQtVoice final : public TVoice {
public:
    TQtVoice();
    ~TQtVoice() override;

    [[nodiscard]] bool Available() const override { return available_; }
    void Say(const QString& text, std::function<void()> said) override;
    void Stop() override;

    // The name of the voice chosen, empty without one.
    [[nodiscard]] QString VoiceName() const;

private:
    void StateChanged(int state);

    std::unique_ptr<QTextToSpeech> speech_;
    bool available_ = false;
    bool started_ = false; // the current sentence has begun: the next Ready is its end
    std::function<void()> said_;
};
