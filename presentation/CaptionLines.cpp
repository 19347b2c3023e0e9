/*
 * Lays out, measures and paints a question's caption, with its closing note on a second line. The
 * constructor splits the text; Measure and Origin then work out the size and place of both lines,
 * and Paint draws from the same figures. NoteFont is computed afresh from the font and width each
 * time, so measuring and painting agree when given the same ones. CaptionFittingSize feeds Measure
 * to the point size search.
 */
#include "CaptionLines.h"

#include "CaptionFitting.h"
#include "CoreText.h"
#include "Typeset.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// The note beside the question's type: read, not taken in at a glance from the back.
constexpr qreal kNoteScale = 0.5;

QString QuestionOf(const std::string& text) {
    return CoreText(std::string(TrailingNote(text).Question));
}

QString NoteOf(const std::string& text) {
    return CoreText(std::string(TrailingNote(text).Note));
}

} // namespace

TCaptionLines::TCaptionLines(const QString& text)
    : line_(QuestionOf(text.toStdString())), note_(NoteOf(text.toStdString())) {}

QFont TCaptionLines::NoteFont(const QFont& font, qreal width) const {
    QFont note = font;
    // Never under 1 point, since Qt takes only sizes above 0.
    qreal size = std::max(1.0, font.pointSizeF() * kNoteScale);
    note.setPointSizeF(size);
    if (note_.isEmpty())
        return note;
    // Scaled down to the width once, then by tenths while hinting still makes it too wide.
    const qreal wide = QFontMetricsF(note).horizontalAdvance(note_);
    // For a note 400 wide at 20 points in a width of 200, this gives 20 * 200 / 400 * 0.98 = 9.8
    // points.
    if (wide >= width && wide > 0)
        size = std::max(1.0, size * width / wide * 0.98);
    note.setPointSizeF(size);
    // Ends at 1 point at the latest, where the note may still be wider than the area.
    while (size > 1 && QFontMetricsF(note).horizontalAdvance(note_) >= width) {
        size = std::max(1.0, size * 0.9);
        note.setPointSizeF(size);
    }
    return note;
}

QSizeF TCaptionLines::Measure(const QFont& font, qreal width) const {
    const TStackedText::TExtent line = line_.Measure(font);
    if (note_.isEmpty())
        return {line.Width, line.Ascent + line.Descent};
    const QFontMetricsF note(NoteFont(font, width));
    return {std::max(line.Width, note.horizontalAdvance(note_)),
            line.Ascent + line.Descent + note.ascent() + note.descent()};
}

QPointF TCaptionLines::Origin(const QFont& font, const QRectF& area, bool centred) const {
    const TStackedText::TExtent line = line_.Measure(font);
    const qreal height = Measure(font, area.width()).height();
    // In an area 100 high, a line of 40 and a note of 20 leave 40 over: the line's strip starts 20
    // below the top, and the note comes right under it.
    const QRectF lineArea(area.left(), area.top() + (area.height() - height) / 2, area.width(),
                          line.Ascent + line.Descent);
    return StackedOrigin(line_, font, lineArea, centred);
}

std::vector<TStackedText::TPlaced> TCaptionLines::Fractions(const QFont& font, const QRectF& area,
                                                            bool centred) const {
    return line_.Place(font, Origin(font, area, centred));
}

void TCaptionLines::Paint(QPainter& painter, const QRectF& area, const QFont& font, bool centred,
                          const TLineFormats& formats) const {
    const QPointF origin = Origin(font, area, centred);
    line_.Paint(painter, origin, font, formats ? formats(line_.Text()) : TTextFormats());
    if (note_.isEmpty())
        return;
    const QFont face = NoteFont(font, area.width());
    const QFontMetricsF note(face);
    const qreal width = note.horizontalAdvance(note_);
    const qreal x = centred ? area.left() + (area.width() - width) / 2 : area.left();
    // From the line's baseline, its descent leads to its bottom edge and the note's ascent on to
    // the note's baseline.
    const qreal baseline = origin.y() + line_.Measure(font).Descent + note.ascent();
    DrawFormattedText(painter, QPointF(x, baseline), note_, face,
                      formats ? formats(note_) : TTextFormats());
    // After a note, the painter is left with the line's font and not the smaller one.
    painter.setFont(font);
}

int CaptionFittingSize(const QString& text, const QFont& font, QSize area) {
    if (text.isEmpty())
        return 0;
    const TCaptionLines lines(text);
    if (!lines.Arranged())
        return FittingPointSize(text, font, area);
    return FittingPointSize(
        [&lines, &area](const QFont& at) {
            const QSizeF size = lines.Measure(at, area.width());
            // Rounded up, so that part of a pixel counts: 99.2 becomes 100, which fails in an area
            // 100 wide because the search wants strictly less.
            return QSize(int(std::ceil(size.width())), int(std::ceil(size.height())));
        },
        font, area);
}
