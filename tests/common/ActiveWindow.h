#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

// A window fixture whose window is also the active one, as a user's window is: keys go to
// its focus widget. TWindowTest shows its window as `form` in SetUp.
template <class TWindowTest> class TActiveWindow : public TWindowTest {
protected:
    void SetUp() override {
        TWindowTest::SetUp();
        if (this->HasFatalFailure())
            return;
        QApplication::setActiveWindow(this->form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(this->form.get()));
    }
};
