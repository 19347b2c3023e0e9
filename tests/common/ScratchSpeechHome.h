#pragma once

#include <QByteArray>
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
    TScratchSpeechHome(const TScratchSpeechHome&) = delete;
    TScratchSpeechHome& operator=(const TScratchSpeechHome&) = delete;

private:
    // Where libspeechd looks for a dispatcher to join or a place to start one.
    static constexpr std::array kSession = {"HOME", "XDG_RUNTIME_DIR", "SPEECHD_ADDRESS"};
    QTemporaryDir dir_;
    std::vector<std::pair<const char*, QByteArray>> saved_;
};
