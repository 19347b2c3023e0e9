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
class QValidator;
class TCountdownBar;
class TVoice;

struct TPracticeSetup {
    QString Name;
    QString Source; // the file's name, "série" or the preset's name
    // For a preset: draws the next round's questions afresh ("Recommencer"); empty otherwise.
    std::function<TPracticeMaterial(TRandomSource&)> Draw;
    int SecondsPerQuestion = 0;
    QString ResultsPath;
    TVoice* Voice = nullptr; // reads the questions aloud; nullptr: silent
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
    // R, "Répéter": the question, or the correction on screen, once more.
    void Repeat();
    [[nodiscard]] const TPracticeRound& Round() const noexcept { return *round_; }
    [[nodiscard]] bool Correcting() const noexcept { return correcting_; }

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
    void Start(std::vector<std::int32_t> order);
    void ShowQuestion();
    void ShowCorrection(const TPracticeAnswer& answer);
    void ShowEnd();
    void ShowTime();
    void ScheduleTick();
    void Record();
    void SayQuestion();
    void Say(const QString& text, std::function<void()> said = {});

    TPracticeMaterial material_;
    TPracticeSetup setup_;
    const TSeanceClock& clock_;
    TRandomSource& random_;
    std::unique_ptr<TPracticeRound> round_;
    // Digits and a leading minus, for a question whose answer is a whole number.
    QValidator* digits_ = nullptr;
    bool correcting_ = false;
    QString correction_;    // the correction's sentence, while one is on screen
    std::int64_t says_ = 0; // counts the sentences asked for: only the last one's end counts
    QTimer timer_;
};
