#pragma once

#include "SeanceDialog.h"
#include "SeriesPreset.h"
#include "Settings.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QRadioButton;
class QSpinBox;
class TVoice;

// What the dialog offers: the set, the file, and the presets by name (shipped ones first).
struct TPracticeOffer {
    bool Set = false;
    bool File = false;
    std::vector<TSeriesPreset> Presets;
    std::size_t ShippedCount = 0; // the first ShippedCount presets are the shipped ones
    bool FileCut = false;         // the file holds more questions than a round takes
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
    [[nodiscard]] int SecondsPerQuestion() const;
    [[nodiscard]] bool ReadAloud() const;
    // The choices to keep for the next round, the name first in the list of names.
    [[nodiscard]] TPracticeChoices Choices() const;

    QComboBox* Names;
    QRadioButton* FromSet;
    QRadioButton* FromFile;
    QLabel* FileLimit; // "Entraînement limité aux 200 premières lignes"
    QRadioButton* FromPreset;
    QComboBox* Presets;
    QSpinBox* Seconds;
    QCheckBox* ReadAloudBox;

private:
    TPracticeOffer offer_;
    TPracticeChoices remembered_;
};
