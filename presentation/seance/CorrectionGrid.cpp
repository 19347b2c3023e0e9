/*
 * Shows the numbered entries in a grid, painted from a cached picture. SetEntries and SetProfile
 * rebuild the cells through Number, which drops both the layout and the picture. The getters that
 * depend on the layout call Arrange first, which recomputes only when the entries or the size
 * changed. Prepare draws the picture with that layout, and paintEvent copies the exposed part of
 * it.
 */
#include "CorrectionGrid.h"

#include "AdaptedText.h"
#include "CaptionFitting.h"
#include "StackedCaption.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Widths and heights are only compared with one another at this size; the size shown is fitted
// separately.
constexpr int kReferenceSize = 72;

// Rounded up: 10 entries in 3 columns need (10 + 2) / 3 = 4 rows. No entries give 0, so the
// callers raise it to 1 before dividing.
int RowsFor(qsizetype count, int columns) {
    return static_cast<int>((count + columns - 1) / columns);
}

} // namespace

TCorrectionGrid::TCorrectionGrid(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    setAutoFillBackground(true);
    // The picture covers the whole grid, its background included.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TCorrectionGrid::SetEntries(const QStringList& entries, const QFont& face) {
    entries_ = entries;
    face_ = face;
    Number();
}

void TCorrectionGrid::SetProfile(const TDisplayProfile& profile, const QFont& face) {
    profile_ = profile;
    face_ = face;
    Number();
}

void TCorrectionGrid::Number() {
    cells_.clear();
    // Prepare looks for the en space after the number to find where the entry starts, so the two
    // must change together.
    for (qsizetype i = 0; i < entries_.size(); ++i)
        cells_
            << QStringLiteral("%1.\u2002%2").arg(i + 1).arg(AdaptedCaption(entries_[i], profile_));
    setAccessibleDescription(cells_.join(QLatin1Char('\n')));
    arranged_ = false;
    picture_ = {};
    update();
}

// A new ground or ink (the profile's contrast): the picture is drawn again.
void TCorrectionGrid::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        // The layout stays, since colours do not change the metrics.
        picture_ = {};
        update();
    }
}

int TCorrectionGrid::Columns() const {
    Arrange();
    return columns_;
}

int TCorrectionGrid::PointSize() const {
    Arrange();
    return font_.pointSize();
}

QFont TCorrectionGrid::CellFont() const {
    Arrange();
    return font_;
}

QRect TCorrectionGrid::Area() const {
    const int x = width() / 20;
    const int y = height() / 20;
    return rect().adjusted(x, y, -x, -y);
}

// Takes the column count as an argument because Arrange tries several before columns_ is settled.
// A column 300 wide leaves 300 - 25 = 275 for the entry.
QSize TCorrectionGrid::CellAreaFor(int columns) const {
    const int rows = std::max(1, RowsFor(cells_.size(), columns));
    const int cellW = Area().width() / columns;
    const int cellH = Area().height() / rows;
    // A gap between columns and between rows, so that entries never touch.
    return {std::max(1, cellW - cellW / 12), std::max(1, cellH - cellH / 8)};
}

QSize TCorrectionGrid::CellArea() const {
    Arrange();
    return CellAreaFor(columns_);
}

QRect TCorrectionGrid::CellRect(int index) const {
    Arrange();
    const QRect area = Area();
    const int rows = std::max(1, RowsFor(cells_.size(), columns_));
    const int cellW = area.width() / columns_;
    const int cellH = area.height() / rows;
    // Down the columns first, as a list is read.
    const int column = index / rows;
    // With 10 entries in 3 columns there are 4 rows, so index 5 stands in column 1, row 1.
    const int row = index % rows;
    const QSize cell = CellAreaFor(columns_);
    // The offsets are half of the gaps that CellAreaFor takes off, which centres the entry's room
    // in its cell.
    return {area.left() + column * cellW + cellW / 24, area.top() + row * cellH + cellH / 16,
            cell.width(), cell.height()};
}

// The column count comes from the widths at one size (metrics grow nearly in proportion);
// the size itself from the exact fitting of every entry at that count.
void TCorrectionGrid::Arrange() const {
    if (arranged_ && arrangedSize_ == size())
        return;
    // Marked before the early return, so an empty grid, or one without room, keeps one column and
    // the plain face until its entries, profile or size change.
    arranged_ = true;
    arrangedSize_ = size();
    columns_ = 1;
    font_ = face_;
    const QRect area = Area();
    if (cells_.isEmpty() || area.width() <= 0 || area.height() <= 0)
        return;
    QFont reference(face_);
    reference.setPointSize(kReferenceSize);
    const QFontMetrics metrics(reference);
    // At least 1, as it divides below.
    int widest = 1;
    int high = std::max(1, metrics.height());
    for (const QString& cell : cells_) {
        const TStackedText stacked(cell);
        if (!stacked.Stacks()) {
            widest = std::max(widest, metrics.horizontalAdvance(cell));
            continue;
        }
        // Fractions stand stacked: the entry is taller than a line.
        const TStackedText::TExtent extent = stacked.Measure(reference);
        widest = std::max(widest, int(std::ceil(extent.Width)));
        high = std::max(high, int(std::ceil(extent.Ascent + extent.Descent)));
    }
    // Each count is scored by how far the largest entry could grow in its cell. For 2 entries 400
    // by 100 in an area of 900 by 600, one column gives min(825 / 400, 263 / 100) = 2.06 and two
    // give min(413 / 400, 525 / 100) = 1.03, so one column wins. On a tie the smaller count stays.
    double best = 0;
    for (int columns = 1; columns <= cells_.size(); ++columns) {
        const QSize cell = CellAreaFor(columns);
        const double size = std::min(double(cell.width()) / widest, double(cell.height()) / high);
        if (size > best) {
            best = size;
            columns_ = columns;
        }
    }
    // The smallest of the fitting sizes is taken, so that all entries share one size and none
    // overflows.
    int size = kLargestFittingPointSize;
    const QSize cell = CellAreaFor(columns_);
    for (const QString& entry : cells_)
        size = std::min(size, TStackedCaption::FittingSize(entry, face_, cell));
    font_.setPointSize(size);
}

void TCorrectionGrid::Prepare() {
    const qreal ratio = devicePixelRatioF();
    // In device pixels: 800 by 600 at a ratio of 1.5 makes a picture of 1200 by 900, so the text
    // stays sharp.
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (!picture_.isNull() && picture_.size() == pixels && picture_.devicePixelRatio() == ratio)
        return; // the same entries (SetEntries drops the picture) at the same size
    ++drawn_;
    picture_ = QImage(pixels, QImage::Format_RGB32);
    picture_.setDevicePixelRatio(ratio);
    // A new QImage holds undefined pixels, so the ground is filled before anything is drawn.
    picture_.fill(palette().color(backgroundRole()));
    QPainter painter(&picture_);
    painter.setFont(CellFont());
    painter.setPen(palette().color(foregroundRole()));
    // The entry's digits coloured, not its number: the colours are the question's.
    TLineFormats formats;
    if (const TLineFormats digits = DigitFormatsOf(profile_))
        formats = [digits](const QString& line) {
            // The digits are looked for in the entry alone and their ranges then moved back: in
            // "3.", en space, "7 × 8", the space is at 2, after is 3, and a range starting at 0
            // starts at 3. A line without the space gives 0 and is taken whole.
            const auto after = int(line.indexOf(QChar(0x2002)) + 1);
            TTextFormats shifted = digits(line.mid(after));
            for (QTextLayout::FormatRange& range : shifted)
                range.start += after;
            return shifted;
        };
    for (qsizetype i = 0; i < cells_.size(); ++i)
        TStackedCaption::PaintCaption(painter, CellRect(static_cast<int>(i)), cells_[i], CellFont(),
                                      false, Qt::AlignLeft | Qt::AlignVCenter, formats);
}

void TCorrectionGrid::paintEvent(QPaintEvent* event) {
    Prepare();
    QPainter painter(this);
    const QRect area = event->rect();
    // The source rectangle counts in the picture's own pixels, the target in the widget's, hence
    // the factor.
    const qreal ratio = picture_.devicePixelRatio();
    painter.drawImage(area, picture_,
                      QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio));
}
