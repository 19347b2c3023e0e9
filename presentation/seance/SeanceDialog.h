#pragma once

#include "Question.h"
#include "Seance.h"
#include "Settings.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QRadioButton;
class QScreen;
class QSpinBox;
class TProfileChoice;
class TVoice;

// "Séance de calcul mental": what to show, the time per question, the answers, the correction,
// the screen. It shows the choices it is given, those of the last séance; the source is not
// among them: the shown tab picks it.
class TSeanceDialog : public QDialog {
public:
    TSeanceDialog(bool setAvailable, bool fileAvailable, TQuestionSource shown,
                  const TSeanceChoices& remembered, QWidget* window, TVoice* voice = nullptr);

    [[nodiscard]] TQuestionSource Source() const;
    // Count left at 0; the time as the projection's profile asks.
    [[nodiscard]] TSeanceSettings Settings() const;
    [[nodiscard]] QScreen* Screen() const;
    [[nodiscard]] bool ReadAloud() const;
    // The "Affichage adapté" chosen.
    [[nodiscard]] TDisplayProfile ChosenProfile() const;
    // The choices to keep for the next séance.
    [[nodiscard]] TSeanceChoices Choices() const;

    QRadioButton* FromSet;
    QRadioButton* FromFile;
    QSpinBox* Seconds;
    QCheckBox* ReadAloudBox;
    QCheckBox* AnswerAfter;
    QCheckBox* Correction;
    QComboBox* Screens;
    TProfileChoice* Profile; // the projection's "Affichage adapté"

private:
    TSeanceChoices remembered_;
};
