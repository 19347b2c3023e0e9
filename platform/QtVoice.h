#pragma once

#include "Voice.h"

#include <QLocale>

#include <memory>
#include <vector>

class QTextToSpeech;

// Qt TextToSpeech over speech-dispatcher where it is there ("speechd"), on its first French voice
// until another is chosen.
class TQtVoice final : public TVoice {
public:
    TQtVoice();
    ~TQtVoice() override;

    [[nodiscard]] bool Available() const override { return !voices_.empty(); }
    void Say(const QString& text, std::function<void()> said) override;
    void Stop() override;
    [[nodiscard]] QStringList FrenchVoices() const override;
    [[nodiscard]] TVoiceChoice Choice() const override;
    void Choose(const TVoiceChoice& choice) override;

    // The name of the voice chosen, empty without one.
    [[nodiscard]] QString VoiceName() const;

private:
    // Qt lists the voices of one locale at a time: each is chosen with its own.
    struct TFrenchVoice {
        QLocale Locale;
        QString Name;
    };

    static std::vector<TFrenchVoice> FindFrenchVoices(QTextToSpeech& speech);
    void Use(const TFrenchVoice& voice);
    void StateChanged(int state);

    std::unique_ptr<QTextToSpeech> speech_;
    std::vector<TFrenchVoice> voices_;
    bool started_ = false; // the current sentence has begun: the next Ready is its end
    std::function<void()> said_;
};
