#pragma once

#include <QObject>
#include <QPushButton>
#include <Qt>

// The séance's keys, as the teacher's remote control sends them: Page Down, → and Space the
// next step, Page Up and ← the one before, P the pause, B and "." the black screen, C the
// correction, R the sentence again, Escape the end. True when the key is one of them.
template <class TRun> bool DriveSeanceByKey(int key, TRun& run) {
    switch (key) {
    case Qt::Key_PageDown:
    case Qt::Key_Right:
    case Qt::Key_Space:
        run.Next();
        return true;
    case Qt::Key_PageUp:
    case Qt::Key_Left:
        run.Previous();
        return true;
    case Qt::Key_P:
        run.TogglePause();
        return true;
    case Qt::Key_B:
    case Qt::Key_Period:
        run.ToggleBlack();
        return true;
    case Qt::Key_C:
        run.ShowCorrection();
        return true;
    case Qt::Key_R:
        run.Repeat();
        return true;
    case Qt::Key_Escape:
        run.End();
        return true;
    default:
        return false;
    }
}

// On the join screen only the next step, which begins the séance, and the end mean anything.
template <class TRun, class TBegin> bool DriveJoinScreenByKey(int key, TRun& run, TBegin&& begin) {
    switch (key) {
    case Qt::Key_PageDown:
    case Qt::Key_Right:
    case Qt::Key_Space:
        begin();
        return true;
    case Qt::Key_Escape:
        run.End();
        return true;
    default:
        return false;
    }
}

// The presenter console's buttons as the keys: Suivante through next (which leaves the join
// screen), Terminer at once, the others only once the séance has begun (joining false).
template <class TConsole, class TRun, class TNext>
void WireConsoleButtons(TConsole& console, TRun& run, QObject* context, const bool& joining,
                        TNext&& next) {
    const auto begun = [&run, &joining](void (TRun::*command)()) {
        return [&run, &joining, command] {
            if (!joining)
                (run.*command)();
        };
    };
    QObject::connect(console.Previous, &QPushButton::clicked, context, begun(&TRun::Previous));
    QObject::connect(console.Pause, &QPushButton::clicked, context, begun(&TRun::TogglePause));
    QObject::connect(console.Next, &QPushButton::clicked, context, next);
    QObject::connect(console.Black, &QPushButton::clicked, context, begun(&TRun::ToggleBlack));
    QObject::connect(console.Correction, &QPushButton::clicked, context,
                     begun(&TRun::ShowCorrection));
    QObject::connect(console.End, &QPushButton::clicked, context, [&run] { run.End(); });
    QObject::connect(console.Repeat, &QPushButton::clicked, context, begun(&TRun::Repeat));
}
