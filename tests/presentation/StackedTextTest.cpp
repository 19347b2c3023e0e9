// Captions with stacked fractions: laid out one part above the other around the line's axis,
// and fitted as plain captions are, the largest size before the one that reaches the area.
#include "StackedText.h"
#include "CaptionLines.h"
#include "StackedCaption.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>
#include <QSize>

#include <QImage>
#include <QPainter>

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
    // The parts' ink within the line's extent, close to it and to the bar: the fraction is
    // hardly taller than its two parts' digits, far less than two lines of text.
    const TStackedText::TExtent extent = text.Measure(font);
    EXPECT_GT(100 - f.NumeratorBox.top(), metrics.capHeight() + metrics.strikeOutPos());
    EXPECT_LT(100 - f.NumeratorBox.top(), extent.Ascent);
    EXPECT_LT(f.DenominatorBox.bottom() - 100, extent.Descent);
    EXPECT_NEAR(extent.Ascent + extent.Descent, f.DenominatorBox.bottom() - f.NumeratorBox.top(),
                0.06 * metrics.height());
    EXPECT_GE(f.NumeratorBox.height(), metrics.capHeight());
    EXPECT_LT(f.Bar.top() - f.NumeratorBox.bottom(), 0.2 * metrics.height());
    EXPECT_LT(f.DenominatorBox.top() - f.Bar.bottom(), 0.2 * metrics.height());
    EXPECT_GT(extent.Ascent + extent.Descent, 2 * metrics.capHeight());
    EXPECT_LT(extent.Ascent + extent.Descent, 1.7 * metrics.height());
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

// The parts stand close to their bar: a fraction's caption is not much smaller than a whole
// number's where the height bounds it (the projection, a row of the correction grid), and as
// large where the width does.
TEST(StackedText, AFractionIsFittedNearlyAsLargeAsAWholeNumber) {
    const struct {
        QSize Area;
        double Share;
    } cases[] = {
        {QSize(1728, 650), 0.55}, // a projection's question
        {QSize(790, 170), 0.55},  // a row of the correction grid
        {QSize(900, 300), 0.55},  // the practice window's question
        {QSize(400, 1000), 0.9},  // a narrow column: the width bounds both
    };
    const QString fraction = QStringLiteral("3/4\u2009=\u2009?");
    const QString whole = QStringLiteral("34\u2009=\u2009?");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Area.width());
        const int stacked = TStackedCaption::FittingSize(fraction, Face(12), c.Area);
        const int plain = TStackedCaption::FittingSize(whole, Face(12), c.Area);
        EXPECT_GE(stacked, c.Share * plain) << stacked << " against " << plain;
        // Never clipped: it fits the area at the size found.
        const QSize at = Measured(TStackedText(fraction), stacked);
        EXPECT_LT(at.width(), c.Area.width());
        EXPECT_LT(at.height(), c.Area.height());
    }
}

// The rows of ink of a picture on white: first and last.
std::pair<int, int> InkRows(const QImage& image) {
    int first = image.height();
    int last = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) | 0xff000000) != qRgb(255, 255, 255)) {
                first = std::min(first, y);
                last = std::max(last, y);
                break;
            }
    return {first, last};
}

// A note closing the question goes on its own line below, smaller: the question keeps nearly
// the size it has alone (less the note's line), in a wide area as in a narrow one, where the
// note shrinks to the width rather than the question.
TEST(CaptionLines, ANoteStandsBelowTheQuestionWhichKeepsItsSize) {
    const QString question = QStringLiteral("3/6\u2009=\u2009?");
    const QString noted = question + QStringLiteral(" (sous forme simplifiée)");
    const TCaptionLines lines(noted);
    EXPECT_EQ(lines.Line().Text(), question);
    EXPECT_EQ(lines.Note(), QStringLiteral("(sous forme simplifiée)"));
    for (const QSize area : {QSize(900, 300), QSize(1728, 650), QSize(300, 600)}) {
        SCOPED_TRACE(area.width());
        const int alone = TStackedCaption::FittingSize(question, Face(12), area);
        const int size = TStackedCaption::FittingSize(noted, Face(12), area);
        const QFont font = Face(size);
        const QFont note = lines.NoteFont(font, area.width());
        EXPECT_LE(note.pointSizeF(), size / 2.0);
        const QFontMetricsF noteMetrics(note);
        EXPECT_LT(noteMetrics.horizontalAdvance(lines.Note()), area.width()) << "fits the width";
        // The question's line less tall than alone by no more than the note's line.
        const QSize line = Measured(TStackedText(question), size);
        const QSize lineAlone = Measured(TStackedText(question), alone);
        EXPECT_GE(line.height(), lineAlone.height() - noteMetrics.height() - 2);
        EXPECT_GE(size, 0.7 * alone);
        const QSizeF both = lines.Measure(font, area.width());
        EXPECT_LT(both.width(), area.width());
        EXPECT_LT(both.height(), area.height()) << "never clipped";

        // Drawn: the note's ink below the question's, all within the area.
        QImage picture(area, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        painter.setPen(Qt::black);
        lines.Paint(painter, QRectF(picture.rect()), font, true);
        painter.end();
        const auto [top, bottom] = InkRows(picture);
        const std::vector<TStackedText::TPlaced> fractions =
            lines.Fractions(font, QRectF(picture.rect()), true);
        ASSERT_EQ(fractions.size(), 1U);
        EXPECT_GT(top, 0);
        EXPECT_LT(bottom, area.height() - 1);
        EXPECT_GT(bottom, fractions[0].DenominatorBox.bottom() + noteMetrics.capHeight() / 2)
            << "a line below the denominator";
        EXPECT_LE(top, fractions[0].NumeratorBox.top() + 1);
    }
}
} // namespace
