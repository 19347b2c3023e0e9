#pragma once

#include "GroupSeance.h"
#include "Question.h"
#include "Seance.h"

#include "FrameTick.h"
#include "Observers.h"

#include <QObject>
#include <QTimer>

#include <array>
#include <deque>
#include <functional>
#include <optional>

class TGroupSeanceRun;
class TVoice;

// What draws a séance of two groups or tells others of it, as TSeanceObserver does for one.
class TGroupSeanceObserver {
public:
    virtual ~TGroupSeanceObserver() = default;
    // A view changed: a group's question or answer, a group ended, the screen, the pause, black.
    virtual void SeanceChanged(const TGroupSeanceRun& run) = 0;
    // Only the time left moved.
    virtual void SeanceTimeChanged(const TGroupSeanceRun& run) = 0;
    virtual void SeanceEnded(const TGroupSeanceRun& run) = 0;
    // What it shows of the time left: the run wakes when one group's bar would move by a pixel
    // or its seconds shown would change, and otherwise only at a deadline.
    [[nodiscard]] virtual TCountdownShown CountdownShown() const { return {}; }
};

// A séance of two groups from "Commencer" to its end, without any window: each group's
// questions, the course of both and their times, and the voice, which says each group's
// sentence in turn, its name first ("CE2 : 7 fois 8"). Its observers draw it.
class TGroupSeanceRun : public QObject {
public:
    // Each group's count and time come from the group; of settings, the answers shown after
    // each question and the correction at the end. With a voice, each group's step waits for
    // its own sentence.
    TGroupSeanceRun(std::array<TSeanceGroup, kSeanceGroups> groups, const TSeanceSettings& settings,
                    const TQuestionClock& clock, std::function<void()> ended,
                    TVoice* voice = nullptr);
    ~TGroupSeanceRun() override;

    void AddObserver(TGroupSeanceObserver* observer);
    void RemoveObserver(TGroupSeanceObserver* observer);
    // The first questions shown, said and timed: once the observers are in place.
    void Start();

    void Tick();
    void Next();
    void Previous();
    void TogglePause();
    void ToggleBlack();
    void ShowCorrection();
    // R, "Répéter": each group's sentence on screen once more, in turn.
    void Repeat();
    void End();

    [[nodiscard]] const TGroupSeance& State() const noexcept { return seance_; }
    [[nodiscard]] const TSeanceGroup& Group(int group) const;
    // The question in the group's half; nullptr once the group has ended, on the correction and
    // the end.
    [[nodiscard]] const TQuestion* Current(int group) const;
    // The group's one after it, for the teacher; nullptr after its last.
    [[nodiscard]] const TQuestion* Following(int group) const;
    // The group a question of this séance belongs to (0 or 1), -1 for a question of neither:
    // for a view that gives each group its own questions (the class's devices).
    [[nodiscard]] int GroupOf(const TQuestion& question) const;
    [[nodiscard]] bool ReadsAloud() const noexcept { return voice_ != nullptr; }
    [[nodiscard]] std::optional<TGroupSeance::TTime> NextTick() const noexcept { return nextTick_; }
    [[nodiscard]] bool Ending() const noexcept { return ending_; }

private:
    struct TSaying {
        int Group;
        std::int64_t Step;
    };
    void Changed();
    // Queues the sentence of each group whose step is new; cuts off one whose group moved on.
    void Speak();
    void SayNext();
    void ScheduleTick();

    std::array<TSeanceGroup, kSeanceGroups> groups_;
    const TQuestionClock& clock_;
    TGroupSeance seance_;
    std::function<void()> ended_;
    TVoice* voice_;
    TObservers<TGroupSeanceObserver> observers_;
    QTimer timer_;
    std::optional<TGroupSeance::TTime> nextTick_;
    bool ending_ = false;
    std::deque<int> waiting_;                                // groups whose sentence comes next
    std::array<std::int64_t, kSeanceGroups> queued_{-1, -1}; // each group's step last queued
    std::optional<TSaying> saying_;                          // the sentence being said
};

// "CE2 : 7 fois 8": what the voice says of a group's step.
[[nodiscard]] QString GroupSentence(const TSeanceGroup& group, const std::string& sentence);
