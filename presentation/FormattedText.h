#pragma once

#include <QList>
#include <QTextLayout>

#include <functional>

class QFont;
class QPainter;
class QPointF;
class QString;

// Ranges of a text drawn in their own format (a profile's digit colours), counted in UTF-16
// units of that text, as QString counts.
using TTextFormats = QList<QTextLayout::FormatRange>;
// The formats of each line a caption draws, given its text; empty: none.
using TLineFormats = std::function<TTextFormats(const QString&)>;

// Lays text out in layout as one line, never wrapped (the fitting sized it to its area), with
// the formats given; false when there is nothing to draw.
bool LayOutOneLine(QTextLayout& layout, const TTextFormats& formats);
// Draws text as one line from its baseline's left end, as QPainter::drawText(point, text) does,
// in the painter's pen with the formats given.
void DrawFormattedText(QPainter& painter, QPointF baseline, const QString& text, const QFont& font,
                       const TTextFormats& formats);
// The formats of text[start, start + length), counted from start.
[[nodiscard]] TTextFormats FormatsWithin(const TTextFormats& formats, int start, int length);
