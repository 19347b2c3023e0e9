/*
 * Maximises a window and, as a separate step, flushes pending layout work before returning.
 */
#include "WindowSettling.h"

#include "EdgeLayout.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

void MaximiseWindow(QWidget* window) {
    // Clears only the minimised flag; other state bits survive.
    window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
}

void SettleLayout(QWidget* window) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Resizes handled just above can post fresh layout requests, which the first pass came too
    // early for.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    LayOutNow(window);
}
