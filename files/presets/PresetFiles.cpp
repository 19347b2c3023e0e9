#include "PresetFiles.h"
#include "CoreText.h"

#include "Descriptor.h"
#include "Errors.h"
#include "FileNames.h"
#include "FileReading.h"
#include "FileReplacement.h"

#include <QCollator>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A folder holds other files too (a teacher's copies, a save's temporary file): no more entries
// than this are looked at.
constexpr qsizetype kMostEntriesLooked = 4 * MaxSavedPresets;

QString Quoted(const QString& path) {
    return QStringLiteral("« %1 »").arg(QFileInfo(path).fileName());
}

[[noreturn]] void Fail(const QString& path, int errorCode) {
    EInOutError error(errorCode);
    error.SetFilePath(path);
    throw error;
}

bool IsFolder(const QString& path) {
    struct stat info {};
    return ::stat(NativeFileName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool Exists(const QString& path) {
    struct stat info {};
    return ::lstat(NativeFileName(path).constData(), &info) == 0 || errno != ENOENT;
}

void MakeFolder(const QString& path) {
    if (::mkdir(NativeFileName(path).constData(), 0777) == 0)
        return;
    if (errno != EEXIST)
        Fail(path, errno);
    if (!IsFolder(path))
        Fail(path, ENOTDIR); // a file of that name stands where the folder goes
}

// A rename is kept across a power cut once its folder is on disk.
void SyncFolder(const QString& path) {
    const Descriptor folder(
        ::open(NativeFileName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.Get() >= 0)
        ::fsync(folder.Get());
}

bool IsPresetFile(const QString& name) {
    return name.endsWith(QLatin1Char('.') + QLatin1String(PresetSuffix), Qt::CaseInsensitive);
}

// "<name>.zfp" in the folder, or "<name> (2).zfp"… the first name no file has; a "/" of the
// preset's name cannot be in a file's.
QString FreeFileName(const QString& folder, const std::string& presetName) {
    const QString base = folder + QLatin1Char('/') +
                         CoreText(presetName).replace(QLatin1Char('/'), QLatin1Char('-'));
    const QString suffix = QLatin1Char('.') + QLatin1String(PresetSuffix);
    for (qsizetype number = 1; number <= kMostEntriesLooked + 1; ++number) {
        const QString path =
            number == 1 ? base + suffix : base + QStringLiteral(" (%1)").arg(number) + suffix;
        if (!Exists(path))
            return path;
    }
    Fail(base + suffix, EEXIST);
}

struct TPresetFile {
    QString Path;
    TSeriesPreset Preset;
};

// A preset of the settings, and its text there.
struct TEarlierPreset {
    QString Text;
    TSeriesPreset Preset;
};

bool Named(const TPresetReading& reading) {
    return reading.Status == TPresetStatus::Ok && !reading.Preset.Name.empty();
}

// Every preset of the folder's files, in the order of their files' names, at most
// MaxSavedPresets; a file that cannot be read (a named pipe, a folder) is none.
std::vector<TPresetFile> ReadFolder(const QString& folder) {
    QStringList paths;
    QDirIterator entries(folder,
                         QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext() && paths.size() < kMostEntriesLooked) {
        const QString path = entries.next();
        if (IsPresetFile(entries.fileName()))
            paths << path;
    }
    std::ranges::sort(paths);
    std::vector<TPresetFile> presets;
    for (const QString& path : paths) {
        if (std::ssize(presets) == MaxSavedPresets)
            break;
        try {
            const QByteArray bytes =
                ReadUpTo(OpenForReading(path), path, static_cast<qint64>(MaxPresetBytes));
            TPresetReading reading = ReadPreset(
                std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
            if (Named(reading))
                presets.push_back({path, std::move(reading.Preset)});
        } catch (const EPlatformError&) {
            // Not a preset to list: the folder is the user's, what else is there is left alone.
        }
    }
    return presets;
}

// The presets an earlier version kept in the settings, the first of each name, with their texts.
std::vector<TEarlierPreset> SettingsPresets(const TSettings& settings) {
    std::vector<TEarlierPreset> presets;
    for (const QString& text : settings.PresetTexts()) {
        const TPresetReading reading = ReadPreset(text.toStdString());
        const auto same = [&reading](const TEarlierPreset& p) {
            return p.Preset.Name == reading.Preset.Name;
        };
        if (Named(reading) && std::ranges::none_of(presets, same))
            presets.push_back({text, reading.Preset});
    }
    return presets;
}

// The folder of the presets, made if need be. The first time, with the settings' presets of an
// earlier version in it: written into a folder of its own, then moved into place whole, so that
// the folder never stands with some of them only.
void MakePresetFolder(const TSettings& settings) {
    const QString folder = PresetFolder();
    if (IsFolder(folder))
        return;
    const QString data = QFileInfo(folder).absolutePath();
    QDir().mkpath(data);
    MakeFolder(data);
    const std::vector<TEarlierPreset> earlier = SettingsPresets(settings);
    if (earlier.empty()) {
        MakeFolder(folder);
        return;
    }
    QByteArray made = NativeFileName(data + QStringLiteral("/.prereglages.zifrano-XXXXXX"));
    if (::mkdtemp(made.data()) == nullptr)
        Fail(data, errno);
    const QString madePath = FileNameFromNative(made);
    try {
        // Each text as it was: lines that a later version wrote are kept for it.
        for (const TEarlierPreset& preset : earlier) {
            const QString path = FreeFileName(madePath, preset.Preset.Name);
            AboutFile(path, [&] { ReplaceFile(path, preset.Text.toUtf8()); });
        }
        if (std::rename(made.constData(), NativeFileName(folder).constData()) != 0) {
            const int error = errno;
            if (!IsFolder(folder)) // made meanwhile by another run: that one is the store
                Fail(folder, error);
        }
    } catch (...) {
        QDir(madePath).removeRecursively();
        throw;
    }
    QDir(madePath).removeRecursively(); // gone unless another run put its folder first
    SyncFolder(data);
}

} // namespace

QString PresetFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/prereglages");
}

void WritePresetFile(const QString& path, const TSeriesPreset& preset) {
    const std::string text = PresetText(preset);
    ReplaceFile(path, QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
}

TPresetReading ReadPresetFile(const QString& path) {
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
    return reading;
}

QString ImportNote(const QString& path, std::size_t skipped, std::size_t clamped) {
    QStringList parts;
    if (skipped == 1)
        parts << QStringLiteral("1 réglage inconnu ou illisible ignoré");
    else if (skipped > 1)
        parts << QStringLiteral("%1 réglages inconnus ou illisibles ignorés").arg(skipped);
    if (clamped == 1)
        parts << QStringLiteral("1 valeur ramenée dans ses limites");
    else if (clamped > 1)
        parts << QStringLiteral("%1 valeurs ramenées dans leurs limites").arg(clamped);
    if (parts.isEmpty())
        return {};
    return Quoted(path) + QStringLiteral(" importé\u202F: ") + parts.join(QStringLiteral(", "));
}

QString PresetImportNote(const QString& path, const TPresetReading& reading) {
    return ImportNote(path, reading.Skipped, reading.Clamped);
}

std::vector<TSeriesPreset> SavedPresets(const TSettings& settings) {
    std::vector<TSeriesPreset> presets;
    try {
        // Listing makes no folder of its own, only the earlier version's presets' one.
        if (!IsFolder(PresetFolder()) && SettingsPresets(settings).empty())
            return presets;
        MakePresetFolder(settings);
        for (TPresetFile& file : ReadFolder(PresetFolder())) {
            const auto same = [&file](const TSeriesPreset& p) {
                return p.Name == file.Preset.Name;
            };
            if (std::ranges::none_of(presets, same))
                presets.push_back(std::move(file.Preset));
        }
    } catch (const EPlatformError&) {
        // No folder to keep them in: the earlier version's presets are still in the settings,
        // and a save says what went wrong.
        presets.clear();
        for (TEarlierPreset& earlier : SettingsPresets(settings))
            presets.push_back(std::move(earlier.Preset));
    }
    QCollator french{QLocale(QLocale::French)};
    french.setNumericMode(true); // "Période 2" before "Période 10"
    std::ranges::stable_sort(presets, [&french](const TSeriesPreset& a, const TSeriesPreset& b) {
        return french.compare(CoreText(a.Name), CoreText(b.Name)) < 0;
    });
    return presets;
}

void SavePreset(TSettings& settings, const TSeriesPreset& preset) {
    const TSeriesPreset named{CleanPresetName(preset.Name), preset.Settings};
    MakePresetFolder(settings);
    const QString folder = PresetFolder();
    const std::vector<TPresetFile> files = ReadFolder(folder);
    const auto same = std::ranges::find_if(
        files, [&named](const TPresetFile& file) { return file.Preset.Name == named.Name; });
    QString path;
    if (same != files.end()) {
        path = same->Path;
    } else {
        if (std::ssize(files) >= MaxSavedPresets)
            throw EPlatformError(QStringLiteral("Il y a déjà %1 préréglages\u202F: supprimez-en un "
                                                "pour en enregistrer un autre")
                                     .arg(MaxSavedPresets));
        path = FreeFileName(folder, named.Name);
    }
    AboutFile(path, [&] { WritePresetFile(path, named); });
}

void RemoveSavedPreset(TSettings& settings, const QString& name) {
    MakePresetFolder(settings);
    const std::string wanted = name.toStdString();
    for (const TPresetFile& file : ReadFolder(PresetFolder()))
        if (file.Preset.Name == wanted && ::unlink(NativeFileName(file.Path).constData()) != 0 &&
            errno != ENOENT)
            Fail(file.Path, errno);
}
