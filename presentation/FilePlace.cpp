/*
 * Shows where the reader is in a file through a strip label, a highlighted memo line and the
 * window title, each updated by its own call with no shared state. Indexes count from 0 here and
 * from 1 in the text on display.
 */
#include "FilePlace.h"

#include "FileNames.h"

#include <QColor>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QList>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include <algorithm>

namespace {

const QString kSeparator = QStringLiteral(" — ");

} // namespace

QString LinePlaceText(std::int32_t index, std::int32_t count) {
    if (count <= 0)
        return QStringLiteral("vide");
    // Widened before adding 1, so the largest 32-bit index cannot overflow.
    return QStringLiteral("ligne %1 sur %2").arg(qint64(index) + 1).arg(count);
}

void ShowFilePlace(QLabel* strip, const QString& path, std::int32_t index, std::int32_t count) {
    const QString place = kSeparator + LinePlaceText(index, count);
    // A name that is not UTF-8 shows its stray bytes as U+FFFD, as the messages do.
    QString name = DisplayFileName(QFileInfo(path).fileName());
    const QFontMetrics metrics(strip->font());
    // QLabel's indent is negative when unset, and must not add room then. A 300-pixel label with
    // no margin and a 120-pixel place leaves 180 for the name.
    const int room = strip->contentsRect().width() - 2 * strip->margin() -
                     std::max(strip->indent(), 0) - metrics.horizontalAdvance(place);
    if (room > 0 && metrics.horizontalAdvance(name) >= room)
        name = metrics.elidedText(name, Qt::ElideMiddle, room);
    strip->setText(name + place);
    strip->setToolTip(DisplayFileName(QFileInfo(path).absoluteFilePath()));
}

void MarkMemoLine(QPlainTextEdit* memo, std::int32_t index, bool moveCursor) {
    const QTextBlock block = memo->document()->findBlockByNumber(index);
    if (!block.isValid()) {
        // The previous highlight goes, but the cursor stays where it was.
        memo->setExtraSelections({});
        return;
    }
    QTextEdit::ExtraSelection line;
    line.cursor = QTextCursor(block);
    // Up to the next line's start: every wrapped part of the line, its last included, is then
    // highlighted across the whole width.
    const int end =
        std::min(block.position() + block.length(), memo->document()->characterCount() - 1);
    // The last block's length counts a separator the cursor cannot pass. In "ab\ncd" the second
    // line starts at 3 with length 3, and the end is held at 5, not 6.
    line.cursor.setPosition(end, QTextCursor::KeepAnchor);
    QColor shade = memo->palette().color(QPalette::Highlight);
    shade.setAlpha(60);
    line.format.setBackground(shade);
    line.format.setProperty(QTextFormat::FullWidthSelection, true);
    // Replaces the memo's whole list of extra selections, which is what removes the former line's
    // highlight.
    memo->setExtraSelections({line});
    if (moveCursor) {
        memo->setTextCursor(QTextCursor(block));
        memo->ensureCursorVisible();
    }
}

QString WindowTitle(const QString& path, bool fileTabShown) {
    const QString program = QStringLiteral("Zifrano 1");
    if (!fileTabShown || path.isEmpty())
        return program;
    return DisplayFileName(QFileInfo(path).fileName()) + kSeparator + program;
}
