/*
 * Paints and measures a list's items as a profile shows them, leaving the model's text alone. Both
 * paint and sizeHint build the caption with AdaptedCaption and take the font from the initialised
 * option, so the room asked for matches what is drawn. Painting lets the style draw the item
 * without its text, then draws the caption over it.
 */
#include "AdaptedItemDelegate.h"

#include "AdaptedText.h"
#include "StackedCaption.h"
#include "StackedText.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>

#include <climits>
#include <cmath>

namespace {

// Room between an item's text and its edges.
constexpr int kPadding = 4;
// Shared by paint and sizeHint: a caption measured with other flags could wrap differently from
// the one drawn.
constexpr int kWrapped = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;

// The width an item's text has: the list's, less the padding.
int TextWidth(const QStyleOptionViewItem& option) {
    int width = option.rect.width();
    // While sizes are being worked out, option.rect need not be the item's final one, so the
    // viewport's width counts when the option names a view. A viewport of 200 leaves 192 for the
    // text, and sizeHint adds the 8 back.
    if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget))
        width = view->viewport()->width();
    return std::max(1, width - 2 * kPadding);
}

} // namespace

TAdaptedItemDelegate::TAdaptedItemDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

// Only stores the profile; it asks the view for neither a new layout nor a repaint.
void TAdaptedItemDelegate::SetProfile(const TDisplayProfile& profile) {
    profile_ = profile;
}

void TAdaptedItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    QStyleOptionViewItem item(option);
    initStyleOption(&item, index);
    const QString caption = AdaptedCaption(item.text, profile_);
    item.text.clear(); // the ground and the selection as the style draws them; the text below
    const QStyle* style = item.widget ? item.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);
    const QRect area = option.rect.adjusted(kPadding, kPadding, -kPadding, -kPadding);
    painter->save();
    painter->setPen(item.palette.color(QPalette::Text));
    const bool oneLine = QFontMetrics(item.font).horizontalAdvance(caption) <= area.width();
    if (ColoursDigits(profile_) && oneLine && !TStackedText(caption).Stacks())
        DrawAdaptedLine(*painter, area, Qt::AlignLeft | Qt::AlignVCenter, caption, item.font,
                        profile_);
    else // a fraction stacked with its digits' colours; a line that wraps, plain
        TStackedCaption::PaintCaption(*painter, area, caption, item.font, false, kWrapped,
                                      oneLine ? DigitFormatsOf(profile_) : TLineFormats());
    painter->restore();
}

QSize TAdaptedItemDelegate::sizeHint(const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
    QStyleOptionViewItem item(option);
    initStyleOption(&item, index);
    const QString caption = AdaptedCaption(item.text, profile_);
    const int width = TextWidth(item);
    const TStackedText stacked(caption);
    int height = 0;
    if (stacked.Stacks()) {
        const TStackedText::TExtent extent = stacked.Measure(item.font);
        // Rounded up so that a fractional extent is not cut: 24.3 gives 25, then 33 with the
        // padding.
        height = int(std::ceil(extent.Ascent + extent.Descent));
    } else {
        height = QFontMetrics(item.font)
                     .boundingRect(QRect(0, 0, width, INT_MAX), kWrapped, caption)
                     .height();
    }
    return {width + 2 * kPadding, height + 2 * kPadding};
}
