/*
 * Saves and restores the creation settings as nested groups of keys in a QSettings store. Reading
 * and writing walk the same tree: an outer group, one inner group per kind, and the custom, low,
 * high, ticked and count keys inside it. The open group is state held by the store, so each helper
 * closes what it opens and must be called with the outer group already open. Reading falls back
 * key by key, so one damaged value does not discard its neighbours.
 */
#include "WindowSettings.h"

#include <QString>
#include <QVariant>

#include <limits>

namespace {

// The creation's groups, in the order the creation visits the kinds.
const QString kCreation = QStringLiteral("creation");
const QString kAddition = QStringLiteral("addition");
const QString kSubtraction = QStringLiteral("subtraction");
const QString kMultiplication = QStringLiteral("multiplication");
const QString kDivision = QStringLiteral("division"); // its range is the divisors'
const QString kQuotient = QStringLiteral("quotient");

// A value read back as it was written: a whole 32-bit number, or the default.
std::int32_t IntOr(const QSettings& store, const QString& key, std::int32_t fallback) {
    const QVariant value = store.value(key);
    bool ok = false;
    // A missing key or non-numeric text clears ok. Reading 64 bits first lets the range check see
    // an oversized number: 3000000000 exceeds 2147483647 and gives the fallback instead of a
    // wrapped value.
    const qlonglong n = value.toLongLong(&ok);
    if (!ok || n < std::numeric_limits<std::int32_t>::min() ||
        n > std::numeric_limits<std::int32_t>::max())
        return fallback;
    return static_cast<std::int32_t>(n);
}

// "true" or "false" as the store writes them, or the default (QVariant takes any other
// text but "0" for true).
bool BoolOr(const QSettings& store, const QString& key, bool fallback) {
    // A missing key gives an empty string, which matches neither word and so ends at the fallback.
    const QString text = store.value(key).toString();
    if (text == u"true")
        return true;
    if (text == u"false")
        return false;
    return fallback;
}

TRangeSetting ReadRange(QSettings& store, const QString& group, const TRangeSetting& fallback) {
    store.beginGroup(group);
    const TRangeSetting range{BoolOr(store, QStringLiteral("custom"), fallback.Custom),
                              IntOr(store, QStringLiteral("low"), fallback.Low),
                              IntOr(store, QStringLiteral("high"), fallback.High)};
    store.endGroup();
    return range;
}

TKindSetting ReadKind(QSettings& store, const QString& group, const TKindSetting& fallback) {
    TKindSetting kind;
    // ReadRange opens the group itself, so this comes before beginGroup; called after it, the keys
    // would be sought under creation/addition/addition.
    kind.Range = ReadRange(store, group, fallback.Range);
    store.beginGroup(group);
    kind.Ticked = BoolOr(store, QStringLiteral("ticked"), fallback.Ticked);
    kind.Count = IntOr(store, QStringLiteral("count"), fallback.Count);
    store.endGroup();
    return kind;
}

void WriteRange(QSettings& store, const QString& group, const TRangeSetting& range) {
    store.beginGroup(group);
    store.setValue(QStringLiteral("custom"), range.Custom);
    store.setValue(QStringLiteral("low"), range.Low);
    store.setValue(QStringLiteral("high"), range.High);
    store.endGroup();
}

// Group and key names must stay the same as in ReadKind, or saved values silently come back as
// defaults.
void WriteKind(QSettings& store, const QString& group, const TKindSetting& kind) {
    WriteRange(store, group, kind.Range);
    store.beginGroup(group);
    store.setValue(QStringLiteral("ticked"), kind.Ticked);
    store.setValue(QStringLiteral("count"), kind.Count);
    store.endGroup();
}

} // namespace

TCreationSettings TWindowSettings::Creation() {
    const TCreationSettings defaults;
    TCreationSettings settings;
    store_.beginGroup(kCreation);
    settings.Addition = ReadKind(store_, kAddition, defaults.Addition);
    settings.Subtraction = ReadKind(store_, kSubtraction, defaults.Subtraction);
    settings.Multiplication = ReadKind(store_, kMultiplication, defaults.Multiplication);
    settings.Division = ReadKind(store_, kDivision, defaults.Division);
    settings.Quotient = ReadRange(store_, kQuotient, defaults.Quotient);
    // Shuffle belongs to no kind, so its key sits directly in the outer group, as
    // creation/shuffle.
    settings.Shuffle = BoolOr(store_, QStringLiteral("shuffle"), defaults.Shuffle);
    store_.endGroup();
    return settings;
}

void TWindowSettings::SetCreation(const TCreationSettings& settings) {
    store_.beginGroup(kCreation);
    WriteKind(store_, kAddition, settings.Addition);
    WriteKind(store_, kSubtraction, settings.Subtraction);
    WriteKind(store_, kMultiplication, settings.Multiplication);
    WriteKind(store_, kDivision, settings.Division);
    WriteRange(store_, kQuotient, settings.Quotient);
    store_.setValue(QStringLiteral("shuffle"), settings.Shuffle);
    // Left open, the group would prefix the next call's keys, giving creation/creation.
    store_.endGroup();
}
