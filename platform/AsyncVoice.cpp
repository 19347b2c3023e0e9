#include "AsyncVoice.h"

#include <QDeadlineTimer>
#include <QMetaObject>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>

#include <pthread.h>
#include <time.h>

namespace {

using namespace std::chrono_literals;

// How long the end of the voice waits for its thread: the window is already closed.
constexpr std::chrono::milliseconds kEndWait = 1s;
// What a character takes to say at the engine's own rate; espeak-ng says about 15 a second.
constexpr std::chrono::milliseconds kSpeakingPerCharacter = 70ms;
// A voice's thread that has worked this long since the engine last answered is busy on the
// answer, not waiting for one: Qt 6.4 reads speech-dispatcher's 13,000 voices for over a second
// of processor time, which a slow machine stretches past the limit.
constexpr std::chrono::milliseconds kBusy = 1s;

// A thread still inside a call that its server never answered: it cannot be ended, so it is
// left to end with the process (QThread may not be deleted while it runs).
std::vector<QThread*>& AbandonedThreads() {
    static auto* threads = new std::vector<QThread*>;
    return *threads;
}

} // namespace

// Lives on the voice's thread: the engine is made there and every call to it runs there.
class TAsyncVoice::TWorker final : public QObject {
public:
    // Run on the voice's thread first: its processor clock, which the other side reads.
    void Start() {
        clockid_t clock{};
        if (pthread_getcpuclockid(pthread_self(), &clock) != 0)
            return;
        clock_.store(clock);
        timed_.store(true);
    }
    // The processor time the voice's thread has used so far; 0 before Start.
    [[nodiscard]] TTime Worked() const {
        timespec used{};
        if (!timed_.load() || clock_gettime(clock_.load(), &used) != 0)
            return TTime(0);
        return std::chrono::seconds(used.tv_sec) + std::chrono::nanoseconds(used.tv_nsec);
    }

    std::unique_ptr<TVoiceEngine> Engine;
    bool Speaks = false; // the engine has a French voice

private:
    std::atomic<clockid_t> clock_{};
    std::atomic<bool> timed_{false};
};

// The way back from the voice's thread to this side. Cut when this side goes or drops the
// engine: what the engine answers after that is lost.
class TAsyncVoice::TLink {
public:
    explicit TLink(TAsyncVoice* voice) : voice_(voice) {}

    // Runs answer on the voice's side, later, from its event loop; callable from any thread.
    void Post(std::function<void(TAsyncVoice&)> answer) {
        const std::lock_guard lock(mutex_);
        if (!voice_)
            return;
        QMetaObject::invokeMethod(
            voice_, [voice = voice_, answer = std::move(answer)] { answer(*voice); },
            Qt::QueuedConnection);
    }
    void Cut() {
        const std::lock_guard lock(mutex_);
        voice_ = nullptr;
    }

private:
    std::mutex mutex_;
    TAsyncVoice* voice_;
};

TAsyncVoice::TAsyncVoice(TMakeEngine make, TClock clock)
    : make_(std::move(make)), clock_(std::move(clock)), link_(std::make_shared<TLink>(this)) {
    if (!clock_)
        clock_ = [] {
            return std::chrono::duration_cast<TTime>(
                std::chrono::steady_clock::now().time_since_epoch());
        };
    limit_.setSingleShot(true);
    limit_.setTimerType(Qt::PreciseTimer);
    connect(&limit_, &QTimer::timeout, this, [this] { CheckLimits(); });
}

TAsyncVoice::~TAsyncVoice() {
    link_->Cut();
    if (!thread_)
        return;
    thread_->quit();
    if (thread_->wait(QDeadlineTimer(kEndWait))) {
        delete thread_;
        return;
    }
    AbandonedThreads().push_back(thread_);
}

void TAsyncVoice::Seek() {
    if (state_ != TVoiceState::Unsought)
        return;
    if (!make_) {
        state_ = TVoiceState::Absent;
        emit StateChanged();
        return;
    }
    state_ = TVoiceState::Looking;
    thread_ = new QThread;
    thread_->setObjectName(QStringLiteral("Voix"));
    worker_ = new TWorker;
    worker_->moveToThread(thread_);
    connect(thread_, &QThread::finished, worker_, &QObject::deleteLater);
    thread_->start();
    Ask([make = std::move(make_), link = link_](TWorker& worker) {
        worker.Start();
        const auto answered = [link] { link->Post([](TAsyncVoice& voice) { voice.Heard(); }); };
        try {
            worker.Engine = make(answered);
        } catch (...) {
            // The maker reports its own failures; an exception must not reach Qt's event loop.
            worker.Engine.reset();
        }
        std::vector<TFrenchVoice> voices;
        TVoiceChoice choice;
        if (worker.Engine) {
            voices = worker.Engine->FrenchVoices();
            choice = worker.Engine->Choice();
        }
        worker.Speaks = !voices.empty();
        link->Post([voices, choice](TAsyncVoice& voice) { voice.Made(voices, choice); });
    });
    emit StateChanged();
}

void TAsyncVoice::OnStateChanged(QObject* context, std::function<void()> changed) {
    connect(this, &TAsyncVoice::StateChanged, context, std::move(changed));
}

bool TAsyncVoice::Awaiting() const {
    return asked_ > answered_ || (sentence_ && !sentence_->BegunAt);
}

void TAsyncVoice::Ask(std::function<void(TWorker&)> call) {
    if (!Awaiting())
        Hear(); // the limit counts from the first request that waits
    const std::uint64_t request = ++asked_;
    QMetaObject::invokeMethod(
        worker_,
        [worker = worker_, link = link_, call = std::move(call), request] {
            call(*worker);
            link->Post([request](TAsyncVoice& voice) { voice.Answered(request); });
        },
        Qt::QueuedConnection);
    ArmLimit();
}

void TAsyncVoice::Say(const QString& text, std::function<void()> said) {
    Seek();
    const std::uint64_t id = ++sentences_;
    if (!Answering()) {
        // Nothing to say it: said at once, though not from inside this call.
        sentence_ = TSentence{id, std::move(said), text.size(), Now()};
        QMetaObject::invokeMethod(
            this, [this, id] { Said(id); }, Qt::QueuedConnection);
        return;
    }
    Ask([text, id, link = link_](TWorker& worker) {
        const auto said = [link, id] { link->Post([id](TAsyncVoice& voice) { voice.Said(id); }); };
        if (!worker.Speaks) {
            said();
            return;
        }
        worker.Engine->Say(
            text, [link, id] { link->Post([id](TAsyncVoice& voice) { voice.Begun(id); }); }, said);
    });
    sentence_ = TSentence{id, std::move(said), text.size(), std::nullopt};
    ArmLimit();
}

void TAsyncVoice::Stop() {
    sentence_.reset();
    if (!Answering())
        return;
    Ask([](TWorker& worker) {
        if (worker.Speaks)
            worker.Engine->Stop();
    });
}

QStringList TAsyncVoice::FrenchVoices() const {
    QStringList names;
    if (state_ == TVoiceState::Ready)
        for (const TFrenchVoice& voice : voices_)
            names << voice.Shown;
    return names;
}

TVoiceChoice TAsyncVoice::Choice() const {
    switch (state_) {
    case TVoiceState::Ready:
        return choice_;
    case TVoiceState::Unsought:
    case TVoiceState::Looking:
        return pending_.value_or(TVoiceChoice{});
    case TVoiceState::Absent:
    case TVoiceState::Dropped:
        break;
    }
    return {};
}

TVoiceChoice TAsyncVoice::Offered(const TVoiceChoice& choice, const QString& otherwise) const {
    TVoiceChoice kept = WithinRanges(choice);
    const TFrenchVoice* named = FrenchVoiceNamed(voices_, kept.Name);
    kept.Name = named ? named->Shown : otherwise;
    return kept;
}

void TAsyncVoice::Choose(const TVoiceChoice& choice) {
    switch (state_) {
    case TVoiceState::Unsought:
    case TVoiceState::Looking:
        // Kept whole until the voices are known: the name may be a variant of one of them.
        pending_ = WithinRanges(choice);
        return;
    case TVoiceState::Ready:
        choice_ = Offered(choice, choice_.Name);
        Ask([choice = choice_](TWorker& worker) {
            if (worker.Speaks)
                worker.Engine->Choose(choice);
        });
        return;
    case TVoiceState::Absent:
    case TVoiceState::Dropped:
        return;
    }
}

TAsyncVoice::TTime TAsyncVoice::SentenceLimit(qsizetype characters, double rate) {
    // Rate 1 says twice as fast as the engine's own rate, -1 half as fast.
    const double slower = std::exp2(-std::clamp(rate, -1.0, 1.0));
    const std::chrono::duration<double, std::milli> saying =
        kSpeakingPerCharacter * characters * slower;
    return std::max<TTime>(kAnswerLimit, std::chrono::duration_cast<TTime>(2 * saying));
}

std::optional<TAsyncVoice::TTime> TAsyncVoice::NextLimit() const {
    if (!Answering())
        return std::nullopt;
    std::optional<TTime> limit;
    if (Awaiting())
        limit = heard_ + kAnswerLimit;
    if (sentence_ && sentence_->BegunAt) {
        const TTime end = *sentence_->BegunAt + SentenceLimit(sentence_->Characters, choice_.Rate);
        limit = limit ? std::min(*limit, end) : end;
    }
    return limit;
}

void TAsyncVoice::ArmLimit() {
    const std::optional<TTime> limit = NextLimit();
    if (!limit) {
        limit_.stop();
        return;
    }
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*limit - Now());
    limit_.start(std::max(wait, std::chrono::milliseconds(0)));
}

void TAsyncVoice::Hear() {
    heard_ = Now();
    worked_ = worker_ ? worker_->Worked() : TTime(0);
}

void TAsyncVoice::CheckLimits() {
    const std::optional<TTime> limit = NextLimit();
    if (!limit || Now() < *limit) {
        ArmLimit();
        return;
    }
    // A sentence's end is the server's to send; an answer may still be on the voice's thread.
    const bool saying = sentence_ && sentence_->BegunAt && !Awaiting();
    if (!saying && worker_->Worked() - worked_ >= kBusy) {
        Hear();
        ArmLimit();
        return;
    }
    Drop();
}

void TAsyncVoice::Drop() {
    state_ = TVoiceState::Dropped;
    link_->Cut();
    // The thread ends once the engine gives back the call it is stuck in, if it ever does.
    thread_->quit();
    limit_.stop();
    std::function<void()> said;
    if (sentence_)
        said = std::move(sentence_->Said);
    sentence_.reset();
    emit StateChanged();
    if (said)
        said();
}

void TAsyncVoice::Heard() {
    if (!Answering())
        return;
    Hear();
    ArmLimit();
}

void TAsyncVoice::Answered(std::uint64_t request) {
    if (!Answering())
        return;
    answered_ = std::max(answered_, request);
    Hear();
    ArmLimit();
}

void TAsyncVoice::Made(const std::vector<TFrenchVoice>& voices, const TVoiceChoice& choice) {
    if (state_ != TVoiceState::Looking)
        return;
    voices_ = voices;
    if (voices_.empty()) {
        // The thread stays: a sentence queued while the voice was looked for is answered there.
        state_ = TVoiceState::Absent;
        limit_.stop();
    } else {
        state_ = TVoiceState::Ready;
        const QString used = choice.Name.isEmpty() ? voices_.front().Shown : choice.Name;
        choice_ = Offered(choice, used);
        if (pending_) {
            choice_ = Offered(*pending_, used);
            Ask([choice = choice_](TWorker& worker) { worker.Engine->Choose(choice); });
        }
    }
    pending_.reset();
    emit StateChanged();
}

void TAsyncVoice::Begun(std::uint64_t sentence) {
    if (!Answering() || !sentence_ || sentence_->Id != sentence || sentence_->BegunAt)
        return;
    Hear();
    sentence_->BegunAt = heard_;
    ArmLimit();
}

void TAsyncVoice::Said(std::uint64_t sentence) {
    if (Answering())
        Hear();
    if (!sentence_ || sentence_->Id != sentence)
        return;
    std::function<void()> said = std::move(sentence_->Said);
    sentence_.reset();
    ArmLimit();
    if (said)
        said();
}
