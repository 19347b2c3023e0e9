#pragma once

#include <QLayout>
#include <QList>

// Edge and client alignment: each child names its edge in the design's "edge" property
// ("top", "bottom", "left", "right" or "client"). Edge children keep their own height (top,
// bottom) or width (left, right) and stretch along the edge; the client child takes what is
// left. Hidden children take no room. Children without an edge keep their own place.
class TEdgeLayout final : public QLayout {
    Q_OBJECT

public:
    enum class TEdge { Top, Bottom, Left, Right, Client };

    explicit TEdgeLayout(QWidget* parent);
    ~TEdgeLayout() override;

    void addItem(QLayoutItem* item) override;
    [[nodiscard]] QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    [[nodiscard]] int count() const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    QList<QLayoutItem*> items_;
};

// Puts an edge layout on every widget below root (root included) that has edge children.
void InstallEdgeLayouts(QWidget* root);

// Sets the height of a top or bottom child (the width of a left or right one) and lays
// its parent out again at once.
void SetEdgeExtent(QWidget* child, int extent);

// Lays out the tree below root now, shown or not: a page that is not on screen keeps a stale
// geometry until it is shown, and fitting must measure the final sizes.
void LayOutNow(QWidget* root);
