#pragma once

#include "Voice.h"

#include <QList>
#include <QStringList>

// The voice of the tests: it writes down what it is asked to say and how, and the test says when
// a sentence has been said.
class TRecordingVoice final : public TVoice {
public:
    [[nodiscard]] bool Available() const override { return Present; }
    void Say(const QString& text, std::function<void()> said) override {
        Sentences << text;
        SaidWith << Current;
        said_ = std::move(said);
        Speaking = true;
    }
    void Stop() override {
        said_ = nullptr;
        Speaking = false;
    }
    [[nodiscard]] QStringList FrenchVoices() const override {
        return Present ? Voices : QStringList();
    }
    [[nodiscard]] TVoiceChoice Choice() const override { return Current; }
    void Choose(const TVoiceChoice& choice) override {
        const QString name = Current.Name;
        Current = WithinRanges(choice);
        if (!FrenchVoices().contains(Current.Name))
            Current.Name = name;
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
    QStringList Voices{QStringLiteral("Amélie"), QStringLiteral("Thomas"),
                       QStringLiteral("Virginie (Belgique)")};
    TVoiceChoice Current{Voices.front()};
    QStringList Sentences;
    QList<TVoiceChoice> SaidWith; // the choice each sentence was said with

private:
    std::function<void()> said_;
};
