#include "Controls.h"

#include "Creation.h"
#include "SpinEdit.h"

#include <QCheckBox>
#include <QRadioButton>

namespace {

TKindSetting KindOf(const TKindControls& row) {
    return {row.Tick->isChecked(), row.Count->value(), RangeOf(row)};
}

} // namespace

TRangeSetting RangeOf(const TKindControls& row) {
    return {row.Custom->isChecked(), row.Low->value(), row.High->value()};
}

TCreationSettings ReadCreationSettings(const TCreationControls& controls) {
    TCreationSettings settings;
    settings.Addition = KindOf(controls[TKindRow::Addition]);
    settings.Subtraction = KindOf(controls[TKindRow::Subtraction]);
    settings.Multiplication = KindOf(controls[TKindRow::Multiplication]);
    settings.Division = KindOf(controls[TKindRow::Division]);
    settings.Quotient = RangeOf(controls.Quotient);
    return settings;
}
