#pragma once

#include "SeanceDialog.h"

#include <QDialog>

class QComboBox;
class QRadioButton;
class QSpinBox;

// "Entraînement": the pupil's name, what to practise, the time per question. Its choices are
// remembered (QSettings); the shown tab picks the source.
// The name chosen last in the dialog, or empty.
[[nodiscard]] QString LastPracticeName();

class TPracticeDialog : public QDialog {
public:
    TPracticeDialog(bool setAvailable, bool fileAvailable, TSeanceSource shown, QWidget* window);

    [[nodiscard]] TSeanceSource Source() const;
    [[nodiscard]] QString Name() const;
    [[nodiscard]] int SecondsPerQuestion() const;
    // Writes the choices for the next run, the name first in the list of names.
    void Remember() const;

    QComboBox* Names;
    QRadioButton* FromSet;
    QRadioButton* FromFile;
    QSpinBox* Seconds;
};
