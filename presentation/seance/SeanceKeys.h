#pragma once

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
