#pragma once

#include "Voice.h"

#include <QStringList>

// The voice of the tests: it writes down what it is asked to say, and the test says when a
// sentence has been said.
class TRecordingVoice final : public TVoice {
public:
    [[nodiscard]] bool Available() const override { return Present; }
    void Say(const QString& text, std::function<void()> said) override {
        Sentences << text;
        said_ = std::move(said);
        Speaking = true;
    }
    void Stop() override {
        said_ = nullptr;
        Speaking = false;
    }
    // The sentence being said comes to its end.
    void Finish() {
        Speaking = false;
        std::function<void()> said = std::move(said_);
        said_ = nullptr;
        if (said)
            said();
    }
    [[nodiscard]] QString Last() const {
        return Sentences.isEmpty() ? QString() : Sentences.last();
    }

    bool Present = true;
    bool Speaking = false;
    QStringList Sentences;

private:
    std::function<void()> said_;
};
