/*
 * Shows the saved file's name in the status bar and hides it again through a single-shot timer.
 */
#include "SavedNote.h"

#include "CapNote.h"

#include <QFileInfo>
#include <QLabel>
#include <QStatusBar>

TSavedNote::TSavedNote(QStatusBar* bar) : bar_(bar), note_(new QLabel(bar)) {
    note_->setObjectName(QStringLiteral("NoteEnregistre"));
    note_->setTextFormat(Qt::PlainText); // a file's name is never markup
    note_->hide();
    bar->addWidget(note_);
    timer_.setSingleShot(true);
    timer_.setInterval(kShownMs);
    QObject::connect(&timer_, &QTimer::timeout, note_, [this] { Clear(); });
}

void TSavedNote::Show(const QString& path) {
    note_->setText(QStringLiteral("Enregistré\u202F: ") + QFileInfo(path).fileName());
    note_->show();
    ShowWhileNoted(bar_);
    // Starting a running timer restarts it, so a second save after 3 seconds still shows for a
    // full 4.
    timer_.start();
}

void TSavedNote::Clear() {
    timer_.stop();
    note_->clear();
    note_->hide();
    ShowWhileNoted(bar_);
}
