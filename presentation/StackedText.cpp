/*
 * Lays out a line of text in which fractions stand as numerator, bar and denominator. The
 * constructor splits the text into runs, Geometry derives the heights for one font and device, and
 * Measure and Place turn these into a size and positions. Paint draws from Place's boxes, so what
 * is drawn matches what was placed. The functions at the end find a font size for an area and the
 * baseline point to paint from.
 */
#include "StackedText.h"

#include "CaptionFitting.h"
#include "CoreText.h"
#include "Typeset.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

QFontMetricsF MetricsOf(const QFont& font, const QPaintDevice* device) {
    // A device of another resolution (a printer) measures its own way.
    return device ? QFontMetricsF(font, device) : QFontMetricsF(font);
}

} // namespace

// The vertical measures of one size, relative to the baseline (y grows downwards).
struct TStackedText::TGeometry {
    // The font of numerators and denominators, which may be smaller than the text's.
    QFont Part;
    qreal Bar = 1;        // thickness
    qreal BarTop = 0;     // negative: above the baseline
    qreal NumeratorY = 0; // the numerator's baseline
    qreal DenominatorY = 0;
    qreal InkTop = 0; // the parts' ink, relative to their baseline (negative: above)
    qreal InkBottom = 0;
    qreal Pad = 0; // on each side of the widest part, the bar's overhang
    qreal Ascent = 0;
    qreal Descent = 0;
};

// Start is the run's offset in text_, where a fraction is written flat with a slash. Runs "2/5", "
// + " and "1/5" start at 0, 3 and 6. Formats are counted in that flat text, so the offsets must
// follow it exactly.
TStackedText::TStackedText(const QString& text, qreal partScale) : partScale_(partScale) {
    for (const TTypesetRun& run : TypesetRuns(text.toStdString())) {
        const auto start = int(text_.size());
        if (run.IsFraction()) {
            runs_.push_back({CoreText(run.Numerator), CoreText(run.Denominator), start});
            text_ += runs_.back().Text + QLatin1Char('/') + runs_.back().Denominator;
            stacks_ = true;
        } else {
            runs_.push_back({CoreText(run.Text), {}, start});
            text_ += runs_.back().Text;
        }
    }
}

TStackedText::TGeometry TStackedText::Geometry(const QFont& font,
                                               const QPaintDevice* device) const {
    TGeometry g;
    const QFontMetricsF text = MetricsOf(font, device);
    g.Part = font;
    // A scale of 1 keeps the font untouched. Otherwise 12 points at 0.7 give 8.4, and the floor of
    // 1 keeps the size valid for Qt.
    if (partScale_ != 1)
        g.Part.setPointSizeF(std::max(1.0, font.pointSizeF() * partScale_));
    const QFontMetricsF part = MetricsOf(g.Part, device);
    g.Bar = std::max(1.0, text.lineWidth());
    // The axis, where "−" and "=" stand: the font's strike-out line.
    const qreal axis = text.strikeOutPos();
    // Centres the bar on the axis: with the axis 5 above the baseline and a bar 2 thick, it runs
    // from -6 to -4.
    g.BarTop = -axis - g.Bar / 2;
    // The parts' ink (digits, "?", "…"), the same for every fraction of the line so that their
    // numerators share a baseline; never less than the digits' height.
    g.InkTop = -part.capHeight();
    for (const TRun& run : runs_) {
        if (!run.IsFraction())
            continue;
        for (const QString& piece : {run.Text, run.Denominator}) {
            const QRectF ink = part.tightBoundingRect(piece);
            g.InkTop = std::min(g.InkTop, ink.top());
            g.InkBottom = std::max(g.InkBottom, ink.bottom());
        }
    }
    // An eighth of the text's line between the bar and each part's ink (on paper, where the
    // parts are smaller, their lines then stay clear of each other), and a little past the ink
    // outside, for its smoothed edge.
    const qreal gap = std::max(1.0, text.height() / 8);
    const qreal edge = std::max(1.0, text.height() / 40);
    // With that bar, a gap of 2 and ink from -9 to 0, the numerator's baseline is -8 and the
    // denominator's 7. Their ink then spans -17 to -8 and -2 to 7, each 2 away from the bar.
    g.NumeratorY = g.BarTop - gap - g.InkBottom;
    g.DenominatorY = g.BarTop + g.Bar + gap - g.InkTop;
    g.Pad = std::max(g.Bar, part.averageCharWidth() / 6);
    g.Ascent = text.ascent();
    g.Descent = text.descent();
    // Only a line with a fraction grows, and never below the font's own ascent and descent. In the
    // same example, with an edge of 1, the ascent is at least 18 and the descent at least 8.
    if (stacks_) {
        g.Ascent = std::max(g.Ascent, -(g.NumeratorY + g.InkTop) + edge);
        g.Descent = std::max(g.Descent, g.DenominatorY + g.InkBottom + edge);
    }
    return g;
}

TStackedText::TExtent TStackedText::Measure(const QFont& font, const QPaintDevice* device) const {
    const TGeometry g = Geometry(font, device);
    const QFontMetricsF text = MetricsOf(font, device);
    const QFontMetricsF part = MetricsOf(g.Part, device);
    qreal width = 0;
    // These widths must stay equal to the steps Place takes, or centring by this measure would be
    // off. Parts 10 and 16 wide with a pad of 2 take 20.
    for (const TRun& run : runs_)
        width += run.IsFraction() ? std::max(part.horizontalAdvance(run.Text),
                                             part.horizontalAdvance(run.Denominator)) +
                                        2 * g.Pad
                                  : text.horizontalAdvance(run.Text);
    return {width, g.Ascent, g.Descent};
}

std::vector<TStackedText::TPlaced> TStackedText::Place(const QFont& font, QPointF origin,
                                                       const QPaintDevice* device) const {
    const TGeometry g = Geometry(font, device);
    const QFontMetricsF text = MetricsOf(font, device);
    const QFontMetricsF part = MetricsOf(g.Part, device);
    std::vector<TPlaced> placed;
    qreal x = origin.x();
    const qreal y = origin.y();
    for (const TRun& run : runs_) {
        if (!run.IsFraction()) {
            x += text.horizontalAdvance(run.Text);
            continue;
        }
        const qreal up = part.horizontalAdvance(run.Text);
        const qreal down = part.horizontalAdvance(run.Denominator);
        const qreal width = std::max(up, down) + 2 * g.Pad;
        const qreal partHeight = g.InkBottom - g.InkTop;
        // The narrower part is centred over the full width: for parts of 10 and 16 in 20, the
        // numerator starts 5 in and the denominator 2 in.
        placed.push_back(
            {run.Text, run.Denominator,
             QRectF(x + (width - up) / 2, y + g.NumeratorY + g.InkTop, up, partHeight),
             QRectF(x, y + g.BarTop, width, g.Bar),
             QRectF(x + (width - down) / 2, y + g.DenominatorY + g.InkTop, down, partHeight)});
        x += width;
    }
    return placed;
}

void TStackedText::Paint(QPainter& painter, QPointF origin, const QFont& font,
                         const TTextFormats& formats) const {
    const QPaintDevice* device = painter.device();
    const TGeometry g = Geometry(font, device);
    const QFontMetricsF text = MetricsOf(font, device);
    // Place lists fractions in run order, without the plain runs, so next advances only when a
    // fraction is drawn.
    const std::vector<TPlaced> fractions = Place(font, origin, device);
    const auto piece = [&](QPointF at, const QString& shown, const QFont& face, int start) {
        DrawFormattedText(painter, at, shown, face,
                          FormatsWithin(formats, start, int(shown.size())));
    };
    std::size_t next = 0;
    qreal x = origin.x();
    for (const TRun& run : runs_) {
        if (!run.IsFraction()) {
            piece(QPointF(x, origin.y()), run.Text, font, run.Start);
            x += text.horizontalAdvance(run.Text);
            continue;
        }
        const TPlaced& fraction = fractions[next++];
        // The box begins at the top of the ink; taking away the negative InkTop moves down to the
        // baseline that drawing needs.
        piece(QPointF(fraction.NumeratorBox.left(), fraction.NumeratorBox.top() - g.InkTop),
              fraction.Numerator, g.Part, run.Start);
        // The extra 1 steps over the slash, which is in the flat text but is not drawn.
        piece(QPointF(fraction.DenominatorBox.left(), fraction.DenominatorBox.top() - g.InkTop),
              fraction.Denominator, g.Part, run.Start + int(run.Text.size()) + 1);
        // The bar takes the pen's colour whatever formats the digits have.
        painter.fillRect(fraction.Bar, painter.pen().color());
        // The bar spans the fraction's whole width, pads included, so its right end is where the
        // next run starts.
        x = fraction.Bar.right();
    }
    // Drawing a part may leave the smaller font on the painter; the caller gets the text's font
    // back.
    painter.setFont(font);
}

int StackedFittingPointSize(const TStackedText& text, const QFont& font, QSize area) {
    return FittingPointSize(
        [&text](const QFont& at) {
            const TStackedText::TExtent extent = text.Measure(at);
            // Rounded up, so that a fraction of a pixel too many is not taken for a fit.
            return QSize(static_cast<int>(std::ceil(extent.Width)),
                         static_cast<int>(std::ceil(extent.Ascent + extent.Descent)));
        },
        font, area);
}

QPointF StackedOrigin(const TStackedText& text, const QFont& font, const QRectF& area,
                      bool centred) {
    const TStackedText::TExtent extent = text.Measure(font);
    const qreal x = centred ? area.left() + (area.width() - extent.Width) / 2 : area.left();
    // Centres the height, then goes down by the ascent to the baseline. In an area 100 high from
    // 0, an ascent of 30 and a descent of 10 give 60.
    const qreal y =
        area.top() + (area.height() - extent.Ascent - extent.Descent) / 2 + extent.Ascent;
    return {x, y};
}
