/*
 * Holds at most one recovery copy of the unsaved memo, paired with the document revision it was
 * made from, so that a later edit makes it out of date.
 */
#include "MemoRecovery.h"

#include "Viewer.h"

#include <QTextDocument>

#include <utility>

TMemoRecovery::TMemoRecovery(const TViewer& viewer, const TViewerState& state,
                             const QTextDocument& memo)
    : viewer_(viewer), state_(state), memo_(memo) {}

TMemoRecovery::~TMemoRecovery() {
    Leave();
}

void TMemoRecovery::Keep() {
    if (!viewer_.Unsaved() || Current())
        return;
    TKeptEdits kept = KeepUnsavedEdits(state_.Path, viewer_.FileBytes());
    // Only after the new copy is made: if that throws, the earlier copy and its revision stay as
    // they were.
    Drop();
    kept_.emplace(std::move(kept));
    revision_ = memo_.revision();
}

bool TMemoRecovery::Current() const {
    return kept_ && revision_ == memo_.revision() && viewer_.Unsaved();
}

void TMemoRecovery::Drop() noexcept {
    if (kept_)
        DiscardRecoveryCopy(kept_->Copy);
    kept_.reset();
}

void TMemoRecovery::Leave() noexcept {
    kept_.reset(); // the copy stays, its note no longer held
}
