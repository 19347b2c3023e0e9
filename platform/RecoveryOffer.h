#pragma once

#include "RecoveryCopies.h"

class QWidget;

// What the teacher says of a copy left by a run that could not finish.
enum class TRecoveryAnswer {
    Restore,  // "Remettre la copie": its bytes are written as the file
    KeepFile, // "Garder le fichier tel qu'il est": the copy is removed
    Later,    // "Décider plus tard" (Escape): asked again at the next start
};

// The question box: "Une copie de cm1.zfo a été gardée…", what happened, where the copy is.
[[nodiscard]] TRecoveryAnswer AskAboutCopy(const TRecoveryCopy& copy, QWidget* parent);

// Writes a copy's bytes as its file, through the careful writer, then removes the copy. Throws
// as ReplaceFile; the copy stays then.
void RestoreRecoveryCopy(const TRecoveryCopy& copy);

// At start-up: each copy left by a run before (a save written in place that a kill cut short,
// the memo's edits kept at the end of a session) is offered in turn, oldest first. A restore
// that fails is reported, and its copy stays for the next start.
void OfferRecoveryCopies(QWidget* parent);
