#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtGlobal>

#include <array>
#include <utility>
#include <vector>

// A speech-dispatcher of the test's own, spawned by the first connection into a scratch home
// rather than the user's session; it leaves by itself a few seconds after the test disconnects.
class TScratchSpeechHome {
public:
    TScratchSpeechHome() {
        for (const char* name : kSession)
            if (qEnvironmentVariableIsSet(name))
                saved_.emplace_back(name, qgetenv(name));
        qputenv("HOME", dir_.path().toLocal8Bit());
        qunsetenv("XDG_RUNTIME_DIR");
        qunsetenv("SPEECHD_ADDRESS");
    }
    ~TScratchSpeechHome() {
        for (const char* name : kSession)
            qunsetenv(name);
        for (const auto& [name, value] : saved_)
            qputenv(name, value);
    }
    // Spawns the dispatcher and waits, bounded, until it has listed its voices: its first start
    // (modules, voices) can take longer than the program gives a voice to answer on a loaded
    // machine, and a test about what the program does with a voice should not time that start.
    // False where it cannot be started.
    [[nodiscard]] static bool StartDispatcher() {
        const QString say = QStandardPaths::findExecutable(QStringLiteral("spd-say"));
        if (say.isEmpty())
            return false;
        QProcess listing;
        listing.start(say, {QStringLiteral("--list-synthesis-voices")});
        return listing.waitForFinished(kStartLimitMs) &&
               listing.exitStatus() == QProcess::NormalExit && listing.exitCode() == 0;
    }

    TScratchSpeechHome(const TScratchSpeechHome&) = delete;
    TScratchSpeechHome& operator=(const TScratchSpeechHome&) = delete;

private:
    // Where libspeechd looks for a dispatcher to join or a place to start one.
    static constexpr std::array kSession = {"HOME", "XDG_RUNTIME_DIR", "SPEECHD_ADDRESS"};
    static constexpr int kStartLimitMs = 60'000;
    QTemporaryDir dir_;
    std::vector<std::pair<const char*, QByteArray>> saved_;
};
