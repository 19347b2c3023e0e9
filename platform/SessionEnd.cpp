/*
 * Turns two ways a session can end, a signal or the desktop's logout request, into calls of the
 * owner's callbacks on the event loop. A signal's byte crosses the socket pair to the notifier,
 * which runs terminated, then quit. The pair and the earlier handlers are file-wide state, hence
 * one instance at a time.
 */
#include "SessionEnd.h"

#include "ErrorReport.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <utility>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr std::array<int, 2> EndingSignals{SIGTERM, SIGHUP};

// The socket pair: the handler writes to [1], the notifier reads [0].
int wake[2] = {-1, -1};
struct sigaction earlier[EndingSignals.size()];

// Async-signal-safe: write(2) alone, errno kept for the code it interrupted. A full socket
// already holds a wake-up, so a lost byte loses nothing.
void OnEndingSignal(int) {
    const int saved = errno;
    const char byte = 1;
    (void)!::write(wake[1], &byte, 1);
    errno = saved;
}

} // namespace

TSessionEnd::TSessionEnd(TCommitData commitData, std::function<void()> terminated,
                         std::function<void()> quit, QObject* parent)
    : QObject(parent), commitData_(std::move(commitData)), terminated_(std::move(terminated)),
      quit_(quit ? std::move(quit) : [] { QCoreApplication::exit(0); }) {
    // Non-blocking at both ends: the handler cannot hang on a full socket, and the draining loop
    // stops once it is empty. Without a pair no handler is installed.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, wake) == 0) {
        notifier_ = new QSocketNotifier(wake[0], QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, [this] { SignalArrived(); });
        struct sigaction handler {};
        handler.sa_handler = OnEndingSignal;
        sigemptyset(&handler.sa_mask);
        handler.sa_flags = SA_RESTART;
        for (std::size_t i = 0; i < EndingSignals.size(); ++i)
            ::sigaction(EndingSignals[i], &handler, &earlier[i]);
    }
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
            bool asked = false;
            bool mayEnd = true;
            // If commitData_ throws, mayEnd stays true and the logout goes on.
            Guarded([&] {
                mayEnd = commitData_([&] {
                    asked = manager.allowsInteraction();
                    return asked;
                });
            });
            if (!mayEnd)
                manager.cancel();
            // Interaction that was granted must be given back, or the session manager keeps
            // waiting.
            if (asked)
                manager.release();
        });
    }
}

TSessionEnd::~TSessionEnd() {
    if (!notifier_)
        return;
    // Handlers go back before the sockets close, so a late signal cannot write to a closed
    // descriptor.
    for (std::size_t i = 0; i < EndingSignals.size(); ++i)
        ::sigaction(EndingSignals[i], &earlier[i], nullptr);
    delete notifier_;
    ::close(wake[0]);
    ::close(wake[1]);
    wake[0] = wake[1] = -1;
}

void TSessionEnd::SignalArrived() {
    char bytes[64];
    // Empties the socket: SIGHUP and SIGTERM arriving together leave two bytes but run terminated_
    // once.
    while (::read(wake[0], bytes, sizeof bytes) > 0) {
    }
    Guarded([this] { terminated_(); });
    quit_();
}
