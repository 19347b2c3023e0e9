#include "GroupSeanceRun.h"
#include "ManualClock.h"
#include "QuestionSources.h"
#include "RecordingVoice.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Writes down what each group's half would show at every change.
struct TRecordingObserver final : TGroupSeanceObserver {
    void SeanceChanged(const TGroupSeanceRun& run) override {
        std::string both;
        for (int g = 0; g < kSeanceGroups; ++g) {
            const TQuestion* question = run.Current(g);
            both += (g ? " | " : "") + (question ? question->Written : std::string("-"));
        }
        Shown.push_back(both);
    }
    void SeanceTimeChanged(const TGroupSeanceRun&) override { ++TimeChanges; }
    void SeanceEnded(const TGroupSeanceRun&) override { ++Ended; }

    std::vector<std::string> Shown;
    int TimeChanges = 0;
    int Ended = 0;
};

std::array<TSeanceGroup, kSeanceGroups> Groups(int seconds1 = 10, int seconds2 = 10) {
    return {TSeanceGroup{"CE2", QuestionsOfLines({"7x8=?@56", "6x9=?@54"}), seconds1},
            TSeanceGroup{"CM1", QuestionsOfLines({"12x11=?@132", "45:9=?@5", "3x0,5=?@1,5"}),
                         seconds2}};
}

TEST(GroupSeanceRun, EachGroupMovesOnAtItsOwnDeadlinesAndTheShorterEnds) {
    TManualQuestionClock clock;
    bool over = false;
    TGroupSeanceRun run(Groups(10, 6), {0, 0, false, true}, clock, [&over] { over = true; });
    TRecordingObserver observer;
    run.AddObserver(&observer);
    run.Start();
    ASSERT_TRUE(run.NextTick());
    EXPECT_EQ(*run.NextTick(), clock.Now() + 6s) << "the sooner deadline, nothing else shown";
    for (int i = 0; i < 4; ++i) { // 6, 10, 12, 18 s
        clock.Advance(*run.NextTick() - clock.Now());
        run.Tick();
    }
    EXPECT_EQ(observer.Shown,
              (std::vector<std::string>{"7x8=? | 12x11=?", "7x8=? | 45:9=?", "6x9=? | 45:9=?",
                                        "6x9=? | 3x0,5=?", "6x9=? | -"}))
        << "the second group has ended at 18 s";
    EXPECT_EQ(run.Following(0), nullptr);
    EXPECT_EQ(run.Current(1), nullptr);
    clock.Advance(2s);
    run.Tick();
    EXPECT_EQ(observer.Shown.back(), "- | -");
    EXPECT_EQ(run.State().View().Screen, TSeanceScreen::Correction);
    EXPECT_FALSE(run.NextTick());
    run.End();
    EXPECT_EQ(observer.Ended, 1);
    QApplication::processEvents();
    EXPECT_TRUE(over);
}

// The accessor for views that give each group its own questions.
TEST(GroupSeanceRun, TellsWhichGroupAQuestionBelongsTo) {
    TManualQuestionClock clock;
    TGroupSeanceRun run(Groups(), {}, clock, [] {});
    for (int g = 0; g < kSeanceGroups; ++g)
        for (const TQuestion& question : run.Group(g).Questions)
            EXPECT_EQ(run.GroupOf(question), g) << question.Written;
    const TQuestion elsewhere = run.Group(0).Questions.front();
    EXPECT_EQ(run.GroupOf(elsewhere), -1) << "a copy is no question of the séance";
    run.Start();
    EXPECT_EQ(run.GroupOf(*run.Current(1)), 1);
}

// Read aloud: each group's sentence in turn, its name first; each group's time starts once its
// own sentence has been said.
TEST(GroupSeanceRun, ReadsEachGroupsSentenceInTurnWithItsName) {
    TManualQuestionClock clock;
    TRecordingVoice voice;
    TGroupSeanceRun run(
        Groups(10, 10), {}, clock, [] {}, &voice);
    run.Start();
    EXPECT_EQ(voice.Sentences, QStringList{QStringLiteral("CE2 : 7 fois 8")});
    clock.Advance(2s);
    voice.Finish();
    EXPECT_EQ(voice.Last(), QStringLiteral("CM1 : 12 fois 11"));
    EXPECT_EQ(run.State().Group(0).Remaining(), 10s);
    EXPECT_TRUE(run.State().Group(1).Waiting());
    clock.Advance(3s);
    voice.Finish();
    EXPECT_EQ(voice.Sentences.size(), 2) << "nothing more to say";
    EXPECT_EQ(run.State().Group(0).Remaining(), 7s);
    EXPECT_EQ(run.State().Group(1).Remaining(), 10s);

    // The first group moves on while nothing is said: its sentence at once.
    clock.Advance(7s);
    run.Tick();
    EXPECT_EQ(voice.Last(), QStringLiteral("CE2 : 6 fois 9"));
    // The second moves on while the first's is said: its own waits for its turn.
    clock.Advance(3s);
    run.Tick();
    EXPECT_EQ(run.Current(1)->Written, "45:9=?");
    EXPECT_EQ(voice.Sentences.size(), 3);
    EXPECT_TRUE(run.State().Group(1).Waiting());
    voice.Finish();
    EXPECT_EQ(voice.Last(), QStringLiteral("CM1 : 45 divisé par 9"));

    // R: both sentences again, in turn.
    voice.Finish();
    run.Repeat();
    EXPECT_EQ(voice.Last(), QStringLiteral("CE2 : 6 fois 9"));
    voice.Finish();
    EXPECT_EQ(voice.Last(), QStringLiteral("CM1 : 45 divisé par 9"));
    voice.Finish();

    // The correction: nothing more is said.
    run.ShowCorrection();
    EXPECT_FALSE(voice.Speaking);
    const qsizetype said = voice.Sentences.size();
    run.Previous(); // each group's last question, said afresh in turn
    EXPECT_EQ(voice.Sentences.size(), said + 1);
    EXPECT_EQ(voice.Last(), QStringLiteral("CE2 : 6 fois 9"));
}

// A key that moves both groups on while the first's sentence is said: it is cut off, and the
// new sentences are said in turn.
TEST(GroupSeanceRun, AKeyCutsOffTheSentenceAndSaysTheNewOnesInTurn) {
    TManualQuestionClock clock;
    TRecordingVoice voice;
    TGroupSeanceRun run(
        Groups(), {}, clock, [] {}, &voice);
    run.Start();
    run.Next();
    EXPECT_EQ(voice.Sentences,
              (QStringList{QStringLiteral("CE2 : 7 fois 8"), QStringLiteral("CE2 : 6 fois 9")}));
    voice.Finish();
    EXPECT_EQ(voice.Last(), QStringLiteral("CM1 : 45 divisé par 9"))
        << "the second group's first question, never said, is not said now";
    voice.Finish();
    // Both move on while the second's sentence is said: the first ends, so the second's new
    // sentence is said at once.
    run.Repeat();
    voice.Finish(); // the first group's
    ASSERT_EQ(voice.Last(), QStringLiteral("CM1 : 45 divisé par 9"));
    run.Next();
    EXPECT_EQ(run.Current(0), nullptr);
    EXPECT_EQ(voice.Last(),
              QStringLiteral("CM1 : ") + QString::fromStdString(run.Current(1)->Said));
}

} // namespace
