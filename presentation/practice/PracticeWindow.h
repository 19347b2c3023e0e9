#pragma once

#include "PracticeQuestions.h"
#include "PracticeRound.h"
#include "RandomSource.h"
#include "SeanceClock.h"

#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class TCountdownBar;

struct TPracticeSetup {
    QString Name;
    QString Source; // the file's name or "série"
    int SecondsPerQuestion = 0;
    QString ResultsPath;
};

// The pupil's window: one question at a time, the answer typed, told at once; the end of a
// round, its redo rounds. Each finished round is appended to the results file.
class TPracticeWindow : public QWidget {
public:
    TPracticeWindow(TPracticeMaterial material, TPracticeSetup setup, const QFont& face,
                    const TSeanceClock& clock, TRandomSource& random);
    ~TPracticeWindow() override;

    // What the timer runs: a question whose time is up is answered wrong.
    void Tick();
    // Enter: checks the answer, or goes on after a correction.
    void Enter();
    void Redo();
    void Restart();
    [[nodiscard]] const TPracticeRound& Round() const noexcept { return *round_; }
    [[nodiscard]] bool Correcting() const noexcept { return correcting_; }

    // Asked on Escape during a round; true stops it. Tests replace it.
    std::function<bool()> ConfirmStop;

    QLabel* Position;
    QLabel* Feedback;
    QLabel* Question;
    QLabel* Typed;
    QLineEdit* Answer;
    QPushButton* Continue;
    TCountdownBar* Bar;
    QStackedWidget* Pages;
    QLabel* Result;
    QLabel* Duration;
    QLabel* Missed;
    QPushButton* RedoButton;
    QPushButton* RestartButton;
    QPushButton* CloseButton;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Start(std::vector<std::int32_t> order);
    void ShowQuestion();
    void ShowCorrection(const TPracticeAnswer& answer);
    void ShowEnd();
    void ShowTime();
    void ScheduleTick();
    void Record();

    TPracticeMaterial material_;
    TPracticeSetup setup_;
    const TSeanceClock& clock_;
    TRandomSource& random_;
    std::unique_ptr<TPracticeRound> round_;
    bool correcting_ = false;
    QTimer timer_;
};
