#include "Memo.h"

#include "ErrorReport.h"
#include "Errors.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>
#include <QUrl>

#include <algorithm>
#include <utility>

namespace {

// A line end other than the file's usual one, kept on the block after it: Qt leaves a block's
// data to the first part of a split and to the block a join keeps, which is where the line end
// before it stays. An undone join brings its block back without it (the usual end then).
class TEndBefore : public QTextBlockUserData {
public:
    explicit TEndBefore(QString end) : End(std::move(end)) {}
    QString End;
};

const TEndBefore* EndBefore(const QTextBlock& block) {
    return static_cast<const TEndBefore*>(block.userData());
}

// Files dropped on the memo are for the window to open, not text to insert.
bool HoldsFiles(const QMimeData* data) {
    if (!data || !data->hasUrls())
        return false;
    const QList<QUrl> urls = data->urls();
    return !urls.isEmpty() &&
           std::all_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); });
}

// A key that the text edit takes as text to insert, as Qt decides it: a printable character,
// a tab or a format character, and no Ctrl held.
bool TypesText(const QKeyEvent* event) {
    const QString text = event->text();
    if (text.isEmpty())
        return false;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ShiftModifier | Qt::ControlModifier))
        return false;
    const QChar c = text.front();
    return c.isPrint() || c == u'\t' || c.category() == QChar::Other_Format ||
           c.category() == QChar::Other_PrivateUse;
}

void Report(TMemoLimit limit) {
    ErrorReport().Show(ReportText(MemoCapacityError(limit)));
}

} // namespace

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {
    connect(document(), &QTextDocument::contentsChange, this,
            [this](int position, int, int added) { Remeasure(position, added); });
    MeasureAll();
}

void TMemo::SetFileText(const TMemoText& memo) {
    loading_ = true;
    setPlainText(memo.Text);
    loading_ = false;
    form_ = memo.Form;
    finalEnd_ = form_.LineEnd;
    emptyLineRead_ = memo.LineCount == 1 && memo.Text.isEmpty();
    asRead_.clear();
    QTextDocument& document = *this->document();
    const int blocks = document.blockCount();
    for (const TReadLine& line : memo.ReadLines) {
        if (line.Text)
            asRead_.insert(MemoInsertOf(*line.Text), {});
        if (!line.End)
            continue;
        if (line.Index + 1 >= blocks) {
            finalEnd_ = *line.End;
            continue;
        }
        QTextBlock next = document.findBlockByNumber(int(line.Index + 1));
        next.setUserData(new TEndBefore(*line.End)); // the block owns it
    }
    // Measured on the text rather than the blocks: a 4 MiB file costs a few ms so.
    lines_.clear();
    lines_.reserve(std::size_t(blocks));
    text_ = {};
    lineEnds_ = 0;
    const QStringView all(memo.Text);
    auto read = memo.ReadLines.begin();
    for (qsizetype index = 0, start = 0;; ++index) {
        qsizetype end = all.indexOf(u'\n', start);
        if (end < 0)
            end = all.size();
        TLineCost cost{SizeOf(all.sliced(start, end - start)), index == 0 ? 0 : UsualEndUnits()};
        while (read != memo.ReadLines.end() && read->Index < index - 1)
            ++read;
        if (index > 0 && read != memo.ReadLines.end() && read->Index == index - 1 && read->End)
            cost.EndBefore = read->End->size();
        text_ += cost.Text;
        lineEnds_ += cost.EndBefore;
        lines_.push_back(cost);
        KeepAsRead(index, all.sliced(start, end - start), memo.ReadLines);
        if (end == all.size())
            break;
        start = end + 1;
    }
}

void TMemo::KeepAsRead(qsizetype index, QStringView line, const std::vector<TReadLine>& read) {
    // A replaced form contains what replaced: only such lines can hold one. A line read with
    // that text itself is kept too, so that the n-th of a form is the n-th of the file.
    if (asRead_.isEmpty() ||
        (!line.contains(QChar::LineSeparator) && !line.contains(QChar::ReplacementCharacter)))
        return;
    const QString form = line.toString();
    const auto kept = asRead_.find(form);
    if (kept == asRead_.end())
        return;
    const auto asRead =
        std::lower_bound(read.begin(), read.end(), index,
                         [](const TReadLine& r, qsizetype i) { return r.Index < i; });
    kept->append(asRead != read.end() && asRead->Index == index && asRead->Text ? *asRead->Text
                                                                                : form);
}

QByteArray TMemo::FileBytes() const {
    const QTextDocument& document = *this->document();
    QString text;
    if (document.blockCount() == 1 && document.firstBlock().length() == 1) {
        // Nothing in the memo: no line, unless the file was that one empty line.
        if (emptyLineRead_)
            text = finalEnd_;
        return EncodeFileText(text, form_.Encoding);
    }
    text.reserve(qsizetype(text_.Units + lineEnds_ + finalEnd_.size()));
    QHash<QString, qsizetype> written; // of each form, the lines as read written so far
    for (QTextBlock block = document.firstBlock(); block.isValid(); block = block.next()) {
        if (block != document.firstBlock()) {
            const TEndBefore* before = EndBefore(block);
            text += before ? before->End : form_.LineEnd;
        }
        const QString line = block.text();
        const auto read = asRead_.isEmpty() ? asRead_.cend() : asRead_.constFind(line);
        if (read == asRead_.cend()) {
            text += line;
            continue;
        }
        const qsizetype n = written[line]++;
        text += n < read->size() ? read->at(n) : line;
    }
    if (form_.LastLineEnded)
        text += finalEnd_;
    return EncodeFileText(text, form_.Encoding);
}

qint64 TMemo::FinalEndUnits() const {
    return form_.LastLineEnded ? finalEnd_.size() : 0;
}

qint64 TMemo::FileSize() const {
    const QTextDocument& document = *this->document();
    if (document.blockCount() == 1 && document.firstBlock().length() == 1)
        return ::FileSize({}, emptyLineRead_ ? FinalEndUnits() : 0, form_.Encoding);
    return ::FileSize(text_, lineEnds_ + FinalEndUnits(), form_.Encoding);
}

TMemo::TLineCost TMemo::CostOf(const QTextBlock& block, bool first) const {
    const TEndBefore* before = first ? nullptr : EndBefore(block);
    return {SizeOf(block.text()), first ? 0 : before ? before->End.size() : UsualEndUnits()};
}

void TMemo::MeasureAll() {
    lines_.clear();
    text_ = {};
    lineEnds_ = 0;
    const QTextBlock first = document()->firstBlock();
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        lines_.push_back(CostOf(block, block == first));
        text_ += lines_.back().Text;
        lineEnds_ += lines_.back().EndBefore;
    }
}

void TMemo::Remeasure(int position, int added) {
    if (loading_)
        return;
    // The blocks before the change's position are as they were, and as many after its end:
    // the blocks in between replace as many costs as the count of blocks says.
    const QTextDocument& document = *this->document();
    QTextBlock first = document.findBlock(position);
    if (!first.isValid())
        first = document.lastBlock();
    QTextBlock last = document.findBlock(position + added);
    if (!last.isValid())
        last = document.lastBlock();
    const auto at = qsizetype(first.blockNumber());
    const qsizetype fresh = last.blockNumber() - at + 1;
    const qsizetype stale = fresh - (document.blockCount() - qsizetype(lines_.size()));
    if (fresh < 1 || stale < 1 || at + stale > qsizetype(lines_.size())) {
        MeasureAll();
        return;
    }
    for (qsizetype i = at; i < at + stale; ++i) {
        text_ -= lines_[std::size_t(i)].Text;
        lineEnds_ -= lines_[std::size_t(i)].EndBefore;
    }
    std::vector<TLineCost> costs;
    costs.reserve(std::size_t(fresh));
    for (QTextBlock block = first;; block = block.next()) {
        costs.push_back(CostOf(block, block == document.firstBlock()));
        text_ += costs.back().Text;
        lineEnds_ += costs.back().EndBefore;
        if (block == last)
            break;
    }
    const auto from = lines_.begin() + at;
    if (fresh == stale) {
        std::copy(costs.begin(), costs.end(), from);
    } else {
        lines_.erase(from, from + stale);
        lines_.insert(lines_.begin() + at, costs.begin(), costs.end());
    }
}

std::optional<TMemoLimit> TMemo::LimitPassedBy(int first, int last, const QString& text) const {
    TTextSize after = text_;
    qint64 ends = lineEnds_;
    qint64 longestBefore = 0;
    for (int i = first; i <= last; ++i) {
        const TLineCost& cost = lines_[std::size_t(i)];
        after -= cost.Text;
        if (i > first)
            ends -= cost.EndBefore; // the first block stays, with the end before it
        longestBefore = std::max(longestBefore, cost.Text.Units);
    }
    qsizetype added = 0;
    qint64 longest = 0;
    const QStringView all(text);
    for (qsizetype start = 0;;) {
        qsizetype end = all.indexOf(u'\n', start);
        if (end < 0)
            end = all.size();
        const TTextSize line = SizeOf(all.sliced(start, end - start));
        after += line;
        longest = std::max(longest, line.Units);
        ++added;
        if (end == all.size())
            break;
        start = end + 1;
    }
    ends += (added - 1) * UsualEndUnits(); // new line ends are the file's usual one
    const qint64 bytes = ::FileSize(after, ends + FinalEndUnits(), form_.Encoding);
    const qsizetype lines = qsizetype(lines_.size()) - (last - first + 1) + added;
    if (bytes > MemoCapacity && bytes > FileSize())
        return TMemoLimit::Bytes;
    if (lines > MemoLineCapacity && lines > qsizetype(lines_.size()))
        return TMemoLimit::Lines;
    if (longest > MemoLineLength && longest > longestBefore)
        return TMemoLimit::LineLength;
    return std::nullopt;
}

std::optional<TMemoLimit> TMemo::LimitPassedByReplacing(int from, int to,
                                                        const QString& text) const {
    const QTextDocument& document = *this->document();
    const QTextBlock first = document.findBlock(from);
    const QTextBlock last = document.findBlock(to);
    if (!first.isValid() || !last.isValid())
        return std::nullopt;
    return LimitPassedBy(first.blockNumber(), last.blockNumber(),
                         first.text().left(from - first.position()) + text +
                             last.text().mid(to - last.position()));
}

std::optional<TMemoLimit> TMemo::LimitPassedByKey(const QKeyEvent* event) const {
    if (isReadOnly())
        return std::nullopt;
    const QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    const bool selected = cursor.hasSelection();
    // In the order the text edit reads its keys.
    const bool backspace =
        (event->key() == Qt::Key_Backspace && !(event->modifiers() & ~Qt::ShiftModifier)) ||
        event->matches(QKeySequence::Backspace);
    if (backspace) {
        if (selected)
            return LimitPassedByReplacing(start, end, {});
        // Only joining two lines can make one too long.
        return cursor.atBlockStart() && start > 0 ? LimitPassedByReplacing(start - 1, start, {})
                                                  : std::nullopt;
    }
    if (event->matches(QKeySequence::InsertParagraphSeparator))
        return LimitPassedByReplacing(start, end, QStringLiteral("\n"));
    if (event->matches(QKeySequence::InsertLineSeparator))
        return LimitPassedByReplacing(start, end, QString(QChar::LineSeparator));
    // Undo and redo go back to texts the memo held; a paste comes through insertFromMimeData.
    if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo) ||
        event->matches(QKeySequence::Paste))
        return std::nullopt;
    if (event->matches(QKeySequence::Cut))
        return selected ? LimitPassedByReplacing(start, end, {}) : std::nullopt;
    if (event->matches(QKeySequence::Delete)) {
        if (selected)
            return LimitPassedByReplacing(start, end, {});
        return cursor.atBlockEnd() && !cursor.atEnd() ? LimitPassedByReplacing(end, end + 1, {})
                                                      : std::nullopt;
    }
    const bool toWordEnd = event->matches(QKeySequence::DeleteEndOfWord);
    if (toWordEnd || event->matches(QKeySequence::DeleteStartOfWord)) {
        QTextCursor word = cursor;
        if (!selected)
            word.movePosition(toWordEnd ? QTextCursor::NextWord : QTextCursor::PreviousWord,
                              QTextCursor::KeepAnchor);
        return LimitPassedByReplacing(word.selectionStart(), word.selectionEnd(), {});
    }
    if (TypesText(event))
        return LimitPassedByReplacing(start, end, MemoInsertOf(event->text()));
    return std::nullopt;
}

void TMemo::keyPressEvent(QKeyEvent* event) {
    if (const std::optional<TMemoLimit> limit = LimitPassedByKey(event)) {
        NoteAtCursor(*limit);
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TMemo::inputMethodEvent(QInputMethodEvent* event) {
    if (!isReadOnly() && (!event->commitString().isEmpty() || event->replacementLength() > 0)) {
        const QTextCursor cursor = textCursor();
        const int size = document()->characterCount() - 1;
        int from = cursor.selectionStart();
        int to = cursor.selectionEnd();
        if (!cursor.hasSelection()) {
            from = std::clamp(from + event->replacementStart(), 0, size);
            to = std::clamp(from + event->replacementLength(), from, size);
        }
        if (const auto limit =
                LimitPassedByReplacing(from, to, MemoInsertOf(event->commitString()))) {
            NoteAtCursor(*limit);
            event->accept();
            return;
        }
    }
    QPlainTextEdit::inputMethodEvent(event);
}

void TMemo::dragEnterEvent(QDragEnterEvent* event) {
    if (HoldsFiles(event->mimeData())) {
        event->ignore();
        return;
    }
    QPlainTextEdit::dragEnterEvent(event);
}

std::optional<TMemoLimit> TMemo::LimitPassedByDrop(const QDropEvent* event) const {
    const QString text = MemoInsertOf(event->mimeData()->text());
    const int at = cursorForPosition(event->position().toPoint()).position();
    const QTextCursor selection = textCursor();
    if (event->source() != viewport() || event->dropAction() != Qt::MoveAction ||
        !selection.hasSelection())
        return LimitPassedByReplacing(at, at, text);
    // Moved within the memo: the selection goes, then the text comes where it was dropped,
    // which the removal may have moved. Both are done on the lines they touch.
    const QTextDocument& document = *this->document();
    const int start = selection.selectionStart();
    const int end = selection.selectionEnd();
    const QTextBlock first = document.findBlock(std::min(start, at));
    const QTextBlock last = document.findBlock(std::max(end, at));
    QString lines;
    for (QTextBlock block = first;; block = block.next()) {
        lines += block.text();
        if (block == last || !block.isValid())
            break;
        lines += u'\n';
    }
    const int origin = first.position();
    int place = at - origin;
    lines.remove(start - origin, end - start);
    place = place >= end - origin ? place - (end - start) : std::min(place, start - origin);
    lines.insert(place, text);
    return LimitPassedBy(first.blockNumber(), last.blockNumber(), lines);
}

void TMemo::dropEvent(QDropEvent* event) {
    const QMimeData* data = event->mimeData();
    if (HoldsFiles(data)) {
        event->ignore();
        return;
    }
    if (!isReadOnly() && data && data->hasText()) {
        if (const std::optional<TMemoLimit> limit = LimitPassedByDrop(event)) {
            event->ignore(); // a moved selection stays where it was
            // Once the drop is over: a box now would hold the drag's source until it is closed.
            QTimer::singleShot(0, this, [limit = *limit] { Report(limit); });
            return;
        }
    }
    // Checked whole: the text edit removes a moved selection before it inserts, in one edit
    // whose changes the costs see only at its end.
    dropping_ = true;
    QPlainTextEdit::dropEvent(event);
    dropping_ = false;
}

void TMemo::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu(event->pos());
    if (!menu)
        return;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Cutting or deleting a selection may join two lines into one too long: checked first.
    // Pasting goes through insertFromMimeData.
    for (const auto& [name, cut] : {std::pair{"edit-cut", true}, std::pair{"edit-delete", false}}) {
        if (QAction* action = menu->findChild<QAction*>(QLatin1String(name))) {
            QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this, [this, cut = cut] { RemoveSelection(cut); });
        }
    }
    menu->popup(event->globalPos());
}

void TMemo::RemoveSelection(bool cut) {
    QTextCursor cursor = textCursor();
    if (isReadOnly() || !cursor.hasSelection())
        return;
    if (const auto limit =
            LimitPassedByReplacing(cursor.selectionStart(), cursor.selectionEnd(), {})) {
        Report(*limit);
        return;
    }
    if (cut)
        this->cut();
    else
        cursor.removeSelectedText();
}

QMimeData* TMemo::createMimeDataFromSelection() const {
    // The characters as the lines hold them: Qt's own copy would make a line separator a line
    // end and a no-break space a space, so that a line copied and pasted back changed.
    QString text = textCursor().selectedText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    auto* data = new QMimeData;
    data->setText(text);
    return data;
}

void TMemo::insertFromMimeData(const QMimeData* source) {
    if (isReadOnly() || !source || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    // Pasted or dropped text takes the lines of a file: its line ends and the characters the
    // memo would start a block at, as when a file is opened.
    QMimeData text;
    text.setText(MemoInsertOf(source->text()));
    const QTextCursor cursor = textCursor();
    if (!dropping_) {
        if (const auto limit = LimitPassedByReplacing(cursor.selectionStart(),
                                                      cursor.selectionEnd(), text.text())) {
            Report(*limit);
            return;
        }
    }
    QPlainTextEdit::insertFromMimeData(&text);
}

void TMemo::NoteAtCursor(TMemoLimit limit) {
    QToolTip::showText(viewport()->mapToGlobal(cursorRect().bottomLeft()),
                       ReportText(MemoCapacityError(limit).ErrorMessage()), this);
}
