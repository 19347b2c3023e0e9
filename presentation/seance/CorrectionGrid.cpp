#include "CorrectionGrid.h"

#include "CaptionFitting.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int kReferenceSize = 72;

int RowsFor(qsizetype count, int columns) {
    return static_cast<int>((count + columns - 1) / columns);
}

} // namespace

TCorrectionGrid::TCorrectionGrid(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    setAutoFillBackground(true);
}

void TCorrectionGrid::SetEntries(const QStringList& entries, const QFont& face) {
    cells_.clear();
    for (qsizetype i = 0; i < entries.size(); ++i)
        cells_ << QStringLiteral("%1.\u2002%2").arg(i + 1).arg(entries[i]);
    font_ = face;
    setAccessibleDescription(cells_.join(QLatin1Char('\n')));
    Arrange();
    update();
}

QSize TCorrectionGrid::CellAreaFor(int columns) const {
    const int rows = std::max(1, RowsFor(cells_.size(), columns));
    const int cellW = width() / columns;
    const int cellH = height() / rows;
    // A gap between columns and between rows, so that entries never touch.
    return {std::max(1, cellW - cellW / 12), std::max(1, cellH - cellH / 8)};
}

QSize TCorrectionGrid::CellArea() const {
    return CellAreaFor(columns_);
}

QRect TCorrectionGrid::CellRect(int index) const {
    const int rows = std::max(1, RowsFor(cells_.size(), columns_));
    const int cellW = width() / columns_;
    const int cellH = height() / rows;
    // Down the columns first, as a list is read.
    const int column = index / rows;
    const int row = index % rows;
    return {column * cellW + cellW / 24, row * cellH + cellH / 16, CellArea().width(),
            CellArea().height()};
}

// The column count comes from the widths at one size (metrics grow nearly in proportion);
// the size itself from the exact fitting of every entry at that count.
void TCorrectionGrid::Arrange() {
    columns_ = 1;
    if (cells_.isEmpty() || width() <= 0 || height() <= 0)
        return;
    QFont reference(font_);
    reference.setPointSize(kReferenceSize);
    const QFontMetrics metrics(reference);
    int widest = 1;
    for (const QString& cell : cells_)
        widest = std::max(widest, metrics.horizontalAdvance(cell));
    const int high = std::max(1, metrics.height());
    double best = 0;
    for (int columns = 1; columns <= cells_.size(); ++columns) {
        const QSize area = CellAreaFor(columns);
        const double size = std::min(double(area.width()) / widest, double(area.height()) / high);
        if (size > best) {
            best = size;
            columns_ = columns;
        }
    }
    int size = kLargestFittingPointSize;
    for (const QString& cell : cells_)
        size = std::min(size, FittingPointSize(cell, font_, CellArea()));
    font_.setPointSize(size);
}

void TCorrectionGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Arrange();
}

void TCorrectionGrid::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font_);
    painter.setPen(Qt::black);
    for (qsizetype i = 0; i < cells_.size(); ++i)
        painter.drawText(CellRect(static_cast<int>(i)), Qt::AlignLeft | Qt::AlignVCenter,
                         cells_[i]);
}
