#pragma once

#include "AsyncVoice.h"
#include "VoiceEngine.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>
#include <time.h>
#include <vector>

// A speech server of the tests, behind the engine that TAsyncVoice makes on its own thread. Every
// call to it (making the engine, choosing, saying, stopping) is let through by its gate: a test
// that closes it has a server that does not answer until it says so. It notes each call, and
// each one made from the test's own thread, where the window's calls come from: none should.
class TFakeSpeech {
public:
    using TPermits = int;
    static constexpr TPermits kOpen = std::numeric_limits<TPermits>::max();

    TFakeSpeech() : windowThread_(std::this_thread::get_id()) {}

    // Held calls wait until they are let through: none, n more, or all from now on.
    void Close() { Permit(0); }
    void Let(TPermits calls) {
        const std::lock_guard lock(mutex_);
        if (permits_ != kOpen)
            permits_ += calls;
        changed_.notify_all();
    }
    void Open() { Permit(kOpen); }

    // What the server does with a sentence it accepts: begin it at once, then end it at once.
    bool Begins = true;
    bool Finishes = true;
    // The voices it offers; none: a server without a French voice.
    std::vector<TFrenchVoice> Voices{
        {QStringLiteral("Français (France)"), QStringLiteral("French (France)"),
         QLocale(QLocale::French, QLocale::France)},
        {QStringLiteral("Français (Belgique)"), QStringLiteral("French (Belgium)"),
         QLocale(QLocale::French, QLocale::Belgium)}};
    // Making the engine takes this many calls to the server, each answered in turn, after
    // working this long on the voice's thread (as Qt reads the server's thousands of voices).
    int MakingCalls = 1;
    std::chrono::milliseconds MakingWork{0};

    // The calls that reached the server, in order: "make", "say 7 fois 8", "choose …", "stop".
    [[nodiscard]] QStringList Calls() const {
        const std::lock_guard lock(mutex_);
        return calls_;
    }
    [[nodiscard]] int CallsFromWindowThread() const {
        const std::lock_guard lock(mutex_);
        return fromWindowThread_;
    }
    // Waits (on the server's side, never by sleeping) until call has reached the server, held
    // or not; false if it has not after a long while, a fault of the test.
    bool WaitForCall(const QString& call) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(20),
                                 [&] { return calls_.contains(call); });
    }

    // The sentence the server is saying comes to its beginning, or its end: for a server told
    // not to do either by itself.
    // Both wait until the last sentence that reached the server has been taken in by it: the
    // call is noted before the engine holds its reactions, and a beginning or an end sent in
    // between would be lost.
    void Begin() { Run(begun_); }
    void Finish() { Run(said_); }

    // Each call: noted, then held at the gate until let through.
    void Enter(const QString& call) {
        std::unique_lock lock(mutex_);
        calls_ << call;
        if (call.startsWith(QStringLiteral("say ")))
            ++saysEntered_;
        if (std::this_thread::get_id() == windowThread_)
            ++fromWindowThread_;
        changed_.notify_all();
        changed_.wait(lock, [this] { return permits_ > 0; });
        if (permits_ != kOpen)
            --permits_;
    }
    void Hold(std::function<void()> begun, std::function<void()> said) {
        const std::lock_guard lock(mutex_);
        begun_ = std::move(begun);
        said_ = std::move(said);
        ++saysTaken_;
        changed_.notify_all();
    }
    // A sentence begun and ended at once: nothing to hold, but taken in all the same.
    void Taken() {
        const std::lock_guard lock(mutex_);
        ++saysTaken_;
        changed_.notify_all();
    }

private:
    void Permit(TPermits permits) {
        const std::lock_guard lock(mutex_);
        permits_ = permits;
        changed_.notify_all();
    }
    void Run(std::function<void()>& slot) {
        std::function<void()> run;
        {
            std::unique_lock lock(mutex_);
            changed_.wait_for(lock, std::chrono::seconds(20),
                              [this] { return saysTaken_ >= saysEntered_; });
            run = std::move(slot);
            slot = nullptr;
        }
        if (run)
            run();
    }

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    TPermits permits_ = kOpen;
    QStringList calls_;
    int fromWindowThread_ = 0;
    std::thread::id windowThread_;
    std::function<void()> begun_;
    std::function<void()> said_;
    int saysEntered_ = 0; // "say" calls that reached the server
    int saysTaken_ = 0;   // of those, the ones the engine has taken in
};

// The engine over a TFakeSpeech, made and used on the voice's thread.
class TFakeVoiceEngine final : public TVoiceEngine {
public:
    explicit TFakeVoiceEngine(std::shared_ptr<TFakeSpeech> speech)
        : speech_(std::move(speech)), voices_(speech_->Voices) {
        if (!voices_.empty())
            choice_.Name = voices_.front().Shown;
    }

    [[nodiscard]] std::vector<TFrenchVoice> FrenchVoices() const override { return voices_; }
    [[nodiscard]] TVoiceChoice Choice() const override { return choice_; }
    void Choose(const TVoiceChoice& choice) override {
        speech_->Enter(
            QStringLiteral("choose %1 %2 %3").arg(choice.Name).arg(choice.Rate).arg(choice.Volume));
        const TFrenchVoice* named = FrenchVoiceNamed(voices_, choice.Name);
        choice_ = WithinRanges(choice);
        choice_.Name = named ? named->Shown : voices_.front().Shown;
    }
    void Say(const QString& text, std::function<void()> begun,
             std::function<void()> said) override {
        speech_->Enter(QStringLiteral("say ") + text);
        if (speech_->Begins && begun)
            begun();
        if (speech_->Begins && speech_->Finishes) {
            speech_->Taken();
            if (said)
                said();
            return;
        }
        speech_->Hold(speech_->Begins ? nullptr : std::move(begun), std::move(said));
    }
    // What is held stays: a server may still send the end of a sentence it was told to stop.
    void Stop() override { speech_->Enter(QStringLiteral("stop")); }

private:
    std::shared_ptr<TFakeSpeech> speech_;
    std::vector<TFrenchVoice> voices_;
    TVoiceChoice choice_;
};

// Keeps this thread working until it has used that much processor time: a measure of work done,
// not of time waited.
inline void WorkFor(std::chrono::milliseconds work) {
    const auto used = [] {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
    };
    const auto until = used() + work;
    while (used() < until) {
    }
}

// How TAsyncVoice makes the fake's engine: each of the server's calls answered as it returns.
inline TAsyncVoice::TMakeEngine FakeEngine(std::shared_ptr<TFakeSpeech> speech) {
    return [speech](const std::function<void()>& answered) -> std::unique_ptr<TVoiceEngine> {
        WorkFor(speech->MakingWork);
        for (int call = 0; call < speech->MakingCalls; ++call) {
            speech->Enter(QStringLiteral("make"));
            answered();
        }
        return std::make_unique<TFakeVoiceEngine>(speech);
    };
}
