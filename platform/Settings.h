#pragma once

#include "Creation.h"
#include "SeriesSettings.h"
#include "Voice.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// The séance's and the practice's time per question, 0 (by hand, or no limit) to this.
inline constexpr int MaxSecondsPerQuestion = 600;

// What the séance's dialog offers, as chosen last; the defaults are the very first start's. The
// source is not among them: the tab shown picks it.
struct TSeanceChoices {
    int Seconds = 10; // per question; 0: stepped by hand
    bool AnswerAfter = false;
    bool Correction = true;
    bool ReadAloud = false;
    QString Screen;       // the projection's screen by name; empty or gone: the dialog's own pick
    bool Devices = false; // "Les élèves répondent sur leur appareil"
    bool DeviceCorrections = true; // "Montrer la correction sur les appareils"

    friend bool operator==(const TSeanceChoices&, const TSeanceChoices&) = default;
};

// What the practice dialog offers, as chosen last.
struct TPracticeChoices {
    QStringList Names; // every pupil's name typed so far, the last one chosen first
    int Seconds = 0;   // per question; 0: no limit
    bool FromPreset = false;
    QString Preset;         // the preset chosen last, by name
    bool OwnPreset = false; // the user's own preset of that name, not the shipped one
    bool ReadAloud = false;

    friend bool operator==(const TPracticeChoices&, const TPracticeChoices&) = default;
};

// The program's settings, kept from one run to the next in its settings file
// (~/.config/zifrano/zifrano.conf, named by the application's organisation and name). Every key
// the program keeps is read and written here, with its type, its default and its bounds: a key
// never written, or one whose value does not read back within its bounds (a hand-edited file),
// gives its default, the others keep theirs.
//
// A TSettings holds nothing itself: every call reads or writes the file at once, so any number
// may be open and each sees what the others wrote, and what is written stays if the computer is
// switched off with the program open.
class TSettings {
public:
    // "creation/…": the creation tab's settings; default: FirstStartSettings().
    [[nodiscard]] TCreationSettings Creation() const;
    void SetCreation(const TCreationSettings& settings);

    // "serie_guidee/…": the guided series' choices, one key per choice of SeriesFields, then
    // Normalised as any series' settings are.
    [[nodiscard]] TSeriesSettings Series() const;
    void SetSeries(const TSeriesSettings& settings);

    // "serie_guidee/niveau": the level of the shipped preset loaded last in the guided series
    // ("CM1"), where the dialog starts while its choices ask for no exercise; default "CE2".
    [[nodiscard]] QString SeriesLevel() const;
    void SetSeriesLevel(const QString& level);

    // "serie_prereglages": the user's presets as their files' texts, in the order saved.
    [[nodiscard]] QStringList PresetTexts() const;
    void SetPresetTexts(const QStringList& texts);

    // "seance/…"
    [[nodiscard]] TSeanceChoices Seance() const;
    void SetSeance(const TSeanceChoices& choices);

    // "classe/port": the first port the class's server tries (the next 19 when it is taken);
    // default 8080. 0: any free port.
    [[nodiscard]] std::uint16_t ClassPort() const;
    void SetClassPort(std::uint16_t port);

    // "entrainement/…"
    [[nodiscard]] TPracticeChoices Practice() const;
    void SetPractice(const TPracticeChoices& choices);

    // "voix/…": nothing when the voice was never chosen; otherwise the choice, with what the
    // voice has now (current) for a part that is missing or out of its range.
    [[nodiscard]] std::optional<TVoiceChoice> Voice(const TVoiceChoice& current) const;
    void SetVoice(const TVoiceChoice& choice);

    // "dialogs/lastFolder": the folder of the file chosen last in any of the file dialogs.
    [[nodiscard]] QString LastFolder() const;
    void SetLastFolder(const QString& folder);
};
