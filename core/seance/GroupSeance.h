#pragma once

#include "Question.h"
#include "Seance.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A séance of two groups at once (two levels of one class), side by side on one projection.
inline constexpr int kSeanceGroups = 2;

// One group as a séance of two takes it: its name ("CE2"), its questions, its time.
struct TSeanceGroup {
    std::string Name; // UTF-8
    std::vector<TQuestion> Questions;
    std::int32_t SecondsPerQuestion = 10;
};

struct TGroupTime {
    std::int32_t Count = 0;               // the group's questions
    std::int32_t SecondsPerQuestion = 10; // 0: the teacher moves on by hand
};

struct TGroupSeanceSettings {
    std::array<TGroupTime, kSeanceGroups> Groups;
    bool ShowAnswerAfter = false;
    bool CorrectionAtEnd = true;
    bool StartWhenSaid = false; // each group's step waits for its own sentence
    // The class's profile's longer time, or none, on each group's own seconds.
    TTimeFactor Time{};
};

// What the séance as a whole shows: a question while either group still has one (the other
// group's half says it has ended), then the correction of both or the end.
struct TGroupSeanceView {
    TSeanceScreen Screen = TSeanceScreen::Question;
    bool Paused = false;
    bool Black = false;
};

// The course of a séance of two groups. Each group is a séance of its own (TSeance), with its
// count, its time and its deadlines: it moves on at its own deadlines, and once past its last
// question it has ended ("Terminé") until the other ends too. The teacher's keys act on both:
// next and previous move each group by a step, the pause and the black screen hold both times,
// the correction shows both.
class TGroupSeance {
public:
    using TTime = TQuestionClock::TTime;

    TGroupSeance(const TGroupSeanceSettings& settings, const TQuestionClock& clock);

    [[nodiscard]] const TGroupSeanceView& View() const noexcept { return view_; }
    [[nodiscard]] const TGroupSeanceSettings& Settings() const noexcept { return settings_; }
    // A group's own course: its question (View().Index, AnswerShown), its time left, its step.
    [[nodiscard]] const TSeance& Group(int group) const;
    // True while the séance shows questions and this group has none left.
    [[nodiscard]] bool Ended(int group) const;

    // The class sees the first steps now (after a join screen, say): their times start afresh.
    void Begin();
    // Moves each group on past every deadline of its own that has come; true when a view changed.
    bool Update();
    void Next();
    void Previous();
    void TogglePause();
    void ToggleBlack();
    void ShowCorrection();
    // The sentence of the group's step has been said: its time starts now, if it waits for it.
    void Said(int group);

    // The earliest time at which a group will move on by itself; nullopt when none will.
    [[nodiscard]] std::optional<TTime> Deadline() const;

private:
    // Once neither group has a question left, the séance's last screen.
    void Settle();
    // A group brought back to a question takes the séance's pause.
    void AlignPause();

    TGroupSeanceSettings settings_;
    std::array<TSeance, kSeanceGroups> groups_;
    TGroupSeanceView view_;
};
