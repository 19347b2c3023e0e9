#include "AsyncVoice.h"
#include "EventWait.h"
#include "FakeSpeech.h"
#include "ManualClock.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

namespace {

using namespace std::chrono_literals;

// A voice over the fake server, its limits on a clock the test moves.
class AsyncVoiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        voice = std::make_unique<TAsyncVoice>(FakeEngine(speech), [this] { return clock.Now(); });
        voice->OnStateChanged(&context, [this] { states.push_back(voice->State()); });
    }
    void TearDown() override {
        // A held call is let go first, so that the voice's thread can end with the voice.
        speech->Open();
        voice.reset();
        EXPECT_EQ(speech->CallsFromWindowThread(), 0) << "the window's thread called the server";
    }

    // Time passes; the limits' timer sees it.
    void Wait(std::chrono::nanoseconds by) {
        clock.Advance(by);
        voice->CheckLimits();
    }
    // The voice made and every answer in: nothing awaited.
    void MakeReady() {
        voice->Seek();
        ASSERT_TRUE(
            RunUntil([&] { return voice->State() == TVoiceState::Ready && !voice->NextLimit(); }));
    }
    // Says text, counting its ends.
    void Say(const QString& text) {
        voice->Say(text, [this] { ++said; });
    }

    std::shared_ptr<TFakeSpeech> speech = std::make_shared<TFakeSpeech>();
    TManualQuestionClock clock;
    std::unique_ptr<TAsyncVoice> voice;
    QObject context;
    std::vector<TVoiceState> states; // every change, as observers see them
    int said = 0;
};

TEST_F(AsyncVoiceTest, NothingReachesTheServerBeforeTheVoiceIsSought) {
    voice->Choose({QStringLiteral("Français (Belgique)"), 0.5, 0.5});
    EXPECT_EQ(voice->State(), TVoiceState::Unsought);
    EXPECT_FALSE(voice->Available());
    EXPECT_TRUE(voice->FrenchVoices().isEmpty());
    EXPECT_EQ(voice->Choice(), (TVoiceChoice{QStringLiteral("Français (Belgique)"), 0.5, 0.5}))
        << "kept for when the voice is known";
    EXPECT_FALSE(voice->NextLimit());
    QCoreApplication::processEvents();
    EXPECT_TRUE(speech->Calls().isEmpty());
}

// The server holds every call; the window's thread asks all it can of the voice and goes on,
// answered from what is known so far. The calls reach the server in turn once it answers.
TEST_F(AsyncVoiceTest, TheWindowsThreadNeverWaitsOnTheServer) {
    speech->Close();
    voice->Seek();
    ASSERT_TRUE(speech->WaitForCall(QStringLiteral("make"))) << "the voice is made at once";
    Say(QStringLiteral("7 fois 8"));
    voice->Choose({QStringLiteral("Français (Belgique)"), -0.5, 0.25});
    voice->Stop();
    EXPECT_EQ(voice->State(), TVoiceState::Looking);
    EXPECT_FALSE(voice->Available());
    EXPECT_TRUE(voice->FrenchVoices().isEmpty());
    EXPECT_EQ(voice->Choice().Name, QStringLiteral("Français (Belgique)"));
    EXPECT_EQ(states, std::vector{TVoiceState::Looking});

    speech->Open();
    ASSERT_TRUE(RunUntil([&] { return !voice->NextLimit(); }));
    EXPECT_EQ(voice->State(), TVoiceState::Ready);
    EXPECT_EQ(voice->FrenchVoices(), QStringList({QStringLiteral("Français (France)"),
                                                  QStringLiteral("Français (Belgique)")}));
    EXPECT_EQ(
        speech->Calls(),
        QStringList({QStringLiteral("make"), QStringLiteral("say 7 fois 8"), QStringLiteral("stop"),
                     QStringLiteral("choose Français (Belgique) -0.5 0.25")}))
        << "what was chosen before the voice was known is given once it is";
    EXPECT_EQ(said, 0) << "a sentence stopped is not said";
    EXPECT_EQ(states, std::vector({TVoiceState::Looking, TVoiceState::Ready}));
}

// Each way of not answering, and when the voice is dropped for it: exactly at its limit, not
// before. The sentence waiting then counts as said, and the drop is told once.
class AsyncVoiceSilence;
struct TSilence {
    const char* Name;
    // Brings the server to the silence and says "7 fois 8"; returns the limit from then.
    std::function<std::chrono::nanoseconds(AsyncVoiceSilence&)> Start;
};

void PrintTo(const TSilence& silence, std::ostream* out) {
    *out << silence.Name;
}

class AsyncVoiceSilence : public AsyncVoiceTest, public ::testing::WithParamInterface<TSilence> {
public:
    TFakeSpeech& Speech() { return *speech; }
    TAsyncVoice& Voice() { return *voice; }
    void Ready() { MakeReady(); }
    void SaySeven() { Say(QStringLiteral("7 fois 8")); }
    // The clock moves on before the server's answers come in: the limit then counts from them.
    void AnswerLater() { clock.Advance(1ms); }
    [[nodiscard]] std::chrono::nanoseconds Now() const { return clock.Now(); }
};

const TSilence kSilences[] = {
    {"NeverMade",
     [](AsyncVoiceSilence& test) {
         test.Speech().Close();
         test.SaySeven(); // seeks the voice
         return std::chrono::nanoseconds(TAsyncVoice::kAnswerLimit);
     }},
    {"MadeThenSilent",
     [](AsyncVoiceSilence& test) {
         test.Ready();
         test.Speech().Close();
         test.SaySeven();
         return std::chrono::nanoseconds(TAsyncVoice::kAnswerLimit);
     }},
    // No audio output is enough for speech-dispatcher: it takes the sentence and never says it.
    {"AcceptsButNeverBegins",
     [](AsyncVoiceSilence& test) {
         test.Ready();
         test.Speech().Begins = false;
         test.SaySeven();
         test.AnswerLater();
         EXPECT_TRUE(RunUntil(
             [&] { return test.Voice().NextLimit() == test.Now() + TAsyncVoice::kAnswerLimit; }));
         return std::chrono::nanoseconds(TAsyncVoice::kAnswerLimit);
     }},
    {"BeginsButNeverEnds",
     [](AsyncVoiceSilence& test) {
         test.Ready();
         test.Speech().Finishes = false;
         test.SaySeven();
         test.AnswerLater();
         const auto limit = TAsyncVoice::SentenceLimit(8, test.Voice().Choice().Rate);
         EXPECT_TRUE(RunUntil([&] { return test.Voice().NextLimit() == test.Now() + limit; }));
         return limit;
     }},
};

TEST_P(AsyncVoiceSilence, IsDroppedAtItsLimitAndItsSentenceCountsAsSaid) {
    const std::chrono::nanoseconds limit = GetParam().Start(*this);
    const std::size_t before = states.size();
    Wait(limit - 1ns);
    EXPECT_NE(voice->State(), TVoiceState::Dropped);
    EXPECT_EQ(said, 0);
    Wait(1ns);
    EXPECT_EQ(voice->State(), TVoiceState::Dropped);
    EXPECT_EQ(said, 1) << "the question waiting for its sentence gets its time";
    EXPECT_EQ(states.size(), before + 1);
    EXPECT_EQ(states.back(), TVoiceState::Dropped);
    EXPECT_FALSE(voice->Available());
    EXPECT_FALSE(voice->NextLimit()) << "nothing more is awaited";

    // Dropped for the run: every later sentence counts as said, from the event loop.
    Say(QStringLiteral("6 fois 9"));
    voice->Stop();
    Say(QStringLiteral("5 fois 5"));
    EXPECT_EQ(said, 1) << "never from inside Say";
    ASSERT_TRUE(RunUntil([&] { return said == 2; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(said, 2) << "the sentence cut off by the next one is not said";
    EXPECT_EQ(voice->State(), TVoiceState::Dropped);
}

INSTANTIATE_TEST_SUITE_P(Silences, AsyncVoiceSilence, ::testing::ValuesIn(kSilences),
                         [](const auto& info) { return std::string(info.param.Name); });

// Making the voice takes several calls; each answer restarts the limit, so a slow start that
// keeps answering is not a silent one.
TEST_F(AsyncVoiceTest, EachAnswerWhileTheVoiceIsMadeRestartsTheLimit) {
    speech->MakingCalls = 3;
    speech->Close();
    voice->Seek();
    Wait(2s);
    speech->Let(1);
    ASSERT_TRUE(RunUntil([&] { return voice->NextLimit() == clock.Now() + 3s; }));
    Wait(2s);
    EXPECT_EQ(voice->State(), TVoiceState::Looking) << "4 s after it was sought, 2 s after";
    Wait(1s);
    EXPECT_EQ(voice->State(), TVoiceState::Dropped);
}

// Qt reads the server's voices for over a second of processor time: a voice's thread busy on
// its answer is not a silent one, and gets more time; once it waits instead, the limit holds.
TEST_F(AsyncVoiceTest, AVoicesThreadBusyOnItsAnswerGetsMoreTime) {
    speech->MakingWork = 1100ms;
    speech->Close();
    voice->Seek();
    ASSERT_TRUE(speech->WaitForCall(QStringLiteral("make"))) << "held once its work is done";
    Wait(3s);
    EXPECT_EQ(voice->State(), TVoiceState::Looking) << "it was working";
    Wait(3s - 1ns);
    EXPECT_EQ(voice->State(), TVoiceState::Looking);
    Wait(1ns);
    EXPECT_EQ(voice->State(), TVoiceState::Dropped) << "it has been waiting since";
}

// A sentence said to its end runs its reaction once; one cut off, by a stop or the next
// sentence, never.
TEST_F(AsyncVoiceTest, OnlyTheLastSentenceSaidToItsEndRunsItsReaction) {
    MakeReady();
    int first = 0;
    speech->Finishes = false;
    voice->Say(QStringLiteral("7 fois 8"), [&] { ++first; });
    ASSERT_TRUE(speech->WaitForCall(QStringLiteral("say 7 fois 8")));
    Say(QStringLiteral("6 fois 9"));
    ASSERT_TRUE(speech->WaitForCall(QStringLiteral("say 6 fois 9")));
    speech->Finish();
    ASSERT_TRUE(RunUntil([&] { return said == 1; }));
    EXPECT_EQ(first, 0);

    Say(QStringLiteral("5 fois 5"));
    voice->Stop();
    ASSERT_TRUE(RunUntil([&] { return !voice->NextLimit(); }));
    speech->Finish(); // a server that sends the end of a sentence it was told to stop
    QCoreApplication::processEvents();
    EXPECT_EQ(said, 1);
    EXPECT_EQ(voice->State(), TVoiceState::Ready);
}

// A name remembered from the time every variant was listed is its base voice's; a name unknown
// keeps the server's own voice.
TEST_F(AsyncVoiceTest, AChoiceMadeBeforeTheVoiceIsKnownIsMappedToAVoiceOffered) {
    voice->Choose({QStringLiteral("French (Belgium)+Demonic"), 2, 0.3});
    MakeReady();
    EXPECT_EQ(voice->Choice(), (TVoiceChoice{QStringLiteral("Français (Belgique)"), 1, 0.3}));
    EXPECT_TRUE(speech->Calls().contains(QStringLiteral("choose Français (Belgique) 1 0.3")));

    voice->Choose({QStringLiteral("une voix partie"), 0, 1});
    EXPECT_EQ(voice->Choice().Name, QStringLiteral("Français (Belgique)"));
    voice->Choose({QStringLiteral("Français (France)"), 0, 1});
    EXPECT_EQ(voice->Choice().Name, QStringLiteral("Français (France)"));
}

// A server without a French voice: the voice is absent, and what is to be said counts as said,
// a sentence asked for while the voice was looked for too.
TEST_F(AsyncVoiceTest, WithoutAFrenchVoiceEverySentenceCountsAsSaid) {
    speech->Voices.clear();
    speech->Close();
    Say(QStringLiteral("7 fois 8"));
    ASSERT_TRUE(speech->WaitForCall(QStringLiteral("make")));
    speech->Open();
    ASSERT_TRUE(RunUntil([&] { return said == 1; }));
    EXPECT_EQ(voice->State(), TVoiceState::Absent);
    EXPECT_TRUE(voice->FrenchVoices().isEmpty());
    Say(QStringLiteral("6 fois 9"));
    EXPECT_EQ(said, 1);
    ASSERT_TRUE(RunUntil([&] { return said == 2; }));
    EXPECT_EQ(states, std::vector({TVoiceState::Looking, TVoiceState::Absent}));
    EXPECT_FALSE(voice->NextLimit());
}

// The end of a sentence is awaited as long as it takes to say, twice over, at the rate chosen,
// and never less than the answer limit.
TEST(AsyncVoiceLimits, ASentenceMayTakeTwiceAsLongAsItTakesToSay) {
    EXPECT_EQ(TAsyncVoice::SentenceLimit(8, 0), TAsyncVoice::kAnswerLimit);
    EXPECT_EQ(TAsyncVoice::SentenceLimit(0, -1), TAsyncVoice::kAnswerLimit);
    const auto normal = TAsyncVoice::SentenceLimit(100, 0);
    EXPECT_GT(normal, TAsyncVoice::kAnswerLimit);
    EXPECT_EQ(TAsyncVoice::SentenceLimit(100, -1), 2 * normal) << "half as fast";
    EXPECT_EQ(TAsyncVoice::SentenceLimit(200, 1), normal) << "twice as fast";
}

} // namespace
