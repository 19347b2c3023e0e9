#pragma once

#include "AdaptedLabel.h"
#include "PracticeRun.h"
#include "QuestionClock.h"
#include "RandomSource.h"

#include <QFont>
#include <QPalette>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QShortcut;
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
    // Enter: checks the answer, or goes on after a correction; nothing on an empty answer.
    void Enter();
    // "Je ne sais pas": counted wrong, and corrected.
    void DontKnow();
    void Redo();
    void Restart();
    // "Répéter", Ctrl+R, or R in a number's field: the question, or the correction on screen,
    // once more.
    void Repeat();
    [[nodiscard]] const TPracticeRun& Run() const noexcept { return run_; }
    [[nodiscard]] const TPracticeRound& Round() const noexcept { return run_.Flow().Round(); }
    [[nodiscard]] bool Correcting() const noexcept {
        return run_.Flow().Stage() == TPracticeStage::Correction;
    }

    // The pupil's "Affichage adapté": the question in its face, spacing and digit colours, the
    // window in its contrast; the question on screen is shown again so.
    void SetProfile(const TDisplayProfile& profile);
    [[nodiscard]] const TDisplayProfile& Profile() const noexcept { return profile_; }

    void PracticeChanged(const TPracticeRun& run) override;
    void PracticeTimeChanged(const TPracticeRun& run) override;

    // Asked on Escape, or on closing the window, during a round; true stops it. Tests replace it.
    std::function<bool()> ConfirmStop;
    // The question the program asks, "Non" by default: Escape then Enter keeps the round.
    bool AskToStop();

    QLabel* Position;
    QLabel* Feedback;
    TAdaptedLabel* Question;
    QLabel* Typed;
    QLineEdit* Answer;
    QPushButton* Continue;
    QPushButton* DontKnowButton;
    QPushButton* RepeatButton; // shown when the questions are read aloud
    QShortcut* RepeatKey;      // Ctrl+R, wherever the focus is
    TCountdownBar* Bar;
    QLabel* TimeText; // "0:07", beside the bar
    QStackedWidget* Pages;
    QLabel* Result;
    QLabel* Duration;
    QLabel* MissedTitle; // "À revoir :"
    QListWidget* Missed; // the corrected questions, scrolling within the window
    QLabel* Notes;       // the lines left out, what a drawn series could not do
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
    // True while the answer's field takes a number only: R is then no letter of an answer.
    [[nodiscard]] bool NumberAsked() const;

    TPracticeRun run_;
    QFont face_; // the question's without a profile
    TDisplayProfile profile_;
    QPalette usualPalette_;
    // A number's typing (digits, a leading minus, a decimal mark, a fraction's bar), for a
    // question whose answer is a number.
    QValidator* digits_ = nullptr;
};
