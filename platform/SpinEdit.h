#pragma once

#include <QAbstractSpinBox>

#include <cstdint>

// A number field whose text is the truth: value() reads the whole text as a signed 32-bit
// number and gives 0 for anything else ("", "-", "12a", out of range). There are no limits;
// a step adds or subtracts 1 and wraps at the 32-bit ends. changed() fires on every change
// of the text and never when a write leaves the text as it was.
//
// editingDone() fires once an edit is complete: typing is done on Enter, when the focus
// leaves or when FinishEdit() is called; a step (arrow, wheel) and a value set in code are
// complete at once. Nothing fires when the text has not changed since the last one. The
// wheel steps the field only while it has the focus.
class TSpinEdit : public QAbstractSpinBox {
    Q_OBJECT
    Q_PROPERTY(int value READ value WRITE setValue USER true)

public:
    explicit TSpinEdit(QWidget* parent = nullptr);

    [[nodiscard]] std::int32_t value() const;
    void setValue(std::int32_t value);
    [[nodiscard]] QString text() const;
    void setText(const QString& text);

    // Ends a typed edit that is still open, as leaving the field would.
    void FinishEdit();

    void stepBy(int steps) override;
    [[nodiscard]] QSize sizeHint() const override;

    // The value of a text, as value() reads it.
    [[nodiscard]] static std::int32_t ValueOfText(const QString& text);

signals:
    void changed();
    void editingDone();

protected:
    [[nodiscard]] StepEnabled stepEnabled() const override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetInCode(const QString& text);
    bool inCode_ = false;
    bool typing_ = false; // typed changes not yet done
};
