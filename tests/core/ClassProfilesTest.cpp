// Each device's "Affichage adapté": the séance's profile or the pupil's own, sent when it joins,
// and each question's text spaced and its digits' places as the projection colours them.

#include "ClassProfiles.h"
#include "Classroom.h"
#include "ClockRandom.h"
#include "Json.h"
#include "ManualClock.h"
#include "QuestionSources.h"
#include "Utf16Units.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// A text that doesn't parse marks the test failed without stopping it, since gtest's ASSERT macros
// can't be used in a function that returns a value; the empty TJson lets the caller go on.
TJson Parsed(const std::string& text) {
    std::optional<TJson> json = ParseJson(text, 8);
    EXPECT_TRUE(json) << text;
    return json ? *json : TJson{};
}

// What a page draws of a question message's digits: each range's characters and its place,
// "1m 2c 3d 4u"; "" when the message colours none.
std::string DigitsShown(const TJson& question) {
    // Each range is an array of start, length and place letter: [0, 1, "m"] over a text starting
    // "1234" adds "1m". The message must have a "text" whenever it has "digits", because that
    // member is read unchecked.
    const TJson* digits = question.Member("digits");
    if (!digits)
        return {};
    // Starts and lengths count UTF-16 units, so the UTF-8 text is converted first; indexing its
    // bytes would shift every range after a character outside ASCII.
    const std::u16string text = Utf16(question.Member("text")->Text);
    std::string shown;
    for (const TJson& range : digits->Items) {
        EXPECT_EQ(range.Items.size(), 3u);
        // The expectation above only records a failure, so this guard keeps Items[2] from being
        // read out of bounds. "?" equals no expected string.
        if (range.Items.size() != 3)
            return "?";
        const auto start = static_cast<std::size_t>(range.Items[0].Number);
        const auto length = static_cast<std::size_t>(range.Items[1].Number);
        // substr silently cuts a range that runs past the end, so the bound is checked on its own.
        EXPECT_LE(start + length, text.size());
        if (!shown.empty())
            shown += ' ';
        // Digits are ASCII, so narrowing a unit to char keeps it unchanged.
        for (const char16_t unit : text.substr(start, length))
            shown += static_cast<char>(unit);
        shown += range.Items[2].Text;
    }
    return shown;
}

// Whatever isn't passed stays at the default of TDisplayProfile, reading aloud and time included.
TDisplayProfile Profile(TDigitColours digits, TSpacing spacing = TSpacing::Normal,
                        std::string family = {}) {
    TDisplayProfile profile;
    profile.Family = std::move(family);
    profile.Digits = digits;
    profile.Spacing = spacing;
    return profile;
}

// Leaves family, digits and spacing at their defaults, so the case using it expects neither
// coloured digits nor widened spaces.
TDisplayProfile TimeAndVoiceOnly() {
    TDisplayProfile profile;
    profile.Time = TProfileTime::Double;
    profile.ReadAloud = true;
    return profile;
}

// One room and one pupil joining it. Expected is written as a whole profile and passed through
// PageProfile before it is compared.
struct TProfileCase {
    const char* Label;
    TDisplayProfile Seance;
    // Keyed by pupil name; the last case shows that a key needn't be clean to match.
    std::map<std::string, TDisplayProfile> Pupils;
    const char* Name;         // who joins
    TDisplayProfile Expected; // the profile that pupil's page shows
    const char* Digits;       // as DigitsShown reads them
    bool Spaced;              // the signs' spaces widened
};

class ClassProfileTest : public testing::TestWithParam<TProfileCase> {};

// The joined message and the question must agree on the profile: the first carries it to the page,
// the second already has its text spaced and its digits' places set by the room.
TEST_P(ClassProfileTest, EachDeviceGetsItsProfileAndTheQuestionDrawnWithIt) {
    const TProfileCase& c = GetParam();
    TManualQuestionClock clock;
    TClockRandom random(5);
    // A four-digit number beside a two-digit one tells the colourings apart: with units and tens
    // alone, the 1 and 2 of 1234 stay out of the ranges. The answer 1290 must not be coloured.
    const TQuestion asked = QuestionOfLine("1234+56=?@?=1290");
    TClassroom room({asked}, true, clock, random, {}, {}, {c.Seance, c.Pupils});
    const TReceived received = room.Receive(
        1, "a",
        TJsonObject().Add("type", "join").Add("code", room.Code()).Add("name", c.Name).Text());
    ASSERT_FALSE(received.Send.empty());
    const TJson joined = Parsed(received.Send.front().Text);
    const TJson* profile = joined.Member("profile");
    const TDisplayProfile shown = PageProfile(c.Expected);
    // The usual display is told by leaving the member out, not by sending an empty profile.
    if (shown.IsDefault()) {
        EXPECT_EQ(profile, nullptr) << "the usual display: the page as it always is";
    } else {
        ASSERT_NE(profile, nullptr);
        // The profile travels as one bounded text; reading it back with ReadProfile must give an
        // equal profile, so nothing is lost on the way.
        EXPECT_LE(profile->Text.size(), MaxProfileTextBytes);
        EXPECT_EQ(ReadProfile(profile->Text), shown);
    }

    // Question 0 is opened with no time limit and unpaused. One pupil is connected, hence one
    // message.
    const std::vector<TOutgoing> sent =
        room.Show({TClassStep::TState::Open, 0, std::nullopt, 0s, false});
    ASSERT_EQ(sent.size(), 1u);
    const TJson question = Parsed(sent.front().Text);
    EXPECT_EQ(DigitsShown(question), c.Digits);
    const std::string& text = question.Member("text")->Text;
    EXPECT_EQ(text, SpacedText(asked.Shown, c.Spaced ? TSpacing::Large : TSpacing::Normal));
    // Without this check the line above would still pass if SpacedText changed nothing for large
    // spacing.
    EXPECT_EQ(text != asked.Shown, c.Spaced);
}

// Colours, spacing and family all differ from the séance's profile in the cases below, so it shows
// at once which of the two was sent.
const std::map<std::string, TDisplayProfile> kLinasOwn{
    {"Lina", Profile(TDigitColours::UnitsToThousands, TSpacing::Large, "OpenDyslexic")}};

// "PupilsOwnWins" and "OthersKeepTheSeances" set up the same room and differ only in who joins. In
// "NameCleanedAsAJoin" the key " Lina\t" and the typed "Lina  " both come down to "Lina". Labels
// become test names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClassProfileTest,
    testing::Values(TProfileCase{"Default", {}, {}, "Tom", {}, "", false},
                    TProfileCase{"TimeAndVoiceChangeNoPage",
                                 TimeAndVoiceOnly(),
                                 {},
                                 "Tom",
                                 TimeAndVoiceOnly(),
                                 "",
                                 false},
                    TProfileCase{"SeancesColours",
                                 Profile(TDigitColours::UnitsToThousands),
                                 {},
                                 "Tom",
                                 Profile(TDigitColours::UnitsToThousands),
                                 "1m 2c 3d 4u 5d 6u",
                                 false},
                    TProfileCase{"UnitsAndTens",
                                 Profile(TDigitColours::UnitsTens, TSpacing::Large),
                                 {},
                                 "Tom",
                                 Profile(TDigitColours::UnitsTens, TSpacing::Large),
                                 "3d 4u 5d 6u",
                                 true},
                    TProfileCase{"PupilsOwnWins", Profile(TDigitColours::UnitsTens), kLinasOwn,
                                 "Lina", kLinasOwn.at("Lina"), "1m 2c 3d 4u 5d 6u", true},
                    TProfileCase{"OthersKeepTheSeances", Profile(TDigitColours::UnitsTens),
                                 kLinasOwn, "Tom", Profile(TDigitColours::UnitsTens), "3d 4u 5d 6u",
                                 false},
                    TProfileCase{"NameCleanedAsAJoin",
                                 {},
                                 {{" Lina\t", kLinasOwn.at("Lina")}},
                                 "Lina  ",
                                 kLinasOwn.at("Lina"),
                                 "1m 2c 3d 4u 5d 6u",
                                 true}),
    [](const auto& info) { return std::string(info.param.Label); });

// A page reloaded comes back with its token and gets its profile again.
TEST(ClassProfileResumeTest, AResumedDeviceGetsItsProfileAgain) {
    TManualQuestionClock clock;
    TClockRandom random(6);
    // The séance's own profile is the default here, so any profile sent can only be Lina's.
    TClassroom room(QuestionsOfLines({"7x8=?@?=56"}), true, clock, random, {}, {}, {{}, kLinasOwn});
    const TReceived first = room.Receive(
        1, "a",
        TJsonObject().Add("type", "join").Add("code", room.Code()).Add("name", "Lina").Text());
    ASSERT_FALSE(first.Send.empty());
    const TJson joined = Parsed(first.Send.front().Text);
    room.Disconnected(1);
    // The resume holds a token and no name, and comes on a new connection: the room has to find
    // the profile from the pupil it remembers.
    const TReceived back = room.Receive(
        2, "a",
        TJsonObject().Add("type", "resume").Add("token", joined.Member("token")->Text).Text());
    ASSERT_FALSE(back.Send.empty());
    const TJson again = Parsed(back.Send.front().Text);
    // Checked fatally because the next lines dereference it.
    ASSERT_NE(again.Member("profile"), nullptr);
    EXPECT_EQ(again.Member("profile")->Text, joined.Member("profile")->Text);
    EXPECT_EQ(ReadProfile(again.Member("profile")->Text), PageProfile(kLinasOwn.at("Lina")));
}

} // namespace
