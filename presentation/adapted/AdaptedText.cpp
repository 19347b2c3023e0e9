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

} // namespace

QFont UsualQuestionFace() {
    return QFont(QStringLiteral("Arial"));
}

QFont AdaptedFont(const QFont& usual, const TDisplayProfile& profile) {
    QFont font = usual;
    const QString family = CoreText(profile.Family);
    if (!family.isEmpty() && FaceInstalled(family))
        font.setFamily(family);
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

void ApplyContrast(QWidget* widget, const TDisplayProfile& profile) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, ProfileBackColour(profile));
    palette.setColor(QPalette::WindowText, ProfileTextColour(profile));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

bool ColoursDigits(const TDisplayProfile& profile) {
    return profile.Digits != TDigitColours::None;
}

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
    return [profile](const QString& text) { return DigitFormats(text, profile); };
}

void DrawAdaptedText(QPainter& painter, QPointF baseline, const QString& text, const QFont& font,
                     const TDisplayProfile& profile) {
    DrawFormattedText(painter, baseline, text, font, DigitFormats(text, profile));
}

void DrawAdaptedLine(QPainter& painter, const QRect& area, Qt::Alignment alignment,
                     const QString& text, const QFont& font, const TDisplayProfile& profile) {
    QTextLayout layout(text, font, painter.device());
    if (!LayOutOneLine(layout, DigitFormats(text, profile)))
        return;
    const QTextLine line = layout.lineAt(0);
    const qreal width = line.naturalTextWidth();
    const qreal height = line.height();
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
