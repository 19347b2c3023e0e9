#pragma once

#include "FormattedText.h"
#include "StackedText.h"

#include <QFont>
#include <QRectF>
#include <QSize>
#include <QString>

#include <vector>

class QPainter;

// A question's caption as a screen draws it: its line, fractions stacked, and a note that closes
// it ("(sous forme simplifiée)") on a line of its own below, at half the line's size or less so
// that it holds the width. Fitted, the line gets the size: a long note no longer makes the
// question small.
class TCaptionLines {
public:
    explicit TCaptionLines(const QString& text);

    // True when it is more than one line of plain text: a fraction to stack or a note.
    [[nodiscard]] bool Arranged() const noexcept { return line_.Stacks() || !note_.isEmpty(); }
    [[nodiscard]] const TStackedText& Line() const noexcept { return line_; }
    [[nodiscard]] const QString& Note() const noexcept { return note_; }

    // The note's face for the line's font in an area of that width.
    [[nodiscard]] QFont NoteFont(const QFont& font, qreal width) const;
    // The width and height of both lines at font, the note held to width.
    [[nodiscard]] QSizeF Measure(const QFont& font, qreal width) const;
    // Where the line's baseline starts in area: both lines centred vertically, and horizontally
    // when centred is true (else from the area's left).
    [[nodiscard]] QPointF Origin(const QFont& font, const QRectF& area, bool centred) const;
    [[nodiscard]] std::vector<TStackedText::TPlaced>
    Fractions(const QFont& font, const QRectF& area, bool centred) const;
    // Draws both lines in area, with the painter's pen, each line's ranges in formats' formats.
    void Paint(QPainter& painter, const QRectF& area, const QFont& font, bool centred,
               const TLineFormats& formats = {}) const;

private:
    TStackedText line_;
    QString note_;
};

// The size a caption gets in an area: as a plain caption (FittingPointSize) when it is one line
// of plain text, else with its fractions stacked and its note below. 0 for an empty caption.
[[nodiscard]] int CaptionFittingSize(const QString& text, const QFont& font, QSize area);
