#pragma once

#include "DisplayProfile.h"
#include "InstalledFaces.h"

#include <QDialog>
#include <QFont>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QPushButton;

// "7 × 8 = 56" as the profile shows it: its face, spacing, colours and contrast.
class TProfilePreview : public QWidget {
public:
    TProfilePreview(const QFont& usual, QWidget* parent);
    void SetProfile(const TDisplayProfile& profile);
    [[nodiscard]] const TDisplayProfile& Profile() const noexcept { return profile_; }
    // The text it shows, typeset.
    [[nodiscard]] static QString Sample();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont usual_;
    TDisplayProfile profile_;
};

// "Affichage adapté": a pupil's or the projection's profile. It shows the profile it is given
// and gives back the one chosen; "Par défaut" brings back the usual display. A face offered by
// name that is not installed cannot be chosen, and names the package that installs it.
class TAdaptedDisplayDialog : public QDialog {
public:
    // usual: the face questions are shown in without a profile. installed: the families the
    // font database has (the test gives its own).
    TAdaptedDisplayDialog(const TDisplayProfile& profile, const QFont& usual, QWidget* parent,
                          const QStringList& installed = InstalledFamilies());

    [[nodiscard]] TDisplayProfile Profile() const;
    // Shows profile in every choice.
    void Show(const TDisplayProfile& profile);

    QComboBox* Face;
    TProfilePreview* Preview;
    QComboBox* Spacing;
    QComboBox* Digits;
    QComboBox* Contrast;
    QComboBox* Time;
    QCheckBox* ReadAloud;
    QPushButton* Defaults;

private:
    void ShowPreview();
};

// "Par défaut", or what a profile changes ("OpenDyslexic, unités à milliers, × 1,5"), for the
// row of a dialog that offers it.
[[nodiscard]] QString ProfileSummary(const TDisplayProfile& profile);
