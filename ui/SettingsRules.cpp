#include "SettingsRules.h"

#include "SpinEdit.h"
#include "Wrap32.h"

#include <QCheckBox>
#include <QRadioButton>

void ApplyRangeRule(const TRangeRule& rule) {
    rule.Tick->setChecked(true);
    rule.Select->setChecked(true);
    if (rule.High->value() <= rule.Low->value())
        rule.High->setValue(WrapAdd(rule.Low->value(), 1));
}
