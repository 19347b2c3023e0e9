/*
 * Paints a combo box whose closed face elides the current text to fit, while the tooltip follows
 * each change with the whole text.
 */
#include "ElidingComboBox.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>

TElidingComboBox::TElidingComboBox(QWidget* parent) : QComboBox(parent) {
    connect(this, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { setToolTip(text); });
}

QString TElidingComboBox::ShownText() const {
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The style's own text area, so the arrow and frame are already taken off the width.
    const QRect room =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    return fontMetrics().elidedText(option.currentText, Qt::ElideRight, room.width());
}

void TElidingComboBox::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    // An editable box shows its text in its own line edit, so a label here would be drawn under
    // it.
    if (!isEditable()) {
        option.currentText = ShownText();
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    }
}
