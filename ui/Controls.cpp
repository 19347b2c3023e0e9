/*
 * Copies the creation tab's settings between its controls and plain values, row by row. Reading
 * goes through KindOf and RangeOf, writing through WriteKind and WriteRange, which block the
 * number fields' signals. TForm1 writes the saved settings before it connects its handlers, but
 * the default settings after, and then the blocking matters.
 */
#include "Controls.h"

#include "Creation.h"
#include "SpinEdit.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QSignalBlocker>

namespace {

TKindSetting KindOf(const TKindControls& row) {
    return {row.Tick->isChecked(), row.Count->value(), RangeOf(row)};
}

void WriteRange(const TKindControls& row, const TRangeSetting& range) {
    (range.Custom ? row.Custom : row.Fixed)->setChecked(true);
    // Blocked until the function returns: a change signal would run MarkRange, which selects a
    // custom range and ticks the kind, overriding what was just written.
    const QSignalBlocker low(row.Low);
    const QSignalBlocker high(row.High);
    row.Low->setValue(range.Low);
    row.High->setValue(range.High);
}

void WriteKind(const TKindControls& row, const TKindSetting& kind) {
    row.Tick->setChecked(kind.Ticked);
    const QSignalBlocker count(row.Count);
    row.Count->setValue(kind.Count);
    WriteRange(row, kind.Range);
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
    settings.Shuffle = controls.Shuffle->isChecked();
    settings.NoDuplicates = controls.NoDuplicates->isChecked();
    return settings;
}

void WriteCreationSettings(const TCreationControls& controls, const TCreationSettings& settings) {
    WriteKind(controls[TKindRow::Addition], settings.Addition);
    WriteKind(controls[TKindRow::Subtraction], settings.Subtraction);
    WriteKind(controls[TKindRow::Multiplication], settings.Multiplication);
    WriteKind(controls[TKindRow::Division], settings.Division);
    // The quotient row shares its tick box and count with the division row, so only its range is
    // left to write.
    WriteRange(controls.Quotient, settings.Quotient);
    controls.Shuffle->setChecked(settings.Shuffle);
    controls.NoDuplicates->setChecked(settings.NoDuplicates);
}
