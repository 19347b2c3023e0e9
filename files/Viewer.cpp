#include "Viewer.h"

#include "CaptionFitting.h"
#include "LineSplit.h"
#include "TextLoading.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextBlock>

#include <limits>

void TViewer::Open(const QString& path, const std::function<void()>& layOut) {
    TMemoText memo = LoadMemoText(path);
    // The memo takes these two for the edges of a frame and starts a block, that is an exercise,
    // at each: a file's line must stay one line.
    memo.Text.replace(QChar(0xFDD0), QChar::ReplacementCharacter);
    memo.Text.replace(QChar(0xFDD1), QChar::ReplacementCharacter);
    // The memo's blocks are the file's lines, so a wrapped line stays one exercise.
    view_.Memo->setPlainText(memo.Text);
    state_.LineIndex = 0;
    state_.LineCount = static_cast<std::int32_t>(
        std::min<qsizetype>(memo.LineCount, std::numeric_limits<std::int32_t>::max()));
    view_.Question->setText(SplitLine(MemoLine(0), state_.AnswerText));
    if (layOut)
        layOut();
    FitCaptionFont(view_.Question);
}

void TViewer::Advance() {
    // Stepping reaches the last line of the file.
    if (state_.LineIndex >= state_.LineCount - 1)
        return;
    ++state_.LineIndex;
    view_.Answer->clear();
    view_.Question->setText(SplitLine(MemoLine(state_.LineIndex), state_.AnswerText));
    FitCaptionFont(view_.Question);
    if (view_.ShowAnswer->isChecked()) {
        view_.Answer->setText(state_.AnswerText);
        FitCaptionFont(view_.Answer);
    }
}

void TViewer::Back() {
    if (state_.LineIndex <= 0)
        return;
    state_.LineIndex -= 2;
    Advance();
}

void TViewer::AnswerToggled() {
    state_.LineIndex -= 1;
    Advance();
    // Without a file, or with an empty one, there is no line to show again: stay at line 0
    // rather than below it.
    if (state_.LineIndex < 0)
        state_.LineIndex = 0;
}

QString TViewer::MemoLine(std::int32_t index) const {
    if (index < 0)
        return {};
    const QTextBlock block = view_.Memo->document()->findBlockByNumber(index);
    return block.isValid() ? block.text() : QString();
}
