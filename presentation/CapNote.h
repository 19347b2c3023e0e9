#pragma once

#include "Creation.h"

#include <QString>

class QLabel;
class QStatusBar;

// What the limit of the set left out, as a teacher reads it: "Série limitée à 100 exercices :
// 20 multiplications non créées", the kinds listed in creation order ("5 soustractions et
// 1 division non créées"). Empty when nothing was left out.
[[nodiscard]] QString CapNoteText(const TCreationResult& result);

// The note in the window's status bar. It never asks anything of the user: the bar shows while
// there is a note and hides again when a creation leaves nothing out.
class TCapNote {
public:
    explicit TCapNote(QStatusBar* bar);

    void Show(const TCreationResult& result);

private:
    QStatusBar* bar_;
    QLabel* note_;
};

// Shows bar while one of its notes (this one, the voice's) has something to say, hides it
// otherwise: it never stands empty.
void ShowWhileNoted(QStatusBar* bar);
