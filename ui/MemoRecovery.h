#pragma once

#include "RecoveryCopies.h"

#include <optional>

class QTextDocument;
class TViewer;
struct TViewerState;

// The file tab's unsaved edits kept in a recovery copy when the session ends under the program
// (SIGTERM, a logout that may not ask), for the next start to offer. The copy goes once the
// edits are settled: saved, or answered for at a close or before another file opens.
class TMemoRecovery {
public:
    TMemoRecovery(const TViewer& viewer, const TViewerState& state, const QTextDocument& memo);
    TMemoRecovery(const TMemoRecovery&) = delete;
    TMemoRecovery& operator=(const TMemoRecovery&) = delete;
    ~TMemoRecovery();

    // Keeps the edits as they are now, in place of a copy kept before; nothing without any.
    // Throws EInOutError, the copy before then kept.
    void Keep();
    // True when a copy holds the edits as they are now: nothing would be lost by closing.
    [[nodiscard]] bool Current() const;
    // Removes the copy, if one was kept.
    void Drop() noexcept;
    // Leaves the copy for the next start, as the program ends.
    void Leave() noexcept;

private:
    const TViewer& viewer_;
    const TViewerState& state_;
    const QTextDocument& memo_;
    std::optional<TKeptEdits> kept_;
    int revision_ = -1; // the memo's revision the copy holds
};
