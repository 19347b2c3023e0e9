#include "StackedCaption.h"

#include "CaptionFitting.h"

#include <QPaintEvent>
#include <QPainter>

TStackedCaption::TStackedCaption(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
    setTextFormat(Qt::PlainText); // file lines are shown as written
}

int TStackedCaption::FittingSize(const QString& text, const QFont& font, QSize area) {
    if (text.isEmpty())
        return 0;
    const TStackedText stacked(text);
    return stacked.Stacks() ? StackedFittingPointSize(stacked, font, area)
                            : FittingPointSize(text, font, area);
}

void TStackedCaption::Fit() {
    const QString caption = text();
    if (caption.isEmpty())
        return;
    QFont fitted = font();
    fitted.setPointSize(FittingSize(caption, fitted, contentsRect().size()));
    setFont(fitted);
}

std::vector<TStackedText::TPlaced> TStackedCaption::Fractions() const {
    const TStackedText stacked(text());
    if (!stacked.Stacks())
        return {};
    return stacked.Place(font(), StackedOrigin(stacked, font(), QRectF(contentsRect()), Centred()));
}

void TStackedCaption::PaintCaption(QPainter& painter, const QRect& area, const QString& text,
                                   const QFont& font, bool centred, int flags) {
    const TStackedText stacked(text);
    if (!stacked.Stacks()) {
        painter.setFont(font);
        painter.drawText(area, flags, text);
        return;
    }
    stacked.Paint(painter, StackedOrigin(stacked, font, QRectF(area), centred), font);
}

bool TStackedCaption::Centred() const {
    return (alignment() & Qt::AlignHCenter) != 0;
}

void TStackedCaption::paintEvent(QPaintEvent* event) {
    const TStackedText stacked(text());
    if (!stacked.Stacks()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    stacked.Paint(painter, StackedOrigin(stacked, font(), QRectF(contentsRect()), Centred()),
                  font());
}
