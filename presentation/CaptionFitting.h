#pragma once

#include <QFont>
#include <QSize>
#include <QString>

#include <functional>

class QLabel;

// The sizes tried. Above some 13000 points the font engine's metrics overflow (the line height
// turns negative): a caption that still fits at the largest size gets the largest.
inline constexpr int kSmallestFittingPointSize = 5;
inline constexpr int kLargestFittingPointSize = 10000;

// The size a caption gets: counting up in whole points from 5, the last size before the first
// at which the caption (one line) is as wide as the area or wider, or as high or higher.
// A caption that does not fit even at 5 points gets 5. Returns 0 for an empty caption
// (the font is then left as it is).
[[nodiscard]] int FittingPointSize(const QString& caption, const QFont& font, QSize area);

// What a caption measures at a font, its width and height: the search above for a caption
// that is not one line of plain text (stacked fractions).
using TCaptionMeasure = std::function<QSize(const QFont&)>;
[[nodiscard]] int FittingPointSize(const TCaptionMeasure& measure, const QFont& font, QSize area);

// The same result by a literal linear search from 5 points; kept as the reference.
[[nodiscard]] int FittingPointSizeLinear(const QString& caption, const QFont& font, QSize area);

// Gives the label's font the fitting size for its caption and its own width and height;
// only the size changes. An empty caption leaves the font untouched. A TStackedCaption fits
// its fractions stacked.
void FitCaptionFont(QLabel* label);
