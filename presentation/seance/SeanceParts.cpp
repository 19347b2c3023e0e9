/*
 * Makes and sizes the labels and buttons that the séance's windows share. Each widget gets its
 * object name and belongs to the parent it is given.
 */
#include "SeanceParts.h"

#include "AdaptedLabel.h"
#include "AdaptedText.h"
#include "CaptionFitting.h"
#include "PreparedCaption.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

TPreparedCaption* ProjectionCaption(const QString& name, const QFont& face, QWidget* parent) {
    auto* caption = new TPreparedCaption(parent);
    caption->setObjectName(name);
    caption->setFont(face);
    return caption;
}

QLabel* CornerLabel(const QString& name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    // Plain text keeps a "<" in the text from being read as markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QFont WithDigitsOf(QFont font, int height) {
    const QString digits = QStringLiteral("0123456789");
    // Qt needs a pixel size above zero, so a height of 0 starts at 1.
    font.setPixelSize(std::max(1, height));
    for (int tries = 0; tries < 8; ++tries) {
        // Measures the ink of the digits, which is usually shorter than the font's pixel size.
        const int drawn = QFontMetrics(font).tightBoundingRect(digits).height();
        if (drawn >= height)
            break;
        const int pixels = font.pixelSize();
        // For a height of 100, digits drawn 72 tall at size 100 lead to size 138. Growing by at
        // least 1 keeps rounding from stalling the search.
        font.setPixelSize(std::max(pixels + 1, pixels * height / std::max(1, drawn)));
    }
    return font;
}

QPushButton* ConsoleButton(const QString& name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setFocusPolicy(Qt::TabFocus);
    button->setAutoDefault(true);
    return button;
}

void ShowConsoleQuestionIn(TAdaptedLabel* question, const QFont& usual,
                           const TDisplayProfile& profile) {
    question->setFont(AdaptedFont(usual, profile));
    question->SetProfile(profile);
    FitCaptionFont(question);
}
