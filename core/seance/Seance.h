#pragma once

#include "QuestionTimer.h"

#include <cstdint>
#include <optional>
#include <string>

struct TSeanceSettings {
    std::int32_t Count = 0;               // questions in the séance
    std::int32_t SecondsPerQuestion = 10; // 0: the teacher moves on by hand
    bool ShowAnswerAfter = false;         // the answer under the question, for the same time again
    bool CorrectionAtEnd = true;
    // Each step's time starts when its sentence has been said (Said()), not when it is shown.
    bool StartWhenSaid = false;
    // A longer time for the class's profile, or none: the teacher then moves on by hand.
    TTimeFactor Time{};
};

// What the séance shows now. Index counts from 0.
enum class TSeanceScreen { Question, Correction, End };

struct TSeanceView {
    TSeanceScreen Screen = TSeanceScreen::Question;
    std::int32_t Index = 0;
    bool AnswerShown = false;
    bool Paused = false;
    bool Black = false;
};

// The séance's course. Each timed step ends at a deadline; the next timed step's deadline is the
// previous one plus the step's time, so late wake-ups never add up. A step the user starts
// (next, previous) starts its time afresh; a pause keeps the time that was left.
class TSeance {
public:
    using TTime = TQuestionClock::TTime;

    TSeance(const TSeanceSettings& settings, const TQuestionClock& clock);

    [[nodiscard]] const TSeanceView& View() const noexcept { return view_; }
    [[nodiscard]] const TSeanceSettings& Settings() const noexcept { return settings_; }
    [[nodiscard]] bool Timed() const noexcept { return timer_.Timed(); }

    // The class sees the first step now (after a join screen, say): its time starts afresh.
    void Begin() { Restart(); }
    // Moves on past every deadline that has come; true when the view changed.
    bool Update();
    void Next();
    void Previous();
    // P: the teacher's pause. It outlasts the black screen: paused before black ends, paused after.
    void TogglePause();
    // B: the class sees nothing, so nothing may go by meanwhile; the time stands still until the
    // black screen ends, and runs on from where it was unless the teacher has paused.
    void ToggleBlack();
    void ShowCorrection();
    // The sentence of the step on screen has been said: its time starts now, if it waits for it.
    void Said();
    // True while the step's time waits for its sentence.
    [[nodiscard]] bool Waiting() const noexcept { return timer_.Waiting(); }
    // Counts the steps begun (a question or its answer shown, the same one shown afresh): a
    // new value is a new sentence to say.
    [[nodiscard]] std::int64_t Step() const noexcept { return step_; }

    // The time left of the step on screen (all of it while it waits for its sentence); nullopt
    // when nothing counts down.
    [[nodiscard]] std::optional<TTime> Remaining() const { return timer_.Remaining(); }
    // The step's whole time, for the countdown bar's length.
    [[nodiscard]] TTime StepTime() const { return timer_.StepTime(); }
    // When the view will next change by itself; nullopt when it will not.
    [[nodiscard]] std::optional<TTime> Deadline() const noexcept { return timer_.Deadline(); }

private:
    void Show(std::int32_t index, bool answer);
    void ShowLastScreen();
    void Restart();
    // The time stands still while the teacher pauses or the screen is black.
    void HoldTime();

    TSeanceSettings settings_;
    TQuestionTimer timer_;
    TSeanceView view_;
    std::int64_t step_ = 0;
};

// The number of whole seconds shown for a time left: rounded up, so "0:00" is the end.
[[nodiscard]] std::int64_t ShownSeconds(TQuestionClock::TTime left);
// "0:07", "1:30", "10:00".
[[nodiscard]] std::string ClockText(std::int64_t seconds);
