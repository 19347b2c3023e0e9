#pragma once

#include <QWidget>

// The thin bar along the projection's bottom edge: its part in the text's colour (black on
// white) is the time left, the rest the ground's. A change repaints only the strip between the
// old end and the new one.
class TCountdownBar : public QWidget {
public:
    explicit TCountdownBar(QWidget* parent = nullptr);

    // 0 (no time left) to 1 (the whole time). now: the strip is painted at once rather than from
    // the event loop, which a later paint would wake once more.
    void SetFraction(double fraction, bool now = false);
    [[nodiscard]] double Fraction() const noexcept { return fraction_; }
    // The x where the black part ends, in the bar's pixels.
    [[nodiscard]] int EndX() const;
    // The area the last change asked to repaint.
    [[nodiscard]] QRect LastDirty() const noexcept { return lastDirty_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double fraction_ = 0;
    QRect lastDirty_;
};
