#include "Viewer.h"

#include "CaptionFitting.h"
#include "ErrorReport.h"
#include "Errors.h"
#include "FileNames.h"
#include "FilePlace.h"
#include "FileReplacement.h"
#include "LineSplit.h"
#include "Memo.h"
#include "TextLoading.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <limits>
#include <utility>

TViewer::TViewer(TViewerState& state, const TViewerView& view) : state_(state), view_(view) {
    // An edit may move the line on display to another block: the highlight follows the number.
    edits_ = QObject::connect(view.Memo, &QPlainTextEdit::textChanged, Guard([this] {
                                  if (state_.Opened)
                                      MarkMemoLine(view_.Memo, state_.LineIndex, false);
                              }));
}

TViewer::~TViewer() {
    QObject::disconnect(edits_);
}

void TViewer::Open(const QString& path, const std::function<void()>& layOut) {
    const TMemoText memo = AboutFile(path, [&] { return LoadMemoText(path); });
    // The memo's blocks are the file's lines, so a wrapped line stays one exercise.
    view_.Memo->SetFileText(memo);
    view_.Memo->document()->setModified(false);
    state_.Opened = true;
    state_.Path = path;
    state_.LineIndex = 0;
    state_.LineCount = static_cast<std::int32_t>(
        std::min<qsizetype>(memo.LineCount, std::numeric_limits<std::int32_t>::max()));
    if (layOut)
        layOut();
    // As any step shows a line: an answer shown for the file before goes, this one's shows if
    // asked.
    ShowAt(0);
    if (memo.CutUnit)
        ErrorReport().Show(ReportText(
            QStringLiteral("Le fichier %1 est incomplet\u202F: son dernier caractère, coupé, est "
                           "remplacé par « \uFFFD »")
                .arg(DisplayFileName(path))));
}

void TViewer::Advance() {
    // Stepping reaches the last line of the file; an empty file still has its line 0 to show
    // again, no file has none.
    const std::int32_t last = state_.Opened ? std::max(state_.LineCount - 1, 0) : -1;
    if (state_.LineIndex < last)
        ShowAt(state_.LineIndex + 1);
}

void TViewer::Back() {
    if (state_.LineIndex > 0)
        ShowAt(state_.LineIndex - 1);
}

void TViewer::AnswerToggled() {
    // Without a file there is no line to show again.
    if (state_.Opened)
        ShowAt(state_.LineIndex);
}

void TViewer::ShowAt(std::int32_t index) {
    state_.LineIndex = index;
    view_.Answer->clear();
    TLineParts line = SplitLine(MemoLine(index));
    view_.Question->setText(line.Question);
    state_.AnswerText = std::move(line.Answer);
    FitCaptionFont(view_.Question);
    if (view_.ShowAnswer->isChecked()) {
        view_.Answer->setText(state_.AnswerText);
        FitCaptionFont(view_.Answer);
    }
    ShowPlace();
}

void TViewer::ShowPlace() {
    ShowFilePlace(view_.Place, state_.Path, state_.LineIndex, state_.LineCount);
    MarkMemoLine(view_.Memo, state_.LineIndex, true);
}

QString TViewer::MemoLine(std::int32_t index) const {
    if (index < 0)
        return {};
    const QTextBlock block = view_.Memo->document()->findBlockByNumber(index);
    return block.isValid() ? block.text() : QString();
}

bool TViewer::Unsaved() const {
    return state_.Opened && view_.Memo->document()->isModified();
}

QStringList TViewer::MemoLines() const {
    // The blocks, not toPlainText(), which turns a line separator inside a line into a line end.
    const QTextDocument& document = *view_.Memo->document();
    QStringList lines;
    if (document.blockCount() == 1 && document.firstBlock().text().isEmpty())
        return lines;
    lines.reserve(document.blockCount());
    for (QTextBlock block = document.firstBlock(); block.isValid(); block = block.next())
        lines << block.text();
    return lines;
}

bool TViewer::HasLines() const {
    // Asked on every keystroke in the memo: stops at the first line that holds something
    // instead of copying the document.
    if (!state_.Opened)
        return false;
    for (QTextBlock block = view_.Memo->document()->firstBlock(); block.isValid();
         block = block.next()) {
        if (!block.text().trimmed().isEmpty())
            return true;
    }
    return false;
}

QByteArray TViewer::FileBytes() const {
    return view_.Memo->FileBytes();
}

void TViewer::Save() {
    if (!state_.Opened)
        return;
    const QString path = state_.Path;
    AboutFile(path, [&] { ReplaceFile(path, FileBytes()); });
    view_.Memo->document()->setModified(false);
}
