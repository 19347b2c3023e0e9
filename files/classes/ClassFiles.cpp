/*
 * Keeps each class as one file of a folder, with nothing remembered here between calls. ClassFiles
 * gathers the paths and hands them to ReadClassFile, which turns a platform error or a bad reading
 * into the Problem text; WriteClassFile later refuses a class that carries one. New files and
 * files put aside both get their names from FreePath, which looks for one not yet taken. A rename
 * picks the new path, writes there, and only then removes the earlier file.
 */
#include "ClassFiles.h"
#include "CoreText.h"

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

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The folder holds other files too (copies, a save's temporary file).
constexpr qsizetype kMostEntriesLooked = 4 * MaxClasses;

QString Quoted(const QString& path) {
    return QStringLiteral("« %1 »").arg(DisplayFileName(QFileInfo(path).fileName()));
}

// lstat does not follow links, so a link whose target is gone still counts as taken. An error
// other than ENOENT counts as taken too: when in doubt, FreePath moves on to another name.
bool Exists(const QString& path) {
    struct stat info {};
    return ::lstat(NativeFileName(path).constData(), &info) == 0 || errno != ENOENT;
}

// An empty text is what makes the file Usable(), so a status that should bar writing must return a
// sentence here.
QString ProblemOf(const QString& path, const TClassReading& reading) {
    switch (reading.Status) {
    case TClassStatus::Ok:
        return {};
    case TClassStatus::NotAClass:
        return Quoted(path) + QStringLiteral(" n'est pas une classe de Zifrano\u202F: il est "
                                             "laissé tel quel");
    case TClassStatus::Newer:
        return Quoted(path) + QStringLiteral(" vient d'une version plus récente de Zifrano\u202F: "
                                             "mettez le programme à jour pour utiliser cette "
                                             "classe; le fichier est laissé tel quel");
    case TClassStatus::TooLarge:
        return Quoted(path) + QStringLiteral(" est trop grand pour être une classe de "
                                             "Zifrano\u202F: il est laissé tel quel");
    case TClassStatus::Damaged:
        return Quoted(path) +
               QStringLiteral(" est abîmé (ligne %1 illisible)\u202F: la classe n'est pas "
                              "utilisée et le fichier est laissé tel quel")
                   .arg(reading.Line);
    }
    return {};
}

} // namespace

QString ClassFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/classes");
}

TClassFile ReadClassFile(const QString& path) {
    TClassFile file{path, {}, {}};
    try {
        const QByteArray bytes =
            ReadUpTo(OpenForReading(path), path, static_cast<qint64>(MaxClassBytes));
        // The view points into bytes, which therefore has to stay alive until ReadClass returns.
        TClassReading reading =
            ReadClass(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        file.Problem = ProblemOf(path, reading);
        file.List = std::move(reading.List);
    } catch (const EPlatformError& error) {
        file.Problem = ReportText(error);
    }
    // Also reached after a failed read, so a file that could not be opened still has a name to be
    // listed by. Only the last suffix is dropped: "CE2.A.zcl" gives "CE2.A" before CleanName.
    if (file.List.Name.empty())
        file.List.Name =
            CleanName(QFileInfo(path).completeBaseName().toStdString(), MaxClassNameBytes);
    return file;
}

std::vector<TClassFile> ClassFiles() {
    QStringList paths;
    QDirIterator entries(ClassFolder(), QDir::Files | QDir::System | QDir::NoDotAndDotDot);
    const QString suffix = QLatin1Char('.') + QLatin1String(ClassSuffix.data(), ClassSuffix.size());
    // Stops once 4 × 100 = 400 matching paths are held.
    while (entries.hasNext() && paths.size() < kMostEntriesLooked) {
        const QString path = entries.next();
        // Names starting with a dot are passed over, which is why NewClassPath never makes one.
        if (entries.fileName().endsWith(suffix, Qt::CaseInsensitive) &&
            !entries.fileName().startsWith(QLatin1Char('.')))
            paths << path;
    }
    // A folder is read in no set order; sorting first makes the same files be kept each time when
    // there are more than MaxClasses.
    std::ranges::sort(paths);
    std::vector<TClassFile> files;
    for (const QString& path : paths) {
        if (std::ssize(files) == MaxClasses)
            break;
        files.push_back(ReadClassFile(path));
    }
    QCollator french{QLocale(QLocale::French)};
    french.setNumericMode(true); // "CM1" before "CM2", "Groupe 2" before "Groupe 10"
    // Stable, so classes of equal names stay in the order of their paths.
    std::ranges::stable_sort(files, [&french](const TClassFile& a, const TClassFile& b) {
        return french.compare(CoreText(a.List.Name), CoreText(b.List.Name)) < 0;
    });
    return files;
}

void WriteClassFile(const TClassFile& file) {
    // Checked before the folder or the file is touched.
    if (!file.Usable())
        throw EPlatformError(file.Problem);
    QDir().mkpath(QFileInfo(file.Path).absolutePath());
    const std::string text = ClassText(file.List);
    AboutFile(file.Path, [&] {
        ReplaceFile(file.Path, QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    });
}

namespace {

[[noreturn]] void FailAbout(const QString& path, int number) {
    EInOutError error(number);
    error.SetFilePath(path);
    throw error;
}

// "<base><suffix>" in folder, or "<base> (2)<suffix>"… the first that no file has but own.
QString FreePath(const QString& folder, const QString& base, const QString& suffix,
                 const QString& own) {
    const QString start = folder + QLatin1Char('/') + base;
    for (qsizetype number = 1; number <= kMostEntriesLooked + 1; ++number) {
        const QString path =
            number == 1 ? start + suffix : start + QStringLiteral(" (%1)").arg(number) + suffix;
        // A class's own file counts as free: "CM1 (2).zcl" renamed to "CM1" while "CM1.zcl" exists
        // stays where it is.
        if (path == own || !Exists(path))
            return path;
    }
    // Reached after 401 taken names, from the plain one to " (401)".
    FailAbout(start + suffix, EEXIST);
}

} // namespace

QString NewClassPath(const QString& name, const QString& own) {
    const QString folder = ClassFolder();
    QDir().mkpath(folder);
    QString base = name;
    base.replace(QLatin1Char('/'), QLatin1Char('-'));
    // Tested after the "/" are replaced; ".a" becomes "classe .a", and an empty name becomes
    // "classe ".
    if (base.startsWith(QLatin1Char('.')) || base.isEmpty())
        base.prepend(QStringLiteral("classe "));
    return FreePath(folder, base,
                    QLatin1Char('.') + QLatin1String(ClassSuffix.data(), ClassSuffix.size()), own);
}

void RemoveClassFile(const QString& path) {
    // A file already gone counts as removed.
    if (::unlink(NativeFileName(path).constData()) != 0 && errno != ENOENT)
        FailAbout(path, errno);
}

QString ClassNameRefusal(const std::string& name, const std::vector<TClassFile>& files,
                         const QString& own) {
    if (name.empty())
        return QStringLiteral("La classe doit avoir un nom");
    const QString shown = CoreText(name);
    // The class being renamed is skipped by its path, so it can go from "cm1" to "CM1", while
    // another class named "cm1" refuses it.
    for (const TClassFile& file : files)
        if (file.Path != own && CoreText(file.List.Name).compare(shown, Qt::CaseInsensitive) == 0)
            return QStringLiteral("Il y a déjà une classe « %1 »").arg(CoreText(file.List.Name));
    return {};
}

TClassFile RenameClassFile(const TClassFile& file, const std::string& name) {
    TClassFile renamed = file;
    renamed.List.Name = name;
    renamed.Path = NewClassPath(CoreText(name), file.Path);
    // The copy carries the Problem of the original, so a damaged class throws here, before
    // anything is written or removed. When the path has not changed, this write is the whole
    // rename.
    WriteClassFile(renamed);
    if (renamed.Path != file.Path) {
        try {
            RemoveClassFile(file.Path);
        } catch (const EPlatformError&) {
            // Two files of one class would list it twice: the new one goes, the class stays.
            ::unlink(NativeFileName(renamed.Path).constData());
            // The bare unlink above throws nothing, so the caller still gets the error about the
            // earlier file.
            throw;
        }
    }
    return renamed;
}

QString SetAsideFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/corbeille");
}

QString SetClassFileAside(const QString& path) {
    const QString folder = SetAsideFolder();
    QDir().mkpath(folder);
    const QFileInfo info(path);
    // No own path is given, so a name in use is never chosen; that matters because rename replaces
    // an existing target without a word.
    const QString aside =
        FreePath(folder, info.completeBaseName(), QLatin1Char('.') + info.suffix(), {});
    // The file is moved without being read, so a damaged class can be put aside too.
    if (::rename(NativeFileName(path).constData(), NativeFileName(aside).constData()) != 0)
        FailAbout(path, errno);
    return aside;
}
