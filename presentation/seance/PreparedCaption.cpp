#include "PreparedCaption.h"

#include "AdaptedText.h"
#include "CaptionFitting.h"
#include "CaptionLines.h"
#include "StackedCaption.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyle>

#include <utility>

TPreparedCaption::TPreparedCaption(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
    setTextFormat(Qt::PlainText); // file lines are shown as written
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // The picture covers the whole label: nothing beneath it needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QFont TPreparedCaption::FittedFont(const QString& text) const {
    QFont fitted = font();
    if (!text.isEmpty())
        fitted.setPointSize(TStackedCaption::FittingSize(text, fitted, contentsRect().size()));
    return fitted;
}

void TPreparedCaption::Fit() {
    if (text().isEmpty())
        return;
    // Drawn ahead here, the caption's size is known: fitting measures it at a dozen sizes.
    QFont face = prepared_.Font;
    face.setPointSize(font().pointSize());
    if (face == font() && Holds(prepared_, text(), prepared_.Font))
        setFont(prepared_.Font);
    else
        setFont(FittedFont(text()));
}

void TPreparedCaption::Prepare(const QString& text) {
    if (size().isEmpty() || text.isEmpty())
        return;
    const QFont fitted = FittedFont(text);
    if (!Holds(prepared_, text, fitted) && !Holds(shown_, text, fitted))
        Draw(prepared_, text, fitted);
}

bool TPreparedCaption::Holds(const TPicture& picture, const QString& text,
                             const QFont& font) const {
    return !picture.Image.isNull() && picture.Text == text && picture.Font == font &&
           picture.Size == size() && picture.Contents == contentsRect() &&
           picture.Image.devicePixelRatio() == devicePixelRatioF();
}

void TPreparedCaption::ShowText(const QString& text) {
    setText(AdaptedCaption(text, profile_));
    setAccessibleName(text);
    Fit();
}

void TPreparedCaption::PrepareText(const QString& text) {
    Prepare(AdaptedCaption(text, profile_));
}

void TPreparedCaption::SetProfile(const TDisplayProfile& profile) {
    profile_ = profile;
    // No text is held: a picture is drawn afresh, in the buffer it has.
    shown_.Text.clear();
    prepared_.Text.clear();
    update();
}

// As QLabel paints plain text: the style's item text, in the label's palette; fractions
// stacked, a closing note below.
void TPreparedCaption::Paint(QPainter& painter, const QString& text, const QFont& font) {
    ++drawn_;
    // Fractions stacked and a note below, or one line: each with the digits' colours.
    if (const TCaptionLines lines(text); lines.Arranged()) {
        painter.setPen(palette().color(foregroundRole()));
        lines.Paint(painter, QRectF(contentsRect()), font, true, DigitFormatsOf(profile_));
        return;
    }
    if (ColoursDigits(profile_)) {
        painter.setPen(palette().color(foregroundRole()));
        DrawAdaptedLine(painter, contentsRect(), alignment(), text, font, profile_);
        return;
    }
    painter.setFont(font);
    style()->drawItemText(&painter, contentsRect(), int(alignment()), palette(), isEnabled(), text,
                          foregroundRole());
}

std::vector<TStackedText::TPlaced> TPreparedCaption::Fractions() const {
    return TCaptionLines(text()).Fractions(font(), QRectF(contentsRect()), true);
}

void TPreparedCaption::Draw(TPicture& picture, const QString& text, const QFont& font) {
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    // The buffer of the picture it replaces, when it has the size: a new one of a screen's size
    // costs more in the system's page faults than the drawing itself.
    if (picture.Image.size() != pixels)
        picture.Image = QImage(pixels, QImage::Format_RGB32);
    picture.Image.setDevicePixelRatio(ratio);
    picture.Image.fill(palette().color(backgroundRole()));
    QPainter painter(&picture.Image);
    Paint(painter, text, font);
    picture.Text = text;
    picture.Font = font;
    picture.Size = size();
    picture.Contents = contentsRect();
}

void TPreparedCaption::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect area = event->rect();
    if (Holds(prepared_, text(), font()))
        std::swap(shown_, prepared_);
    if (!Holds(shown_, text(), font())) {
        // Not drawn ahead (a key, a new size): drawn here, as QLabel would.
        painter.fillRect(area, palette().color(backgroundRole()));
        Paint(painter, text(), font());
        return;
    }
    const qreal ratio = shown_.Image.devicePixelRatio();
    painter.drawImage(area, shown_.Image,
                      QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio));
}
