#pragma once

#include <QLocale>
#include <QString>

#include <vector>

// A voice as the speech engine lists it, with the locale it is listed under.
struct TListedVoice {
    QString Name;
    QLocale Locale;
};

// A French voice as the program offers it: its French name ("Français (Belgique)") and the
// engine's voice behind it ("French (Belgium)").
struct TFrenchVoice {
    QString Shown;
    QString Engine;
    QLocale Locale;
    bool operator==(const TFrenchVoice&) const = default;
};

// The most voices offered: espeak-ng alone lists a hundred variants of each French voice
// ("French (France)+Demonic"), which no teacher wants to scroll through.
inline constexpr std::size_t kMostFrenchVoices = 12;

// The French voices to offer out of what the engine lists: each voice once, its variants left
// out (a voice listed only by its variants is offered through the first of them), named after
// its country ("Français (France)", a number after the name when a country has several), the
// voices of France first, then in the engine's order; at most kMostFrenchVoices.
[[nodiscard]] std::vector<TFrenchVoice> FrenchVoicesOf(const std::vector<TListedVoice>& listed);

// The voice that name stands for: its French name, its engine's name, or a variant of it (a
// choice remembered by an older version). nullptr when none.
[[nodiscard]] const TFrenchVoice* FrenchVoiceNamed(const std::vector<TFrenchVoice>& voices,
                                                   const QString& name);
