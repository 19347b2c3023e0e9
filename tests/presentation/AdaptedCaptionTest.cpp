// How a profile draws a question: its face and spacing (which the fitting measures), its digit
// colours drawn over plain text, on the projection's captions and the console's question.

#include "AdaptedItemDelegate.h"
#include "AdaptedLabel.h"
#include "AdaptedText.h"
#include "CaptionFitting.h"
#include "CorrectionGrid.h"
#include "GroupConsole.h"
#include "Pixels.h"
#include "PreparedCaption.h"
#include "PresenterConsole.h"
#include "ProfileColours.h"
#include "StackedCaption.h"
#include "Typeset.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QListWidget>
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

// Black on white, as the profile's default contrast draws.
void OnWhite(QWidget& widget) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    widget.setPalette(palette);
}

// A caption in the profile's face and colours, its text fitted.
template <class TCaption>
void Captioned(TCaption& caption, const QString& text, QSize size = QSize(1000, 400)) {
    caption.resize(size);
    caption.setFont(AdaptedFont(QFont(QStringLiteral("Arial")), Coloured()));
    OnWhite(caption);
    caption.SetProfile(Coloured());
    caption.setText(text);
    caption.Fit();
}

// A projected caption with a profile: its digits in their colours, the ground its own.
TEST(AdaptedCaption, APreparedCaptionDrawsTheDigitsInTheirColours) {
    TPreparedCaption caption;
    Captioned(caption, kQuestion, QSize(1200, 400));
    const QImage picture = Picture(caption);
    for (const TPlace place : {TPlace::Units, TPlace::Tens, TPlace::Hundreds})
        EXPECT_GT(Count(picture, PlaceColour(place, TContrast::BlackOnWhite)), 100) << int(place);
    EXPECT_GT(Count(picture, {0, 0, 0}), 100) << "the thousands and the signs";

    // Drawn ahead, the same picture.
    caption.Prepare(kQuestion);
    EXPECT_EQ(Picture(caption), picture);
    // Without colours, as a label paints it.
    caption.SetProfile({});
    EXPECT_EQ(Count(Picture(caption), PlaceColour(TPlace::Units, TContrast::BlackOnWhite)), 0);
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
    const QImage picture = Picture(coloured);
    EXPECT_GT(Count(picture, PlaceColour(TPlace::Units, TContrast::BlackOnWhite)), 10);
    const QRgb ground = plain.palette().color(QPalette::Window).rgb();
    const auto [first, last] = InkColumns(picture, ground);
    const auto [plainFirst, plainLast] = InkColumns(Picture(plain), ground);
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
    EXPECT_GT(Count(Picture(*question), PlaceColour(TPlace::Tens, TContrast::BlackOnWhite)), 50);
}

// The pixels of a place's colour inside a box of the picture.
int CountIn(const QImage& picture, const QRectF& box, TPlace place) {
    return Count(picture.copy(box.toAlignedRect()), PlaceColour(place, TContrast::BlackOnWhite));
}

// A stacked fraction keeps the digits' colours, each part coloured as the number it is:
// "76/10" has tens and units over tens and units; the "1" of "1 = ?/4" stays a unit.
TEST(AdaptedCaption, StackedFractionsKeepTheDigitsColours) {
    const struct {
        QString Text;
        bool Tens; // its parts have tens
    } cases[] = {
        {QStringLiteral("76/10\u2009=\u2009?"), true},
        {QStringLiteral("3/8\u2009+\u20095/8\u2009=\u2009?"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        TAdaptedLabel practice;
        Captioned(practice, c.Text);
        TPreparedCaption projected;
        Captioned(projected, c.Text);
        for (const auto& [picture, fractions] :
             {std::pair{Picture(practice), practice.Fractions()},
              std::pair{Picture(projected), projected.Fractions()}}) {
            ASSERT_FALSE(fractions.empty());
            for (const TStackedText::TPlaced& f : fractions)
                for (const QRectF& part : {f.NumeratorBox, f.DenominatorBox}) {
                    EXPECT_GT(CountIn(picture, part, TPlace::Units), 20);
                    EXPECT_EQ(CountIn(picture, part, TPlace::Tens) > 20, c.Tens);
                    EXPECT_EQ(CountIn(picture, part, TPlace::Hundreds), 0) << "no number as one";
                }
            EXPECT_GT(Count(picture, {0, 0, 0}), 100) << "the bars and the signs";
        }
    }
    TAdaptedLabel hidden;
    Captioned(hidden, QStringLiteral("1\u2009=\u2009?/4"));
    const QImage picture = Picture(hidden);
    const std::vector<TStackedText::TPlaced> fractions = hidden.Fractions();
    ASSERT_EQ(fractions.size(), 1U);
    const QRectF before(0, 0, fractions[0].Bar.left(), hidden.height());
    EXPECT_GT(CountIn(picture, before, TPlace::Units), 20) << "the 1";
    EXPECT_GT(CountIn(picture, fractions[0].DenominatorBox, TPlace::Units), 20);
    EXPECT_EQ(hidden.text(), QStringLiteral("1\u2009=\u2009?/4")) << "its text is plain";
    // Without colours, none.
    hidden.SetProfile({});
    EXPECT_EQ(Count(Picture(hidden), PlaceColour(TPlace::Units, TContrast::BlackOnWhite)), 0);
}

// The console's answer and next question stand stacked too, never larger than the question.
TEST(AdaptedCaption, TheConsolesAnswerAndNextQuestionStackAsTheQuestion) {
    TPresenterConsole console(QFont(QStringLiteral("Arial")));
    console.resize(1366, 768);
    console.SetProfile(Coloured("Andika"));
    console.Show(QStringLiteral("3/4\u2009=\u2009?"), QStringLiteral("3/4"),
                 QStringLiteral("1/4\u2009+\u20092/4\u2009=\u2009?"), QStringLiteral("1/10"));
    auto* question = console.findChild<TAdaptedLabel*>(QStringLiteral("ConsoleQuestion"));
    auto* answer = console.findChild<TStackedCaption*>(QStringLiteral("ConsoleReponse"));
    auto* next = console.findChild<TStackedCaption*>(QStringLiteral("ConsoleSuivante"));
    ASSERT_NE(question, nullptr);
    ASSERT_NE(answer, nullptr);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(answer->Fractions().size(), 1U);
    EXPECT_EQ(next->Fractions().size(), 2U);
    EXPECT_EQ(answer->accessibleName(), QStringLiteral("3/4"));
    const int size = question->font().pointSize();
    for (QLabel* label : {static_cast<QLabel*>(answer), static_cast<QLabel*>(next)}) {
        SCOPED_TRACE(label->objectName().toStdString());
        EXPECT_LE(label->font().pointSize(), size);
        EXPECT_GE(label->font().pointSize(), size / 3) << "read at a glance too";
    }
    EXPECT_GT(Count(Picture(*question), PlaceColour(TPlace::Units, TContrast::BlackOnWhite)), 50);
    // A short answer to a long question: as large as the question, no larger.
    console.Show(
        QStringLiteral("Léa a 125 billes, elle en donne 36. Combien lui en reste-t-il\u202F?"),
        QStringLiteral("89"), QString(), QStringLiteral("2/10"));
    EXPECT_LE(answer->font().pointSize(), question->font().pointSize());
}

// The correction's entries in the profile's colours, fractions too; the entries' numbers stay
// in the text's colour.
TEST(AdaptedCaption, TheCorrectionColoursItsEntriesNotTheirNumbers) {
    const QFont face = AdaptedFont(QFont(QStringLiteral("Arial")), Coloured());
    const TRgb units = PlaceColour(TPlace::Units, TContrast::BlackOnWhite);
    const TRgb tens = PlaceColour(TPlace::Tens, TContrast::BlackOnWhite);
    TCorrectionGrid grid;
    grid.resize(1200, 800);
    OnWhite(grid);
    grid.SetEntries({QStringLiteral("3/4\u2009=\u200975/100"),
                     QStringLiteral("Le quart de vingt\u2009=\u2009cinq")},
                    face);
    grid.SetProfile(Coloured(), face);
    const QImage coloured = Picture(grid);
    EXPECT_GT(Count(coloured, units), 50);
    EXPECT_GT(Count(coloured, tens), 20) << "the 7 of 75 and the 0 of 100";
    // Numbered "10." and "11.", an entry without digits has no colour.
    QStringList plain(11, QStringLiteral("Le quart de vingt\u2009=\u2009cinq"));
    grid.SetEntries(plain, face);
    const QImage numbers = Picture(grid);
    EXPECT_EQ(Count(numbers, units), 0);
    EXPECT_EQ(Count(numbers, tens), 0);
    grid.SetEntries({QStringLiteral("3/4\u2009=\u200975/100")}, face);
    grid.SetProfile({}, face);
    EXPECT_EQ(Count(Picture(grid), units), 0) << "without a profile";
}

// "À revoir": a line with a fraction stacked keeps its digits' colours, the whole numbers of
// the line too.
TEST(AdaptedCaption, AMistakesFractionLineKeepsItsColours) {
    QListWidget list;
    list.resize(600, 300);
    OnWhite(list);
    auto* delegate = new TAdaptedItemDelegate(&list);
    delegate->SetProfile(Coloured(""));
    list.setItemDelegate(delegate);
    list.setFont(QFont(QStringLiteral("Arial"), 28));
    list.addItem(QStringLiteral("26/10\u2009=\u20092,6"));
    list.show();
    QApplication::processEvents();
    const QImage picture = Picture(list.viewport());
    EXPECT_GT(Count(picture, PlaceColour(TPlace::Units, TContrast::BlackOnWhite)), 20);
    EXPECT_GT(Count(picture, PlaceColour(TPlace::Tens, TContrast::BlackOnWhite)), 5)
        << "the 1 of 10";
}

// The console of two groups stacks each group's question, answer and next question too.
TEST(AdaptedCaption, TheGroupsConsoleStacksItsFractions) {
    TGroupConsole console(QFont(QStringLiteral("Arial")));
    console.resize(1366, 768);
    console.Show(1, QStringLiteral("3/4\u2009=\u2009?"), QStringLiteral("3/4"),
                 QStringLiteral("1/4\u2009+\u20092/4\u2009=\u2009?"), QStringLiteral("1/10"));
    for (const auto& [part, count] :
         {std::pair{"Question", 1U}, {"Reponse", 1U}, {"Suivante", 2U}}) {
        SCOPED_TRACE(part);
        auto* label = console.findChild<TStackedCaption*>(
            QStringLiteral("ConsoleGroupe2%1").arg(QLatin1String(part)));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->Fractions().size(), count);
    }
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
