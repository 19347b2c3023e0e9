/*
 * Keeps the teacher's ladders as files of one folder and merges them with the shipped ones. A
 * ladder is known by the name it holds, not by its file's name, which serves only when the ladder
 * has none. No list is cached here: listing, saving and removing each read the folder again
 * through ReadFolder. That listing passes over files that do not read, whereas reading a single
 * file by path throws with a message for the user.
 */
#include "LadderFiles.h"
#include "CoreText.h"

#include "Errors.h"
#include "FileNames.h"
#include "FileReading.h"
#include "FileReplacement.h"
#include "PresetFiles.h"
#include "ShippedLadders.h"

#include <QCollator>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Bounds the candidate paths gathered: 400 for 100 ladders, which leaves room for files that turn
// out not to be ladders or repeat a name.
constexpr qsizetype kMostEntriesLooked = 4 * MaxSavedLadders;

QString Quoted(const QString& path) {
    return QStringLiteral("« %1 »").arg(DisplayFileName(QFileInfo(path).fileName()));
}

QString Suffix() {
    return QLatin1Char('.') + QLatin1String(LadderSuffix.data(), LadderSuffix.size());
}

struct TLadderFile {
    QString Path;
    TLadder Ladder;
};

// The teacher's ladders, in the order of their files' names; of two of one name the first.
std::vector<TLadderFile> ReadFolder() {
    QStringList paths;
    QDirIterator entries(LadderFolder(), QDir::Files | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext() && paths.size() < kMostEntriesLooked) {
        const QString path = entries.next();
        if (entries.fileName().endsWith(Suffix(), Qt::CaseInsensitive) &&
            !entries.fileName().startsWith(QLatin1Char('.')))
            paths << path;
    }
    // A folder is walked in no set order; sorting makes the same file win each time two hold the
    // same name.
    std::ranges::sort(paths);
    std::vector<TLadderFile> files;
    for (const QString& path : paths) {
        // Counts the ladders kept, not the files tried, so unreadable files and repeated names
        // take no place among the hundred.
        if (std::ssize(files) == MaxSavedLadders)
            break;
        try {
            TLadderReading reading = ReadLadderFile(path);
            const auto same = [&reading](const TLadderFile& file) {
                return file.Ladder.Name == reading.Ladder.Name;
            };
            if (std::ranges::none_of(files, same))
                files.push_back({path, std::move(reading.Ladder)});
        } catch (const EPlatformError&) {
            // Not a ladder to list: what else the folder holds is left alone.
        }
    }
    return files;
}

// lstat does not follow links, so a link to nothing still counts as taken. An error other than
// ENOENT counts as taken too: when in doubt the name is not used.
bool Exists(const QString& path) {
    struct stat info {};
    return ::lstat(NativeFileName(path).constData(), &info) == 0 || errno != ENOENT;
}

// A "/" would name a subfolder, and ReadFolder ignores names starting with a dot, hence the two
// changes. "A/B" is tried as "A-B" with the suffix, then as "A-B (2)", and so on.
QString FreeFileName(const std::string& name) {
    QString base = CoreText(name).replace(QLatin1Char('/'), QLatin1Char('-'));
    if (base.isEmpty() || base.startsWith(QLatin1Char('.')))
        base.prepend(QStringLiteral("échelle "));
    base = LadderFolder() + QLatin1Char('/') + base;
    for (qsizetype number = 1; number <= kMostEntriesLooked + 1; ++number) {
        const QString path =
            number == 1 ? base + Suffix() : base + QStringLiteral(" (%1)").arg(number) + Suffix();
        if (!Exists(path))
            return path;
    }
    // Each of the 401 names tried was taken, so the error names the plain one.
    EInOutError error(EEXIST);
    error.SetFilePath(base + Suffix());
    throw error;
}

} // namespace

QString LadderFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/echelles");
}

void WriteLadderFile(const QString& path, const TLadder& ladder) {
    // The view passed to ReplaceFile owns nothing: this string must live until the call returns.
    const std::string text = LadderText(ladder);
    AboutFile(path, [&] {
        ReplaceFile(path, QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    });
}

TLadderReading ReadLadderFile(const QString& path) {
    const QByteArray bytes =
        ReadUpTo(OpenForReading(path), path, static_cast<qint64>(MaxLadderBytes));
    TLadderReading reading =
        ReadLadder(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    // Each status but Ok becomes an exception here, so callers that get a reading back have a
    // ladder with at least one belt.
    switch (reading.Status) {
    case TLadderStatus::Ok:
        break;
    case TLadderStatus::NotALadder:
        throw EPlatformError(Quoted(path) +
                             QStringLiteral(" n'est pas une échelle de ceintures de Zifrano"));
    case TLadderStatus::Newer:
        throw EPlatformError(Quoted(path) +
                             QStringLiteral(" vient d'une version plus récente de Zifrano\u202F: "
                                            "mettez le programme à jour pour l'ouvrir"));
    case TLadderStatus::TooLarge:
        throw EPlatformError(Quoted(path) + QStringLiteral(" est trop grand pour être une échelle "
                                                           "de ceintures de Zifrano"));
    case TLadderStatus::NoBelt:
        throw EPlatformError(Quoted(path) + QStringLiteral(" n'a aucune ceinture"));
    }
    // Lists, lookups and saves all go by name, so an empty one is filled in from the file:
    // "a.b.zfc" gives "a.b", only the last suffix being removed.
    if (reading.Ladder.Name.empty())
        reading.Ladder.Name = CleanLadderName(QFileInfo(path).completeBaseName().toStdString());
    return reading;
}

QString LadderImportNote(const QString& path, const TLadderReading& reading) {
    return ImportNote(path, reading.Skipped, reading.Clamped);
}

std::vector<TLadder> Ladders() {
    std::vector<TLadder> ladders = ShippedLadders();
    std::vector<TLadder> own;
    for (TLadderFile& file : ReadFolder()) {
        const auto shipped = std::ranges::find_if(
            ladders, [&file](const TLadder& ladder) { return ladder.Name == file.Ladder.Name; });
        // An own ladder takes the shipped one's place in the list, so the shipped order holds even
        // after an edit.
        if (shipped != ladders.end())
            *shipped = std::move(file.Ladder);
        else
            own.push_back(std::move(file.Ladder));
    }
    QCollator french{QLocale(QLocale::French)};
    // Numbers compare by value: "Tables 2" comes before "Tables 10".
    french.setNumericMode(true);
    // Names the collator holds equal keep the order of their files.
    std::ranges::stable_sort(own, [&french](const TLadder& a, const TLadder& b) {
        return french.compare(CoreText(a.Name), CoreText(b.Name)) < 0;
    });
    for (TLadder& ladder : own)
        ladders.push_back(std::move(ladder));
    return ladders;
}

// The result points into the caller's vector and is good only while that vector lives and is not
// changed.
const TLadder* FindLadder(const std::vector<TLadder>& ladders, const std::string& name) {
    const auto found = std::ranges::find_if(
        ladders, [&name](const TLadder& ladder) { return ladder.Name == name; });
    return found == ladders.end() ? nullptr : &*found;
}

// Also true for a shipped ladder the teacher has edited, since the edit is a file of the same
// name.
bool IsOwnLadder(const std::string& name) {
    const std::vector<TLadderFile> files = ReadFolder();
    return std::ranges::any_of(
        files, [&name](const TLadderFile& file) { return file.Ladder.Name == name; });
}

void SaveLadder(const TLadder& ladder) {
    // Cleaned before the search: ladders read from files have cleaned names, so an uncleaned one
    // could miss its own file and be saved a second time.
    TLadder named = ladder;
    named.Name = CleanLadderName(ladder.Name);
    NormaliseLadder(named);
    QDir().mkpath(LadderFolder());
    const std::vector<TLadderFile> files = ReadFolder();
    const auto same = std::ranges::find_if(
        files, [&named](const TLadderFile& file) { return file.Ladder.Name == named.Name; });
    // The limit stops only a new name; with 100 ladders saved, one of them can still be replaced.
    if (same == files.end() && std::ssize(files) >= MaxSavedLadders)
        throw EPlatformError(QStringLiteral("Il y a déjà %1 échelles\u202F: supprimez-en une pour "
                                            "en enregistrer une autre")
                                 .arg(MaxSavedLadders));
    // A known ladder goes back to the file it came from, whatever that file is called.
    WriteLadderFile(same != files.end() ? same->Path : FreeFileName(named.Name), named);
}

void RemoveSavedLadder(const std::string& name) {
    // ENOENT means the file went away after the folder was read, which is the result wanted.
    for (const TLadderFile& file : ReadFolder())
        if (file.Ladder.Name == name && ::unlink(NativeFileName(file.Path).constData()) != 0 &&
            errno != ENOENT) {
            // errno is taken first, as a later call could change it.
            EInOutError error(errno);
            error.SetFilePath(file.Path);
            throw error;
        }
}
