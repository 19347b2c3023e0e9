#pragma once

struct TKindControls;
class QCheckBox;
class QRadioButton;
class TSpinEdit;

// What a change of a range value does: tick the kind, select a custom range, then order the
// pair Low, High: when High <= Low, High becomes Low + 1 (which runs High's own reaction).
struct TRangeRule {
    QCheckBox* Tick;
    QRadioButton* Select;
    TSpinEdit* Low;
    TSpinEdit* High;
};

// The rule of a range that selects itself.
[[nodiscard]] TRangeRule RuleOf(const TKindControls& row);

void ApplyRangeRule(const TRangeRule& rule);
