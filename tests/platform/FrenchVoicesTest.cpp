/*
 * Checks how a speech engine's voice listing becomes the short list of French voices offered to a
 * user, and how a remembered name finds its voice again. Small builders make listings of a voice
 * and its variants, and a table of listings with their expected results drives one parameterised
 * test. Two plain tests then cover the cap on the number offered and the lookup by name, which
 * works on the result of the listing step. The tests share no mutable state, so their order does
 * not matter.
 */
#include "FrenchVoices.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <ostream>

namespace {

// Qt puts another country in place of one it has no French data for, so a new row needs a country
// that Qt knows for French.
QLocale French(QLocale::Territory country) {
    return QLocale(QLocale::French, country);
}

// espeak-ng's voices of one country as speech-dispatcher lists them: the voice, then its
// variants.
std::vector<TListedVoice> WithVariants(const QString& name, QLocale::Territory country) {
    // The plain voice goes first and each variant carries the same locale, so only the name tells
    // them apart: "French (France)", then "French (France)+Adam" and so on, five entries that
    // should give one offer.
    std::vector<TListedVoice> listed{{name, French(country)}};
    for (const char* variant : {"Adam", "Demonic", "Half-LifeAnnouncementSystem", "Mr_Serious"})
        listed.push_back({name + QLatin1Char('+') + QLatin1String(variant), French(country)});
    return listed;
}

// Keeps the order of the parts and drops no repeats, since listing order is part of what the rows
// test.
std::vector<TListedVoice> Joined(std::initializer_list<std::vector<TListedVoice>> parts) {
    std::vector<TListedVoice> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Shown and Engine run in parallel: the entry at one index in each describes the same offered
// voice, so a row needs both lists at the same length.
struct TOffer {
    const char* Name;
    std::vector<TListedVoice> Listed;
    QStringList Shown;
    QStringList Engine;
};

// GoogleTest finds this by argument lookup and prints the row's name in a failure instead of the
// raw bytes of the struct.
void PrintTo(const TOffer& offer, std::ostream* out) {
    *out << offer.Name;
}

class FrenchVoicesOffered : public ::testing::TestWithParam<TOffer> {};

// Numbering follows listing order within a country, even with another country in between: mb-fr1,
// a Belgian voice, mb-fr4 and French (France) give France, France 2, France 3, then Belgium.
const TOffer kOffers[] = {
    {"EspeakNgAsSpeechDispatcherListsIt",
     Joined({WithVariants(QStringLiteral("French (Belgium)"), QLocale::Belgium),
             WithVariants(QStringLiteral("French (Switzerland)"), QLocale::Switzerland),
             WithVariants(QStringLiteral("French (France)"), QLocale::France)}),
     {QStringLiteral("Français (France)"), QStringLiteral("Français (Belgique)"),
      QStringLiteral("Français (Suisse)")},
     {QStringLiteral("French (France)"), QStringLiteral("French (Belgium)"),
      QStringLiteral("French (Switzerland)")}},
    {"OtherLanguagesLeftOut",
     {{QStringLiteral("English (Great Britain)"),
       QLocale(QLocale::English, QLocale::UnitedKingdom)},
      {QStringLiteral("Lingua Franca Nova"), QLocale(QLocale::AnyLanguage)},
      {QStringLiteral("fr-ca"), French(QLocale::Canada)},
      {QStringLiteral("French (Luxembourg)"), French(QLocale::Luxembourg)}},
     {QStringLiteral("Français (Canada)"), QStringLiteral("Français (Luxembourg)")},
     {QStringLiteral("fr-ca"), QStringLiteral("French (Luxembourg)")}},
    {"SeveralVoicesOfOneCountryNumbered",
     {{QStringLiteral("mb-fr1"), French(QLocale::France)},
      {QStringLiteral("French (Belgium)"), French(QLocale::Belgium)},
      {QStringLiteral("mb-fr4"), French(QLocale::France)},
      {QStringLiteral("French (France)"), French(QLocale::France)}},
     {QStringLiteral("Français (France)"), QStringLiteral("Français (France) 2"),
      QStringLiteral("Français (France) 3"), QStringLiteral("Français (Belgique)")},
     {QStringLiteral("mb-fr1"), QStringLiteral("mb-fr4"), QStringLiteral("French (France)"),
      QStringLiteral("French (Belgium)")}},
    {"AVoiceListedOnlyByItsVariantsOnce",
     {{QStringLiteral("French (Canada)+Adam"), French(QLocale::Canada)},
      {QStringLiteral("French (Canada)+Demonic"), French(QLocale::Canada)}},
     {QStringLiteral("Français (Canada)")},
     {QStringLiteral("French (Canada)+Adam")}},
    {"AVoiceListedTwiceOnce",
     {{QStringLiteral("French (France)"), French(QLocale::France)},
      {QStringLiteral("French (France)"), French(QLocale::France)}},
     {QStringLiteral("Français (France)")},
     {QStringLiteral("French (France)")}},
    {"NoFrenchVoice",
     {{QStringLiteral("German"), QLocale(QLocale::German, QLocale::Germany)}},
     {},
     {}},
};

TEST_P(FrenchVoicesOffered, OnePerVoiceNamedInFrenchFranceFirst) {
    QStringList shown;
    QStringList engine;
    for (const TFrenchVoice& voice : FrenchVoicesOf(GetParam().Listed)) {
        shown << voice.Shown;
        engine << voice.Engine;
    }
    // Whole lists are compared, so a missing, extra or misplaced voice fails.
    EXPECT_EQ(shown, GetParam().Shown);
    EXPECT_EQ(engine, GetParam().Engine);
}

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Listings, FrenchVoicesOffered, ::testing::ValuesIn(kOffers),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(FrenchVoices, AtMostADozenAreOffered) {
    std::vector<TListedVoice> listed;
    // Counting from 1 makes the engine's number match the shown one: the first voice has no
    // number, the second shows 2, and mb-fr12 shows 12.
    for (int n = 1; n <= 20; ++n)
        listed.push_back({QStringLiteral("mb-fr%1").arg(n), French(QLocale::France)});
    const std::vector<TFrenchVoice> offered = FrenchVoicesOf(listed);
    // Stops here on a wrong count, because back() on an empty vector is undefined.
    ASSERT_EQ(offered.size(), kMostFrenchVoices);
    EXPECT_EQ(offered.back().Shown, QStringLiteral("Français (France) 12"));
    EXPECT_EQ(offered.back().Engine, QStringLiteral("mb-fr12"));
}

// A name stands for a voice offered by its French name, by its engine's name, or as a variant
// of it, the name an older version remembered.
TEST(FrenchVoices, ANameStandsForTheVoiceItNamesOrItsVariantsBase) {
    const std::vector<TFrenchVoice> offered = FrenchVoicesOf(
        Joined({WithVariants(QStringLiteral("French (France)"), QLocale::France),
                WithVariants(QStringLiteral("French (Belgium)"), QLocale::Belgium),
                {{QStringLiteral("French (Canada)+Adam"), French(QLocale::Canada)}}}));
    // Canada was listed only as its Adam variant, yet both the bare name and the unlisted Demonic
    // variant must find it: what counts is the part before the plus sign. "Français" alone shows
    // that the start of a shown name is not enough.
    const struct {
        const char* Name;
        const char* Shown; // nullptr: none
    } cases[] = {
        {"Français (Belgique)", "Français (Belgique)"},
        {"French (Belgium)", "Français (Belgique)"},
        {"French (France)+Demonic", "Français (France)"},
        {"French (Belgium)+Half-LifeAnnouncementSystem", "Français (Belgique)"},
        {"French (Canada)+Demonic", "Français (Canada)"},
        {"French (Canada)", "Français (Canada)"},
        {"French (Switzerland)", nullptr},
        {"Français", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        // The table holds UTF-8 bytes, where ç takes two; reading them as Latin-1 would match no
        // French name.
        const TFrenchVoice* voice = FrenchVoiceNamed(offered, QString::fromUtf8(c.Name));
        if (!c.Shown) {
            EXPECT_EQ(voice, nullptr) << c.Name;
            continue;
        }
        // A null result ends the whole test, leaving later rows unchecked, since the next line
        // dereferences the pointer.
        ASSERT_NE(voice, nullptr) << c.Name;
        EXPECT_EQ(voice->Shown, QString::fromUtf8(c.Shown)) << c.Name;
    }
}

} // namespace
