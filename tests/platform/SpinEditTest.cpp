/*
 * Sends real Qt key, wheel and focus events to a TSpinEdit and checks its text, the number read
 * from that text, and its two signals. One fixture shows the field as a window of its own; the
 * other sets it beside a line edit, so that an edit can end by moving the focus. QSignalSpy counts
 * add up through a test, so each expected count includes the steps before it, and a step added or
 * moved shifts the later numbers.
 */
#include "SpinEdit.h"
#include "Limits32.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

namespace {

struct TValueCase {
    const char* Text;
    std::int32_t Value;
};

class SpinEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        spin.show();
        spin.setFocus();
        // A fatal failure in SetUp keeps the test body from running, so no keys are sent to a
        // window that never appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&spin));
    }
    QLineEdit* Edit() { return spin.findChild<QLineEdit*>(); }
    TSpinEdit spin;
};

} // namespace

TEST(SpinEditValue, ReadsTheWholeTextAsASigned32BitNumberOrZero) {
    // The number is all or nothing. One past either end, as 2147483648, gives 0 rather than a
    // wrapped or clamped value, and "12a" gives 0 rather than 12.
    const TValueCase cases[] = {
        {"0", 0},
        {"42", 42},
        {"-7", -7},
        {"+5", 5},
        {"007", 7},
        {"2147483647", Int32Max},
        {"-2147483648", Int32Min},
        {"2147483648", 0},
        {"-2147483649", 0},
        {"99999999999999999999", 0},
        {"", 0},
        {"-", 0},
        {"+", 0},
        {"12a", 0},
        {" 12", 0},
        {"1,5", 0},
        {"1.5", 0},
        {"--1", 0},
        {"١٢", 0}, // digits of another script are not decimal text here
    };
    for (const TValueCase& c : cases)
        EXPECT_EQ(TSpinEdit::ValueOfText(QString::fromUtf8(c.Text)), c.Value) << c.Text;
}

TEST_F(SpinEditTest, SignalsEveryChangeOfTheTextAndNoOther) {
    QSignalSpy changed(&spin, &TSpinEdit::changed);
    spin.setValue(12);
    EXPECT_EQ(changed.count(), 1);
    spin.setValue(12); // same text
    EXPECT_EQ(changed.count(), 1);
    spin.setText(QStringLiteral("012")); // same value, other text
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(spin.value(), 12);

    // The selection makes the first key replace "012" in one change, so "-" and "-3" bring the
    // count from 2 to 4. The two Backspaces leave "-" and then nothing, which makes 6.
    Edit()->selectAll();
    QTest::keyClicks(Edit(), QStringLiteral("-3"));
    EXPECT_EQ(spin.text(), QStringLiteral("-3"));
    EXPECT_EQ(changed.count(), 4); // "-" then "-3"
    QTest::keyClick(Edit(), Qt::Key_Backspace);
    QTest::keyClick(Edit(), Qt::Key_Backspace);
    EXPECT_EQ(spin.text(), QString());
    EXPECT_EQ(spin.value(), 0);
    EXPECT_EQ(changed.count(), 6);
}

TEST_F(SpinEditTest, TypingTakesOnlyDigitsSignsAndTheDecimalSeparatorButPastingTakesAnything) {
    spin.setText(QString());
    // The filter looks at single characters, not at the text they form: "1+2-" is no number but
    // passes, while a, b, x and the space are dropped.
    QTest::keyClicks(Edit(), QStringLiteral("1a b+2-x"));
    EXPECT_EQ(spin.text(), QStringLiteral("1+2-"));
    QTest::keyClicks(Edit(), spin.locale().decimalPoint());
    EXPECT_EQ(spin.text(), QStringLiteral("1+2-") + spin.locale().decimalPoint());

    QApplication::clipboard()->setText(QStringLiteral("12a"));
    Edit()->selectAll();
    QTest::keyClick(Edit(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(spin.text(), QStringLiteral("12a"));
    EXPECT_EQ(spin.value(), 0);
}

TEST_F(SpinEditTest, StepsByOneWithArrowKeysAndWrapsAtTheEnds) {
    QSignalSpy changed(&spin, &TSpinEdit::changed);
    // Four signals are due by the end of this part: the text becomes 5, 6, 5 and 4.
    spin.setValue(5);
    QTest::keyClick(&spin, Qt::Key_Up);
    EXPECT_EQ(spin.value(), 6);
    QTest::keyClick(&spin, Qt::Key_Down);
    QTest::keyClick(&spin, Qt::Key_Down);
    EXPECT_EQ(spin.value(), 4);
    EXPECT_EQ(changed.count(), 4);

    spin.setValue(Int32Max);
    spin.stepBy(1);
    EXPECT_EQ(spin.value(), Int32Min);
    spin.stepBy(-1);
    EXPECT_EQ(spin.value(), Int32Max);
    spin.setText(QStringLiteral("-")); // reads 0, so a step gives 1
    spin.stepBy(1);
    EXPECT_EQ(spin.value(), 1);
}

TEST_F(SpinEditTest, LeavesPageKeysToTheWindow) {
    spin.setValue(5);
    // Built by hand so that its flag can be read afterwards. A key event starts out accepted, so a
    // false flag shows that the field ignored it, which is what lets Qt offer the key to a parent.
    QKeyEvent page(QEvent::KeyPress, Qt::Key_PageUp, Qt::NoModifier);
    QApplication::sendEvent(&spin, &page);
    EXPECT_EQ(spin.value(), 5);
    EXPECT_FALSE(page.isAccepted());
}

TEST_F(SpinEditTest, KeepsAnyTextWhenItLosesTheFocus) {
    QLineEdit other;
    other.show();
    // A lone "-" reads as 0, yet losing the focus must neither rewrite it as 0 nor bring back an
    // earlier number.
    spin.setText(QStringLiteral("-"));
    other.setFocus();
    QApplication::processEvents();
    EXPECT_EQ(spin.text(), QStringLiteral("-"));
}

// A field and another control in one active window, so that the focus moves between them.
class SpinEditFocusTest : public ::testing::Test {
protected:
    void SetUp() override {
        other->move(0, 40);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    static void Focus(QWidget* w) {
        w->setFocus();
        QApplication::processEvents();
        // ASSERT_TRUE returns from this helper only; the calling test is marked as failed but goes
        // on.
        ASSERT_TRUE(w->hasFocus());
    }
    // Must stay declared before the two controls, whose initialisers take its address as parent.
    // As their parent it also deletes them, so the fixture does not.
    QWidget window;
    TSpinEdit* field = new TSpinEdit(&window);
    QLineEdit* other = new QLineEdit(&window);
};

// Typing leaves the edit open; Enter, leaving the field or FinishEdit() end it. A step and a
// value set in code are whole at once. An edit that changed nothing ends with no signal.
TEST_F(SpinEditFocusTest, SignalsTheEndOfAnEditOncePerEdit) {
    QSignalSpy done(field, &TSpinEdit::editingDone);
    const auto typed = [&](const QString& keys) {
        Focus(field);
        QTest::keyClicks(field, keys);
    };
    typed(QStringLiteral("12"));
    EXPECT_EQ(done.count(), 0);
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(done.count(), 1);
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(done.count(), 1) << "nothing typed since";

    typed(QStringLiteral("3"));
    Focus(other);
    EXPECT_EQ(done.count(), 2);
    Focus(field);
    Focus(other);
    EXPECT_EQ(done.count(), 2) << "passing through the field is no edit";

    typed(QStringLiteral("4"));
    field->FinishEdit();
    EXPECT_EQ(done.count(), 3);
    field->FinishEdit();
    EXPECT_EQ(done.count(), 3);

    // No Enter is needed here: the new value counts as a finished edit at once, and setting the
    // same value again adds nothing.
    field->setValue(7);
    EXPECT_EQ(done.count(), 4);
    field->setValue(7);
    EXPECT_EQ(done.count(), 4);
    QTest::keyClick(field, Qt::Key_Up);
    EXPECT_EQ(field->value(), 8);
    EXPECT_EQ(done.count(), 5);
    // A value set in code ends an edit that was open: leaving the field adds nothing.
    typed(QStringLiteral("9"));
    field->setValue(1);
    EXPECT_EQ(done.count(), 6);
    Focus(other);
    EXPECT_EQ(done.count(), 6);
}

TEST_F(SpinEditFocusTest, TheWheelStepsOnlyAFocusedField) {
    EXPECT_EQ(field->focusPolicy(), Qt::StrongFocus) << "a wheel must not take the focus";
    field->setValue(5);
    const auto wheel = [](QWidget* over) {
        const QPointF at = QRectF(over->rect()).center();
        // An upward turn of 120, which is one notch of an ordinary wheel in Qt's units.
        QWheelEvent event(at, over->mapToGlobal(at), {}, {0, 120}, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(over, &event);
    };
    // The pointer may be over the field or over the line edit inside it, so both get the event.
    // Unfocused, the value stays 5; focused, each of the two turns adds one, giving 7.
    QLineEdit* text = field->findChild<QLineEdit*>();
    Focus(other);
    wheel(field);
    wheel(text);
    EXPECT_EQ(field->value(), 5);
    Focus(field);
    wheel(field);
    wheel(text);
    EXPECT_EQ(field->value(), 7);
}
