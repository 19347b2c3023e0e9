#pragma once

// The benches' display: one offscreen screen of a known size, and a window settled on it.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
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

// Makes the application that comes next run offscreen on one screen of width x height at
// 96 dpi, its config written into folder; false when it cannot be written.
inline bool UseOffscreenDisplay(const QString& folder, int width, int height) {
    const QString path = folder + QStringLiteral("/display.json");
    QFile config(path);
    if (!config.open(QIODevice::WriteOnly))
        return false;
    const QByteArray text = QStringLiteral(R"({"screens": [{"name": "bench", "x": 0, "y": 0,
            "width": %1, "height": %2, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                                .arg(width)
                                .arg(height)
                                .toUtf8();
    if (config.write(text) != text.size())
        return false;
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + path).toUtf8());
    return true;
}
