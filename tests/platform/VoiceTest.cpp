#include "QtVoice.h"
#include "RecordingVoice.h"
#include "ScratchSpeechHome.h"

#include <gtest/gtest.h>

#include <QStandardPaths>

namespace {

// The system's speech, where speech-dispatcher is installed: its French voices are offered by
// country without espeak-ng's hundreds of variants, the first is in use, and a voice is chosen
// by its French name or by the engine's, even from a dispatcher that this very test starts.
TEST(Voice, TheSpeechDispatcherEngineOffersItsFrenchVoicesByCountry) {
    if (QStandardPaths::findExecutable(QStringLiteral("speech-dispatcher")).isEmpty())
        GTEST_SKIP() << "speech-dispatcher is not installed";
    const TScratchSpeechHome home;
    int answers = 0;
    TQtVoice voice([&] { ++answers; });
    const std::vector<TFrenchVoice> voices = voice.FrenchVoices();
    ASSERT_FALSE(voices.empty()) << "no French voice: is speech-dispatcher-espeak-ng there?";
    EXPECT_GT(answers, 1) << "each call of the making answered";
    EXPECT_LE(voices.size(), kMostFrenchVoices);
    for (const TFrenchVoice& offered : voices) {
        EXPECT_TRUE(offered.Shown.startsWith(QStringLiteral("Français")))
            << offered.Shown.toStdString();
        EXPECT_FALSE(offered.Engine.contains(QLatin1Char('+'))) << offered.Engine.toStdString();
    }
    EXPECT_EQ(voice.VoiceName(), voices.front().Engine) << "the first offered is the one in use";
    EXPECT_EQ(voice.Choice().Name, voices.front().Shown);
    // Another voice, rate and volume are taken; an unknown name keeps the voice.
    const TFrenchVoice other = voices.back();
    voice.Choose({other.Shown, 0.5, 0.25});
    EXPECT_EQ(voice.VoiceName(), other.Engine);
    EXPECT_EQ(voice.Choice().Name, other.Shown);
    EXPECT_NEAR(voice.Choice().Rate, 0.5, 0.01);
    EXPECT_NEAR(voice.Choice().Volume, 0.25, 0.01);
    voice.Choose({QStringLiteral("aucune voix de ce nom"), 2, -1});
    EXPECT_EQ(voice.VoiceName(), other.Engine);
    EXPECT_NEAR(voice.Choice().Rate, 1, 0.01);
    EXPECT_NEAR(voice.Choice().Volume, 0, 0.01);
    voice.Choose({voices.front().Engine + QStringLiteral("+Demonic"), 0, 1});
    EXPECT_EQ(voice.VoiceName(), voices.front().Engine) << "a variant stands for its voice";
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
