/*
 * Reads a memo's lines up to the limit on questions and tells the user when a file goes past it.
 * The notice is either a label in a dialog, tied to its file option, or a timed note in the status
 * bar. For the latter, Printing comes first, then Printed starts the countdown that ends in Clear.
 */
#include "FileLimit.h"

#include "CapNote.h"
#include "QuestionSources.h"

#include <QLabel>
#include <QRadioButton>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextDocument>

std::vector<std::string> QuestionLines(const QTextDocument& memo) {
    // The blocks, not toPlainText(), which turns a line separator inside a line into a line end.
    std::vector<std::string> lines;
    std::size_t held = 0;
    // Stops at one question past the limit, enough to show that it is passed: with a limit of 3,
    // at the fourth. Lines without a question are kept but not counted.
    for (QTextBlock block = memo.firstBlock(); block.isValid() && held <= MaxFileQuestions;
         block = block.next()) {
        lines.push_back(block.text().toStdString());
        if (HoldsQuestion(lines.back()))
            ++held;
    }
    return lines;
}

QString FileLimitText(TFileUse use) {
    const auto count = static_cast<qulonglong>(MaxFileQuestions);
    switch (use) {
    case TFileUse::Seance:
        return QStringLiteral("Séance limitée aux %1 premières lignes").arg(count);
    case TFileUse::Practice:
        return QStringLiteral("Entraînement limité aux %1 premières lignes").arg(count);
    case TFileUse::Sheet:
        break;
    }
    return QStringLiteral("Fiche limitée aux %1 premières lignes").arg(count);
}

QLabel* FileLimitNote(TFileUse use, const QString& name, QRadioButton* fromFile, bool cut,
                      QWidget* dialog) {
    auto* note = new QLabel(FileLimitText(use), dialog);
    note->setObjectName(name);
    note->setTextFormat(Qt::PlainText);
    note->setWordWrap(true);
    note->setHidden(!cut || !fromFile->isChecked());
    // When nothing is cut there is no connection, so the note stays hidden whatever is chosen.
    if (cut)
        QObject::connect(fromFile, &QRadioButton::toggled, note,
                         [note](bool chosen) { note->setHidden(!chosen); });
    return note;
}

TSheetLimitNote::TSheetLimitNote(QStatusBar* bar) : bar_(bar), note_(new QLabel(bar)) {
    note_->setObjectName(QStringLiteral("NoteFicheLimitee"));
    note_->setTextFormat(Qt::PlainText);
    note_->setText(FileLimitText(TFileUse::Sheet));
    note_->hide();
    bar->addWidget(note_);
    timer_.setSingleShot(true);
    timer_.setInterval(kShownMs);
    QObject::connect(&timer_, &QTimer::timeout, note_, [this] { Clear(); });
}

void TSheetLimitNote::Printing(bool cut) {
    // Stops an earlier sheet's countdown, which would otherwise hide this one's note too soon.
    timer_.stop();
    note_->setVisible(cut);
    ShowWhileNoted(bar_);
}

void TSheetLimitNote::Printed() {
    // A hidden note needs no countdown.
    if (!note_->isHidden())
        timer_.start();
}

void TSheetLimitNote::Clear() {
    timer_.stop();
    note_->hide();
    ShowWhileNoted(bar_);
}
