#pragma once

#include "DisplayProfile.h"

#include <QStyledItemDelegate>

// A list's items drawn as a profile shows a question: spaced (AdaptedCaption), fractions
// stacked, digits in the profile's colours, in the list's font (the caller gives it the
// profile's face, AdaptedFont). The items keep their plain text, which accessibility reads; a
// line too long for the list wraps (then without the digits' colours).
class TAdaptedItemDelegate : public QStyledItemDelegate {
public:
    explicit TAdaptedItemDelegate(QObject* parent = nullptr);

    void SetProfile(const TDisplayProfile& profile);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const override;

private:
    TDisplayProfile profile_;
};
