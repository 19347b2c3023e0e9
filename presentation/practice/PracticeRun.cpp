/*
 * Runs a round: it passes what the pupil does and what the timer says to flow_, and reacts when
 * the flow has moved. Those moves go through Changed(), which records, speaks, sets the next tick
 * and tells the observers, in that order. While only the time passes, observers get the lighter
 * PracticeTimeChanged. The voice answers later, so says_ and the flow's step are used to drop
 * answers that come too late.
 */
#include "PracticeRun.h"
#include "CoreText.h"

#include "ErrorReport.h"
#include "FrameTick.h"
#include "ResultsFile.h"
#include "ResultsRecorder.h"
#include "Seance.h"
#include "Voice.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

// flow_ is built from setup_, since the setup passed in has been moved from by then. Members are
// initialised in the order of their declaration, so setup_ must stay declared before flow_.
TPracticeRun::TPracticeRun(TPracticeMaterial material, TPracticeSetup setup,
                           const TQuestionClock& clock, TRandomSource& random)
    : setup_(std::move(setup)), clock_(clock),
      flow_(std::move(material), setup_.SecondsPerQuestion, setup_.Voice != nullptr, clock, random,
            setup_.Draw, setup_.Belt ? TRoundKind::Test : TRoundKind::Practice, setup_.Time) {
    // Each tick sets the next one through ScheduleTick(), whose delay depends on the time left.
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, Guard([this] { Tick(); }));
}

TPracticeRun::~TPracticeRun() {
    if (setup_.Voice)
        setup_.Voice->Stop(); // what it would run afterwards is this run's
}

void TPracticeRun::AddObserver(TPracticeObserver* observer) {
    observers_.Add(observer);
}

void TPracticeRun::RemoveObserver(TPracticeObserver* observer) {
    observers_.Remove(observer);
}

// Observers have to be added before this call to be told of the first question.
void TPracticeRun::Start() {
    Changed();
}

void TPracticeRun::Changed() {
    // The last value of Ended() is kept so that Record() runs only when it differs; a change that
    // leaves it alone does not write the round again.
    if (flow_.Ended() != recorded_) {
        recorded_ = flow_.Ended();
        Record();
    }
    // Likewise, a change within the same step does not start the voice again. Repeat() goes past
    // this test on purpose by calling SayScreen() itself.
    if (flow_.Step() != saidStep_) {
        saidStep_ = flow_.Step();
        SayScreen();
    }
    ScheduleTick();
    observers_.Tell([this](TPracticeObserver& observer) { observer.PracticeChanged(*this); });
}

void TPracticeRun::Say(const std::string& text, std::function<void()> said) {
    if (!setup_.Voice)
        return;
    // Each text gets a number, and its ending counts only while that number is the latest. If text
    // 5 starts while 4 is being read, the end of 4 finds says_ at 5 and does nothing.
    const std::int64_t say = ++says_;
    setup_.Voice->Say(CoreText(text), [this, say, said = std::move(said)] {
        if (say == says_ && said)
            said();
    });
}

void TPracticeRun::SayScreen() {
    if (!setup_.Voice)
        return;
    switch (flow_.Stage()) {
    case TPracticeStage::Question: {
        const std::int64_t step = flow_.Step();
        // If the flow has left this question before the reading ends, the ending is not passed on.
        // Otherwise Said() may change the deadline, so the tick is set again after it.
        Say(flow_.Current().Said, [this, step] {
            if (flow_.Step() != step)
                return;
            flow_.Said();
            ScheduleTick();
            observers_.Tell(
                [this](TPracticeObserver& observer) { observer.PracticeTimeChanged(*this); });
        });
        break;
    }
    case TPracticeStage::Correction:
        // The two texts are joined as they stand: a space or a stop between them has to be part of
        // one of them.
        Say(flow_.Verdict() + flow_.Current().SaidAnswer);
        break;
    case TPracticeStage::End:
        // The number moves on although nothing is said, so that an ending still on its way from
        // the stopped text is ignored.
        ++says_;
        setup_.Voice->Stop();
        break;
    }
}

void TPracticeRun::Repeat() {
    if (flow_.Stage() != TPracticeStage::End)
        SayScreen();
}

void TPracticeRun::Record() {
    const TPracticeRound& round = flow_.Round();
    // A round with nothing counted leaves no trace, neither in the results file nor with the
    // class.
    if (round.Count() == 0)
        return;
    const TRoundResult result{RoundDate(QDateTime::currentDateTime()),
                              setup_.Name.toStdString(),
                              setup_.Source.toStdString(),
                              round.Count(),
                              round.RightCount(),
                              round.Seconds(),
                              round.PerOperation(),
                              redo_};
    // A round the file does not take is kept, and written before the next one.
    Guarded([&] { ResultsRecorder().Record(setup_.ResultsPath, result); });
    // RoundEnded may be empty, and calling an empty std::function throws. It has a Guarded call of
    // its own, apart from the writing of the results.
    if (setup_.RoundEnded)
        Guarded([&] { setup_.RoundEnded(round); });
}

std::optional<TPracticeTimeLeft> TPracticeRun::TimeLeft() const {
    const auto left = flow_.Round().Remaining();
    if (!left || flow_.Stage() != TPracticeStage::Question)
        return std::nullopt;
    // The share of the time left: 5 seconds out of 20 give 0.25. count() drops the unit, so both
    // durations must be in the same one.
    return TPracticeTimeLeft{double(left->count()) / double(flow_.Round().QuestionTime().count()),
                             CoreText(ClockText(ShownSeconds(*left)))};
}

void TPracticeRun::ScheduleTick() {
    const auto deadline = flow_.Round().Deadline();
    if (!deadline || flow_.Stage() != TPracticeStage::Question) {
        timer_.stop();
        return;
    }
    // The window's bar is at most as long as the desktop is wide (without a screen, wider than
    // any: it moves at every frame); no seconds are shown.
    int widest = 0;
    for (const QScreen* screen : QGuiApplication::screens())
        widest = std::max(widest, screen->virtualGeometry().width());
    // 1 << 16 is 65536 pixels, used when no screen reports a width.
    if (widest == 0)
        widest = 1 << 16;
    StartFrameTick(timer_, *deadline, flow_.Round().QuestionTime(), {widest, false}, clock_.Now());
}

void TPracticeRun::Tick() {
    // A tick may still arrive once the question has been left, and must then change nothing.
    if (flow_.Stage() != TPracticeStage::Question)
        return;
    // True means that the time has moved the flow on, and Changed() then does everything, the next
    // tick included. Otherwise only the time shown needs refreshing.
    if (flow_.Update()) {
        Changed();
        return;
    }
    ScheduleTick();
    observers_.Tell([this](TPracticeObserver& observer) { observer.PracticeTimeChanged(*this); });
}

void TPracticeRun::Enter(const QString& typed) {
    // An entry the flow does not take returns false, and the screen, the voice and the observers
    // are left alone.
    if (flow_.Enter(typed.toStdString()))
        Changed();
}

void TPracticeRun::DontKnow() {
    if (flow_.DontKnow())
        Changed();
}

void TPracticeRun::Redo() {
    if (flow_.Round().Missed().empty())
        return;
    // Stays set until Restart(), so a second redo in a row is recorded as a redo too.
    redo_ = true;
    flow_.Redo();
    Changed();
}

void TPracticeRun::Restart() {
    redo_ = false;
    flow_.Restart();
    Changed();
}
