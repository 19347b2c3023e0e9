#pragma once

#include "DisplayProfile.h"

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

// The row of the practice and séance dialogs that chooses a profile: "Affichage adapté…", which
// opens the dialog of that name, and what the chosen profile changes.
class TProfileChoice : public QWidget {
public:
    // name: the button's object name; the summary's is name + "Resume". paper: for a printed
    // page, the summary says only what applies to paper (PaperProfile).
    TProfileChoice(const QString& name, const TDisplayProfile& profile, QWidget* parent,
                   bool paper = false);

    [[nodiscard]] const TDisplayProfile& Profile() const noexcept { return profile_; }
    void SetProfile(const TDisplayProfile& profile);

    // Told of a profile chosen in the dialog, with the one before it.
    std::function<void(const TDisplayProfile& before, const TDisplayProfile& chosen)> Chosen;

    QPushButton* Button;
    QLabel* Summary;

private:
    void Choose();

    TDisplayProfile profile_;
    bool paper_;
};
