#include "PresetFiles.h"
#include "CoreText.h"

#include "Errors.h"
#include "FileReading.h"
#include "FileReplacement.h"

#include <QFileInfo>

#include <algorithm>

namespace {

QString Quoted(const QString& path) {
    return QStringLiteral("« %1 »").arg(QFileInfo(path).fileName());
}

void Store(TSettings& settings, const std::vector<TSeriesPreset>& presets) {
    QStringList texts;
    for (const TSeriesPreset& preset : presets)
        texts << CoreText(PresetText(preset));
    settings.SetPresetTexts(texts);
}

} // namespace

void WritePresetFile(const QString& path, const TSeriesPreset& preset) {
    const std::string text = PresetText(preset);
    ReplaceFile(path, QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
}

TSeriesPreset ReadPresetFile(const QString& path) {
    const QByteArray bytes =
        ReadUpTo(OpenForReading(path), path, static_cast<qint64>(MaxPresetBytes));
    TPresetReading reading =
        ReadPreset(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    switch (reading.Status) {
    case TPresetStatus::Ok:
        break;
    case TPresetStatus::NotAPreset:
        throw EPlatformError(Quoted(path) + QStringLiteral(" n'est pas un préréglage de Zifrano"));
    case TPresetStatus::Newer:
        throw EPlatformError(Quoted(path) +
                             QStringLiteral(" vient d'une version plus récente de Zifrano\u202F: "
                                            "mettez le programme à jour pour l'ouvrir"));
    case TPresetStatus::TooLarge:
        throw EPlatformError(Quoted(path) +
                             QStringLiteral(" est trop grand pour être un préréglage de Zifrano"));
    }
    if (reading.Preset.Name.empty())
        reading.Preset.Name = CleanPresetName(QFileInfo(path).completeBaseName().toStdString());
    return reading.Preset;
}

std::vector<TSeriesPreset> SavedPresets(const TSettings& settings) {
    std::vector<TSeriesPreset> presets;
    for (const QString& text : settings.PresetTexts()) {
        // The settings file can be edited by hand too: read as any file is.
        const TPresetReading reading = ReadPreset(text.toStdString());
        if (reading.Status == TPresetStatus::Ok && !reading.Preset.Name.empty())
            presets.push_back(reading.Preset);
    }
    return presets;
}

void SavePreset(TSettings& settings, const TSeriesPreset& preset) {
    TSeriesPreset named = preset;
    named.Name = CleanPresetName(preset.Name);
    std::vector<TSeriesPreset> presets = SavedPresets(settings);
    const auto same = std::find_if(presets.begin(), presets.end(),
                                   [&](const TSeriesPreset& p) { return p.Name == named.Name; });
    if (same != presets.end())
        *same = named;
    else
        presets.push_back(named);
    Store(settings, presets);
}

void RemoveSavedPreset(TSettings& settings, const QString& name) {
    std::vector<TSeriesPreset> presets = SavedPresets(settings);
    std::erase_if(presets, [&](const TSeriesPreset& p) { return p.Name == name.toStdString(); });
    Store(settings, presets);
}
