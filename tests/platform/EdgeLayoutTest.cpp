#include "EdgeLayout.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QWidget>

namespace {

QWidget* Child(QWidget* parent, const char* edge, QRect place) {
    auto* w = new QWidget(parent);
    w->setProperty("edge", QString::fromLatin1(edge));
    w->setGeometry(place);
    return w;
}

} // namespace

// Tops and bottoms take the whole width, lefts and rights what height is left, the client
// the rest; children without an edge keep their own place.
TEST(EdgeLayout, GivesEdgesTheirExtentAndTheClientTheRest) {
    QWidget root;
    root.resize(400, 300);
    QWidget* client = Child(&root, "client", {0, 0, 10, 10}); // first in the design, laid out last
    QWidget* right = Child(&root, "right", {0, 0, 60, 10});
    QWidget* top = Child(&root, "top", {0, 0, 10, 40});
    QWidget* bottom = Child(&root, "bottom", {0, 0, 10, 50});
    QWidget* left = Child(&root, "left", {0, 0, 30, 10});
    auto* placed = new QWidget(&root);
    placed->setGeometry(5, 6, 7, 8);
    InstallEdgeLayouts(&root);
    LayOutNow(&root);

    EXPECT_EQ(top->geometry(), QRect(0, 0, 400, 40));
    EXPECT_EQ(bottom->geometry(), QRect(0, 250, 400, 50));
    EXPECT_EQ(left->geometry(), QRect(0, 40, 30, 210));
    EXPECT_EQ(right->geometry(), QRect(340, 40, 60, 210));
    EXPECT_EQ(client->geometry(), QRect(30, 40, 310, 210));
    EXPECT_EQ(placed->geometry(), QRect(5, 6, 7, 8));

    right->hide(); // a hidden child takes no room
    root.resize(500, 300);
    LayOutNow(&root);
    EXPECT_EQ(client->geometry(), QRect(30, 40, 470, 210));

    SetEdgeExtent(top, 100);
    EXPECT_EQ(top->geometry(), QRect(0, 0, 500, 100));
    EXPECT_EQ(client->geometry(), QRect(30, 100, 470, 150));

    root.resize(50, 60); // smaller than its edges: the client gets no room, never less
    LayOutNow(&root);
    EXPECT_EQ(client->width(), 20);
    EXPECT_EQ(client->height(), 0);
}

TEST(EdgeLayout, LaysOutNestedPanelsThatAreNotShown) {
    QWidget root;
    root.resize(200, 100);
    QWidget* outer = Child(&root, "client", {0, 0, 1, 1});
    QWidget* inner = Child(outer, "top", {0, 0, 1, 30});
    QWidget* fill = Child(outer, "client", {0, 0, 1, 1});
    InstallEdgeLayouts(&root);
    LayOutNow(&root); // never shown
    EXPECT_EQ(outer->geometry(), QRect(0, 0, 200, 100));
    EXPECT_EQ(inner->geometry(), QRect(0, 0, 200, 30));
    EXPECT_EQ(fill->geometry(), QRect(0, 30, 200, 70));
}

// Inside a panel's frame, as Qt's own layout pass places them: both passes must agree, or a
// caption is fitted at one size and shown at another.
TEST(EdgeLayout, LaysOutInsideAPanelsFrame) {
    QFrame panel;
    panel.setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel.setLineWidth(2);
    panel.resize(200, 100);
    QWidget* fill = Child(&panel, "client", {0, 0, 1, 1});
    InstallEdgeLayouts(&panel);
    LayOutNow(&panel);
    EXPECT_EQ(fill->geometry(), panel.contentsRect());
    panel.show();
    QApplication::processEvents();
    EXPECT_EQ(fill->geometry(), panel.contentsRect());
    EXPECT_EQ(fill->geometry(), QRect(2, 2, 196, 96));
}

namespace {

class TLayoutRequests final : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        Count += event->type() == QEvent::LayoutRequest;
        return false;
    }
    int Count = 0;
};

} // namespace

// A new caption in a laid-out label must not make its ancestors lay out again: that repainted
// the whole window on every step.
TEST(EdgeLayout, ANewCaptionDoesNotLayOutTheParentsAgain) {
    QWidget root;
    root.resize(400, 300);
    QWidget* panel = Child(&root, "client", {0, 0, 1, 1});
    auto* label = new QLabel(panel);
    label->setProperty("edge", QStringLiteral("client"));
    InstallEdgeLayouts(&root);
    root.show();
    QApplication::processEvents();
    TLayoutRequests requests;
    root.installEventFilter(&requests);
    panel->installEventFilter(&requests);
    for (const char* caption : {"1+1=", "( -2147483648 )x( -2147483648 )=-2147483648", ""}) {
        label->setText(QString::fromLatin1(caption));
        QApplication::processEvents();
    }
    EXPECT_EQ(requests.Count, 0);
    EXPECT_EQ(label->geometry(), panel->rect());
    root.resize(500, 200); // a real change of size still lays everything out
    QApplication::processEvents();
    EXPECT_EQ(label->geometry(), QRect(0, 0, 500, 200));
    EXPECT_LT(root.minimumSizeHint().width(), 50); // and the design's sizes are no minimum
}
