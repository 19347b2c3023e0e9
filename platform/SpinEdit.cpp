#include "SpinEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QWheelEvent>

#include <limits>
#include <utility>

TSpinEdit::TSpinEdit(QWidget* parent) : QAbstractSpinBox(parent) {
    setAccelerated(false);
    setCorrectionMode(CorrectToPreviousValue);
    // Not WheelFocus: scrolling over the settings must not take a field and change it.
    setFocusPolicy(Qt::StrongFocus);
    connect(lineEdit(), &QLineEdit::textChanged, this, [this] {
        if (!inCode_)
            typing_ = true;
        emit changed();
    });
    lineEdit()->installEventFilter(this);
}

std::int32_t TSpinEdit::ValueOfText(const QString& text) {
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    if (i == text.size())
        return 0;
    // Accumulate the magnitude in 64 bits; more than 10 digits can never be in range.
    std::int64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return 0;
        magnitude = magnitude * 10 + (c - u'0');
        if (magnitude > std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1)
            return 0;
    }
    const std::int64_t signedValue = negative ? -magnitude : magnitude;
    if (signedValue > std::numeric_limits<std::int32_t>::max())
        return 0;
    return static_cast<std::int32_t>(signedValue);
}

std::int32_t TSpinEdit::value() const {
    return ValueOfText(lineEdit()->text());
}

void TSpinEdit::setValue(std::int32_t value) {
    SetInCode(QString::number(value));
}

QString TSpinEdit::text() const {
    return lineEdit()->text();
}

void TSpinEdit::setText(const QString& text) {
    SetInCode(text);
}

// A value written in code is whole at once, so its edit is done as soon as it is written.
void TSpinEdit::SetInCode(const QString& text) {
    if (lineEdit()->text() == text)
        return;
    const bool outer = std::exchange(inCode_, true);
    lineEdit()->setText(text);
    inCode_ = outer;
    typing_ = false;
    emit editingDone();
}

void TSpinEdit::FinishEdit() {
    if (!std::exchange(typing_, false))
        return;
    emit editingDone();
}

void TSpinEdit::stepBy(int steps) {
    const auto next = static_cast<std::uint32_t>(value()) + static_cast<std::uint32_t>(steps);
    setValue(static_cast<std::int32_t>(next));
    selectAll();
}

QSize TSpinEdit::sizeHint() const {
    return {41, 22};
}

QAbstractSpinBox::StepEnabled TSpinEdit::stepEnabled() const {
    return StepUpEnabled | StepDownEnabled;
}

// Any text may stand in the field (pasting is free); typing is filtered in keyPressEvent.
QValidator::State TSpinEdit::validate(QString&, int&) const {
    return QValidator::Acceptable;
}

void TSpinEdit::fixup(QString&) const {}

namespace {

// Typing takes digits, signs and the decimal separator; editing keys and shortcuts pass.
bool RefusedKey(const QKeyEvent* event, const QLocale& locale) {
    const QString typed = event->text();
    const bool command =
        event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (command || typed.size() != 1 || !typed[0].isPrint())
        return false;
    const QChar c = typed[0];
    const bool digit = c >= u'0' && c <= u'9';
    return !(digit || c == u'+' || c == u'-' || c == locale.decimalPoint().front());
}

bool IsEnter(const QKeyEvent* event) {
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

bool TSpinEdit::eventFilter(QObject* watched, QEvent* event) {
    // Keys may reach the inner edit directly (input methods, tests): filter them there too.
    // A wheel over the text is a wheel over the field; the edit would keep it to itself.
    if (watched == lineEdit() && event->type() == QEvent::Wheel) {
        wheelEvent(static_cast<QWheelEvent*>(event));
        return event->isAccepted();
    }
    if (watched == lineEdit() && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (RefusedKey(key, locale()))
            return true;
        if (IsEnter(key))
            FinishEdit();
    }
    return QAbstractSpinBox::eventFilter(watched, event);
}

void TSpinEdit::focusOutEvent(QFocusEvent* event) {
    QAbstractSpinBox::focusOutEvent(event);
    // A context menu takes the focus for a moment; the edit goes on behind it.
    if (event->reason() != Qt::PopupFocusReason)
        FinishEdit();
}

void TSpinEdit::wheelEvent(QWheelEvent* event) {
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QAbstractSpinBox::wheelEvent(event);
}

void TSpinEdit::keyPressEvent(QKeyEvent* event) {
    // Page keys belong to the window (a presenter remote sends them), not to a 10-step jump.
    if (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown) {
        event->ignore();
        return;
    }
    if (RefusedKey(event, locale())) {
        event->accept();
        return;
    }
    if (IsEnter(event)) {
        FinishEdit();
        QAbstractSpinBox::keyPressEvent(event);
        event->accept(); // the field's own key: it goes no further up
        return;
    }
    QAbstractSpinBox::keyPressEvent(event);
}
