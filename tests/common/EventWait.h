#pragma once

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <functional>

// Runs the event loop until done() holds, for what another thread posts to this one: each
// posted answer wakes the loop, so nothing is slept. False when done() still fails after limit,
// a fault of the program that fails the test rather than hanging it.
inline bool RunUntil(const std::function<bool()>& done,
                     std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    bool late = false;
    QTimer fault;
    fault.setSingleShot(true);
    QObject::connect(&fault, &QTimer::timeout, [&late] { late = true; });
    fault.start(limit);
    while (!done() && !late)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return done();
}
