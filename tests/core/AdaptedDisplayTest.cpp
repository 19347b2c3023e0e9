/*
 * Checks how a display profile adapts a question: which digits are coloured by place, how spaces
 * widen, how the profile is written and read as text, how it lengthens time limits, and what CSS
 * it gives. The digit tests turn coloured ranges back into readable strings, so that a table row
 * can state its whole result as text. The profile tests send values through the text form and
 * back, and set the lenient reader against the strict one. The timing tests share a clock that is
 * moved by hand, and look just before and exactly at each limit.
 */
#include "DisplayProfile.h"
#include "ManualClock.h"
#include "PlaceValue.h"
#include "PracticeFlow.h"
#include "ProfileColours.h"
#include "ProfileCss.h"
#include "QuestionTimer.h"
#include "ScriptedRandom.h"
#include "Seance.h"
#include "Typeset.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// The texts write a thin space as "_", the narrow space between digit groups as "'".
std::string Spaces(std::string_view text) {
    std::string out;
    // Copying byte by byte is enough: both markers are ASCII, so they can't occur inside a
    // multi-byte character such as "×", which comes through whole.
    for (const char c : text)
        out += c == '_'    ? std::string("\xE2\x80\x89")
               : c == '\'' ? "\xE2\x80\xAF"
                           : std::string(1, c);
    return out;
}

// The text with each coloured digit replaced by its place's letter (u, d, c, m), the ranges
// read as UTF-16 offsets: a range that counted bytes or code points would land elsewhere.
std::string Marked(const std::string& text, const std::vector<TDigitRange>& ranges) {
    // Replacing a digit by index needs one element per character, so the text is decoded to code
    // points first and encoded again at the end.
    std::u32string codes;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte alone gives the length and the bytes after it are not checked, so the text
        // must be valid UTF-8.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The mask keeps the lead byte's payload: 0x1F for two bytes, 0x0F for three, 0x07 for
        // four. "é" is C3 A9: C3 leaves 3, then (3 << 6) | 0x29 gives 0xE9.
        char32_t code = length == 1 ? lead : lead & (0x3F >> (length - 1));
        for (std::size_t k = 1; k < length; ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        codes += code;
        i += length;
    }
    std::vector<std::size_t> utf16; // where each code point starts
    std::size_t at = 0;
    for (const char32_t code : codes) {
        utf16.push_back(at);
        // A code point past U+FFFF takes a surrogate pair. In the emoji case, the emoji starts at
        // 0, the space at 2 and the "1" at 3, though "1" is only the third code point.
        at += code >= 0x10000 ? 2 : 1;
    }
    for (const TDigitRange& range : ranges) {
        // Each digit must have a range of its own, even beside another of the same number, since
        // one letter replaces one code point below.
        EXPECT_EQ(range.Length, 1U);
        const auto found = std::find(utf16.begin(), utf16.end(), range.Start);
        // An offset in the second half of a surrogate pair, or at or past the end of the text, is
        // not in the list. The failure is recorded and the loop goes on, so the other digits still
        // show in the result.
        if (found == utf16.end()) {
            ADD_FAILURE() << "a range starts inside a character: " << range.Start;
            continue;
        }
        // The place's numeric value picks the letter, so TPlace must count from 0 in the order
        // units, tens, hundreds, thousands.
        codes[static_cast<std::size_t>(found - utf16.begin())] =
            U"udcm"[static_cast<std::size_t>(range.Place)];
    }
    std::string out;
    for (const char32_t code : codes) {
        // Encodes in the shortest form, so that characters left alone come back byte for byte and
        // can be compared with Expected. "×", U+00D7, gives C3 97.
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}

// One row of the table. Expected is Shown with each coloured digit replaced by its letter and
// nothing else changed. Name becomes part of the test's name, so it must be unique and hold only
// letters, digits or underscores.
struct TColouringCase {
    const char* Name;
    std::string Shown;
    TDigitColours Colours;
    std::string Expected;
};

// GoogleTest prints a parameter with this operator; without it a failure would show the struct's
// raw bytes.
std::ostream& operator<<(std::ostream& out, const TColouringCase& c) {
    return out << c.Name;
}

class PlaceValueTest : public ::testing::TestWithParam<TColouringCase> {};

TEST_P(PlaceValueTest, ColoursEachDigitByItsPlace) {
    const TColouringCase& c = GetParam();
    // An uncoloured digit stays a digit in the marked text, so a missing range fails as surely as
    // a misplaced one.
    EXPECT_EQ(Marked(c.Shown, PlaceValueRanges(c.Shown, c.Colours)), c.Expected);
}

constexpr TDigitColours kAll = TDigitColours::UnitsToThousands;
constexpr TDigitColours kTwo = TDigitColours::UnitsTens;

// In a number of four digits the first is the thousands, "1_234" giving "m_cdu"; in longer ones
// each group starts again, 12345 giving "du'cdu". A space joins groups only before exactly three
// digits, so "12 34" is two numbers. Digits after a decimal comma or touching a letter stay plain.
// The minus sign's bytes are a separate literal because the "d" after "\x92" would otherwise be
// read as part of the hex escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlaceValueTest,
    ::testing::Values(
        TColouringCase{"seven", TypesetNumber(7), kAll, "u"},
        TColouringCase{"fiftySix", TypesetNumber(56), kAll, "du"},
        TColouringCase{"thousandsWithThinSpace", Spaces("1_234"), kAll, Spaces("m_cdu")},
        TColouringCase{"thousandsWhole", "1234", kAll, "mcdu"},
        TColouringCase{"negative", TypesetNumber(-48), kAll,
                       "\xE2\x88\x92"
                       "du"},
        TColouringCase{"million", TypesetNumber(1000000), kAll, Spaces("u'cdu'cdu")},
        TColouringCase{"pastTenThousandByGroups", TypesetNumber(12345), kAll, Spaces("du'cdu")},
        TColouringCase{"largeSpacingsGroups", SpacedText(TypesetNumber(1000000), TSpacing::Large),
                       kAll, Spaces("u''cdu''cdu")},
        TColouringCase{"largeSpacingsGroupsAfterThin", Spaces("12''345_+_6"), kAll,
                       Spaces("du''cdu_+_u")},
        TColouringCase{"wordQuestion", "Léa a 125 billes, elle en donne 36. Combien ?", kAll,
                       "Léa a cdu billes, elle en donne du. Combien ?"},
        TColouringCase{"seriesHiddenTerm", TypesetQuestion("7+?=12"), kAll, Spaces("u_+_?_=_du")},
        TColouringCase{"exercise", TypesetQuestion("7x8=56"), kAll, Spaces("u_×_u_=_du")},
        TColouringCase{"framedNegative", TypesetQuestion("(-4)+12=?"), kAll,
                       Spaces("(−u)_+_du_=_?")},
        TColouringCase{"unitsAndTensOnly", Spaces("1_234"), kTwo, Spaces("1_2du")},
        TColouringCase{"unitsAndTensByGroups", TypesetNumber(12345), kTwo, Spaces("du'3du")},
        TColouringCase{"none", Spaces("1_234"), TDigitColours::None, Spaces("1_234")},
        TColouringCase{"decimalsLeftPlain", "12,75 + 3 = ?", kAll, "du,75 + u = ?"},
        TColouringCase{"lettersMakeNoNumber", "CE2 : 2e fois 3", kAll, "CE2 : 2e fois u"},
        TColouringCase{"groupsAreOfThree", "12 34 et 1 2345", kAll, "du du et u mcdu"},
        // Each side of a fraction's bar is a number of its own.
        TColouringCase{"fractions", TypesetQuestion("3/8+5/8=?"), kAll, Spaces("u/u_+_u/u_=_?")},
        TColouringCase{"fractionOfTens", TypesetQuestion("76/10=?"), kAll, Spaces("du/du_=_?")},
        TColouringCase{"fractionToFind", TypesetQuestion("1=?/4"), kAll, Spaces("u_=_?/u")},
        TColouringCase{"afterAnEmoji", "\xF0\x9F\x99\x82 12", kAll, "\xF0\x9F\x99\x82 du"}),
    [](const auto& info) { return std::string(info.param.Name); });

// The large spacing widens the spaces around signs to en spaces ("|" below), and parts a
// number's groups by two narrow spaces ("''"), further than the letters are spaced but closer
// than the signs; the usual spacing leaves the text as it is.
TEST(PlaceValue, LargeSpacingWidensTheSpacesAroundSignsAndBetweenGroups) {
    // Spaces runs first and leaves "|" alone, so one text can mix the three markers.
    const auto en = [](std::string_view text) {
        std::string out;
        for (const char c : Spaces(text))
            out += c == '|' ? std::string("\xE2\x80\x82") : std::string(1, c);
        return out;
    };
    // The same thin space has two outcomes, depending on its neighbours: in "1_234_+_66'000" the
    // one between digits becomes two narrow spaces, those around the sign become en spaces.
    // Ordinary spaces, as in "1 000 pommes", are not touched.
    const struct {
        std::string Shown;
        TSpacing Spacing;
        std::string Spaced;
    } cases[] = {
        {TypesetQuestion("7x8=?"), TSpacing::Large, en("7|×|8|=|?")},
        {TypesetQuestion("43700:100=?"), TSpacing::Large, en("43''700|:|100|=|?")},
        {Spaces("1_234_+_66'000"), TSpacing::Large, en("1''234|+|66''000")},
        {TypesetNumber(1000000), TSpacing::Large, en("1''000''000")},
        {"1 000 pommes", TSpacing::Large, "1 000 pommes"},
        {TypesetQuestion("43700:100=?"), TSpacing::Normal, TypesetQuestion("43700:100=?")},
    };
    // Keeps the places in reading order and drops the offsets, which wider spacing moves. "12'345"
    // gives "10210" with either spacing.
    const auto places = [](const std::string& text) {
        std::string out;
        for (const TDigitRange& range : PlaceValueRanges(text, kAll))
            out += static_cast<char>('0' + static_cast<int>(range.Place));
        return out;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Shown);
        EXPECT_EQ(SpacedText(c.Shown, c.Spacing), c.Spaced);
        // The colours fall on the same digits in the spaced text.
        EXPECT_EQ(places(c.Spaced), places(c.Shown));
    }
}

// Thousands have no colour of their own, while the other three places must at least differ from
// the background to be seen.
TEST(PlaceValue, ThousandsTakeTheTextsColourOnEveryContrast) {
    for (const TContrast contrast :
         {TContrast::BlackOnWhite, TContrast::BlackOnCream, TContrast::WhiteOnBlack}) {
        EXPECT_EQ(PlaceColour(TPlace::Thousands, contrast), TextColour(contrast));
        EXPECT_NE(TextColour(contrast), BackColour(contrast));
        for (const TPlace place : {TPlace::Units, TPlace::Tens, TPlace::Hundreds})
            EXPECT_NE(PlaceColour(place, contrast), BackColour(contrast));
    }
    // Pins one real value, as the checks above only compare the colour functions with one another.
    EXPECT_EQ(HexColour(BackColour(TContrast::BlackOnWhite)), "#ffffff");
}

// A profile's text form reads back as the same profile; the default is the empty text.
TEST(DisplayProfile, TextFormRoundTrips) {
    TDisplayProfile full{
        "OpenDyslexic",          TSpacing::Large,          TDigitColours::UnitsToThousands,
        TContrast::BlackOnCream, TProfileTime::OneAndHalf, true};
    // Fixes the keys, their order and the decimal comma of "1,5", on which texts already written
    // depend.
    EXPECT_EQ(ProfileText(full), "police=OpenDyslexic;espacement=large;chiffres=milliers;"
                                 "contraste=creme;temps=1,5;voix=oui");
    EXPECT_EQ(ProfileText(TDisplayProfile{}), "");
    // Together the rows use both spacings, the three digit settings, the three contrasts and the
    // four times. "Écolière" has more bytes than letters, which matters because the family's limit
    // is in bytes.
    const std::vector<TDisplayProfile> profiles{
        {},
        full,
        {"Liberation Sans", TSpacing::Normal, TDigitColours::UnitsTens, TContrast::WhiteOnBlack,
         TProfileTime::NoLimit, false},
        {"Noto Sans Arabic UI", TSpacing::Normal, TDigitColours::None, TContrast::BlackOnWhite,
         TProfileTime::Double, false},
        {"Écolière", TSpacing::Large, TDigitColours::None, TContrast::BlackOnWhite,
         TProfileTime::Normal, true},
    };
    for (const TDisplayProfile& profile : profiles) {
        const std::string text = ProfileText(profile);
        EXPECT_LE(text.size(), MaxProfileTextBytes);
        // ReadProfile refuses a text holding a tab or a line break, so ProfileText must not
        // produce one.
        EXPECT_EQ(text.find_first_of("\t\r\n"), std::string::npos);
        EXPECT_EQ(ReadProfile(text), profile) << text;
    }
    // The two limits depend on each other: a family of the greatest length, with the other fields
    // set, must still fit the limit of the whole text. Raising only the family's limit could make
    // profiles that are written but can't be read.
    const std::string longest = ProfileText(
        {std::string(MaxProfileFamilyBytes, 'W'), TSpacing::Large, TDigitColours::UnitsTens,
         TContrast::WhiteOnBlack, TProfileTime::OneAndHalf, true});
    EXPECT_LE(longest.size(), MaxProfileTextBytes);
    EXPECT_TRUE(ReadProfile(longest).has_value());
}

// What a later version writes, or a hand-edited list, gives the default for what is not known.
TEST(DisplayProfile, ReadsWhatItKnowsAndRefusesWhatIsNoProfile) {
    // Each item is judged alone, and a bad one doesn't stop those after it: the unknown value "3",
    // the unknown key and the family holding "=" are dropped, the empty items are skipped, and
    // "chiffres=dizaines" is kept.
    const auto read = ReadProfile("temps=3;couleur=rose;chiffres=dizaines;police=A=B;;");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->Time, TProfileTime::Normal);
    EXPECT_EQ(read->Digits, TDigitColours::UnitsTens);
    EXPECT_EQ(read->Family, "");
    // A family one byte too long loses only the family; the text is still a profile.
    EXPECT_EQ(ReadProfile("police=" + std::string(MaxProfileFamilyBytes + 1, 'x'))->Family, "");
    // These refuse the whole text instead of one item: too many bytes, even if only separators, a
    // UTF-8 sequence cut short, an item without "=", a line break and a tab.
    for (const std::string& bad :
         {std::string(MaxProfileTextBytes + 1, ';'), std::string("police=\xC3"),
          std::string("chiffres"), std::string("voix=oui\nchiffres=milliers"),
          std::string("police=A\tB")})
        EXPECT_EQ(ReadProfile(bad), std::nullopt) << bad;
}

TEST(DisplayProfile, FamiliesAreShortPrintableNames) {
    // The empty name is valid: it is the family of a default profile.
    for (const char* good : {"", "Andika", "OpenDyslexic", "DejaVu Sans Mono", "Écolière"})
        EXPECT_TRUE(ValidFamily(good)) << good;
    // ";" and "=" would break the text form's items apart. "\xC2\x85" is valid UTF-8 but encodes
    // the control character U+0085, so looking for low bytes alone would miss it.
    for (const std::string& bad :
         {std::string("A;B"), std::string("A=B"), std::string("A\x01"), std::string("A\xC2\x85"),
          std::string("\xFF"), std::string(MaxProfileFamilyBytes + 1, 'a'), std::string(" A"),
          std::string("A "), std::string(" ")})
        EXPECT_FALSE(ValidFamily(bad)) << bad;
}

// A class list is written again whole: what it would lose of a profile makes no profile.
TEST(DisplayProfile, AWholeProfileHoldsNothingUnknown) {
    const std::string full = ProfileText({"OpenDyslexic", TSpacing::Large, TDigitColours::UnitsTens,
                                          TContrast::BlackOnCream, TProfileTime::Double, true});
    EXPECT_EQ(ReadWholeProfile(full), ReadProfile(full));
    // Empty items and a default spelled out, "voix=non", lose nothing when the profile is written
    // again, so the strict reader takes them.
    EXPECT_EQ(ReadWholeProfile("voix=non;;temps=2;"), ReadProfile("temps=2"));
    EXPECT_EQ(ReadWholeProfile(""), TDisplayProfile{});
    // Each text holds something that writing again would drop: an unknown value, an unknown key or
    // a family that is not valid. "police=A;B=1" splits at ";" into a good family and an unknown
    // key "B".
    for (const char* lost : {"temps=3", "couleur=rose", "police=A=B", "police=A;B=1",
                             "contraste=Noir", "police= Andika"}) {
        EXPECT_EQ(ReadWholeProfile(lost), std::nullopt) << lost;
        EXPECT_NE(ReadProfile("voix=oui;" + std::string(lost)), std::nullopt)
            << "the settings take what they know: " << lost;
    }
}

// The longer times are exact: 7 s at × 1,5 is 10.5 s to the millisecond.
TEST(DisplayProfile, TimesAreExactMultiples) {
    struct TCase {
        std::int32_t Seconds;
        TProfileTime Time;
        std::chrono::milliseconds Step;
    };
    // Working in whole seconds would turn 10.5 s into 10 s. A step of 0 ms means no limit, and it
    // results both from NoLimit and from a question of 0 s.
    for (const TCase& c :
         {TCase{7, TProfileTime::Normal, 7000ms}, TCase{7, TProfileTime::OneAndHalf, 10500ms},
          TCase{7, TProfileTime::Double, 14000ms}, TCase{7, TProfileTime::NoLimit, 0ms},
          TCase{600, TProfileTime::OneAndHalf, 900s}, TCase{0, TProfileTime::Double, 0ms}})
        EXPECT_EQ(StepTimeOf(c.Seconds, TimeFactorOf(c.Time)), c.Step) << c.Seconds;
    // A factor with a zero or negative part gives no limit, never a division by zero or a negative
    // wait.
    EXPECT_EQ(StepTimeOf(10, {3, 0}), 0ms);
    EXPECT_EQ(StepTimeOf(10, {-1, 2}), 0ms);
}

TEST(DisplayProfile, TheTimersTakeTheLongerTime) {
    TManualQuestionClock clock;
    TQuestionTimer timer(7, false, clock, TimeFactorOf(TProfileTime::OneAndHalf));
    timer.Start();
    // The clock has not moved since Start, so the deadline is exactly 7 s × 1.5 from now.
    EXPECT_EQ(*timer.Deadline(), clock.Now() + 10500ms);
    EXPECT_FALSE(TQuestionTimer(7, false, clock, kNoTimeLimit).Timed());

    // The class's profile without a limit: the teacher moves on by hand.
    TSeanceSettings settings{3, 10, false, true};
    settings.Time = kNoTimeLimit;
    TSeance seance(settings, clock);
    EXPECT_FALSE(seance.Timed());
    // Even an hour must not make the seance move on by itself.
    clock.Advance(1h);
    EXPECT_FALSE(seance.Update());
    settings.Time = TimeFactorOf(TProfileTime::Double);
    // The 10 s of the settings, doubled.
    EXPECT_EQ(TSeance(settings, clock).StepTime(), 20s);

    TScriptedRandom random;
    TQuestion question;
    question.Shown = "2 + 3 = ?";
    question.Expected = ExpectedAnswer("5");
    // 10 s × 1.5 is 15 s, counted from the flow's creation and not from the clock's zero, as an
    // hour has already passed. Update stays false at 14,999 ms and turns true at exactly 15,000
    // ms.
    TPracticeFlow flow(PracticeMaterial({question}), 10, false, clock, random, {},
                       TRoundKind::Practice, TimeFactorOf(TProfileTime::OneAndHalf));
    clock.Advance(14999ms);
    EXPECT_FALSE(flow.Update());
    clock.Advance(1ms);
    EXPECT_TRUE(flow.Update());

    // A belt's test: the whole test's time is the longer one.
    TPracticeFlow test(PracticeMaterial({question, question}), 20, false, clock, random, {},
                       TRoundKind::Test, TimeFactorOf(TProfileTime::Double));
    // 20 s doubled is 40 s for both questions together. The check is on the round, not on Update's
    // result, because the limit must end the whole test and not just its current question.
    clock.Advance(39999ms);
    (void)test.Update();
    EXPECT_FALSE(test.Round().Finished());
    clock.Advance(1ms);
    (void)test.Update();
    EXPECT_TRUE(test.Round().Finished());
}

TEST(ProfileCss, GivesThePageTheFaceSpacingAndColours) {
    // The quote in the family, and the one in the font's path below, would end their CSS strings
    // early if they were not escaped.
    const TDisplayProfile profile{"Open\"Dys",
                                  TSpacing::Large,
                                  TDigitColours::UnitsToThousands,
                                  TContrast::WhiteOnBlack,
                                  TProfileTime::Normal,
                                  false};
    const std::string css = ProfileCss(profile, ".question", "/polices/a\"b.woff");
    EXPECT_NE(css.find("font-family: \"Open\\\"Dys\", \"Liberation Sans\""), std::string::npos)
        << css;
    // The space after "\22" ends the hex escape; without it the "b" that follows would be read as
    // another hex digit.
    EXPECT_NE(css.find("src: url(\"/polices/a\\22 b.woff\")"), std::string::npos) << css;
    EXPECT_NE(css.find("letter-spacing"), std::string::npos);
    // Each place's colour is a rule for a class named by its letter, under the given selector, and
    // it must suit the profile's own contrast.
    EXPECT_NE(css.find(".question .u { color: " +
                       HexColour(PlaceColour(TPlace::Units, TContrast::WhiteOnBlack))),
              std::string::npos);
    EXPECT_NE(css.find("background: #000000"), std::string::npos);
    // With a default profile and no font path, the CSS must leave out the font-face and
    // letter-spacing rules altogether and still name a face.
    const std::string usual = ProfileCss({}, "#q");
    EXPECT_EQ(usual.find("@font-face"), std::string::npos);
    EXPECT_EQ(usual.find("letter-spacing"), std::string::npos);
    EXPECT_NE(usual.find("#q { font-family: \"Liberation Sans\""), std::string::npos) << usual;
}

} // namespace
