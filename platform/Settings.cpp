#include "Settings.h"
#include "CoreText.h"

#include "SeriesFields.h"

#include <QSettings>
#include <QVariant>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// The keys, as every earlier version wrote them: a teacher's settings survive an upgrade.

// The creation's groups, in the order the creation visits the kinds.
const QString kCreation = QStringLiteral("creation");
const QString kAddition = QStringLiteral("addition");
const QString kSubtraction = QStringLiteral("subtraction");
const QString kMultiplication = QStringLiteral("multiplication");
const QString kDivision = QStringLiteral("division"); // its range is the divisors'
const QString kQuotient = QStringLiteral("quotient");
const QString kTicked = QStringLiteral("ticked");
const QString kCount = QStringLiteral("count");
const QString kCustom = QStringLiteral("custom");
const QString kLow = QStringLiteral("low");
const QString kHigh = QStringLiteral("high");
const QString kShuffle = QStringLiteral("shuffle");
const QString kNoDuplicates = QStringLiteral("noDuplicates"); // "sans doublon"

// One key per choice of the series, named by the choice's own key ("serie_guidee/tables.de").
const QString kSeries = QStringLiteral("serie_guidee/");
const QString kSeriesLevel = QStringLiteral("serie_guidee/niveau");
const QString kDefaultLevel = QStringLiteral("CE2");
constexpr qsizetype kMaxLevelLength = 16; // "CE2", "CM1": a level's name is short
// An array of the presets' texts: serie_prereglages/size, serie_prereglages/1/texte…
const QString kPresets = QStringLiteral("serie_prereglages");
const QString kPresetText = QStringLiteral("texte");

const QString kSeanceSeconds = QStringLiteral("seance/secondes");
const QString kSeanceAnswerAfter = QStringLiteral("seance/reponseApres");
const QString kSeanceCorrection = QStringLiteral("seance/correction");
const QString kSeanceReadAloud = QStringLiteral("seance/voix");
const QString kSeanceScreen = QStringLiteral("seance/ecran");
const QString kSeanceDevices = QStringLiteral("seance/appareils");
const QString kSeanceDeviceCorrections = QStringLiteral("seance/appareilsCorrection");
const QString kClassPort = QStringLiteral("classe/port");
constexpr std::uint16_t kDefaultClassPort = 8080;

const QString kPracticeNames = QStringLiteral("entrainement/prenoms");
const QString kPracticeSeconds = QStringLiteral("entrainement/secondes");
const QString kPracticeFromPreset = QStringLiteral("entrainement/depuisPrereglage");
const QString kPracticePreset = QStringLiteral("entrainement/prereglage");
// A user may save a preset under a shipped one's name: which of the two was chosen.
const QString kPracticeOwnPreset = QStringLiteral("entrainement/prereglagePersonnel");
const QString kPracticeReadAloud = QStringLiteral("entrainement/voix");

const QString kVoiceName = QStringLiteral("voix/nom");
const QString kVoiceRate = QStringLiteral("voix/debit");
const QString kVoiceVolume = QStringLiteral("voix/volume");

const QString kLastFolder = QStringLiteral("dialogs/lastFolder");

// A whole number within low..high as it was written, or the default.
std::int64_t IntOr(const QSettings& store, const QString& key, std::int64_t low, std::int64_t high,
                   std::int64_t fallback) {
    bool ok = false;
    const qlonglong n = store.value(key).toLongLong(&ok);
    return ok && n >= low && n <= high ? n : fallback;
}

std::int32_t Int32Or(const QSettings& store, const QString& key, std::int32_t fallback) {
    return static_cast<std::int32_t>(IntOr(store, key, std::numeric_limits<std::int32_t>::min(),
                                           std::numeric_limits<std::int32_t>::max(), fallback));
}

int SecondsOr(const QSettings& store, const QString& key, int fallback) {
    return static_cast<int>(IntOr(store, key, 0, MaxSecondsPerQuestion, fallback));
}

// "true" or "false" as the store writes them, or the default (QVariant takes any other text
// but "0" for true).
bool BoolOr(const QSettings& store, const QString& key, bool fallback) {
    const QString text = store.value(key).toString();
    if (text == u"true")
        return true;
    if (text == u"false")
        return false;
    return fallback;
}

// A number within low..high, or the default; "nan" is within no range.
double DoubleOr(const QSettings& store, const QString& key, double low, double high,
                double fallback) {
    bool ok = false;
    const double value = store.value(key).toDouble(&ok);
    return ok && value >= low && value <= high ? value : fallback;
}

TRangeSetting ReadRange(QSettings& store, const QString& group, const TRangeSetting& fallback) {
    store.beginGroup(group);
    const TRangeSetting range{BoolOr(store, kCustom, fallback.Custom),
                              Int32Or(store, kLow, fallback.Low),
                              Int32Or(store, kHigh, fallback.High)};
    store.endGroup();
    return range;
}

TKindSetting ReadKind(QSettings& store, const QString& group, const TKindSetting& fallback) {
    TKindSetting kind;
    kind.Range = ReadRange(store, group, fallback.Range);
    store.beginGroup(group);
    kind.Ticked = BoolOr(store, kTicked, fallback.Ticked);
    kind.Count = Int32Or(store, kCount, fallback.Count);
    store.endGroup();
    return kind;
}

void WriteRange(QSettings& store, const QString& group, const TRangeSetting& range) {
    store.beginGroup(group);
    store.setValue(kCustom, range.Custom);
    store.setValue(kLow, range.Low);
    store.setValue(kHigh, range.High);
    store.endGroup();
}

void WriteKind(QSettings& store, const QString& group, const TKindSetting& kind) {
    WriteRange(store, group, kind.Range);
    store.beginGroup(group);
    store.setValue(kTicked, kind.Ticked);
    store.setValue(kCount, kind.Count);
    store.endGroup();
}

QString SeriesKey(const TSeriesField& field) {
    return kSeries + CoreText(field.Key);
}

// What the series' dialog can show for the choice.
bool Accepts(const TSeriesField& field, std::int64_t value) {
    switch (field.Type) {
    case TSeriesField::TType::Number:
    case TSeriesField::TType::Toggle:
        return value >= field.Min && value <= field.Max;
    case TSeriesField::TType::Choice:
        return std::ranges::find(field.Values, value) != field.Values.end();
    case TSeriesField::TType::Flags:
        return value >= 0 && value < (std::int64_t{1} << field.Values.size());
    }
    return false;
}

} // namespace

TCreationSettings TSettings::Creation() const {
    QSettings store;
    const TCreationSettings defaults = FirstStartSettings();
    TCreationSettings settings;
    store.beginGroup(kCreation);
    settings.Addition = ReadKind(store, kAddition, defaults.Addition);
    settings.Subtraction = ReadKind(store, kSubtraction, defaults.Subtraction);
    settings.Multiplication = ReadKind(store, kMultiplication, defaults.Multiplication);
    settings.Division = ReadKind(store, kDivision, defaults.Division);
    settings.Quotient = ReadRange(store, kQuotient, defaults.Quotient);
    settings.Shuffle = BoolOr(store, kShuffle, defaults.Shuffle);
    // Ticked for a teacher whose settings come from before the box too.
    settings.NoDuplicates = BoolOr(store, kNoDuplicates, defaults.NoDuplicates);
    store.endGroup();
    return settings;
}

void TSettings::SetCreation(const TCreationSettings& settings) {
    QSettings store;
    store.beginGroup(kCreation);
    WriteKind(store, kAddition, settings.Addition);
    WriteKind(store, kSubtraction, settings.Subtraction);
    WriteKind(store, kMultiplication, settings.Multiplication);
    WriteKind(store, kDivision, settings.Division);
    WriteRange(store, kQuotient, settings.Quotient);
    store.setValue(kShuffle, settings.Shuffle);
    store.setValue(kNoDuplicates, settings.NoDuplicates);
    store.endGroup();
}

TSeriesSettings TSettings::Series() const {
    const QSettings store;
    TSeriesSettings settings;
    for (const TSeriesField& field : SeriesFields()) {
        const std::int64_t value =
            IntOr(store, SeriesKey(field), std::numeric_limits<std::int32_t>::min(),
                  std::numeric_limits<std::int32_t>::max(), field.Get({}));
        if (Accepts(field, value))
            field.Set(settings, static_cast<std::int32_t>(value));
    }
    return Normalised(settings);
}

void TSettings::SetSeries(const TSeriesSettings& settings) {
    QSettings store;
    for (const TSeriesField& field : SeriesFields())
        store.setValue(SeriesKey(field), field.Get(settings));
}

QString TSettings::SeriesLevel() const {
    const QString level = QSettings().value(kSeriesLevel).toString().trimmed();
    return level.isEmpty() || level.size() > kMaxLevelLength ? kDefaultLevel : level;
}

void TSettings::SetSeriesLevel(const QString& level) {
    QSettings().setValue(kSeriesLevel, level);
}

QStringList TSettings::PresetTexts() const {
    QSettings store;
    // Never more than the entries there are: a size edited by hand could ask for billions.
    store.beginGroup(kPresets);
    const qsizetype entries = store.childGroups().size();
    store.endGroup();
    QStringList texts;
    const qsizetype count = std::min<qsizetype>(store.beginReadArray(kPresets), entries);
    for (int i = 0; i < count; ++i) {
        store.setArrayIndex(i);
        texts << store.value(kPresetText).toString();
    }
    store.endArray();
    return texts;
}

void TSettings::SetPresetTexts(const QStringList& texts) {
    QSettings store;
    store.remove(kPresets);
    store.beginWriteArray(kPresets, static_cast<int>(texts.size()));
    for (int i = 0; i < texts.size(); ++i) {
        store.setArrayIndex(i);
        store.setValue(kPresetText, texts[i]);
    }
    store.endArray();
}

TSeanceChoices TSettings::Seance() const {
    const QSettings store;
    const TSeanceChoices defaults;
    return {SecondsOr(store, kSeanceSeconds, defaults.Seconds),
            BoolOr(store, kSeanceAnswerAfter, defaults.AnswerAfter),
            BoolOr(store, kSeanceCorrection, defaults.Correction),
            BoolOr(store, kSeanceReadAloud, defaults.ReadAloud),
            store.value(kSeanceScreen, defaults.Screen).toString(),
            BoolOr(store, kSeanceDevices, defaults.Devices),
            BoolOr(store, kSeanceDeviceCorrections, defaults.DeviceCorrections)};
}

void TSettings::SetSeance(const TSeanceChoices& choices) {
    QSettings store;
    store.setValue(kSeanceSeconds, choices.Seconds);
    store.setValue(kSeanceReadAloud, choices.ReadAloud);
    store.setValue(kSeanceAnswerAfter, choices.AnswerAfter);
    store.setValue(kSeanceCorrection, choices.Correction);
    store.setValue(kSeanceScreen, choices.Screen);
    store.setValue(kSeanceDevices, choices.Devices);
    store.setValue(kSeanceDeviceCorrections, choices.DeviceCorrections);
}

std::uint16_t TSettings::ClassPort() const {
    const QSettings store;
    return static_cast<std::uint16_t>(IntOr(store, kClassPort, 0, 65535, kDefaultClassPort));
}

void TSettings::SetClassPort(std::uint16_t port) {
    QSettings store;
    store.setValue(kClassPort, port);
}

TPracticeChoices TSettings::Practice() const {
    const QSettings store;
    const TPracticeChoices defaults;
    return {store.value(kPracticeNames, defaults.Names).toStringList(),
            SecondsOr(store, kPracticeSeconds, defaults.Seconds),
            BoolOr(store, kPracticeFromPreset, defaults.FromPreset),
            store.value(kPracticePreset, defaults.Preset).toString(),
            BoolOr(store, kPracticeOwnPreset, defaults.OwnPreset),
            BoolOr(store, kPracticeReadAloud, defaults.ReadAloud)};
}

void TSettings::SetPractice(const TPracticeChoices& choices) {
    QSettings store;
    store.setValue(kPracticeNames, choices.Names);
    store.setValue(kPracticeSeconds, choices.Seconds);
    store.setValue(kPracticeFromPreset, choices.FromPreset);
    store.setValue(kPracticePreset, choices.Preset);
    store.setValue(kPracticeOwnPreset, choices.OwnPreset);
    store.setValue(kPracticeReadAloud, choices.ReadAloud);
}

std::optional<TVoiceChoice> TSettings::Voice(const TVoiceChoice& current) const {
    const QSettings store;
    if (!store.contains(kVoiceName) && !store.contains(kVoiceRate) && !store.contains(kVoiceVolume))
        return std::nullopt;
    return TVoiceChoice{store.value(kVoiceName, current.Name).toString(),
                        DoubleOr(store, kVoiceRate, -1, 1, current.Rate),
                        DoubleOr(store, kVoiceVolume, 0, 1, current.Volume)};
}

void TSettings::SetVoice(const TVoiceChoice& choice) {
    QSettings store;
    store.setValue(kVoiceName, choice.Name);
    store.setValue(kVoiceRate, choice.Rate);
    store.setValue(kVoiceVolume, choice.Volume);
}

QString TSettings::LastFolder() const {
    return QSettings().value(kLastFolder).toString();
}

void TSettings::SetLastFolder(const QString& folder) {
    QSettings().setValue(kLastFolder, folder);
}
