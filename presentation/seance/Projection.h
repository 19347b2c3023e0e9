#pragma once

#include <QWidget>

class QLabel;
class QStackedLayout;
class TCorrectionGrid;
class TCountdownBar;

// The class's window: frameless, full screen on its screen, black on white, the exercise and
// nothing else.
class TProjection : public QWidget {
public:
    explicit TProjection(const QFont& face);

    // Covers the screen exactly.
    void PlaceOn(QScreen* screen);
    void ShowQuestion(const QString& question, const QString& answer, bool answerShown,
                      const QString& position);
    void ShowCorrection(const QStringList& entries);
    void ShowEnd();
    void SetBlack(bool black);
    // The time left: the bar's length, and its text for a screen reader.
    void SetTimeLeft(double fraction, const QString& text);

    TCountdownBar* Bar() const noexcept { return bar_; }
    TCorrectionGrid* Correction() const noexcept { return grid_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Refit();

    QFont face_;
    QStackedLayout* pages_;
    QWidget* questionPage_;
    QLabel* question_;
    QLabel* answer_;
    QLabel* position_;
    TCountdownBar* bar_;
    TCorrectionGrid* grid_;
    QLabel* end_;
    QWidget* black_;
    QWidget* beforeBlack_ = nullptr;
};
