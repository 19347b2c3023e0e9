/*
 * Applies a range's rule to its controls, marking on a change and ordering once the edit is done,
 * and ends open edits in the settings fields.
 */
#include "SettingsRules.h"

#include "Controls.h"
#include "SpinEdit.h"
#include "Wrap32.h"

#include <QCheckBox>
#include <QRadioButton>

TRangeRule RuleOf(const TKindControls& row) {
    return {row.Tick, row.Custom, row.Low, row.High};
}

void MarkRange(const TRangeRule& rule) {
    rule.Tick->setChecked(true);
    rule.Select->setChecked(true);
}

void OrderRange(const TRangeRule& rule) {
    // Equal bounds are reordered too: 5 and 5 become 5 and 6, while 5 and 6 stay.
    if (rule.High->value() <= rule.Low->value())
        rule.High->setValue(WrapAdd(rule.Low->value(), 1));
}

void FinishSettingsEdits(const TCreationControls& controls) {
    const auto finish = [](const TKindControls& row) {
        for (TSpinEdit* field : {row.Count, row.Low, row.High})
            field->FinishEdit();
    };
    for (const TKindControls& row : controls.Kinds)
        finish(row);
    finish(controls.Quotient);
}
