// The séance and a practice round read aloud by a voice whose server never answers: nothing of
// theirs waits on it, and a question waiting for its sentence gets its time at the voice's limit.

#include "AsyncVoice.h"
#include "EventWait.h"
#include "FakeSpeech.h"
#include "ManualClock.h"
#include "PracticeRun.h"
#include "QuestionSources.h"
#include "ScriptedRandom.h"
#include "SeanceRun.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include <memory>

namespace {

using namespace std::chrono_literals;

class VoiceLimitTest : public ::testing::Test {
protected:
    void SetUp() override { speech->Close(); }
    void TearDown() override {
        speech->Open();
        voice.reset();
        EXPECT_EQ(speech->CallsFromWindowThread(), 0) << "the window's thread called the server";
    }
    // The voice's limits and the questions' time on the same clock, as in the program.
    void Wait(std::chrono::nanoseconds by) {
        clock.Advance(by);
        voice->CheckLimits();
    }

    std::shared_ptr<TFakeSpeech> speech = std::make_shared<TFakeSpeech>();
    TManualQuestionClock clock;
    std::unique_ptr<TAsyncVoice> voice =
        std::make_unique<TAsyncVoice>(FakeEngine(speech), [this] { return clock.Now(); });
};

TEST_F(VoiceLimitTest, ASeanceQuestionStartsItsTimeAtTheVoicesLimit) {
    bool over = false;
    TSeanceRun run(
        QuestionsOfLines({"7x8=?@?=56", "6x9=?@?=54"}), {0, 10, false, true}, clock,
        [&over] { over = true; }, voice.get());
    run.Start();
    ASSERT_TRUE(speech->WaitForCall(QStringLiteral("make")));
    EXPECT_FALSE(run.State().Deadline()) << "it waits for its sentence";
    Wait(TAsyncVoice::kAnswerLimit - 1ms);
    run.Tick();
    EXPECT_FALSE(run.State().Deadline());
    Wait(1ms);
    ASSERT_TRUE(run.State().Deadline()) << "its time runs from the limit";
    EXPECT_EQ(*run.State().Deadline(), clock.Now() + 10s);

    // Ending, as Escape does, returns at once though the server still holds its call.
    run.End();
    ASSERT_TRUE(RunUntil([&] { return over; }));
    EXPECT_EQ(speech->Calls(), QStringList{QStringLiteral("make")});
}

// A wrong answer is corrected aloud, "Continuer" brings the next question: neither waits, and
// the next question gets its time at the limit.
TEST_F(VoiceLimitTest, PracticeGoesOnAfterAWrongAnswerAndItsQuestionGetsItsTime) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TScriptedRandom random;
    TPracticeSetup setup;
    setup.Name = QStringLiteral("Léa");
    setup.Source = QStringLiteral("série");
    setup.SecondsPerQuestion = 10;
    setup.ResultsPath = dir.filePath(QStringLiteral("resultats.csv"));
    setup.Voice = voice.get();
    TPracticeRun run(PracticeMaterial(QuestionsOfLines({"7x8=?@?=56", "6x9=?@?=54"})),
                     std::move(setup), clock, random);
    run.Start();
    const std::string first = run.Flow().Current().Shown;
    run.Enter(QStringLiteral("1"));
    EXPECT_EQ(run.Flow().Stage(), TPracticeStage::Correction);
    run.Enter(QString()); // "Continuer"
    ASSERT_EQ(run.Flow().Stage(), TPracticeStage::Question);
    EXPECT_NE(run.Flow().Current().Shown, first);
    EXPECT_FALSE(run.Flow().Round().Deadline()) << "it waits for its sentence";

    Wait(TAsyncVoice::kAnswerLimit);
    EXPECT_EQ(voice->State(), TVoiceState::Dropped);
    ASSERT_TRUE(run.Flow().Round().Deadline());
    EXPECT_EQ(*run.Flow().Round().Deadline(), clock.Now() + 10s);
}

} // namespace
