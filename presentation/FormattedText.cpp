/*
 * Draws a single line of text whose ranges may have their own formats, and cuts those ranges to
 * fit a piece of a longer text. Text without formats goes straight to the painter; the rest passes
 * through a text layout.
 */
#include "FormattedText.h"

#include <QPainter>
#include <QTextLine>

#include <algorithm>
#include <limits>

bool LayOutOneLine(QTextLayout& layout, const TTextFormats& formats) {
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.setFormats(formats);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setLineWidth(std::numeric_limits<int>::max() / 2);
    // Reached even when no line was made, so that each beginLayout has its endLayout.
    layout.endLayout();
    return line.isValid();
}

void DrawFormattedText(QPainter& painter, QPointF baseline, const QString& text, const QFont& font,
                       const TTextFormats& formats) {
    if (formats.isEmpty()) {
        painter.setFont(font);
        painter.drawText(baseline, text);
        return;
    }
    QTextLayout layout(text, font, painter.device());
    if (!LayOutOneLine(layout, formats))
        return;
    // A layout draws from its top left corner, so the baseline is raised by the line's ascent.
    layout.draw(&painter, baseline - QPointF(0, layout.lineAt(0).ascent()));
}

TTextFormats FormatsWithin(const TTextFormats& formats, int start, int length) {
    TTextFormats within;
    for (const QTextLayout::FormatRange& range : formats) {
        const int from = std::max(range.start, start);
        const int to = std::min(range.start + range.length, start + length);
        if (from >= to)
            continue;
        // A range of 4 from 3, cut to a piece starting at 5 with length 10, covers 5 to 7 and
        // becomes start 0, length 2.
        QTextLayout::FormatRange part = range;
        part.start = from - start;
        part.length = to - from;
        within.append(part);
    }
    return within;
}
