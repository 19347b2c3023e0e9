#include "PresetFiles.h"
#include "CoreText.h"

#include "Errors.h"
#include "FileReplacement.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>

namespace {

const QString kGroup = QStringLiteral("serie_prereglages");
const QString kText = QStringLiteral("texte");

QString Quoted(const QString& path) {
    return QStringLiteral("« %1 »").arg(QFileInfo(path).fileName());
}

void Store(const std::vector<TSeriesPreset>& presets) {
    QSettings store;
    store.remove(kGroup);
    store.beginWriteArray(kGroup, static_cast<int>(presets.size()));
    for (std::size_t i = 0; i < presets.size(); ++i) {
        store.setArrayIndex(static_cast<int>(i));
        store.setValue(kText, CoreText(PresetText(presets[i])));
    }
    store.endArray();
}

} // namespace

void WritePresetFile(const QString& path, const TSeriesPreset& preset) {
    const std::string text = PresetText(preset);
    ReplaceFile(path, QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
}

TSeriesPreset ReadPresetFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(path);
    // One byte past the bound tells a file that is too large without reading it all.
    const QByteArray bytes = file.read(static_cast<qint64>(MaxPresetBytes) + 1);
    TPresetReading reading =
        ReadPreset(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    switch (reading.Status) {
    case TPresetStatus::Ok:
        break;
    case TPresetStatus::NotAPreset:
        throw EPlatformError(Quoted(path) + QStringLiteral(" n'est pas un préréglage de Zifrano"));
    case TPresetStatus::Newer:
        throw EPlatformError(Quoted(path) +
                             QStringLiteral(" vient d'une version plus récente de Zifrano : "
                                            "mettez le programme à jour pour l'ouvrir"));
    case TPresetStatus::TooLarge:
        throw EPlatformError(Quoted(path) +
                             QStringLiteral(" est trop grand pour être un préréglage de Zifrano"));
    }
    if (reading.Preset.Name.empty())
        reading.Preset.Name = CleanPresetName(QFileInfo(path).completeBaseName().toStdString());
    return reading.Preset;
}

std::vector<TSeriesPreset> SavedPresets() {
    QSettings store;
    std::vector<TSeriesPreset> presets;
    const int count = store.beginReadArray(kGroup);
    for (int i = 0; i < count; ++i) {
        store.setArrayIndex(i);
        // The settings file can be edited by hand too: read as any file is.
        const TPresetReading reading = ReadPreset(store.value(kText).toString().toStdString());
        if (reading.Status == TPresetStatus::Ok && !reading.Preset.Name.empty())
            presets.push_back(reading.Preset);
    }
    store.endArray();
    return presets;
}

void SavePreset(const TSeriesPreset& preset) {
    TSeriesPreset named = preset;
    named.Name = CleanPresetName(preset.Name);
    std::vector<TSeriesPreset> presets = SavedPresets();
    const auto same = std::find_if(presets.begin(), presets.end(),
                                   [&](const TSeriesPreset& p) { return p.Name == named.Name; });
    if (same != presets.end())
        *same = named;
    else
        presets.push_back(named);
    Store(presets);
}

void RemoveSavedPreset(const QString& name) {
    std::vector<TSeriesPreset> presets = SavedPresets();
    std::erase_if(presets, [&](const TSeriesPreset& p) { return p.Name == name.toStdString(); });
    Store(presets);
}
