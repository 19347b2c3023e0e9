#include "CaptionFitting.h"

#include "StackedCaption.h"

#include <QFontMetrics>
#include <QLabel>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

struct TMeasure {
    int width;
    int height;
};

// The canvas is the caller's copy of the label's font: only its size is ever changed.
TMeasure MeasureAt(const TCaptionMeasure& measure, QFont& canvas, int pointSize) {
    canvas.setPointSize(pointSize);
    const QSize size = measure(canvas);
    return {size.width(), size.height()};
}

bool Fits(TMeasure measure, QSize area) {
    return measure.width < area.width() && measure.height < area.height();
}

// 72 points is 96 pixels at 96 dpi: no pixel rounding distorts the scaling from there.
constexpr int kReferencePointSize = 72;
constexpr int kEstimatedProbes = 8;

// The first size at which the caption would reach the area if its metrics grew in proportion
// to the size. Returned as a double: with a huge area it is far beyond any int.
double EstimatedFirstFailure(TMeasure measure, int pointSize, QSize area) {
    constexpr double kNever = std::numeric_limits<double>::infinity();
    const double byWidth =
        measure.width > 0 ? double(area.width()) * pointSize / measure.width : kNever;
    const double byHeight =
        measure.height > 0 ? double(area.height()) * pointSize / measure.height : kNever;
    return std::ceil(std::min(byWidth, byHeight));
}

} // namespace

int FittingPointSizeLinear(const QString& caption, const QFont& font, QSize area) {
    if (caption.isEmpty())
        return 0;
    QFont canvas(font);
    int fitting = kSmallestFittingPointSize;
    for (int size = kSmallestFittingPointSize; size <= kLargestFittingPointSize; ++size) {
        canvas.setPointSize(size);
        const QFontMetrics metrics(canvas);
        if (metrics.horizontalAdvance(caption) >= area.width())
            break;
        if (metrics.height() >= area.height())
            break;
        fitting = size;
    }
    return fitting;
}

// Every new size costs a font engine, so the linear search is far too slow on a large display.
// This search relies on the caption's advance and the font's line height never decreasing as the
// size grows (true of Liberation Sans and DejaVu Sans, regular and bold, up to the largest size):
// then the sizes that fit are exactly those below the first failure, and finding the pair
// "size - 1 fits, size fails" gives the linear search's answer. Scaling one measurement to the
// area estimates that pair; a few exact measurements around the estimate close in on it. Were the
// metrics ever to shrink, the result would still fit with the next size failing, but it might
// not be the first such size.
int FittingPointSize(const QString& caption, const QFont& font, QSize area) {
    if (caption.isEmpty())
        return 0;
    return FittingPointSize(
        [&caption](const QFont& at) {
            const QFontMetrics metrics(at);
            return QSize(metrics.horizontalAdvance(caption), metrics.height());
        },
        font, area);
}

int FittingPointSize(const TCaptionMeasure& measure, const QFont& font, QSize area) {
    if (area.width() <= 0 || area.height() <= 0)
        return kSmallestFittingPointSize;

    QFont canvas(font);
    // Invariant: lo fits and hi does not. Below the smallest size and above the largest count as
    // fitting and failing without being measured.
    int lo = kSmallestFittingPointSize - 1;
    int hi = kLargestFittingPointSize + 1;
    TMeasure last{};
    const auto probe = [&](int size) {
        last = MeasureAt(measure, canvas, size);
        const bool fits = Fits(last, area);
        (fits ? lo : hi) = size;
        return fits;
    };

    // Each probe aims at the other side of the boundary as estimated from the last measurement.
    // While the probes stay on one side, each moves at least `step` on, doubling: a poor estimate
    // then costs a few probes, not a crawl. After a handful of probes, bisection takes over.
    int size = kReferencePointSize;
    bool fits = probe(size);
    int step = 0;
    for (int probes = 1; hi - lo > 1 && probes < kEstimatedProbes; ++probes) {
        const double estimate = EstimatedFirstFailure(last, size, area);
        const double target = fits ? std::max(estimate, double(size) + step)
                                   : std::min(estimate - 1, double(size) - step);
        // The clamp is done on the double: the estimate may not fit in an int.
        size = int(std::clamp(target, double(lo + 1), double(hi - 1)));
        const bool before = fits;
        fits = probe(size);
        step = fits == before ? std::max(1, step * 2) : 0;
    }
    while (hi - lo > 1)
        probe(lo + (hi - lo) / 2);
    return std::max(lo, kSmallestFittingPointSize);
}

void FitCaptionFont(QLabel* label) {
    if (auto* stacked = dynamic_cast<TStackedCaption*>(label)) {
        stacked->Fit();
        return;
    }
    const QString caption = label->text();
    if (caption.isEmpty())
        return;
    QFont font = label->font();
    font.setPointSize(FittingPointSize(caption, font, QSize(label->width(), label->height())));
    label->setFont(font);
}
