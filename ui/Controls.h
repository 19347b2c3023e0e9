#pragma once

#include <QList>

#include <array>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;
class TSpinEdit;

// One range of a kind of exercise on the creation tab, with the kind's tick box and count.
// The quotients of the divisions are a second range of the division kind, so their row
// shares its tick box and count.
struct TKindControls {
    QCheckBox* Tick;
    QRadioButton* Fixed; // "de 1 à 10"
    QRadioButton* Custom;
    TSpinEdit* Low;
    TSpinEdit* High;
    TSpinEdit* Count;
};

// Addition, subtraction, multiplication and division in the order the creation visits them.
enum class TKindRow { Addition, Subtraction, Multiplication, Division };

struct TCreationControls {
    std::array<TKindControls, 4> Kinds;
    TKindControls Quotient;
    QCheckBox* Shuffle;      // "mélanger"
    QCheckBox* NoDuplicates; // "sans doublon"

    [[nodiscard]] const TKindControls& operator[](TKindRow row) const {
        return Kinds[static_cast<std::size_t>(row)];
    }
};

// What each tab shows and steps with, so that a key or a command names a role, not a control.
struct TTabControls {
    QWidget* Page;
    QPushButton* Forward;
    QPushButton* Back;
    QAbstractButton* Answer;
    QPushButton* Slideshow;
    QWidget* SettingsPanel; // hidden in the slideshow
    QList<QLabel*> Displays;
};

struct TCreationSettings;
struct TRangeSetting;

// What "Créer" reads from the settings panel, as plain values.
[[nodiscard]] TRangeSetting RangeOf(const TKindControls& row);
[[nodiscard]] TCreationSettings ReadCreationSettings(const TCreationControls& controls);
// Shows the settings on the panel as they are, running no reaction of the fields: a saved
// state was consistent when it was saved, and an inverted range must stay inverted.
void WriteCreationSettings(const TCreationControls& controls, const TCreationSettings& settings);
