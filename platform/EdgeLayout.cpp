#include "EdgeLayout.h"

#include <QVariant>
#include <QWidget>

#include <optional>

namespace {

constexpr const char* EdgeProperty = "edge";
constexpr const char* ExtentProperty = "edgeExtent";

std::optional<TEdgeLayout::TEdge> EdgeOf(const QWidget* w) {
    const QString edge = w->property(EdgeProperty).toString();
    if (edge == u"top")
        return TEdgeLayout::TEdge::Top;
    if (edge == u"bottom")
        return TEdgeLayout::TEdge::Bottom;
    if (edge == u"left")
        return TEdgeLayout::TEdge::Left;
    if (edge == u"right")
        return TEdgeLayout::TEdge::Right;
    if (edge == u"client")
        return TEdgeLayout::TEdge::Client;
    return std::nullopt;
}

int ExtentOf(const QWidget* w, TEdgeLayout::TEdge edge) {
    const QVariant stored = w->property(ExtentProperty);
    if (stored.isValid())
        return stored.toInt();
    return edge == TEdgeLayout::TEdge::Left || edge == TEdgeLayout::TEdge::Right ? w->width()
                                                                                 : w->height();
}

} // namespace

TEdgeLayout::TEdgeLayout(QWidget* parent) : QLayout(parent) {
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
    setSizeConstraint(SetNoConstraint);
}

TEdgeLayout::~TEdgeLayout() {
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void TEdgeLayout::addItem(QLayoutItem* item) {
    items_.append(item);
}

QLayoutItem* TEdgeLayout::itemAt(int index) const {
    return items_.value(index);
}

QLayoutItem* TEdgeLayout::takeAt(int index) {
    return index >= 0 && index < items_.size() ? items_.takeAt(index) : nullptr;
}

int TEdgeLayout::count() const {
    return int(items_.size());
}

QSize TEdgeLayout::sizeHint() const {
    if (const QWidget* w = parentWidget())
        return w->size();
    return {};
}

// The design's sizes are not minimums: the window may be made as small as the user likes.
QSize TEdgeLayout::minimumSize() const {
    return {0, 0};
}

void TEdgeLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    QRect free = contentsRect();
    // Tops first, then bottoms, lefts and rights, each in the design's order; the client last.
    for (const TEdge pass : {TEdge::Top, TEdge::Bottom, TEdge::Left, TEdge::Right, TEdge::Client}) {
        for (QLayoutItem* item : items_) {
            QWidget* w = item->widget();
            if (!w || w->isHidden() || EdgeOf(w) != pass)
                continue;
            const int extent = pass == TEdge::Client ? 0 : ExtentOf(w, pass);
            QRect place = free;
            switch (pass) {
            case TEdge::Top:
                place.setHeight(extent);
                free.setTop(free.top() + extent);
                break;
            case TEdge::Bottom:
                place.setTop(free.bottom() + 1 - extent);
                free.setBottom(free.bottom() - extent);
                break;
            case TEdge::Left:
                place.setWidth(extent);
                free.setLeft(free.left() + extent);
                break;
            case TEdge::Right:
                place.setLeft(free.right() + 1 - extent);
                free.setRight(free.right() - extent);
                break;
            case TEdge::Client:
                break;
            }
            // A window smaller than its edge children leaves the others no room, never less.
            const QSize size = place.size().expandedTo(QSize(0, 0));
            // Pinned to its place: a child whose size is fixed does not ask its parents to lay
            // out again when its contents change, so a new caption repaints the label alone,
            // not the whole window.
            w->setMinimumSize(size);
            w->setMaximumSize(size);
            w->setGeometry(QRect(place.topLeft(), size));
        }
    }
}

void InstallEdgeLayouts(QWidget* root) {
    QList<QWidget*> aligned;
    for (QObject* child : root->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow())
            continue;
        if (const auto edge = EdgeOf(w)) {
            if (*edge != TEdgeLayout::TEdge::Client)
                w->setProperty(ExtentProperty, ExtentOf(w, *edge));
            aligned.append(w);
        }
        InstallEdgeLayouts(w);
    }
    if (aligned.isEmpty() || root->layout())
        return;
    auto* layout = new TEdgeLayout(root);
    for (QWidget* w : aligned)
        layout->addWidget(w);
}

void SetEdgeExtent(QWidget* child, int extent) {
    child->setProperty(ExtentProperty, extent);
    if (QWidget* parent = child->parentWidget())
        LayOutNow(parent);
}

void LayOutNow(QWidget* root) {
    // Inside the frame, as Qt's own pass places it: otherwise the two passes disagree and
    // the size a caption was fitted at is not the size it is shown at.
    if (auto* layout = qobject_cast<TEdgeLayout*>(root->layout()))
        layout->setGeometry(root->contentsRect());
    for (QObject* child : root->children())
        if (auto* w = qobject_cast<QWidget*>(child); w && !w->isWindow())
            LayOutNow(w);
}
