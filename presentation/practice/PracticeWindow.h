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
#include <utility>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QShortcut;
class QStackedWidget;
class QValidator;
class TAdaptedItemDelegate;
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
    // "Juste !", or "Non : " and the question corrected, as the profile shows a question (its
    // face and spacing, fractions stacked, digits coloured).
    TAdaptedLabel* Feedback;
    TAdaptedLabel* Question;
    QLabel* Typed; // the wrong answer, struck through, in the profile's face
    QLineEdit* Answer;
    QPushButton* Continue;
    QPushButton* DontKnowButton;
    QPushButton* RepeatButton; // shown when the questions are read aloud
    QShortcut* RepeatKey;      // Ctrl+R, wherever the focus is
    TCountdownBar* Bar;
    QLabel* TimeText; // "0:07", beside the bar
    QStackedWidget* Pages;
    QLabel* Result;
    QLabel* BeltBand; // a belt's test: "Ceinture jaune" on a band of its colour
    QLabel* Score;    // a belt obtained: "20 sur 20"
    QLabel* NextBelt; // "Prochaine ceinture : verte", "Toutes les ceintures obtenues"
    QLabel* Duration;
    QLabel* MissedTitle; // "À revoir :"
    QListWidget* Missed; // the corrected questions as the profile shows them, scrolling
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
    // A belt's test's end: its band, and once obtained the score and the belt that follows.
    void ShowBelt(const TBelt& belt, const TBeltOutcome& outcome);
    // The verdict's line in the profile's face; a line too long for one wraps.
    void ShowVerdict(const QString& verdict, const QString& corrected);
    // True while the answer's field takes a number only: R is then no letter of an answer.
    [[nodiscard]] bool NumberAsked() const;

    TPracticeRun run_;
    QFont face_; // the question's without a profile
    // The verdict's, the wrong answer's, the field's and the list's faces without a profile.
    QFont verdictFace_;
    QFont struckFace_;
    QFont typedFace_;
    QFont missedFace_;
    std::vector<std::pair<QLabel*, QFont>> endFaces_; // the end page's labels, their usual faces
    TAdaptedItemDelegate* missedItems_ = nullptr;
    TDisplayProfile profile_;
    QPalette usualPalette_;
    // A number's typing (digits, a leading minus, a decimal mark, a fraction's bar), for a
    // question whose answer is a number.
    QValidator* digits_ = nullptr;
};
