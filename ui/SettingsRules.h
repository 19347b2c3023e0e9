#pragma once

struct TCreationControls;
struct TKindControls;
class QCheckBox;
class QRadioButton;
class TSpinEdit;

// What an edit of a range value does: on every change, tick the kind and select a custom
// range; once the edit is done, order the pair Low, High: when High <= Low, High becomes
// Low + 1 (which runs High's own reactions). Ordering on every key would rewrite a number
// before its last digit is typed.
struct TRangeRule {
    QCheckBox* Tick;
    QRadioButton* Select;
    TSpinEdit* Low;
    TSpinEdit* High;
};

// The rule of a range that selects itself.
[[nodiscard]] TRangeRule RuleOf(const TKindControls& row);

void MarkRange(const TRangeRule& rule);
void OrderRange(const TRangeRule& rule);

// Ends the edit still open in any settings field, as leaving it would: a command reached by
// a key reads the settings without moving the focus.
void FinishSettingsEdits(const TCreationControls& controls);
