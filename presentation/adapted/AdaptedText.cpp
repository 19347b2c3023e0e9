/*
 * Turns a display profile into what Qt draws with: a font, a spaced caption, palette colours and
 * format ranges for the digits. Callers space the text first with AdaptedCaption, then measure or
 * draw that result, since the drawing functions add no spaces themselves. The digits' colours come
 * from DigitFormats, whether a line is drawn here or by a caption that was handed DigitFormatsOf.
 */
#include "AdaptedText.h"
#include "CoreText.h"
#include "FormattedText.h"

#include "InstalledFaces.h"
#include "PlaceValue.h"
#include "ProfileColours.h"
#include "ProfileCss.h"

#include <QPainter>
#include <QTextLine>
#include <QWidget>

namespace {

QColor Colour(TRgb rgb) {
    return {rgb.Red, rgb.Green, rgb.Blue};
}

// How far from the ground towards the text a button's face and its edges stand: far enough to
// be seen as a control, the caption still as readable on it as on the ground.
constexpr int kButtonShare = 30;
constexpr int kEdgeShare = 60;

// The colour share percent of the way from one colour to the other.
QColor Blend(const QColor& from, const QColor& to, int share) {
    // Integer arithmetic, truncated towards from: 255 to 0 at 30 percent gives 255 - 76 = 179. A
    // share between 0 and 100 keeps the result between the two colours.
    const auto part = [share](int a, int b) { return a + (b - a) * share / 100; };
    return {part(from.red(), to.red()), part(from.green(), to.green()),
            part(from.blue(), to.blue())};
}

} // namespace

QFont UsualQuestionFace() {
    return QFont(QStringLiteral("Arial"));
}

QFont AdaptedFont(const QFont& usual, const TDisplayProfile& profile) {
    QFont font = usual;
    const QString family = CoreText(profile.Family);
    // Without this check Qt would silently substitute a face of its own for a missing family,
    // instead of keeping the usual one.
    if (!family.isEmpty() && FaceInstalled(family))
        font.setFamily(family);
    // A percentage follows the font's size, so the spacing stays in proportion when the caller
    // resizes the font afterwards.
    if (profile.Spacing == TSpacing::Large)
        font.setLetterSpacing(QFont::PercentageSpacing, kLargeLetterSpacingPercent);
    return font;
}

QString AdaptedCaption(const QString& text, const TDisplayProfile& profile) {
    if (profile.Spacing == TSpacing::Normal)
        return text;
    return CoreText(SpacedText(text.toStdString(), profile.Spacing));
}

QColor ProfileTextColour(const TDisplayProfile& profile) {
    return Colour(TextColour(profile.Contrast));
}

QColor ProfileBackColour(const TDisplayProfile& profile) {
    return Colour(BackColour(profile.Contrast));
}

QColor ProfileButtonColour(const TDisplayProfile& profile) {
    return Blend(ProfileBackColour(profile), ProfileTextColour(profile), kButtonShare);
}

// Starts from the widget's present palette, so roles not set here keep their colours.
void PaintGround(QWidget* widget, const QColor& back, const QColor& text) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, back);
    palette.setColor(QPalette::WindowText, text);
    // A button stays a button on any ground: its face a shade towards the text, its edges
    // further towards it, its caption in the text's colour.
    palette.setColor(QPalette::Button, Blend(back, text, kButtonShare));
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::Light, Blend(back, text, kEdgeShare));
    // Halfway between the face and the edges: (30 + 60) / 2 = 45 percent towards the text.
    palette.setColor(QPalette::Midlight, Blend(back, text, (kButtonShare + kEdgeShare) / 2));
    palette.setColor(QPalette::Mid, Blend(back, text, kEdgeShare));
    palette.setColor(QPalette::Dark, Blend(back, text, kEdgeShare));
    palette.setColor(QPalette::Shadow, text);
    widget->setPalette(palette);
    // A child widget does not fill its own ground by default; without this the Window colour would
    // not show.
    widget->setAutoFillBackground(true);
}

void ApplyContrast(QWidget* widget, const TDisplayProfile& profile) {
    PaintGround(widget, ProfileBackColour(profile), ProfileTextColour(profile));
}

bool ColoursDigits(const TDisplayProfile& profile) {
    return profile.Digits != TDigitColours::None;
}

// The text is passed as UTF-8, but a FormatRange counts UTF-16 units, so the ranges must come back
// in those. In "7 × 8" the 8 is at position 4, though it is byte 5, because "×" takes two bytes.
QList<QTextLayout::FormatRange> DigitFormats(const QString& text, const TDisplayProfile& profile) {
    QList<QTextLayout::FormatRange> formats;
    for (const TDigitRange& range : PlaceValueRanges(text.toStdString(), profile.Digits)) {
        QTextLayout::FormatRange format;
        format.start = int(range.Start);
        format.length = int(range.Length);
        format.format.setForeground(Colour(PlaceColour(range.Place, profile.Contrast)));
        formats.append(format);
    }
    return formats;
}

TLineFormats DigitFormatsOf(const TDisplayProfile& profile) {
    if (!ColoursDigits(profile))
        return {};
    // The profile is captured by copy, so the function stays valid after the caller's profile is
    // gone.
    return [profile](const QString& text) { return DigitFormats(text, profile); };
}

void DrawAdaptedText(QPainter& painter, QPointF baseline, const QString& text, const QFont& font,
                     const TDisplayProfile& profile) {
    DrawFormattedText(painter, baseline, text, font, DigitFormats(text, profile));
}

void DrawAdaptedLine(QPainter& painter, const QRect& area, Qt::Alignment alignment,
                     const QString& text, const QFont& font, const TDisplayProfile& profile) {
    // Laid out for the painter's device, so that the widths fit its resolution, on screen or on
    // paper.
    QTextLayout layout(text, font, painter.device());
    if (!LayOutOneLine(layout, DigitFormats(text, profile)))
        return;
    const QTextLine line = layout.lineAt(0);
    const qreal width = line.naturalTextWidth();
    const qreal height = line.height();
    // Left and top are the fallback when no other flag is set. In an area 200 wide, a line of 120
    // starts 40 in when centred and 80 in when right-aligned; one wider than the area overhangs
    // both sides equally when centred.
    qreal x = area.left();
    if (alignment & Qt::AlignHCenter)
        x += (area.width() - width) / 2;
    else if (alignment & Qt::AlignRight)
        x += area.width() - width;
    qreal y = area.top();
    if (alignment & Qt::AlignVCenter)
        y += (area.height() - height) / 2;
    else if (alignment & Qt::AlignBottom)
        y += area.height() - height;
    layout.draw(&painter, QPointF(x, y));
}
