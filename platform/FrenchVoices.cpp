/*
 * Turns the speech engine's voice list into a short menu of French voices, and finds a menu entry
 * again from a name. Both directions cut names at the "+", so variants group under one base on the
 * way in and a variant's name still finds that base on the way back. The functions keep no state:
 * the caller holds the list and passes it back for each lookup.
 */
#include "FrenchVoices.h"

#include <algorithm>

namespace {

// "French (France)+Demonic" is espeak-ng's "French (France)" with another timbre.
QString BaseName(const QString& name) {
    const qsizetype variant = name.indexOf(QLatin1Char('+'));
    // A "+" in first place does not count, so a non-empty name never gives an empty base.
    return variant > 0 ? name.left(variant) : name;
}

QString CountryName(const QLocale& locale) {
    const QString voice = QStringLiteral("Français");
    if (locale.territory() == QLocale::AnyTerritory)
        return voice;
    // The country as French writes it: "Belgique", "Suisse", not Qt's English "Belgium".
    const QLocale french(QLocale::French, locale.territory());
    return QStringLiteral("%1 (%2)").arg(voice, french.nativeTerritoryName());
}

} // namespace

std::vector<TFrenchVoice> FrenchVoicesOf(const std::vector<TListedVoice>& listed) {
    std::vector<TListedVoice> french;
    for (const TListedVoice& voice : listed)
        if (voice.Locale.language() == QLocale::French && !voice.Name.isEmpty())
            french.push_back(voice);
    // Stable, because the order within each group decides which variant stands in for its base and
    // which voice gets which number.
    std::stable_partition(french.begin(), french.end(), [](const TListedVoice& voice) {
        return voice.Locale.territory() == QLocale::France;
    });

    // One entry per base voice: the base itself when it is listed, else its first variant.
    struct TBase {
        QString Base;
        TListedVoice Voice;
    };
    std::vector<TBase> bases;
    for (const TListedVoice& voice : french) {
        const QString base = BaseName(voice.Name);
        const auto known = std::find_if(bases.begin(), bases.end(),
                                        [&](const TBase& seen) { return seen.Base == base; });
        // A variant holds the place until its base turns up, which then takes over without moving
        // the entry.
        if (known == bases.end())
            bases.push_back({base, voice});
        else if (voice.Name == base)
            known->Voice = voice;
    }

    std::vector<TFrenchVoice> offered;
    for (const TBase& base : bases) {
        if (offered.size() == kMostFrenchVoices)
            break;
        const QString country = CountryName(base.Voice.Locale);
        const auto sameCountry =
            std::count_if(offered.begin(), offered.end(), [&](const TFrenchVoice& voice) {
                return CountryName(voice.Locale) == country;
            });
        // The first of a country has no number, the next gets 2: "Français (Belgique)", then
        // "Français (Belgique) 2".
        const QString shown =
            sameCountry == 0 ? country : QStringLiteral("%1 %2").arg(country).arg(sameCountry + 1);
        offered.push_back({shown, base.Voice.Name, base.Voice.Locale});
    }
    return offered;
}

// The result points into voices, so it lasts only while that vector is unchanged.
const TFrenchVoice* FrenchVoiceNamed(const std::vector<TFrenchVoice>& voices, const QString& name) {
    if (name.isEmpty())
        return nullptr;
    for (const TFrenchVoice& voice : voices)
        if (voice.Shown == name || voice.Engine == name)
            return &voice;
    // Tried only after every exact match has failed.
    const QString base = BaseName(name);
    for (const TFrenchVoice& voice : voices)
        if (BaseName(voice.Engine) == base)
            return &voice;
    return nullptr;
}
