#pragma once

#include "DisplayProfile.h"
#include "FormattedText.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QTextLayout>

class QPainter;
class QPointF;
class QRect;
class QWidget;

// How a profile shows a question on screen and on paper. The text stays plain text: the digits
// are coloured as the text is drawn, never by markup.

// The face questions are shown in without a profile: the displays' design face, "Arial", which
// is Liberation Sans through fontconfig.
[[nodiscard]] QFont UsualQuestionFace();

// The face a profile shows questions in: the usual face with the profile's family when that is
// installed (else the usual one), its letters further apart with the large spacing. Only the
// family and the spacing change; the size, weight and style stay the usual face's.
[[nodiscard]] QFont AdaptedFont(const QFont& usual, const TDisplayProfile& profile);
// The text as drawn and measured: wider spaces around the signs with the large spacing.
[[nodiscard]] QString AdaptedCaption(const QString& text, const TDisplayProfile& profile);

[[nodiscard]] QColor ProfileTextColour(const TDisplayProfile& profile);
[[nodiscard]] QColor ProfileBackColour(const TDisplayProfile& profile);
// A button's face in the profile's contrast: distinct from the ground, its caption readable.
[[nodiscard]] QColor ProfileButtonColour(const TDisplayProfile& profile);
// The widget's ground filled in back, its text in ink, its buttons drawn apart from the ground.
void PaintGround(QWidget* widget, const QColor& back, const QColor& ink);
// The widget's text and its ground in the profile's contrast, its ground filled; its buttons
// drawn apart from the ground.
void ApplyContrast(QWidget* widget, const TDisplayProfile& profile);

// The profile's colours of the text's digits, as ranges of the text (UTF-16, as QString counts).
[[nodiscard]] QList<QTextLayout::FormatRange> DigitFormats(const QString& text,
                                                           const TDisplayProfile& profile);
// DigitFormats for each line a caption draws; empty when the profile colours no digit.
[[nodiscard]] TLineFormats DigitFormatsOf(const TDisplayProfile& profile);
// True when drawing the text as the profile asks takes more than the usual face and colours.
[[nodiscard]] bool ColoursDigits(const TDisplayProfile& profile);

// Draws text as one line within area, placed as alignment says (as a label places it), in the
// painter's pen colour with the profile's digit colours.
void DrawAdaptedLine(QPainter& painter, const QRect& area, Qt::Alignment alignment,
                     const QString& text, const QFont& font, const TDisplayProfile& profile);
// Draws text as one line from its baseline's left end, as QPainter::drawText(point, text) does.
void DrawAdaptedText(QPainter& painter, QPointF baseline, const QString& text, const QFont& font,
                     const TDisplayProfile& profile);
