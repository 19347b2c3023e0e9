/*
 * Checks that a caption's font is given the largest point size at which its text still fits an
 * area, between a smallest and a largest allowed size. The fixture goes through a label: text and
 * size are set first, then FitCaptionFont reads them and changes the label's font. Other tests
 * call FittingPointSize directly and compare it with FittingPointSizeLinear, the slow reference.
 * The helpers measure with QFontMetrics on their own, so the boundary is checked without relying
 * on the search.
 */
#include "CaptionFitting.h"
#include "Printing.h"
#include "ProfileCss.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPalette>
#include <QSize>
#include <QString>

#include <climits>
#include <ostream>
#include <string>

namespace {

using ::PrintTo; // rows print as their names

// Both operands and the result are the lowest 32-bit int, sign and ten digits each; the text is a
// sample of length, not a true product.
const QString kLongest = QStringLiteral("( -2147483648 )x( -2147483648 )=-2147483648");
const QString kFrench = QStringLiteral(
    "Il était une fois, dans une école très lointaine, des élèves qui calculaient de tête.");

// Works on a copy, so the caller's font keeps its size and every other attribute carries over.
QFont SizedFont(const QFont& font, int pointSize) {
    QFont sized(font);
    sized.setPointSize(pointSize);
    return sized;
}

// The comparison is strict: a caption exactly as wide as the area does not fit.
bool WidthFits(const QString& caption, const QFont& font, int pointSize, QSize area) {
    return QFontMetrics(SizedFont(font, pointSize)).horizontalAdvance(caption) < area.width();
}

// Takes no caption, because the line height depends on the font and size alone. Strict as well.
bool HeightFits(const QFont& font, int pointSize, QSize area) {
    return QFontMetrics(SizedFont(font, pointSize)).height() < area.height();
}

// A label that is never shown: resize() takes effect at once, so width() and height() are the
// area that the fitting reads.
class CaptionFittingTest : public ::testing::Test {
protected:
    void SetUp() override { label_.setFont(QFont(QStringLiteral("Arial"), 12)); }

    // The text and size must be set before FitCaptionFont, which takes only the label. The font
    // stays on the label, so a second call in the same test starts from the size the first one
    // left.
    int Fit(const QString& caption, QSize area) {
        label_.setText(caption);
        label_.resize(area);
        FitCaptionFont(&label_);
        return label_.font().pointSize();
    }

    QLabel label_;
};

TEST_F(CaptionFittingTest, EmptyCaptionLeavesTheFontUntouched) {
    QFont font(QStringLiteral("Arial"), 17);
    font.setItalic(true);
    label_.setFont(font);
    EXPECT_EQ(Fit(QString(), QSize(800, 600)), 17);
    EXPECT_EQ(label_.font(), font);
    // For an empty caption 0 means no size was found, which differs from the floor returned when a
    // real caption has no room. FitCaptionFont must not apply it, hence the 17 kept above.
    EXPECT_EQ(FittingPointSize(QString(), font, QSize(800, 600)), 0);
    EXPECT_EQ(FittingPointSizeLinear(QString(), font, QSize(800, 600)), 0);
}

// The result is the boundary itself: the caption fits at the size found and not one point
// above, and the case says which of the two limits stops it.
TEST_F(CaptionFittingTest, ShortCaptionGrowsUntilItsWidthOrHeightReachesTheArea) {
    const struct {
        QSize Area;
        bool StoppedByWidth;
    } cases[] = {
        {QSize(300, 2000), true},
        {QSize(1920, 1080), true},
        {QSize(2000, 120), false},
        {QSize(3840, 1200), false},
    };
    const QString caption = QStringLiteral("7+5=");
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Area.width() << "x" << c.Area.height());
        const int size = Fit(caption, c.Area);
        const QFont font = label_.font();
        // Above the floor, the size was found by fitting; the floor itself is returned even when
        // nothing fits.
        EXPECT_GT(size, kSmallestFittingPointSize);
        EXPECT_TRUE(WidthFits(caption, font, size, c.Area));
        EXPECT_TRUE(HeightFits(font, size, c.Area));
        // At one point more exactly one limit must fail. For 300x2000 the width no longer fits
        // while the height still does; for 2000x120 it is the reverse.
        EXPECT_EQ(WidthFits(caption, font, size + 1, c.Area), !c.StoppedByWidth);
        EXPECT_EQ(HeightFits(font, size + 1, c.Area), c.StoppedByWidth);
    }
}

TEST_F(CaptionFittingTest, TwiceAsWideALabelGivesALongCaptionALargerSize) {
    const int narrow = Fit(kLongest, QSize(600, 1000));
    const int wide = Fit(kLongest, QSize(1200, 1000));
    EXPECT_GT(wide, narrow);
    // The height is the same in both calls, so only the width can explain the gain. This check
    // rules out a narrow result that was merely raised to the floor.
    EXPECT_GT(narrow, kSmallestFittingPointSize);
}

// Nothing is remembered between calls: the size that the font has before does not matter.
TEST_F(CaptionFittingTest, FittingAgainGivesTheSameSize) {
    const int first = Fit(QStringLiteral("56:8=7"), QSize(900, 500));
    EXPECT_EQ(Fit(QStringLiteral("56:8=7"), QSize(900, 500)), first);
    // Starts far from the fitted size, so a search that began at the current size and only grew
    // would be caught.
    label_.setFont(SizedFont(label_.font(), 300));
    EXPECT_EQ(Fit(QStringLiteral("56:8=7"), QSize(900, 500)), first);
}

TEST_F(CaptionFittingTest, OnlyTheSizeChanges) {
    QFont font(QStringLiteral("Arial"), 12);
    font.setBold(true);
    font.setUnderline(true);
    label_.setFont(font);
    QPalette palette = label_.palette();
    palette.setColor(QPalette::WindowText, QColor(200, 30, 40));
    label_.setPalette(palette);

    const int size = Fit(QStringLiteral("( -3 )x4=-12"), QSize(1000, 400));

    QFont expected(font);
    expected.setPointSize(size);
    // Without a real change of size, the comparisons below would also pass if the fitting did
    // nothing.
    EXPECT_NE(size, 12);
    EXPECT_EQ(label_.font(), expected);
    EXPECT_EQ(label_.font().family(), QStringLiteral("Arial"));
    EXPECT_TRUE(label_.font().bold());
    EXPECT_EQ(label_.palette().color(QPalette::WindowText), QColor(200, 30, 40));
    EXPECT_EQ(label_.text(), QStringLiteral("( -3 )x4=-12"));
    EXPECT_EQ(label_.size(), QSize(1000, 400));
}

TEST_F(CaptionFittingTest, TooSmallAnAreaGivesFivePoints) {
    // Covers empty, negative and one-sided areas: in 3x800 only the width is lacking, in 800x3
    // only the height. The direct calls receive negative sizes as they are, whereas resize()
    // bounds the label's by its minimum size.
    const QSize areas[] = {QSize(1, 1),   QSize(0, 0),   QSize(0, 500), QSize(500, 0),
                           QSize(-5, 40), QSize(40, -5), QSize(3, 800), QSize(800, 3)};
    for (const QSize area : areas) {
        SCOPED_TRACE(testing::Message() << area.width() << "x" << area.height());
        // Set back to 40 each round; otherwise the floor left by the previous area could pass for
        // a new result.
        label_.setFont(SizedFont(label_.font(), 40));
        EXPECT_EQ(Fit(kLongest, area), kSmallestFittingPointSize);
        EXPECT_EQ(FittingPointSize(QStringLiteral("1+1="), label_.font(), area),
                  kSmallestFittingPointSize);
        EXPECT_EQ(FittingPointSizeLinear(QStringLiteral("1+1="), label_.font(), area),
                  kSmallestFittingPointSize);
    }
}

// The fast search must find exactly what counting up from 5 finds. The linear reference costs
// a font engine per size on every call, so each face is a test of its own and they run in
// parallel. The faces of "Affichage adapté" are among them, with its large spacing too.
struct TFace {
    const char* Name;
    const char* Family;
    bool Bold;
    bool Spaced = false; // letters further apart, as the large spacing sets them
};

class FastSearchTest : public testing::TestWithParam<TFace> {};

// Each face is checked on 6 captions in 7 areas, 42 comparisons, with the same font object given
// to both searches.
TEST_P(FastSearchTest, EqualsTheLinearOne) {
    QFont font(QString::fromLatin1(GetParam().Family));
    font.setBold(GetParam().Bold);
    if (GetParam().Spaced)
        font.setLetterSpacing(QFont::PercentageSpacing, kLargeLetterSpacingPercent);
    // A face the fontconfig names itself: not a substitute for a missing one.
    const QString family = QString::fromLatin1(GetParam().Family);
    // QFontInfo reports the family actually resolved. The two exempted names may resolve to
    // another family; for the rest a fallback stops the test, since it would check the wrong face.
    if (family != QStringLiteral("MS Sans Serif") && family != QStringLiteral("Arial")) {
        ASSERT_EQ(QFontInfo(font).family(), family) << "installed by the test packages";
    }
    const QString captions[] = {
        kLongest,
        QStringLiteral("7+5="),
        QStringLiteral("1:1=1"),
        QStringLiteral("?=12"),
        QStringLiteral("( -3 )x4=-12"),
        kFrench,
    };
    // The last two areas are extreme on one side, so that height alone or width alone decides the
    // size.
    const QSize areas[] = {
        QSize(12, 9),      QSize(100, 50),   QSize(800, 600),  QSize(1920, 1080),
        QSize(3840, 2160), QSize(20000, 40), QSize(40, 20000),
    };
    for (const QString& caption : captions) {
        for (const QSize area : areas) {
            SCOPED_TRACE(testing::Message() << "'" << caption.toStdString() << "' " << area.width()
                                            << "x" << area.height());
            EXPECT_EQ(FittingPointSize(caption, font, area),
                      FittingPointSizeLinear(caption, font, area));
        }
    }
}

// The generator turns Name into the test's suffix, so names must be unique and made of letters,
// digits or underscores. Rows without a fourth value keep Spaced false.
INSTANTIATE_TEST_SUITE_P(
    Faces, FastSearchTest,
    testing::Values(TFace{"Arial", "Arial", false}, TFace{"ArialBold", "Arial", true},
                    TFace{"MsSansSerif", "MS Sans Serif", false},
                    TFace{"ArialSpaced", "Arial", false, true}, TFace{"Andika", "Andika", false},
                    TFace{"AndikaSpaced", "Andika", false, true},
                    TFace{"OpenDyslexic", "OpenDyslexic", false},
                    TFace{"OpenDyslexicSpaced", "OpenDyslexic", false, true}),
    [](const testing::TestParamInfo<TFace>& info) { return std::string(info.param.Name); });

TEST(CaptionFitting, HugeAreaStopsAtTheLargestSize) {
    const QFont font(QStringLiteral("Arial"));
    // Sides up to INT_MAX would expose arithmetic that overflows while scaling or adding to the
    // area.
    for (const QSize area : {QSize(INT_MAX, INT_MAX), QSize(1000000000, 900000000)}) {
        SCOPED_TRACE(testing::Message() << area.width() << "x" << area.height());
        EXPECT_EQ(FittingPointSize(QStringLiteral("1+1="), font, area), kLargestFittingPointSize);
        // The largest size itself still fits, so the cap stopped the search and not the area.
        EXPECT_TRUE(WidthFits(QStringLiteral("1+1="), font, kLargestFittingPointSize, area));
        EXPECT_TRUE(HeightFits(font, kLargestFittingPointSize, area));
    }
}

} // namespace
