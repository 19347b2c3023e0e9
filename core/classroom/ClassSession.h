#pragma once

#include "Classroom.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The class's devices during a séance, as the teacher's screens and the séance see them; the
// network behind it is a module loaded on first use (presentation/Modules.h).

struct TClassOptions {
    bool Corrections = true; // "Montrer la correction sur les appareils"
    // The first port tried; taken, the next ones up to 19 further. 0: any free port.
    std::uint16_t Port = 8080;
    // Listens on 127.0.0.1 alone instead of every interface: the tests' servers.
    bool LoopbackOnly = false;
    TClassLimits Limits;
    // The chosen class's prénoms, the only ones that join; empty, the pupils type theirs.
    std::vector<std::string> Names;
    // How each device shows the questions: the séance's profile, a pupil's own by its name.
    TClassProfiles Profiles;
    // The séance is the test of a belt of the class's ladder: each pupil's result says whether
    // they obtained it, when it was theirs.
    std::optional<TClassBelt> Belt{};
};

// The QR code of the address: Size × Size modules, row by row, true for dark.
struct TQrCode {
    int Size = 0;
    std::vector<bool> Dark;
    [[nodiscard]] bool At(int x, int y) const {
        return Dark[static_cast<std::size_t>(y) * static_cast<std::size_t>(Size) +
                    static_cast<std::size_t>(x)];
    }
};

class TClassSession {
public:
    virtual ~TClassSession() = default;

    [[nodiscard]] virtual const TClassroom& Class() const = 0;
    // False when no port of the range was free: the séance runs without the devices.
    [[nodiscard]] virtual bool Listening() const = 0;
    [[nodiscard]] virtual std::uint16_t Port() const = 0;
    // "http://192.168.1.12:8080": the first private IPv4 address of each interface that is up;
    // without one, "http://127.0.0.1:8080" alone, and OnNetwork() is false.
    [[nodiscard]] virtual std::vector<std::string> Addresses() const = 0;
    [[nodiscard]] virtual bool OnNetwork() const = 0;
    // Of the first address.
    [[nodiscard]] virtual const TQrCode& QrCode() const = 0;
    // Runs, from the event loop, whenever a pupil joins or answers.
    virtual void OnChanged(std::function<void()> changed) = 0;

    // The group's step (0 for a séance of one group): its pupils' devices follow.
    virtual void Show(const TClassStep& step, std::int32_t group) = 0;
    // Each page gets its result; then the server stops listening and closes every connection
    // once what was sent has gone.
    virtual void Finish() = 0;
};
