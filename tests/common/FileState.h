#pragma once

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <ostream>

#include <sys/stat.h>
#include <unistd.h>

// What an entry of the file system is, beyond its bytes: a save must keep a file's kind, mode,
// owner and links, and a failed one must leave every entry exactly as it was.
struct EntryState {
    char Type = '?'; // 'f' file, 'd' folder, 'l' symbolic link, 'p' named pipe, 'c' device
    mode_t Mode = 0; // permission bits
    uid_t Owner = 0;
    gid_t Group = 0;
    nlink_t Links = 0;
    ino_t Inode = 0;
    std::int64_t Modified = 0; // nanoseconds
    QByteArray Content;        // a file's bytes, a link's target; nothing for the others

    bool operator==(const EntryState&) const = default;
};

inline void PrintTo(const EntryState& e, std::ostream* out) {
    *out << e.Type << " mode " << std::oct << e.Mode << std::dec << " owner " << e.Owner << ':'
         << e.Group << " links " << e.Links << " inode " << e.Inode << " modified " << e.Modified
         << " content \"" << e.Content.left(60).toStdString()
         << (e.Content.size() > 60 ? "...\"" : "\"");
}

// The entry itself, a link not followed; nothing when there is none. A pipe or a device is never
// opened: opening a pipe would wait for a writer.
inline std::optional<EntryState> StateOf(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::lstat(name.constData(), &info) != 0)
        return std::nullopt;
    EntryState e;
    e.Type = S_ISREG(info.st_mode)    ? 'f'
             : S_ISDIR(info.st_mode)  ? 'd'
             : S_ISLNK(info.st_mode)  ? 'l'
             : S_ISFIFO(info.st_mode) ? 'p'
             : S_ISCHR(info.st_mode)  ? 'c'
                                      : '?';
    e.Mode = info.st_mode & 07777;
    e.Owner = info.st_uid;
    e.Group = info.st_gid;
    e.Links = info.st_nlink;
    e.Inode = info.st_ino;
    e.Modified = std::int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    if (e.Type == 'f') {
        QFile file(path);
        e.Content = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    } else if (e.Type == 'l') {
        char target[4096];
        const ssize_t got = ::readlink(name.constData(), target, sizeof target);
        e.Content = got >= 0 ? QByteArray(target, got) : QByteArray("<unreadable>");
    }
    return e;
}

// The folder itself as ".", and every entry under it, hidden ones included, links not followed.
inline std::map<QString, EntryState> FolderState(const QString& folder) {
    std::map<QString, EntryState> entries;
    if (const std::optional<EntryState> state = StateOf(folder))
        entries[QStringLiteral(".")] = *state;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (const std::optional<EntryState> state = StateOf(path))
            entries[QDir(folder).relativeFilePath(path)] = *state;
    }
    return entries;
}

// A folder's time changes when a temporary file is made and removed in it: the entries are the
// same, but not untouched.
inline std::map<QString, EntryState> WithoutFolderTimes(std::map<QString, EntryState> entries) {
    for (auto& [name, state] : entries) {
        if (state.Type == 'd')
            state.Modified = 0;
    }
    return entries;
}
