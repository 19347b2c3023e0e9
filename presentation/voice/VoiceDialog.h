#pragma once

#include "Voice.h"

#include <QDialog>

#include <optional>

class QComboBox;
class QLabel;
class QPushButton;
class QSlider;

// "Voix" of the "Séance" menu: the French voice, its rate and volume, and "Essayer" to hear them.
// "OK" gives the choice to the voice, and to the caller to keep for the next runs; "Annuler" puts
// back the one before, as "Essayer" has already changed it. It opens at once: while the voice is
// looked for it says "Recherche de la voix…" with all disabled, and fills itself when the voice
// answers. Without a French voice all is disabled and says what to install.
class TVoiceDialog : public QDialog {
public:
    TVoiceDialog(TVoice& voice, QWidget* parent);

    // What the controls show.
    [[nodiscard]] TVoiceChoice Choice() const;
    // The choice "OK" made, to keep; nothing after "Annuler" or without a voice to choose (a
    // choice made before is kept for its return).
    [[nodiscard]] const std::optional<TVoiceChoice>& Chosen() const noexcept { return chosen_; }
    void done(int result) override;

    QComboBox* Voices;
    QSlider* Rate;
    QSlider* Volume;
    QPushButton* Try;
    QLabel* Note; // the search, or the hint without a voice; else hidden

private:
    // The voice as it is now: its list, its choice, or the note of its state.
    void ShowVoice();
    void TryChoice();

    TVoice& voice_;
    TVoiceChoice before_;
    std::optional<TVoiceChoice> chosen_;
};
