/*
 * Fits and paints a caption, choosing on each paint between plain text and an arranged layout. The
 * arrangement is rebuilt from the label's text every time, so no cached copy can go stale.
 */
#include "StackedCaption.h"

#include "CaptionFitting.h"
#include "CaptionLines.h"

#include <QPaintEvent>
#include <QPainter>

TStackedCaption::TStackedCaption(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
    setTextFormat(Qt::PlainText); // file lines are shown as written
}

int TStackedCaption::FittingSize(const QString& text, const QFont& font, QSize area) {
    return CaptionFittingSize(text, font, area);
}

// Works from the label's present text and contents area, so both must be set first; a later change
// of either needs another call.
void TStackedCaption::Fit() {
    const QString caption = text();
    if (caption.isEmpty())
        return;
    QFont fitted = font();
    fitted.setPointSize(FittingSize(caption, fitted, contentsRect().size()));
    setFont(fitted);
}

std::vector<TStackedText::TPlaced> TStackedCaption::Fractions() const {
    return TCaptionLines(text()).Fractions(font(), QRectF(contentsRect()), Centred());
}

void TStackedCaption::PaintCaption(QPainter& painter, const QRect& area, const QString& text,
                                   const QFont& font, bool centred, int flags,
                                   const TLineFormats& formats) {
    const TCaptionLines lines(text);
    // The flags count only on this plain path. With an arrangement or formats, the position comes
    // from centred instead.
    if (!lines.Arranged() && !formats) {
        painter.setFont(font);
        painter.drawText(area, flags, text);
        return;
    }
    lines.Paint(painter, QRectF(area), font, centred, formats);
}

bool TStackedCaption::Centred() const {
    return (alignment() & Qt::AlignHCenter) != 0;
}

TLineFormats TStackedCaption::Formats() const {
    return {};
}

void TStackedCaption::paintEvent(QPaintEvent* event) {
    const TCaptionLines lines(text());
    // QLabel paints plain captions itself, so Formats() is not consulted for them.
    if (!lines.Arranged()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    // A new painter does not start with the label's text colour, and the fraction bars are filled
    // with the pen's colour too.
    painter.setPen(palette().color(foregroundRole()));
    lines.Paint(painter, QRectF(contentsRect()), font(), Centred(), Formats());
}
