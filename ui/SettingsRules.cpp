#include "SettingsRules.h"

#include "Controls.h"
#include "SpinEdit.h"
#include "Wrap32.h"

#include <QCheckBox>
#include <QRadioButton>

TRangeRule RuleOf(const TKindControls& row) {
    return {row.Tick, row.Custom, row.Low, row.High};
}

void ApplyRangeRule(const TRangeRule& rule) {
    rule.Tick->setChecked(true);
    rule.Select->setChecked(true);
    if (rule.High->value() <= rule.Low->value())
        rule.High->setValue(WrapAdd(rule.Low->value(), 1));
}
