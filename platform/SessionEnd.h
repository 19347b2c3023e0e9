#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

// How the program hears that its session ends under it, so that nothing of the teacher's is
// lost without a word:
// - the desktop's request before it logs out (QGuiApplication::commitDataRequest): commitData
//   is given mayAsk, which asks the session manager whether the user may be asked now (call it
//   only when there is something to ask), and returns false to ask the desktop not to end the
//   session;
// - SIGTERM (shutting down, a logout that ends the program) and SIGHUP (its terminal gone):
//   the handler only writes a byte to a socket pair, the one thing a signal handler may safely
//   do; the window's thread reads it in its event loop and runs terminated, then quit.
// One at a time; the signals get their earlier handlers back when it goes.
class TSessionEnd final : public QObject {
public:
    using TCommitData = std::function<bool(const std::function<bool()>& mayAsk)>;

    // quit: what ends the program once terminated has run; by default the application's exit.
    TSessionEnd(TCommitData commitData, std::function<void()> terminated,
                std::function<void()> quit = {}, QObject* parent = nullptr);
    ~TSessionEnd() override;
    TSessionEnd(const TSessionEnd&) = delete;
    TSessionEnd& operator=(const TSessionEnd&) = delete;

private:
    void SignalArrived();

    TCommitData commitData_;
    std::function<void()> terminated_;
    std::function<void()> quit_;
    QSocketNotifier* notifier_ = nullptr;
};
