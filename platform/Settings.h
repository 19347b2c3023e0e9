#pragma once

#include "Creation.h"
#include "DisplayProfile.h"
#include "Question.h"
#include "SeriesSettings.h"
#include "Voice.h"

#include <QString>
#include <QStringList>

#include <array>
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
    TDisplayProfile Profile{};     // the projection's "Affichage adapté"
    // The belt whose test the séance was, by name; empty for any other séance.
    QString Belt{};

    friend bool operator==(const TSeanceChoices&, const TSeanceChoices&) = default;
};

// A group's name is a level's ("CE2") or a few words: it heads half a projection.
inline constexpr qsizetype MaxGroupNameLength = 40;

// One group of a séance of two, as chosen last.
struct TSeanceGroupChoice {
    QString Name; // as typed; empty: what its questions give (a preset's level)
    TQuestionSource Source = TQuestionSource::Preset;
    QString Preset;         // by name; empty: the shipped preset of the group's usual level
    bool OwnPreset = false; // the user's own preset of that name, not the shipped one
    int Seconds = 10;       // per question, when each group has its own time

    friend bool operator==(const TSeanceGroupChoice&, const TSeanceGroupChoice&) = default;
};

// "Deux groupes" in the séance's dialog, as chosen last.
struct TSeanceGroupsChoices {
    bool Two = false;
    bool OwnTimes = false; // each group its own time per question, not the séance's
    std::array<TSeanceGroupChoice, 2> Groups;

    friend bool operator==(const TSeanceGroupsChoices&, const TSeanceGroupsChoices&) = default;
};

// What the practice dialog offers, as chosen last.
struct TPracticeChoices {
    QStringList Names; // every pupil's name typed so far, the last one chosen first
    int Seconds = 0;   // per question; 0: no limit
    bool FromPreset = false;
    QString Preset;         // the preset chosen last, by name
    bool OwnPreset = false; // the user's own preset of that name, not the shipped one
    bool ReadAloud = false;
    // The "Affichage adapté" chosen last for a round without a pupil of the chosen class: each
    // of those has their own, kept with the class list.
    TDisplayProfile Profile{};

    friend bool operator==(const TPracticeChoices&, const TPracticeChoices&) = default;
};

// The bounds of what is read back: a hand-edited file can hold anything, and a name of a million
// characters took half a gigabyte to show.
inline constexpr qint64 MaxSettingsFileBytes = 1024 * 1024;
inline constexpr qsizetype MaxSettingsNameLength = 256;  // a screen, a voice, a preset
inline constexpr qsizetype MaxSettingsPathLength = 4096; // a folder, as the system's PATH_MAX
inline constexpr qsizetype MaxPupilNameLength = 100;     // longer names are not remembered
inline constexpr qsizetype MaxPupilNames = 500;          // the most recent ones
inline constexpr qsizetype MaxSettingsPresets = 1000;    // an earlier version's presets
inline constexpr qsizetype MaxSettingsPresetLength = 64 * 1024;

// The program's settings, kept from one run to the next in its settings file
// (~/.config/zifrano/zifrano.conf, named by the application's organisation and name). Every key
// the program keeps is read and written here, with its type, its default and its bounds: a key
// never written, or one whose value does not read back within its bounds (a hand-edited file),
// gives its default, the others keep theirs. Every string and list has a bound.
//
// A settings file larger than MaxSettingsFileBytes, or one that is no regular file (a named pipe
// would hang the window), is no file the program wrote: it is moved aside, beside itself, as
// "zifrano.conf.abîmé", and the store starts again from the defaults; where it cannot be moved,
// this run keeps its settings in a file of its own and leaves it untouched. Note() says so.
//
// A TSettings holds nothing itself: every call reads or writes the file at once, so any number
// may be open and each sees what the others wrote, and what is written stays if the computer is
// switched off with the program open.
class TSettings {
public:
    // The settings file, where Qt's settings of the application's organisation and name are.
    [[nodiscard]] static QString FilePath();

    // What was done with a settings file that could not be used, in French, for the teacher
    // ("Réglages abîmés mis de côté…"); empty when nothing was. Each note is given once.
    [[nodiscard]] QString TakeNote();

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

    // "serie_prereglages": the presets as earlier versions kept them, their files' texts in the
    // order saved; the presets are files of their own now, and this is only read.
    [[nodiscard]] QStringList PresetTexts() const;

    // "seance/…"; the projection's profile in its text form (ProfileText), a text that is no
    // profile's giving the default; the belt's name of at most MaxBeltNameBytes bytes, written
    // only for a belt's test.
    [[nodiscard]] TSeanceChoices Seance() const;
    void SetSeance(const TSeanceChoices& choices);

    // "classe/port": the first port the class's server tries (the next 19 when it is taken);
    // default 8080. 0: any free port.
    [[nodiscard]] std::uint16_t ClassPort() const;
    void SetClassPort(std::uint16_t port);

    // "seance/deuxGroupes", "seance/tempsParGroupe", "seance/groupe1/…", "seance/groupe2/…": names
    // of at most MaxGroupNameLength characters.
    [[nodiscard]] TSeanceGroupsChoices SeanceGroups() const;
    void SetSeanceGroups(const TSeanceGroupsChoices& choices);

    // "entrainement/…": at most MaxPupilNames names are kept, the most recent, each of at most
    // MaxPupilNameLength characters; the profile as the séance's.
    [[nodiscard]] TPracticeChoices Practice() const;
    void SetPractice(const TPracticeChoices& choices);

    // "voix/…": nothing when the voice was never chosen; otherwise the choice, with what the
    // voice has now (current) for a part that is missing or out of its range.
    [[nodiscard]] std::optional<TVoiceChoice> Voice(const TVoiceChoice& current) const;
    void SetVoice(const TVoiceChoice& choice);

    // "classe/choisie": the class chosen in "Ma classe…", by its name; empty for none.
    [[nodiscard]] QString ChosenClass() const;
    void SetChosenClass(const QString& name);

    // "dialogs/lastFolder": the folder of the file chosen last in any of the file dialogs.
    [[nodiscard]] QString LastFolder() const;
    void SetLastFolder(const QString& folder);

    // "fiche/pdf": the PDF file the worksheet was printed into last, offered the next time;
    // empty after a printer, or never printed. At most MaxSettingsPathLength characters.
    [[nodiscard]] QString WorksheetPdf() const;
    void SetWorksheetPdf(const QString& path);
};
