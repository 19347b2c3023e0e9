#pragma once

#include "PracticeRun.h"
#include "QuestionClock.h"
#include "RandomSource.h"

#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QValidator;
class TCountdownBar;

// The pupil's window: it draws its practice run (one question at a time, the answer typed, told
// at once; the end of a round, its redo rounds) and gives it the pupil's keys and buttons.
class TPracticeWindow : public QWidget, public TPracticeObserver {
public:
    TPracticeWindow(TPracticeMaterial material, TPracticeSetup setup, const QFont& face,
                    const TQuestionClock& clock, TRandomSource& random);
    ~TPracticeWindow() override;

    // What the timer runs: a question whose time is up is answered wrong.
    void Tick();
    // Enter: checks the answer, or goes on after a correction.
    void Enter();
    void Redo();
    void Restart();
    // R, "Répéter": the question, or the correction on screen, once more.
    void Repeat();
    [[nodiscard]] const TPracticeRun& Run() const noexcept { return run_; }
    [[nodiscard]] const TPracticeRound& Round() const noexcept { return run_.Flow().Round(); }
    [[nodiscard]] bool Correcting() const noexcept {
        return run_.Flow().Stage() == TPracticeStage::Correction;
    }

    void PracticeChanged(const TPracticeRun& run) override;
    void PracticeTimeChanged(const TPracticeRun& run) override;

    // Asked on Escape, or on closing the window, during a round; true stops it. Tests replace it.
    std::function<bool()> ConfirmStop;

    QLabel* Position;
    QLabel* Feedback;
    QLabel* Question;
    QLabel* Typed;
    QLineEdit* Answer;
    QPushButton* Continue;
    QPushButton* RepeatButton; // shown when the questions are read aloud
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
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowQuestion();
    void ShowCorrection();
    void ShowEnd();
    void ShowTime();

    TPracticeRun run_;
    // Digits and a leading minus, for a question whose answer is a whole number.
    QValidator* digits_ = nullptr;
};
