#include "QtVoice.h"
#include "RecordingVoice.h"
#include "ScratchSpeechHome.h"

#include <gtest/gtest.h>

#include <QStandardPaths>

namespace {

// The system's speech, where speech-dispatcher is installed: a French voice is found and chosen,
// even from a dispatcher that this very test starts.
TEST(Voice, TheSpeechDispatcherEngineHasAFrenchVoice) {
    if (QStandardPaths::findExecutable(QStringLiteral("speech-dispatcher")).isEmpty())
        GTEST_SKIP() << "speech-dispatcher is not installed";
    const TScratchSpeechHome home;
    TQtVoice voice;
    ASSERT_TRUE(voice.Available()) << "no French voice: is speech-dispatcher-espeak-ng there?";
    const QStringList voices = voice.FrenchVoices();
    ASSERT_FALSE(voices.isEmpty());
    EXPECT_EQ(voice.VoiceName(), voices.front()) << "the first listed is the one in use";
    // Another voice, rate and volume are taken; an unknown name keeps the voice.
    const QString other = voices.back();
    voice.Choose({other, 0.5, 0.25});
    EXPECT_EQ(voice.VoiceName(), other);
    EXPECT_NEAR(voice.Choice().Rate, 0.5, 0.01);
    EXPECT_NEAR(voice.Choice().Volume, 0.25, 0.01);
    voice.Choose({QStringLiteral("aucune voix de ce nom"), 2, -1});
    EXPECT_EQ(voice.VoiceName(), other);
    EXPECT_NEAR(voice.Choice().Rate, 1, 0.01);
    EXPECT_NEAR(voice.Choice().Volume, 0, 0.01);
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
