#pragma once

#include "Question.h"
#include "Seance.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QRadioButton;
class QScreen;
class QSpinBox;
class TVoice;

// "Séance de calcul mental": what to show, the time per question, the answers, the correction,
// the screen. Its choices are remembered (QSettings), the source excepted: the shown tab picks it.
class TSeanceDialog : public QDialog {
public:
    TSeanceDialog(bool setAvailable, bool fileAvailable, TQuestionSource shown, QWidget* window,
                  TVoice* voice = nullptr);

    [[nodiscard]] TQuestionSource Source() const;
    [[nodiscard]] TSeanceSettings Settings() const; // Count left at 0
    [[nodiscard]] QScreen* Screen() const;
    [[nodiscard]] bool ReadAloud() const;
    // Writes the choices for the next run.
    void Remember() const;

    QRadioButton* FromSet;
    QRadioButton* FromFile;
    QSpinBox* Seconds;
    QCheckBox* ReadAloudBox;
    QCheckBox* AnswerAfter;
    QCheckBox* Correction;
    QComboBox* Screens;
};
