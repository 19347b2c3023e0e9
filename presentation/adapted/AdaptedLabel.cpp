/*
 * Draws a label's digits in colour on two paths: a plain line goes to DrawAdaptedLine, anything
 * else to TStackedCaption, which gets the same colours through Formats.
 */
#include "AdaptedLabel.h"

#include "AdaptedText.h"
#include "CaptionLines.h"

#include <QPainter>

TAdaptedLabel::TAdaptedLabel(QWidget* parent) : TStackedCaption(parent) {}

void TAdaptedLabel::SetProfile(const TDisplayProfile& profile) {
    profile_ = profile;
    // The profile changes neither font nor text here, so repainting is enough.
    update();
}

void TAdaptedLabel::paintEvent(QPaintEvent* event) {
    if (!ColoursDigits(profile_) || text().isEmpty() || TCaptionLines(text()).Arranged()) {
        TStackedCaption::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    DrawAdaptedLine(painter, contentsRect(), alignment(), text(), font(), profile_);
}

TLineFormats TAdaptedLabel::Formats() const {
    return DigitFormatsOf(profile_);
}
