#include "SettingsNote.h"

#include "CapNote.h"

#include <QLabel>
#include <QStatusBar>

TSettingsNote::TSettingsNote(QStatusBar* bar) : bar_(bar), note_(new QLabel(bar)) {
    note_->setObjectName(QStringLiteral("NoteReglages"));
    note_->setTextFormat(Qt::PlainText); // a path is never markup
    // Permanent, as the voice's note: a temporary message is wiped by the menus' status tips.
    bar->addPermanentWidget(note_);
    note_->hide();
}

void TSettingsNote::Show(const QString& note) {
    if (note.isEmpty())
        return;
    note_->setText(note);
    note_->show();
    ShowWhileNoted(bar_);
}
