#pragma once

#include "FormattedText.h"

#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>

#include <vector>

class QPaintDevice;
class QPainter;

// A line of typeset text whose fractions stand stacked, numerator over a bar over denominator,
// the bar on the line's axis (where a minus sign stands), the rest of the text on its baseline.
// The fractions are those the core's typography cuts out (TypesetRuns): "2/5 + 1/5 = ?",
// "1 = ?/4". On screens the parts have the text's size, as a pupil reads them from the back of
// the room; on paper a smaller one (PartScale) keeps rows of a sheet apart. The parts stand
// close to the bar, by their digits' own height rather than the font's line, so that a
// fraction is not much taller than its two parts.
class TStackedText {
public:
    explicit TStackedText(const QString& text, qreal partScale = 1);

    // True when the text holds a fraction; a text without one is drawn as plain text.
    [[nodiscard]] bool Stacks() const noexcept { return stacks_; }
    // The line as its pieces spell it, a fraction as "3/4": the typeset text it was made of.
    // The formats that Paint takes count its UTF-16 units.
    [[nodiscard]] const QString& Text() const noexcept { return text_; }

    struct TExtent {
        qreal Width = 0;
        qreal Ascent = 0; // above the baseline, the numerators' tops included
        qreal Descent = 0;
    };
    [[nodiscard]] TExtent Measure(const QFont& font, const QPaintDevice* device = nullptr) const;

    // Where a fraction's parts stand, the text's baseline starting at origin.
    struct TPlaced {
        QString Numerator;
        QString Denominator;
        QRectF NumeratorBox; // the ink of the numerator's digits, as high as the line's parts
        QRectF Bar;
        QRectF DenominatorBox;
    };
    [[nodiscard]] std::vector<TPlaced> Place(const QFont& font, QPointF origin,
                                             const QPaintDevice* device = nullptr) const;

    // Draws the line, its baseline starting at origin, with the painter's pen and the font given,
    // the ranges of Text() in their formats (a numerator's and a denominator's digits each
    // coloured as the number it is).
    void Paint(QPainter& painter, QPointF origin, const QFont& font,
               const TTextFormats& formats = {}) const;

private:
    struct TRun {
        QString Text; // text, or a fraction's numerator
        QString Denominator;
        int Start = 0; // where it stands in text_
        [[nodiscard]] bool IsFraction() const { return !Denominator.isEmpty(); }
    };
    struct TGeometry;
    [[nodiscard]] TGeometry Geometry(const QFont& font, const QPaintDevice* device) const;

    std::vector<TRun> runs_;
    QString text_;
    qreal partScale_;
    bool stacks_ = false;
};

// The size a caption with stacked fractions gets in an area: as for plain captions
// (FittingPointSize), the last size before the one at which it is as wide or as high as the
// area.
[[nodiscard]] int StackedFittingPointSize(const TStackedText& text, const QFont& font, QSize area);

// A stacked caption in a rectangle: centred vertically, and horizontally when centred is true
// (else from the rectangle's left).
[[nodiscard]] QPointF StackedOrigin(const TStackedText& text, const QFont& font, const QRectF& area,
                                    bool centred);
