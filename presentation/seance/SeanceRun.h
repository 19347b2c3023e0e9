#pragma once

#include "Question.h"
#include "Seance.h"

#include "FrameTick.h"
#include "Observers.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <optional>
#include <vector>

class TSeanceRun;
class TVoice;

// What draws a séance or tells others of it (the projection and the console, the class's
// devices): told of every change, it only draws from the run and forwards commands to it.
class TSeanceObserver {
public:
    virtual ~TSeanceObserver() = default;
    // The view changed: another screen or question, the answer shown, a pause, the black screen.
    virtual void SeanceChanged(const TSeanceRun& run) = 0;
    // Only the time left moved.
    virtual void SeanceTimeChanged(const TSeanceRun& run) = 0;
    // The séance is over: nothing more will change.
    virtual void SeanceEnded(const TSeanceRun& run) = 0;
    // What it shows of the time left: the run wakes when a bar would move by a pixel or the
    // seconds shown would change, and otherwise only at the deadline.
    [[nodiscard]] virtual TCountdownShown CountdownShown() const { return {}; }
};

// One séance from "Commencer" to its end, without any window: its questions, its course and its
// time, and the voice. Its observers draw it. It touches nothing of the main window.
class TSeanceRun : public QObject {
public:
    // With a voice, each question and each answer shown is said, and its time starts once it
    // has been said. ended runs (later, from the event loop) once the séance is over.
    TSeanceRun(std::vector<TQuestion> questions, const TSeanceSettings& settings,
               const TQuestionClock& clock, std::function<void()> ended, TVoice* voice = nullptr);
    ~TSeanceRun() override;

    // Observers are told of every change from now on.
    void AddObserver(TSeanceObserver* observer);
    void RemoveObserver(TSeanceObserver* observer);
    // The first question shown, said and timed: once the observers are in place.
    void Start();

    // What the timer runs: the deadline decides whether the view moves on.
    void Tick();
    void Next();
    void Previous();
    void TogglePause();
    void ToggleBlack();
    void ShowCorrection();
    // R, "Répéter": the sentence on screen once more.
    void Repeat();
    void End();

    [[nodiscard]] const TSeance& State() const noexcept { return seance_; }
    [[nodiscard]] const std::vector<TQuestion>& Questions() const noexcept { return questions_; }
    // The question on screen; nullptr on the correction and the end.
    [[nodiscard]] const TQuestion* Current() const;
    // The one after it, for the teacher; nullptr after the last.
    [[nodiscard]] const TQuestion* Following() const;
    [[nodiscard]] bool ReadsAloud() const noexcept { return voice_ != nullptr; }
    // When the timer next wakes, on the séance's clock; nullopt while nothing counts down.
    [[nodiscard]] std::optional<TSeance::TTime> NextTick() const noexcept { return nextTick_; }
    [[nodiscard]] bool Ending() const noexcept { return ending_; }

private:
    void Changed();
    void Say();
    void ScheduleTick();

    std::vector<TQuestion> questions_;
    const TQuestionClock& clock_;
    TSeance seance_;
    std::function<void()> ended_;
    TVoice* voice_;
    TObservers<TSeanceObserver> observers_;
    QTimer timer_;
    std::optional<TSeance::TTime> nextTick_;
    bool ending_ = false;
    std::int64_t saidStep_ = -1; // the séance's step last said
};

// "0:07": the time left of the step on screen as its countdown shows it; empty when nothing
// counts down. fraction: the part of the step's time left, 0 without one.
struct TTimeLeft {
    double Fraction = 0;
    QString Text;
};
[[nodiscard]] TTimeLeft TimeLeftOf(const TSeance& seance);
