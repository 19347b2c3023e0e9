#include "Settings.h"
#include "CoreText.h"

#include "FileNames.h"
#include "Ladder.h"
#include "SeriesFields.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QSettings>
#include <QTemporaryDir>
#include <QVariant>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <utility>

#include <sys/stat.h>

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
const QString kSeanceProfile = QStringLiteral("seance/affichage");
const QString kSeanceDevices = QStringLiteral("seance/appareils");
const QString kSeanceDeviceCorrections = QStringLiteral("seance/appareilsCorrection");
const QString kSeanceBelt = QStringLiteral("seance/ceinture");
const QString kClassPort = QStringLiteral("classe/port");
constexpr std::uint16_t kDefaultClassPort = 8080;

const QString kGroupsTwo = QStringLiteral("seance/deuxGroupes");
const QString kGroupsOwnTimes = QStringLiteral("seance/tempsParGroupe");
// Each group's keys under "seance/groupe1/", "seance/groupe2/".
const QString kGroupName = QStringLiteral("nom");
const QString kGroupSource = QStringLiteral("source");
const QString kGroupPreset = QStringLiteral("prereglage");
const QString kGroupOwnPreset = QStringLiteral("prereglagePersonnel");
const QString kGroupSeconds = QStringLiteral("secondes");
// The sources by name, in TQuestionSource's order.
const std::array<QString, 3> kGroupSources{QStringLiteral("serie"), QStringLiteral("fichier"),
                                           QStringLiteral("prereglage")};

const QString kPracticeNames = QStringLiteral("entrainement/prenoms");
const QString kPracticeSeconds = QStringLiteral("entrainement/secondes");
const QString kPracticeFromPreset = QStringLiteral("entrainement/depuisPrereglage");
const QString kPracticePreset = QStringLiteral("entrainement/prereglage");
// A user may save a preset under a shipped one's name: which of the two was chosen.
const QString kPracticeOwnPreset = QStringLiteral("entrainement/prereglagePersonnel");
const QString kPracticeReadAloud = QStringLiteral("entrainement/voix");
const QString kPracticeProfile = QStringLiteral("entrainement/affichage");

const QString kVoiceName = QStringLiteral("voix/nom");
const QString kVoiceRate = QStringLiteral("voix/debit");
const QString kVoiceVolume = QStringLiteral("voix/volume");

const QString kLastFolder = QStringLiteral("dialogs/lastFolder");
const QString kChosenClass = QStringLiteral("classe/choisie");
const QString kWorksheetPdf = QStringLiteral("fiche/pdf");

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

// A text of at most maxLength characters, or the default.
QString TextOr(const QSettings& store, const QString& key, qsizetype maxLength,
               const QString& fallback) {
    const QVariant value = store.value(key);
    if (!value.isValid())
        return fallback;
    const QString text = value.toString();
    return text.size() <= maxLength ? text : fallback;
}

// A profile in its text form, or the default's.
TDisplayProfile ProfileOr(const QSettings& store, const QString& key) {
    const QString text = TextOr(store, key, qsizetype(MaxProfileTextBytes), QString());
    return ReadProfile(text.toStdString()).value_or(TDisplayProfile{});
}

// The default profile is no key at all: a file of an earlier version is written back as it was.
// A belt's name as a ladder holds it: at most MaxBeltNameBytes bytes of UTF-8; else none.
QString BeltNameOr(const QSettings& store, const QString& key) {
    const QString name = TextOr(store, key, qsizetype(MaxBeltNameBytes), QString());
    return name.toUtf8().size() <= qsizetype(MaxBeltNameBytes) ? name : QString();
}

void WriteProfile(QSettings& store, const QString& key, const TDisplayProfile& profile) {
    if (profile.IsDefault())
        store.remove(key);
    else
        store.setValue(key, CoreText(ProfileText(profile)));
}

// The pupils' names as kept: the most recent first, none empty or too long.
QStringList KeptNames(const QStringList& names) {
    QStringList kept;
    for (const QString& name : names) {
        if (kept.size() == MaxPupilNames)
            break;
        if (!name.isEmpty() && name.size() <= MaxPupilNameLength)
            kept << name;
    }
    return kept;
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

// Where the settings file is, and what was found there.
class TSettingsFile {
public:
    // The store, once the file has been found usable or set aside.
    std::unique_ptr<QSettings> Open() {
        const QString path = TSettings::FilePath();
        QMutexLocker lock(&mutex_);
        if (!Usable(path)) {
            // Left as it is: the run keeps its settings in a file of its own.
            if (!scratch_)
                scratch_ = std::make_unique<QTemporaryDir>();
            return std::make_unique<QSettings>(scratch_->filePath(QStringLiteral("zifrano.conf")),
                                               QSettings::IniFormat);
        }
        return std::make_unique<QSettings>(path, QSettings::IniFormat);
    }

    QString TakeNote() {
        QMutexLocker lock(&mutex_);
        return std::exchange(note_, QString());
    }

private:
    // A file that is no larger than a settings file gets and is a regular file, or no file yet.
    // Looked at on every use: a stat is cheap, and reading a huge file for each setting is not.
    bool Usable(const QString& path) {
        const QByteArray name = NativeFileName(path);
        struct stat info {};
        if (::stat(name.constData(), &info) != 0)
            return true; // none yet, or past a link that points nowhere: the writes make it
        if (S_ISREG(info.st_mode) && info.st_size <= MaxSettingsFileBytes)
            return true;
        const QString aside = path + QStringLiteral(".abîmé");
        if (std::rename(name.constData(), NativeFileName(aside).constData()) == 0) {
            note_ = QStringLiteral("Réglages abîmés mis de côté sous %1\u202F: réglages par défaut")
                        .arg(DisplayFileName(aside));
            return true;
        }
        if (unmovable_ != path) {
            unmovable_ = path;
            note_ = QStringLiteral("Réglages abîmés dans %1\u202F: réglages par défaut, rien n'y "
                                   "est enregistré")
                        .arg(DisplayFileName(path));
        }
        return false;
    }

    QMutex mutex_;
    QString note_;
    QString unmovable_; // noted once
    std::unique_ptr<QTemporaryDir> scratch_;
};

TSettingsFile& SettingsFile() {
    static TSettingsFile file;
    return file;
}

std::unique_ptr<QSettings> Store() {
    return SettingsFile().Open();
}

} // namespace

QString TSettings::FilePath() {
    // Qt names the file from where its settings go, which tests and the system may change: a
    // store of a name nobody uses shows that folder without reading the program's file.
    const QSettings probe(QSettings::NativeFormat, QSettings::UserScope,
                          QStringLiteral(".zifrano-settings-folder"), QStringLiteral("probe"));
    const QString folder = QFileInfo(QFileInfo(probe.fileName()).absolutePath()).absolutePath();
    QString organisation = QCoreApplication::organizationName();
    if (organisation.isEmpty())
        organisation = QStringLiteral("Unknown Organization"); // as Qt names it
    return folder + QLatin1Char('/') + organisation + QLatin1Char('/') +
           QCoreApplication::applicationName() + QStringLiteral(".conf");
}

QString TSettings::TakeNote() {
    return SettingsFile().TakeNote();
}

TCreationSettings TSettings::Creation() const {
    const auto held = Store();
    QSettings& store = *held;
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
    const auto held = Store();
    QSettings& store = *held;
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
    const auto held = Store();
    const QSettings& store = *held;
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
    const auto store = Store();
    for (const TSeriesField& field : SeriesFields())
        store->setValue(SeriesKey(field), field.Get(settings));
}

QString TSettings::SeriesLevel() const {
    const QString level = Store()->value(kSeriesLevel).toString().trimmed();
    return level.isEmpty() || level.size() > kMaxLevelLength ? kDefaultLevel : level;
}

void TSettings::SetSeriesLevel(const QString& level) {
    Store()->setValue(kSeriesLevel, level);
}

QStringList TSettings::PresetTexts() const {
    const auto store = Store();
    // Never more than the entries there are: a size edited by hand could ask for billions.
    store->beginGroup(kPresets);
    const qsizetype entries = store->childGroups().size();
    store->endGroup();
    QStringList texts;
    const qsizetype count =
        std::min({qsizetype(store->beginReadArray(kPresets)), entries, MaxSettingsPresets});
    for (int i = 0; i < count; ++i) {
        store->setArrayIndex(i);
        const QString text = TextOr(*store, kPresetText, MaxSettingsPresetLength, QString());
        if (!text.isEmpty())
            texts << text;
    }
    store->endArray();
    return texts;
}

TSeanceChoices TSettings::Seance() const {
    const auto held = Store();
    const QSettings& store = *held;
    const TSeanceChoices defaults;
    return {SecondsOr(store, kSeanceSeconds, defaults.Seconds),
            BoolOr(store, kSeanceAnswerAfter, defaults.AnswerAfter),
            BoolOr(store, kSeanceCorrection, defaults.Correction),
            BoolOr(store, kSeanceReadAloud, defaults.ReadAloud),
            TextOr(store, kSeanceScreen, MaxSettingsNameLength, defaults.Screen),
            BoolOr(store, kSeanceDevices, defaults.Devices),
            BoolOr(store, kSeanceDeviceCorrections, defaults.DeviceCorrections),
            ProfileOr(store, kSeanceProfile),
            BeltNameOr(store, kSeanceBelt)};
}

void TSettings::SetSeance(const TSeanceChoices& choices) {
    const auto held = Store();
    QSettings& store = *held;
    store.setValue(kSeanceSeconds, choices.Seconds);
    store.setValue(kSeanceReadAloud, choices.ReadAloud);
    store.setValue(kSeanceAnswerAfter, choices.AnswerAfter);
    store.setValue(kSeanceCorrection, choices.Correction);
    store.setValue(kSeanceScreen, choices.Screen);
    WriteProfile(store, kSeanceProfile, choices.Profile);
    store.setValue(kSeanceDevices, choices.Devices);
    store.setValue(kSeanceDeviceCorrections, choices.DeviceCorrections);
    if (choices.Belt.isEmpty())
        store.remove(kSeanceBelt);
    else
        store.setValue(kSeanceBelt, choices.Belt);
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
    const auto held = Store();
    const QSettings& store = *held;
    const TPracticeChoices defaults;
    const QStringList names = store.value(kPracticeNames, defaults.Names).toStringList();
    return {KeptNames(names) == names ? names : defaults.Names,
            SecondsOr(store, kPracticeSeconds, defaults.Seconds),
            BoolOr(store, kPracticeFromPreset, defaults.FromPreset),
            TextOr(store, kPracticePreset, MaxSettingsNameLength, defaults.Preset),
            BoolOr(store, kPracticeOwnPreset, defaults.OwnPreset),
            BoolOr(store, kPracticeReadAloud, defaults.ReadAloud),
            ProfileOr(store, kPracticeProfile)};
}

void TSettings::SetPractice(const TPracticeChoices& choices) {
    const auto held = Store();
    QSettings& store = *held;
    // What is written reads back: the oldest names and the overlong ones are dropped.
    store.setValue(kPracticeNames, KeptNames(choices.Names));
    store.setValue(kPracticeSeconds, choices.Seconds);
    store.setValue(kPracticeFromPreset, choices.FromPreset);
    store.setValue(kPracticePreset, choices.Preset);
    store.setValue(kPracticeOwnPreset, choices.OwnPreset);
    store.setValue(kPracticeReadAloud, choices.ReadAloud);
    WriteProfile(store, kPracticeProfile, choices.Profile);
}

std::optional<TVoiceChoice> TSettings::Voice(const TVoiceChoice& current) const {
    const auto held = Store();
    const QSettings& store = *held;
    if (!store.contains(kVoiceName) && !store.contains(kVoiceRate) && !store.contains(kVoiceVolume))
        return std::nullopt;
    return TVoiceChoice{TextOr(store, kVoiceName, MaxSettingsNameLength, current.Name),
                        DoubleOr(store, kVoiceRate, -1, 1, current.Rate),
                        DoubleOr(store, kVoiceVolume, 0, 1, current.Volume)};
}

void TSettings::SetVoice(const TVoiceChoice& choice) {
    const auto held = Store();
    QSettings& store = *held;
    store.setValue(kVoiceName, choice.Name);
    store.setValue(kVoiceRate, choice.Rate);
    store.setValue(kVoiceVolume, choice.Volume);
}

QString TSettings::LastFolder() const {
    return TextOr(*Store(), kLastFolder, MaxSettingsPathLength, QString());
}

void TSettings::SetLastFolder(const QString& folder) {
    Store()->setValue(kLastFolder, folder);
}

QString TSettings::WorksheetPdf() const {
    return TextOr(*Store(), kWorksheetPdf, MaxSettingsPathLength, QString());
}

void TSettings::SetWorksheetPdf(const QString& path) {
    Store()->setValue(kWorksheetPdf, path);
}

namespace {

QString GroupKey(std::size_t group, const QString& key) {
    return QStringLiteral("seance/groupe%1/%2").arg(group + 1).arg(key);
}

} // namespace

TSeanceGroupsChoices TSettings::SeanceGroups() const {
    const auto held = Store();
    const QSettings& store = *held;
    TSeanceGroupsChoices choices;
    choices.Two = BoolOr(store, kGroupsTwo, choices.Two);
    choices.OwnTimes = BoolOr(store, kGroupsOwnTimes, choices.OwnTimes);
    for (std::size_t g = 0; g < choices.Groups.size(); ++g) {
        TSeanceGroupChoice& group = choices.Groups[g];
        group.Name = TextOr(store, GroupKey(g, kGroupName), MaxGroupNameLength, group.Name);
        const QString source = store.value(GroupKey(g, kGroupSource)).toString();
        if (const auto* found = std::ranges::find(kGroupSources, source);
            found != kGroupSources.end())
            group.Source = static_cast<TQuestionSource>(found - kGroupSources.begin());
        group.Preset =
            TextOr(store, GroupKey(g, kGroupPreset), MaxSettingsNameLength, group.Preset);
        group.OwnPreset = BoolOr(store, GroupKey(g, kGroupOwnPreset), group.OwnPreset);
        group.Seconds = SecondsOr(store, GroupKey(g, kGroupSeconds), group.Seconds);
    }
    return choices;
}

void TSettings::SetSeanceGroups(const TSeanceGroupsChoices& choices) {
    const auto held = Store();
    QSettings& store = *held;
    store.setValue(kGroupsTwo, choices.Two);
    store.setValue(kGroupsOwnTimes, choices.OwnTimes);
    for (std::size_t g = 0; g < choices.Groups.size(); ++g) {
        const TSeanceGroupChoice& group = choices.Groups[g];
        // What is written reads back: an overlong name is cut as the dialog's box cuts it.
        store.setValue(GroupKey(g, kGroupName), group.Name.left(MaxGroupNameLength));
        store.setValue(GroupKey(g, kGroupSource),
                       kGroupSources.at(static_cast<std::size_t>(group.Source)));
        store.setValue(GroupKey(g, kGroupPreset), group.Preset.left(MaxSettingsNameLength));
        store.setValue(GroupKey(g, kGroupOwnPreset), group.OwnPreset);
        store.setValue(GroupKey(g, kGroupSeconds),
                       std::clamp(group.Seconds, 0, MaxSecondsPerQuestion));
    }
}

QString TSettings::ChosenClass() const {
    return TextOr(*Store(), kChosenClass, MaxSettingsNameLength, QString());
}

void TSettings::SetChosenClass(const QString& name) {
    Store()->setValue(kChosenClass, name);
}
