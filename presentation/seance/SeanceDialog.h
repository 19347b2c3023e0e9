#pragma once

#include "Ladder.h"
#include "Question.h"
#include "Seance.h"
#include "Settings.h"

#include <QDialog>

class QCheckBox;
class TGroupsChoice;
struct TPracticeOffer;
class QComboBox;
class QLabel;
class QRadioButton;
class QScreen;
class QSpinBox;
class QVBoxLayout;
class TProfileChoice;
class TVoice;

// "Séance de calcul mental": what to show, the time per question, the answers, the correction,
// the screen. It shows the choices it is given, those of the last séance; the source is not
// among them: the shown tab picks it. fileCut: the file holds more questions than a séance
// takes, which a note says while the file is chosen.
class TSeanceDialog : public QDialog {
public:
    TSeanceDialog(bool setAvailable, bool fileAvailable, bool fileCut, TQuestionSource shown,
                  const TSeanceChoices& remembered, QWidget* window, TVoice* voice = nullptr);

    [[nodiscard]] TQuestionSource Source() const;
    // Count left at 0; the time as the projection's profile asks; for a belt's test, its time
    // split over its questions, the answer shown after none of them.
    [[nodiscard]] TSeanceSettings Settings() const;
    [[nodiscard]] QScreen* Screen() const;
    [[nodiscard]] bool ReadAloud() const;
    // The "Affichage adapté" chosen.
    [[nodiscard]] TDisplayProfile ChosenProfile() const;
    // The class answers on its devices, and sees the corrections there at the end.
    [[nodiscard]] bool Devices() const;
    [[nodiscard]] bool DeviceCorrections() const;
    // The choices to keep for the next séance.
    [[nodiscard]] TSeanceChoices Choices() const;
    // "Deux groupes", each group's questions taken from offer; Groups() from then on.
    void OfferGroups(TPracticeOffer offer, const TSeanceGroupsChoices& remembered);
    // nullptr until offered.
    [[nodiscard]] TGroupsChoice* Groups() const noexcept { return groups_; }
    // "Test de ceinture": the chosen class's belts, one of which the séance may be the test of,
    // instead of the set or the file; chosen when the last séance was the test of a belt of that
    // name, or when there is neither a set nor a file.
    void OfferBelts(const TLadder& ladder);
    // The belt whose test the séance is; nullptr for any other séance.
    [[nodiscard]] const TBelt* Belt() const;

    QRadioButton* FromSet;
    QRadioButton* FromFile;
    QLabel* FileLimit; // "Séance limitée aux 200 premières lignes"
    QSpinBox* Seconds;
    QCheckBox* ReadAloudBox;
    QCheckBox* AnswerAfter;
    QCheckBox* Correction;
    QCheckBox* DevicesBox;
    QCheckBox* DeviceCorrectionsBox;
    QComboBox* Screens;
    TProfileChoice* Profile; // the projection's "Affichage adapté"
    // With a class and its ladder: "Test de ceinture", its belts and what the test asks.
    QRadioButton* FromBelt = nullptr;
    QComboBox* Belts = nullptr;
    QLabel* BeltNote = nullptr;

private:
    // What each source and each time takes, from the choices made.
    void Follow();

    TSeanceChoices remembered_;
    QVBoxLayout* sources_ = nullptr;
    bool setAvailable_;
    bool fileAvailable_;
    TGroupsChoice* groups_ = nullptr;
    TLadder ladder_;
};

// "20 questions, 9 secondes chacune, 18 pour réussir"
[[nodiscard]] QString BeltSeanceNote(const TBelt& belt);
