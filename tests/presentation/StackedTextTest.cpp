// Captions with stacked fractions: laid out one part above the other around the line's axis,
// and fitted as plain captions are, the largest size before the one that reaches the area.
#include "StackedText.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>
#include <QSize>

#include <cmath>

namespace {

QFont Face(int pointSize) {
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(pointSize);
    return font;
}

QSize Measured(const TStackedText& text, int pointSize) {
    const TStackedText::TExtent extent = text.Measure(Face(pointSize));
    return {int(std::ceil(extent.Width)), int(std::ceil(extent.Ascent + extent.Descent))};
}

TEST(StackedText, OnlyFractionsStack) {
    EXPECT_TRUE(TStackedText(QStringLiteral("2/5\u2009+\u20091/5\u2009=\u2009?")).Stacks());
    EXPECT_TRUE(TStackedText(QStringLiteral("1\u2009=\u2009?/4")).Stacks());
    EXPECT_FALSE(TStackedText(QStringLiteral("0,5\u2009+\u20090,25\u2009=\u2009?")).Stacks());
    EXPECT_FALSE(TStackedText(QStringLiteral("Le quart de 20=?")).Stacks());
}

// The parts stand one above the other, centred over the bar, the bar where "=" stands; the
// line is as tall as both parts and as wide as its text and its widest parts.
TEST(StackedText, PartsStandAboveAndBelowTheBar) {
    const QFont font = Face(40);
    const TStackedText text(QStringLiteral("23/5\u2009=\u2009?"));
    const std::vector<TStackedText::TPlaced> placed = text.Place(font, QPointF(10, 100));
    ASSERT_EQ(placed.size(), 1U);
    const TStackedText::TPlaced& f = placed[0];
    EXPECT_EQ(f.Numerator, QStringLiteral("23"));
    EXPECT_EQ(f.Denominator, QStringLiteral("5"));
    EXPECT_LT(f.NumeratorBox.bottom(), f.Bar.top());
    EXPECT_LT(f.Bar.bottom(), f.DenominatorBox.top());
    EXPECT_NEAR(f.NumeratorBox.center().x(), f.Bar.center().x(), 0.01);
    EXPECT_NEAR(f.DenominatorBox.center().x(), f.Bar.center().x(), 0.01);
    EXPECT_DOUBLE_EQ(f.Bar.left(), 10);
    const QFontMetricsF metrics(font);
    EXPECT_NEAR(100 - f.Bar.center().y(), metrics.strikeOutPos(), 0.01) << "on the axis";
    const TStackedText::TExtent extent = text.Measure(font);
    EXPECT_NEAR(extent.Ascent + extent.Descent, f.DenominatorBox.bottom() - f.NumeratorBox.top(),
                0.01);
    EXPECT_GT(extent.Ascent + extent.Descent, 2 * metrics.height());
    EXPECT_NEAR(extent.Width,
                f.Bar.width() + metrics.horizontalAdvance(QStringLiteral("\u2009=\u2009?")), 0.01);
    // On paper the parts are smaller.
    const TStackedText paper(QStringLiteral("23/5\u2009=\u2009?"), 0.8);
    EXPECT_LT(paper.Measure(font).Ascent, extent.Ascent);
}

// Fitted, a stacked caption fits its area and one point more does not, whichever way it is
// bounded.
TEST(StackedText, FitsAsLargeAsTheAreaHolds) {
    const TStackedText text(QStringLiteral("2/5\u2009+\u20091/5\u2009=\u2009?"));
    for (const QSize area : {QSize(1800, 900), QSize(3000, 300), QSize(200, 1500), QSize(60, 40)}) {
        SCOPED_TRACE(area.width());
        const int size = StackedFittingPointSize(text, Face(12), area);
        const QSize at = Measured(text, size);
        if (size > 5) {
            EXPECT_LT(at.width(), area.width());
            EXPECT_LT(at.height(), area.height());
        }
        const QSize next = Measured(text, size + 1);
        EXPECT_TRUE(next.width() >= area.width() || next.height() >= area.height());
    }
}

} // namespace
