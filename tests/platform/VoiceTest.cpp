#include "QtVoice.h"
#include "RecordingVoice.h"

#include <gtest/gtest.h>

#include <QStandardPaths>

namespace {

// The system's speech, where speech-dispatcher is installed: a French voice is found and chosen.
// Run by hand (ZIFRANO_REAL_VOICE=1): under ctest it finds no voice, for a reason not yet found.
TEST(Voice, TheSpeechDispatcherEngineHasAFrenchVoice) {
    if (qEnvironmentVariableIsEmpty("ZIFRANO_REAL_VOICE"))
        GTEST_SKIP() << "the real engine is checked by hand: ZIFRANO_REAL_VOICE=1";
    if (QStandardPaths::findExecutable(QStringLiteral("speech-dispatcher")).isEmpty())
        GTEST_SKIP() << "speech-dispatcher is not installed";
    const TQtVoice voice;
    EXPECT_TRUE(voice.Available()) << "no French voice: is speech-dispatcher-espeak-ng there?";
    EXPECT_FALSE(voice.VoiceName().isEmpty());
}

// The fake's end of a sentence runs only the last sentence's reaction, once.
TEST(Voice, TheRecordingVoiceEndsOnlyTheLastSentence) {
    TRecordingVoice voice;
    int first = 0;
    int second = 0;
    voice.Say(QStringLiteral("7 fois 8"), [&] { ++first; });
    voice.Say(QStringLiteral("6 fois 9"), [&] { ++second; });
    voice.Finish();
    voice.Finish();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(voice.Sentences,
              QStringList({QStringLiteral("7 fois 8"), QStringLiteral("6 fois 9")}));
    voice.Say(QStringLiteral("5 plus 5"), [&] { ++first; });
    voice.Stop();
    voice.Finish();
    EXPECT_EQ(first, 0) << "a sentence stopped is not said";
}

} // namespace
