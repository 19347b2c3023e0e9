#pragma once

#include "Descriptor.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

#include <sys/types.h>

// Copies kept so that what a file held, or what the memo held, outlives a run that could not
// finish: a save written in place keeps the file's earlier content until the new bytes are on
// disk; the end of a session keeps the memo's unsaved edits. Each copy is listed by a note in
// the recovery folder, so that the next start finds it wherever the copy itself is; a copy
// removed when its work is done leaves nothing, and one left by a kill is offered at the next
// start (RecoveryOffer.h).

enum class TCopyKind {
    EarlierContent, // the file as it was before a save written in place that did not finish
    UnsavedEdits,   // the memo's edits, not saved when the session ended
};

// A copy as its note describes it.
struct TRecoveryCopy {
    TCopyKind Kind = TCopyKind::EarlierContent;
    QString File; // the file it is a copy of
    QString Copy; // where its bytes are
    QString Note; // the note that lists it
    QDateTime Kept;
    qint64 Size = 0;
};

// The data folder's "recuperation" (~/.local/share/zifrano/zifrano/recuperation), made on first
// use, open to its owner only: a copy may be an answer key.
[[nodiscard]] QString RecoveryFolder();
// Tests give a folder of their own; an empty one puts back the data folder's.
void SetRecoveryFolder(const QString& folder);

// The earlier content of a file about to be written in place, kept and synced to disk before
// its first byte changes: beside the file (".NAME.zifrano-copie-XXXXXX") when its folder takes
// it, else in the recovery folder. Removed when discarded or destroyed, unless kept.
class TKeptCopy {
public:
    // Copies size bytes read from fd, the file at nativePath. Throws EInOutError with the
    // reason of the last place tried when neither takes the copy; nothing is left then.
    TKeptCopy(int fd, off_t size, const QByteArray& nativePath);
    TKeptCopy(const TKeptCopy&) = delete;
    TKeptCopy& operator=(const TKeptCopy&) = delete;
    ~TKeptCopy();

    // The copy, open for reading its bytes back.
    [[nodiscard]] int Fd() const noexcept { return fd_->Get(); }
    [[nodiscard]] QString Path() const;
    // Leaves the copy and its note for the next start.
    void Keep() noexcept { kept_ = true; }

private:
    // Makes the copy beside the file or in the recovery folder; false with error set when that
    // place refuses it, nothing left.
    bool TryAt(bool beside, int fd, off_t size, const QByteArray& nativePath, int& error);
    void Remove() noexcept;

    QByteArray copy_;
    QByteArray note_;
    std::optional<Descriptor> fd_;
    std::optional<Descriptor> lock_; // the note, locked while this run holds the copy
    bool kept_ = false;
};

// A copy of the memo's edits, and the lock on its note that tells another run of the program
// starting meanwhile that this one still holds it.
struct TKeptEdits {
    TRecoveryCopy Copy;
    Descriptor Lock;
};

// Keeps bytes, the memo's text as a save would write it, as a copy of file in the recovery
// folder, synced to disk. Throws EInOutError.
[[nodiscard]] TKeptEdits KeepUnsavedEdits(const QString& file, QByteArrayView bytes);

// The copies left by runs before, oldest first; those another run still holds are not listed.
// A note that a kill cut short, or whose copy was never complete or is gone, and a copy whose
// file holds the same bytes again (nothing to recover), are removed on the way; an empty note,
// which another run may have just made and not yet locked, is left alone.
[[nodiscard]] std::vector<TRecoveryCopy> LeftRecoveryCopies();

// Removes a copy and its note.
void DiscardRecoveryCopy(const TRecoveryCopy& copy) noexcept;
