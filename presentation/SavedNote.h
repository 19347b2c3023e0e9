#pragma once

#include <QString>
#include <QTimer>

class QLabel;
class QStatusBar;

// "Enregistré : cm1.zfo" in the window's status bar for a few seconds after a save, so that a
// teacher sees it went through; a failed save says so in its own box instead.
class TSavedNote {
public:
    static constexpr int kShownMs = 4000;

    explicit TSavedNote(QStatusBar* bar);

    void Show(const QString& path);
    // The note's time is up.
    void Clear();
    [[nodiscard]] const QTimer& Timer() const noexcept { return timer_; }

private:
    QStatusBar* bar_;
    QLabel* note_;
    QTimer timer_;
};
