#pragma once

#include "Ladder.h"
#include "SeanceDialog.h"
#include "SeriesPreset.h"
#include "Settings.h"

#include <QDialog>

#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QPushButton;
class QLabel;
class QRadioButton;
class QSpinBox;
class TElidingComboBox;
class TProfileChoice;
class TVoice;

// A pupil of the chosen class, as the dialog offers them.
struct TPupilOffer {
    QString Name;
    std::optional<TBelt> Belt; // the belt they sit next; nothing without a ladder
    bool Completed = false;    // every belt obtained
    std::size_t Due = 0;       // facts of their review boxes due today
    TDisplayProfile Profile{}; // their "Affichage adapté", kept with the class
    std::string NextBelt{};    // the belt after Belt; empty when Belt is the ladder's last
};

// What the dialog offers: the set, the file, and the presets by name (shipped ones first); with
// a class chosen, its pupils.
struct TPracticeOffer {
    bool Set = false;
    bool File = false;
    std::vector<TSeriesPreset> Presets;
    std::size_t ShippedCount = 0; // the first ShippedCount presets are the shipped ones
    QString ClassPath;            // the chosen class's file; empty: names are typed
    std::vector<TPupilOffer> Pupils;
    bool FileCut = false; // the file holds more questions than a round takes
};

// "Entraînement": the pupil's name, what to practise, the time per question. It shows the
// choices it is given, those of the last round: a preset practised last is offered again;
// otherwise the shown tab picks between the set and the file.
class TPracticeDialog : public QDialog {
public:
    TPracticeDialog(TPracticeOffer offer, TQuestionSource shown, const TPracticeChoices& remembered,
                    QWidget* window, TVoice* voice = nullptr);

    [[nodiscard]] TQuestionSource Source() const;
    // The preset chosen in the list (meaningful when there is one).
    [[nodiscard]] const TSeriesPreset& Preset() const;
    [[nodiscard]] QString Name() const;
    // The pupil of the class whose name was picked; nullptr without one.
    [[nodiscard]] const TPupilOffer* Pupil() const;
    [[nodiscard]] const QString& ClassPath() const noexcept { return offer_.ClassPath; }
    // "Passer ma ceinture (jaune)": the picked pupil's belt's test, instead of any source.
    [[nodiscard]] bool SitsBelt() const;
    // "Révisions du jour (12)": the facts due first, then the round.
    [[nodiscard]] bool WithReviews() const;
    [[nodiscard]] int SecondsPerQuestion() const;
    [[nodiscard]] bool ReadAloud() const;
    // The "Affichage adapté" chosen: a picked pupil's own, unless changed here for this round.
    [[nodiscard]] TDisplayProfile ChosenProfile() const;
    // The choices to keep for the next round, the name first in the list of names. A pupil of
    // the class leaves the practice's own profile as it was, and its voice when their profile
    // chose it: theirs is kept with the class, and changed there.
    [[nodiscard]] TPracticeChoices Choices() const;

    QComboBox* Names;
    QRadioButton* FromSet;
    QRadioButton* FromFile;
    QLabel* FileLimit; // "Entraînement limité aux 200 premières lignes"
    QRadioButton* FromPreset;
    TElidingComboBox* Presets; // a long name cut with "…", whole in its tooltip
    QSpinBox* Seconds;
    QCheckBox* ReadAloudBox;
    TProfileChoice* Profile; // the pupil's "Affichage adapté"; a picked pupil's own
    // With a class chosen: its names as large buttons, one picked at a time.
    QButtonGroup* PupilButtons = nullptr;
    QRadioButton* FromBelt = nullptr;
    QCheckBox* Reviews = nullptr;

private:
    void PupilPicked();

    TPracticeOffer offer_;
    TPracticeChoices remembered_;
    QPushButton* start_ = nullptr; // "Commencer", waiting for a pupil of the class
};
