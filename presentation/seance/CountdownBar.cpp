/*
 * Draws the time left as a bar filled from the left. SetFraction stores the clamped value and asks
 * for a repaint only where the rounded end moved; paintEvent then fills both sides of that end.
 */
#include "CountdownBar.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

TCountdownBar::TCountdownBar(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

int TCountdownBar::EndX() const {
    return static_cast<int>(std::lround(fraction_ * width()));
}

void TCountdownBar::SetFraction(double fraction, bool now) {
    fraction = std::clamp(fraction, 0.0, 1.0);
    if (fraction == fraction_)
        return;
    const int before = EndX();
    fraction_ = fraction;
    const int after = EndX();
    // The new fraction is kept although nothing is repainted: at 100 pixels, 0.504 and 0.502 both
    // end at 50, and later small steps still add up.
    if (before == after)
        return;
    lastDirty_ = QRect(std::min(before, after), 0, std::abs(after - before), height());
    if (now)
        repaint(lastDirty_);
    else
        update(lastDirty_);
}

void TCountdownBar::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect area = event->rect();
    const int end = EndX();
    // In the page's ink on its ground, whatever the profile's contrast.
    painter.fillRect(area.intersected(QRect(0, 0, end, height())),
                     palette().color(QPalette::WindowText));
    painter.fillRect(area.intersected(QRect(end, 0, width() - end, height())),
                     palette().color(QPalette::Window));
}
