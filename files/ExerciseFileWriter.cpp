#include "ExerciseFileWriter.h"

#include "Errors.h"
#include "ExerciseText.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <string>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char LineEnd[] = "\r\n";
constexpr char TempSuffix[] = ".XXXXXX";

std::string LineWithEnd(const TExerciseSet& set, std::int32_t pos) {
    std::string line = SetFileLine(set, pos);
    line += LineEnd;
    return line;
}

// umask() can only be read by setting it; /proc reads it without a moment at 0.
mode_t CurrentUmask() {
    if (std::FILE* status = std::fopen("/proc/self/status", "re")) {
        char row[256];
        unsigned mask = 0;
        bool found = false;
        while (!found && std::fgets(row, sizeof row, status))
            found = std::sscanf(row, "Umask: %o", &mask) == 1;
        std::fclose(status);
        if (found)
            return static_cast<mode_t>(mask);
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// Writes every byte, going on after a short write or a signal; false with errno on failure.
bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t done = ::write(fd, data, size);
        if (done < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (done == 0) { // never for a regular file; stops a loop that would not end
            errno = EIO;
            return false;
        }
        data += done;
        size -= static_cast<std::size_t>(done);
    }
    return true;
}

// The temporary file beside the target: removed on every way out unless it was moved into place.
class TempFile {
public:
    explicit TempFile(QByteArray name) : name_(std::move(name)) {
        fd_ = ::mkostemp(name_.data(), O_CLOEXEC);
        if (fd_ < 0)
            throw EInOutError(errno);
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile() {
        if (fd_ >= 0)
            ::close(fd_);
        if (!moved_)
            ::unlink(name_.constData());
    }
    [[nodiscard]] int Fd() const noexcept { return fd_; }
    void Close() {
        const int fd = fd_;
        fd_ = -1; // released even when close reports an error
        if (::close(fd) != 0)
            throw EInOutError(errno);
    }
    void MoveTo(const QByteArray& target) {
        if (::rename(name_.constData(), target.constData()) != 0)
            throw EInOutError(errno);
        moved_ = true;
    }

private:
    QByteArray name_;
    int fd_ = -1;
    bool moved_ = false;
};

// "<folder>/.<name>.XXXXXX", the name cut so that the whole fits in one path component.
QByteArray TempTemplate(const QByteArray& target) {
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = target.first(slash + 1);
    const QByteArray name = target.sliced(slash + 1);
    const qsizetype room = NAME_MAX - 1 - qsizetype(sizeof TempSuffix - 1);
    return folder + '.' + name.first(std::min(name.size(), room)) + TempSuffix;
}

} // namespace

QByteArray ExerciseFileBytes(const TExerciseSet& set) {
    QByteArray bytes;
    for (std::int32_t pos = 1; set.Holds(pos); ++pos) {
        const std::string line = LineWithEnd(set, pos);
        bytes.append(line.data(), qsizetype(line.size()));
    }
    return bytes;
}

void SaveExerciseFile(const QString& path, const TExerciseSet& set) {
    const QByteArray target = QFile::encodeName(path);
    TempFile temp(TempTemplate(target));
    // mkstemp gives 0600; the file gets what a newly created one would. Some file systems
    // (FAT on a USB stick) refuse modes: the save does not fail for that.
    (void)::fchmod(temp.Fd(), 0666 & ~CurrentUmask());
    for (std::int32_t pos = 1; set.Holds(pos); ++pos) {
        const std::string line = LineWithEnd(set, pos);
        if (!WriteAll(temp.Fd(), line.data(), line.size()))
            throw EInOutError(errno);
    }
    if (::fsync(temp.Fd()) != 0)
        throw EInOutError(errno);
    temp.Close();
    temp.MoveTo(target);
}
