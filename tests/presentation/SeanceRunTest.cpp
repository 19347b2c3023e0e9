/*
 * Drives a séance with a hand-moved clock and checks what a registered observer is told. Both
 * tests run the same two questions with ten seconds each, move the clock, then call Tick to let
 * the run act on it. The observer keeps a history of the calls, so the tests can compare their
 * number and order as well as the last state.
 */
#include "SeanceRun.h"
#include "ManualClock.h"
#include "QuestionSources.h"
#include "RecordingVoice.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// A view of the séance that is no window, as the class's devices will be: it only writes down
// what it is told.
struct TRecordingObserver final : TSeanceObserver {
    void SeanceChanged(const TSeanceRun& run) override {
        const TQuestion* question = run.Current();
        // Current() is null at the correction; "-" keeps that call in the history without reading
        // through the null.
        Shown.push_back(question ? question->Shown : std::string("-"));
    }
    void SeanceTimeChanged(const TSeanceRun& run) override {
        Left.push_back(TimeLeftOf(run.State()).Text.toStdString());
    }
    void SeanceEnded(const TSeanceRun&) override { ++Ended; }

    std::vector<std::string> Shown;
    std::vector<std::string> Left;
    int Ended = 0;
};

std::vector<TQuestion> TwoQuestions() {
    return QuestionsOfLines({"7x8=?@?=56", "Capitale ?@Paris"});
}

TEST(SeanceRun, AnyObserverSeesTheSeanceMoveOnItsDeadlines) {
    TManualQuestionClock clock;
    bool over = false;
    TSeanceRun run(TwoQuestions(), {0, 10, false, true}, clock, [&over] { over = true; });
    TRecordingObserver observer;
    run.AddObserver(&observer);
    run.Start();
    clock.Advance(4s);
    run.Tick();
    // The first 4 s left 0:06, the one time recorded. These 6 s reach the limit of 10, so the Tick
    // brings the second question instead of a time.
    clock.Advance(6s);
    run.Tick();
    run.Next();
    ASSERT_EQ(observer.Shown.size(), 3U);
    EXPECT_EQ(observer.Shown[0], "7\u2009×\u20098\u2009=\u2009?");
    EXPECT_EQ(observer.Shown[1], "Capitale ?");
    EXPECT_EQ(observer.Shown[2], "-") << "the correction";
    EXPECT_EQ(observer.Left, std::vector<std::string>{"0:06"});
    run.End();
    EXPECT_EQ(observer.Ended, 1);
    EXPECT_FALSE(over) << "its owner ends it from the event loop, not inside a handler";
    QApplication::processEvents();
    EXPECT_TRUE(over);
}

TEST(SeanceRun, ReadAloudTimeStartsOnceTheSentenceIsSaid) {
    TManualQuestionClock clock;
    TRecordingVoice voice;
    TSeanceRun run(
        TwoQuestions(), {0, 10, false, true}, clock, [] {}, &voice);
    TRecordingObserver observer;
    run.AddObserver(&observer);
    run.Start();
    EXPECT_EQ(voice.Last(), QStringLiteral("7 fois 8"));
    // An hour is far past the 10 s limit, but the limit has not begun: Finish starts it with the
    // full 10 s.
    clock.Advance(1h);
    run.Tick();
    EXPECT_EQ(observer.Shown.size(), 1U) << "nothing moves on while it is being said";
    voice.Finish();
    EXPECT_EQ(run.State().Remaining(), 10s);
    clock.Advance(10s);
    run.Tick();
    EXPECT_EQ(voice.Last(), QStringLiteral("Capitale ?"));
    run.RemoveObserver(&observer);
    run.Next();
    EXPECT_EQ(observer.Shown.size(), 3U) << "a removed observer is told nothing more";
}

} // namespace
