#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <QWindow>

// Returns once the window is on screen (at its maximised size, when it opens maximised, on a
// display displayWidth wide) and nothing is left to lay out.
inline bool Settle(QWidget& window, int displayWidth) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 5000) {
        QApplication::processEvents();
        if (window.windowHandle() && window.windowHandle()->isExposed() &&
            (!window.isMaximized() || window.width() > displayWidth / 2))
            break;
    }
    QApplication::sendPostedEvents();
    QApplication::processEvents();
    return window.windowHandle() && window.windowHandle()->isExposed();
}
