#pragma once

#include "FrenchVoices.h"
#include "Voice.h"
#include "VoiceEngine.h"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QThread;

// The voice as the window uses it: a TVoiceEngine made and used on a thread of its own, with its
// own event loop, so that the window's thread never waits on the speech server. Every call
// returns at once: it is queued to the voice's thread, and what the engine answers comes back
// queued to the thread that made this voice. Available(), FrenchVoices() and Choice() tell what
// is known so far. The engine is made only when the voice is first sought (Seek, or a sentence
// to say).
//
// Every request has a time limit: an engine that leaves what it was asked (to be made, to choose
// a voice, to begin a sentence, to stop) without an answer for kAnswerLimit, or that does not
// finish a sentence in time, is dropped for the rest of the run. Its sentence then counts as
// said, at the limit, and every later one at once: a question waiting for its sentence always
// gets its time. A voice's thread that is working hard on an answer (not waiting on the
// server) is given more time.
class TAsyncVoice final : public QObject, public TVoice {
    Q_OBJECT

public:
    using TTime = std::chrono::nanoseconds;
    // Makes the engine, on the voice's thread; answered tells that the server has answered one
    // of the calls that making it takes, so that a slow start is not taken for a silent one.
    // nullptr: no engine, as where none is installed.
    using TMakeEngine =
        std::function<std::unique_ptr<TVoiceEngine>(const std::function<void()>& answered)>;
    // The time the limits count on.
    using TClock = std::function<TTime()>;

    static constexpr std::chrono::seconds kAnswerLimit{3};

    // clock: the steady clock unless a test gives its own (and calls CheckLimits itself).
    explicit TAsyncVoice(TMakeEngine make, TClock clock = {});
    ~TAsyncVoice() override;
    TAsyncVoice(const TAsyncVoice&) = delete;
    TAsyncVoice& operator=(const TAsyncVoice&) = delete;

    [[nodiscard]] TVoiceState State() const override { return state_; }
    void Seek() override;
    void OnStateChanged(QObject* context, std::function<void()> changed) override;
    [[nodiscard]] bool Available() const override { return state_ == TVoiceState::Ready; }
    void Say(const QString& text, std::function<void()> said) override;
    void Stop() override;
    [[nodiscard]] QStringList FrenchVoices() const override;
    [[nodiscard]] TVoiceChoice Choice() const override;
    void Choose(const TVoiceChoice& choice) override;

    // What the limits' timer runs: an engine past a limit is dropped.
    void CheckLimits();
    // When the next limit runs out; nullopt while nothing is awaited.
    [[nodiscard]] std::optional<TTime> NextLimit() const;
    // The longest a sentence may take once begun: the answer limit, or twice the time it takes
    // to say at the chosen rate when that is longer.
    [[nodiscard]] static TTime SentenceLimit(qsizetype characters, double rate);

signals:
    void StateChanged();

private:
    class TWorker;
    class TLink;
    struct TSentence {
        std::uint64_t Id = 0;
        std::function<void()> Said;
        qsizetype Characters = 0;
        std::optional<TTime> BegunAt;
    };

    [[nodiscard]] TTime Now() const { return clock_(); }
    [[nodiscard]] bool Answering() const {
        return state_ == TVoiceState::Looking || state_ == TVoiceState::Ready;
    }
    [[nodiscard]] bool Awaiting() const;
    // Queues call to the voice's thread; its return is the engine's answer.
    void Ask(std::function<void(TWorker&)> call);
    // A choice as this voice keeps it: within ranges, the name one of the voices offered.
    [[nodiscard]] TVoiceChoice Offered(const TVoiceChoice& choice, const QString& otherwise) const;
    // The engine answered, now.
    void Hear();
    void ArmLimit();
    void Drop();
    // What comes back from the voice's thread.
    void Heard();
    void Answered(std::uint64_t request);
    void Made(const std::vector<TFrenchVoice>& voices, const TVoiceChoice& choice);
    void Begun(std::uint64_t sentence);
    void Said(std::uint64_t sentence);

    TMakeEngine make_;
    TClock clock_;
    TVoiceState state_ = TVoiceState::Unsought;
    QThread* thread_ = nullptr;
    TWorker* worker_ = nullptr; // lives on thread_, which deletes it as it ends
    std::shared_ptr<TLink> link_;
    QTimer limit_;

    std::uint64_t asked_ = 0;    // requests queued to the engine
    std::uint64_t answered_ = 0; // the last one answered: they are answered in turn
    TTime heard_{};              // when the engine last answered anything
    TTime worked_{};             // the processor time its thread had used by then
    std::uint64_t sentences_ = 0;
    std::optional<TSentence> sentence_; // the one being said, until said or cut off

    std::vector<TFrenchVoice> voices_;
    TVoiceChoice choice_;
    std::optional<TVoiceChoice> pending_; // chosen before the engine was known
};
