#include "VoiceNote.h"

#include "CapNote.h"
#include "Voice.h"

#include <QLabel>
#include <QStatusBar>

TVoiceNote::TVoiceNote(QStatusBar* bar) : bar_(bar), note_(new QLabel(bar)) {
    note_->setObjectName(QStringLiteral("LabelVoix"));
    note_->setTextFormat(Qt::PlainText);
    // Permanent, as the limit's note: a temporary message is wiped by the menus' status tips.
    bar->addPermanentWidget(note_);
    note_->hide();
}

void TVoiceNote::Watch(TVoice& voice) {
    voice.OnStateChanged(note_, [this, &voice] {
        if (voice.State() != TVoiceState::Dropped)
            return;
        note_->setText(DroppedVoiceNote());
        note_->show();
        ShowWhileNoted(bar_);
    });
}
