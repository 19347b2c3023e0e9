#pragma once

#include "FormattedText.h"
#include "StackedText.h"

#include <QLabel>

#include <vector>

// A caption as large as its label holds, centred, its fractions stacked (numerator over a bar
// over denominator) and a note that closes it on a line of its own below (TCaptionLines); a
// caption of one plain line is fitted and painted as QLabel's plain text. Its text stays the
// typeset one, whole ("2/5 + 1/5 = ?"), which accessibility reads.
class TStackedCaption : public QLabel {
public:
    explicit TStackedCaption(QWidget* parent = nullptr);

    // The font's size for the caption and the label's contents; only the size changes.
    void Fit();
    // Where its fractions stand in the label, at its font: empty when it has none.
    [[nodiscard]] std::vector<TStackedText::TPlaced> Fractions() const;

    // The size text would get at font in an area: stacked when it holds a fraction, its note
    // below.
    [[nodiscard]] static int FittingSize(const QString& text, const QFont& font, QSize area);
    // Paints text in area as the caption does: centred, or from the left; a plain line without
    // formats as drawText does with flags.
    static void PaintCaption(QPainter& painter, const QRect& area, const QString& text,
                             const QFont& font, bool centred, int flags,
                             const TLineFormats& formats = {});

protected:
    void paintEvent(QPaintEvent* event) override;
    // The formats its lines are drawn with when stacked or noted: none here.
    [[nodiscard]] virtual TLineFormats Formats() const;

private:
    // Centred as its alignment says (the usual caption); otherwise from the left.
    [[nodiscard]] bool Centred() const;
};
