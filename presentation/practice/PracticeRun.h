#pragma once

#include "DisplayProfile.h"
#include "Ladder.h"
#include "PracticeFlow.h"

#include "Observers.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <vector>

class TPracticeRun;
class TVoice;

struct TPracticeSetup {
    QString Name;
    QString Source; // the file's name, "série" or the preset's name
    // For a preset: draws the next round's questions afresh ("Recommencer"); empty otherwise.
    TPracticeFlow::TDraw Draw;
    int SecondsPerQuestion = 0;
    QString ResultsPath;
    TVoice* Voice = nullptr; // reads the questions aloud; nullptr: silent
    // A belt's test: the belt sat, the round a test (SecondsPerQuestion is then the whole
    // test's), its end the belt's verdict.
    std::optional<TBelt> Belt{};
    std::string NextBelt{}; // the belt after it, told once it is obtained; empty after the last
    // Told of each round that has ended and been written to the results: what the class keeps
    // of it (the facts for the review boxes, a belt obtained). Its errors are reported.
    std::function<void(const TPracticeRound&)> RoundEnded{};
    TTimeFactor Time{};        // the pupil's longer time, or none
    TDisplayProfile Profile{}; // how the pupil's questions are shown
};

// The time left of the question on screen: the part of its whole time, and as "0:07" (whole
// seconds rounded up, as the séance shows them).
struct TPracticeTimeLeft {
    double Fraction = 0;
    QString Text;
};

// What draws a practice run: told of every change, it draws from the run and forwards commands.
class TPracticeObserver {
public:
    virtual ~TPracticeObserver() = default;
    // Another screen: a question, a correction, the end of a round.
    virtual void PracticeChanged(const TPracticeRun& run) = 0;
    // Only the time left moved.
    virtual void PracticeTimeChanged(const TPracticeRun& run) = 0;
};

// A pupil's practice, without any window: the flow, its time, the voice, and the results file,
// to which each finished round is appended through the program's recorder (a round the file
// does not take is kept and written at the next round's end).
class TPracticeRun : public QObject {
public:
    TPracticeRun(TPracticeMaterial material, TPracticeSetup setup, const TQuestionClock& clock,
                 TRandomSource& random);
    ~TPracticeRun() override;

    void AddObserver(TPracticeObserver* observer);
    void RemoveObserver(TPracticeObserver* observer);
    // The first screen drawn, said and timed: once the observers are in place.
    void Start();

    // What the timer runs: a question whose time is up is answered wrong.
    void Tick();
    // Enter on an empty answer does nothing: the pupil has not answered yet.
    void Enter(const QString& typed);
    // "Je ne sais pas": counted wrong, corrected as a wrong answer is.
    void DontKnow();
    void Redo();
    void Restart();
    // R, "Répéter": the question, or the correction on screen, once more.
    void Repeat();

    [[nodiscard]] const TPracticeFlow& Flow() const noexcept { return flow_; }
    [[nodiscard]] const TPracticeSetup& Setup() const noexcept { return setup_; }
    [[nodiscard]] bool ReadsAloud() const noexcept { return setup_.Voice != nullptr; }
    // The question's time left as its countdown shows it; nullopt when nothing counts down.
    [[nodiscard]] std::optional<TPracticeTimeLeft> TimeLeft() const;

private:
    void Changed();
    void Say(const std::string& text, std::function<void()> said = {});
    void SayScreen();
    void Record();
    void ScheduleTick();

    TPracticeSetup setup_;
    const TQuestionClock& clock_;
    TPracticeFlow flow_;
    TObservers<TPracticeObserver> observers_;
    QTimer timer_;
    std::int64_t says_ = 0;      // counts the sentences asked for: only the last one's end counts
    std::int64_t saidStep_ = -1; // the flow's step last said
    std::int64_t recorded_ = 0;  // the rounds written to the results file
    bool redo_ = false;          // the round under way is "Refaire les erreurs", not a first pass
};
