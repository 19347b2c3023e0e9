// How a profile draws a question: its face and spacing (which the fitting measures), its digit
// colours drawn over plain text, on the projection's captions and the console's question.

#include "AdaptedLabel.h"
#include "AdaptedText.h"
#include "CaptionFitting.h"
#include "Pixels.h"
#include "PreparedCaption.h"
#include "PresenterConsole.h"
#include "ProfileColours.h"
#include "Typeset.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QPushButton>

#include <cmath>

namespace {

const QString kQuestion = QStringLiteral("1\u2009234\u2009+\u200956\u2009=\u2009?");

TDisplayProfile Coloured(const char* family = "OpenDyslexic") {
    TDisplayProfile profile;
    profile.Family = family;
    profile.Digits = TDigitColours::UnitsToThousands;
    return profile;
}

// The columns that hold anything but the ground.
std::pair<int, int> InkColumns(const QImage& image, QRgb ground) {
    int first = image.width();
    int last = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) | 0xff000000) != (ground | 0xff000000)) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

TEST(AdaptedCaption, TheFaceIsTheProfilesWhenInstalledWithItsSpacing) {
    QFont usual(QStringLiteral("Arial"), 19);
    usual.setBold(true);
    const QFont dyslexia = AdaptedFont(usual, Coloured());
    EXPECT_EQ(QFontInfo(dyslexia).family(), QStringLiteral("OpenDyslexic"));
    EXPECT_EQ(dyslexia.pointSize(), 19);
    EXPECT_TRUE(dyslexia.bold());
    EXPECT_EQ(AdaptedFont(usual, Coloured("Andika")).family(), QStringLiteral("Andika"));
    // A face gone since it was chosen: the usual one, not whatever fontconfig would put for it.
    EXPECT_EQ(AdaptedFont(usual, Coloured("Police Absente Zifrano")), usual);
    EXPECT_EQ(AdaptedFont(usual, {}), usual);

    // The large spacing takes room that the fitting measures: a smaller size fits.
    TDisplayProfile spaced;
    spaced.Spacing = TSpacing::Large;
    const QFont wide = AdaptedFont(usual, spaced);
    EXPECT_EQ(wide.letterSpacingType(), QFont::PercentageSpacing);
    const QString caption = AdaptedCaption(kQuestion, spaced);
    EXPECT_NE(caption, kQuestion);
    EXPECT_LT(FittingPointSize(caption, wide, QSize(1920, 1080)),
              FittingPointSize(kQuestion, usual, QSize(1920, 1080)));
}

// With the large spacing a number's groups stand clearly apart ("43 700" is no "43700" with
// its letters spaced), yet closer than the signs, in each face a profile offers.
TEST(AdaptedCaption, TheLargeSpacingPartsANumbersGroupsLessThanItsSigns) {
    for (const char* family : {"", "Andika", "OpenDyslexic"}) {
        SCOPED_TRACE(family);
        TDisplayProfile profile = Coloured(family);
        profile.Spacing = TSpacing::Large;
        QFont usual = UsualQuestionFace();
        usual.setPixelSize(100);
        const QFontMetricsF spaced(AdaptedFont(usual, profile));
        const QFontMetricsF plain(AdaptedFont(usual, Coloured(family)));
        const auto width = [&](const std::string& text) {
            return spaced.horizontalAdvance(AdaptedCaption(QString::fromStdString(text), profile));
        };
        // The room the letter spacing adds after each digit.
        const qreal letters = spaced.horizontalAdvance(QStringLiteral("0")) -
                              plain.horizontalAdvance(QStringLiteral("0"));
        const qreal groups = width(TypesetNumber(43700)) - width("43700");
        const qreal signs =
            (width(TypesetQuestion("43700:100=?")) - width(TypesetNumber(43700) + ":100=?")) / 4;
        EXPECT_GT(letters, 0);
        EXPECT_GE(groups, 3 * letters);
        EXPECT_LT(groups, signs);
    }
}

// A projected caption with a profile: its digits in their colours, the ground its own.
TEST(AdaptedCaption, APreparedCaptionDrawsTheDigitsInTheirColours) {
    TPreparedCaption caption;
    caption.resize(1200, 400);
    caption.setFont(AdaptedFont(QFont(QStringLiteral("Arial")), Coloured()));
    QPalette palette = caption.palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    caption.setPalette(palette);
    caption.SetProfile(Coloured());
    caption.setText(kQuestion);
    caption.Fit();
    const QImage picture = Picture(&caption);
    for (const TPlace place : {TPlace::Units, TPlace::Tens, TPlace::Hundreds})
        EXPECT_GT(Count(picture, PlaceColour(place, TContrast::BlackOnWhite)), 100) << int(place);
    EXPECT_GT(Count(picture, {0, 0, 0}), 100) << "the thousands and the signs";

    // Drawn ahead, the same picture.
    caption.Prepare(kQuestion);
    EXPECT_EQ(Picture(&caption), picture);
    // Without colours, as a label paints it.
    caption.SetProfile({});
    EXPECT_EQ(Count(Picture(&caption), PlaceColour(TPlace::Units, TContrast::BlackOnWhite)), 0);
}

// Colours are drawn, never markup: a file's line with tags shows its tags.
TEST(AdaptedCaption, AColouredLabelShowsItsTextAsWritten) {
    const QString line = QStringLiteral("<b>12</b> + 3 = ?");
    TAdaptedLabel coloured;
    QLabel plain;
    for (QLabel* label : {static_cast<QLabel*>(&coloured), &plain}) {
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignCenter);
        label->setFont(QFont(QStringLiteral("Arial"), 20));
        label->resize(600, 80);
        label->setText(line);
    }
    coloured.SetProfile(Coloured(""));
    const QImage picture = Picture(&coloured);
    EXPECT_GT(Count(picture, PlaceColour(TPlace::Units, TContrast::BlackOnWhite)), 10);
    const QRgb ground = plain.palette().color(QPalette::Window).rgb();
    const auto [first, last] = InkColumns(picture, ground);
    const auto [plainFirst, plainLast] = InkColumns(Picture(&plain), ground);
    EXPECT_NEAR(last - first, plainLast - plainFirst, 3)
        << "as wide as the plain text, tags included";
}

// The console's question follows the projection's profile; the rest of the console stays.
TEST(AdaptedCaption, TheConsolesQuestionFollowsTheProfile) {
    TPresenterConsole console(QFont(QStringLiteral("Arial")));
    console.resize(1280, 800);
    console.SetProfile(Coloured("Andika"));
    console.Show(kQuestion, QStringLiteral("1\u2009290"), QStringLiteral("3 + 4 = ?"),
                 QStringLiteral("1/5"));
    auto* question = console.findChild<QLabel*>(QStringLiteral("ConsoleQuestion"));
    auto* next = console.findChild<QLabel*>(QStringLiteral("ConsoleSuivante"));
    ASSERT_NE(question, nullptr);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(QFontInfo(question->font()).family(), QStringLiteral("Andika"));
    EXPECT_NE(QFontInfo(next->font()).family(), QStringLiteral("Andika"));
    EXPECT_EQ(question->accessibleName(), kQuestion);
    EXPECT_GT(Count(Picture(question), PlaceColour(TPlace::Tens, TContrast::BlackOnWhite)), 50);
}

// WCAG's contrast ratio of two colours, from their relative luminances.
double ContrastRatio(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& c) {
        const auto linear = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// On every contrast a button stands apart from the ground (its face and its edges), its caption
// as readable as the page's text; the window's buttons take it.
TEST(AdaptedContrast, ButtonsStayButtonsOnEveryGround) {
    for (const TContrast contrast :
         {TContrast::BlackOnWhite, TContrast::BlackOnCream, TContrast::WhiteOnBlack}) {
        SCOPED_TRACE(int(contrast));
        TDisplayProfile profile;
        profile.Contrast = contrast;
        QWidget page;
        auto* button = new QPushButton(QStringLiteral("Continuer"), &page);
        ApplyContrast(&page, profile);
        const QPalette palette = button->palette();
        const QColor ground = palette.color(QPalette::Window);
        EXPECT_EQ(ground, ProfileBackColour(profile));
        EXPECT_EQ(palette.color(QPalette::Button), ProfileButtonColour(profile));
        EXPECT_GT(ContrastRatio(palette.color(QPalette::Button), ground), 1.8) << "its face";
        for (const QPalette::ColorRole edge : {QPalette::Light, QPalette::Mid, QPalette::Dark})
            EXPECT_GT(ContrastRatio(palette.color(edge), ground), 2.5) << "edge " << int(edge);
        EXPECT_EQ(palette.color(QPalette::ButtonText), ProfileTextColour(profile));
        EXPECT_GE(
            ContrastRatio(palette.color(QPalette::ButtonText), palette.color(QPalette::Button)),
            7.0)
            << "its caption";
    }
}

} // namespace
