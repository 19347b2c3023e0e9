/*
 * Keeps a pupil's answers as text lines in a CSV file and turns them back into review boxes. When
 * saving, ReviewFilePath makes a file name out of a first name, ReviewLine formats each answer and
 * AppendReviewAnswers adds the batch at the end of the file. When loading, ReadReviewAnswers takes
 * in the whole file and EachLine cuts it into lines, hands the parsed ones to a callback and
 * counts the rest. ReviewLine and ParseReviewLine must change together, as each relies on the
 * other's quoting and fixed-width fields. Answers must reach the boxes in file order.
 */
#include "ReviewFile.h"

#include "DayClock.h"
#include "Descriptor.h"
#include "Errors.h"
#include "FileNames.h"
#include "FileReading.h"
#include "Progress.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kLineEnd[] = "\r\n";
// A file name is at most 255 bytes: the name's part keeps room for a number and the suffix.
constexpr std::size_t kMostNameBytes = 200;

// The dot is in the list, so ".." becomes "%2E%2E" and cannot name a parent folder; "%" is there
// so that a typed "%2E" becomes "%252E" and stays apart from an escaped dot.
bool Escaped(unsigned char c) {
    return c < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == '%' || c == ':' || c == '*' ||
           c == '?' || c == '"' || c == '<' || c == '>' || c == '|' || c == '.';
}

// FNV-1a: two long names cut alike stay apart.
std::uint32_t Hash(std::string_view text) {
    std::uint32_t hash = 2166136261U;
    for (const char c : text) {
        // Without the cast, a byte above 0x7f would be sign-extended where char is signed, and
        // accented names would hash differently from one platform to another.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619U;
    }
    return hash;
}

[[noreturn]] void Fail(const QString& path, int errorCode) {
    EInOutError error(errorCode);
    error.SetFilePath(path);
    throw error;
}

// True when the file's last byte is not a line end.
bool EndsMidLine(int fd, off_t size) {
    // Starts as a line end, and a failed read gives false, so nothing is added on a guess. pread
    // leaves the file position alone.
    char last = '\n';
    return size > 0 && ::pread(fd, &last, 1, size - 1) == 1 && last != '\n';
}

// Shared by the file and the in-memory readers, so both skip and count alike. A last line without
// its line end is still read.
template <class F> int EachLine(std::string_view bytes, F&& answer) {
    int skipped = 0;
    bool first = true;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        // The byte order mark and the header are looked for on the first line alone. A header
        // further down fails to parse and counts as skipped.
        if (first) {
            first = false;
            if (line.starts_with("\xEF\xBB\xBF"))
                line.remove_prefix(3);
            if (line == ReviewHeader)
                continue;
        }
        // Blank lines are passed over without being counted as skipped.
        if (line.empty())
            continue;
        if (const auto read = ParseReviewLine(line))
            answer(*read);
        else
            ++skipped;
    }
    return skipped;
}

} // namespace

std::string ReviewLine(const TReviewAnswer& answer) {
    std::string fact = answer.Fact;
    // A line end inside a fact would split the answer in two for EachLine, so it becomes a space;
    // this is the one change a fact does not get back on reading.
    for (char& c : fact)
        if (c == '\r' || c == '\n')
            c = ' ';
    if (fact.find_first_of(";\"") != std::string::npos) {
        std::string quoted = "\"";
        for (const char c : fact) {
            if (c == '"')
                quoted += '"';
            quoted += c;
        }
        fact = quoted + '"';
    }
    return DayText(answer.Day) + ';' + (answer.Right ? '1' : '0') + ';' + fact;
}

std::optional<TReviewAnswer> ParseReviewLine(std::string_view line) {
    // "2026-03-02;1;" then the fact: the first two fields have a fixed length.
    if (line.size() < 13 || line[10] != ';' || line[12] != ';' ||
        (line[11] != '0' && line[11] != '1'))
        return std::nullopt;
    // Ten characters in the right places are not yet a date: DayNumber may still refuse them, and
    // the line with them.
    const auto day = DayNumber(line.substr(0, 10));
    if (!day)
        return std::nullopt;
    TReviewAnswer answer{*day, line[11] == '1', {}};
    std::string_view fact = line.substr(13);
    if (fact.starts_with('"')) {
        // Starts after the opening quote. A doubled quote gives one quote, a quote in last place
        // closes the fact, and a quote followed by anything else refuses the line. With "a""b"
        // (six characters), i=1 adds a, i=2 sees the pair, adds one quote and moves to 3, i=4 adds
        // b, and i=5 is the last character and ends the loop.
        for (std::size_t i = 1;; ++i) {
            if (i >= fact.size())
                return std::nullopt; // a quote left open
            if (fact[i] != '"') {
                answer.Fact += fact[i];
            } else if (i + 1 < fact.size() && fact[i + 1] == '"') {
                answer.Fact += '"';
                ++i;
            } else if (i + 1 == fact.size()) {
                break;
            } else {
                return std::nullopt;
            }
        }
    } else {
        // ReviewLine quotes every fact that holds a quote, so one found in a bare fact means the
        // line was changed. A bare ";" is accepted as part of the fact.
        if (fact.find('"') != std::string_view::npos)
            return std::nullopt;
        answer.Fact = fact;
    }
    // A fact is one line: one that holds a line end was not written by the program.
    if (answer.Fact.empty() || answer.Fact.size() > MaxFactBytes ||
        answer.Fact.find_first_of("\r\n") != std::string::npos)
        return std::nullopt;
    return answer;
}

QString ReviewFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/revisions");
}

QString ReviewFilePath(const std::string& firstName) {
    std::string name;
    for (const char c : firstName) {
        const auto byte = static_cast<unsigned char>(c);
        // Works byte by byte: the bytes of an accented UTF-8 letter are all above 0x7f and pass
        // unchanged, while "A.B" becomes "A%2EB".
        if (Escaped(byte)) {
            char code[4];
            std::snprintf(code, sizeof code, "%%%02X", byte);
            name += code;
        } else {
            name += c;
        }
    }
    if (name.empty() || name.front() == ' ' || name.back() == ' ')
        name = "%" + name; // never a hidden name, and spaces at its ends stay
    if (name.size() > kMostNameBytes) {
        std::size_t cut = kMostNameBytes;
        // Steps back over UTF-8 continuation bytes so that the cut falls before a whole character.
        // name[cut] exists because the name is longer than the limit.
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xc0) == 0x80)
            --cut;
        char number[16];
        // The hash is of the full first name, not of the cut one, or names alike up to the cut
        // would share a file. At most 200 bytes, 9 for the number and 4 for ".csv" make 213,
        // within the 255 allowed.
        std::snprintf(number, sizeof number, " %08X", Hash(firstName));
        name = name.substr(0, cut) + number;
    }
    return ReviewFolder() + QLatin1Char('/') +
           FileNameFromNative(QByteArray::fromStdString(name + ".csv"));
}

void AppendReviewAnswers(const QString& path, const std::vector<TReviewAnswer>& answers) {
    if (answers.empty())
        return;
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray name = NativeFileName(path);
    // Non-blocking: a named pipe put there must not hang the window; it is refused below. Read
    // too, for the last byte.
    Descriptor fd(
        ::open(name.constData(), O_RDWR | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666));
    if (fd.Get() < 0)
        Fail(path, errno);
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0)
        Fail(path, errno);
    if (!S_ISREG(info.st_mode)) {
        ENotRegularFileError error;
        error.SetFilePath(path);
        throw error;
    }
    // The header or missing line end and all the answers are gathered in one buffer, in the order
    // they must have in the file, and go out in a single Write.
    QByteArray bytes;
    if (info.st_size == 0)
        bytes = QByteArray(ReviewHeader.data(), qsizetype(ReviewHeader.size())) + kLineEnd;
    else if (EndsMidLine(fd.Get(), info.st_size))
        bytes = kLineEnd;
    for (const TReviewAnswer& answer : answers)
        bytes += QByteArray::fromStdString(ReviewLine(answer)) + kLineEnd;
    AboutFile(path, [&] {
        Write(fd.Get(), bytes);
        FlushToDisk(fd.Get());
        fd.Close();
    });
}

int ReadReviewAnswers(const QString& path,
                      const std::function<void(const TReviewAnswer&)>& answer) {
    std::optional<Descriptor> fd = OpenIfExists(path);
    if (!fd)
        return 0;
    const QByteArray bytes = ReadUpTo(*fd, path, MaxReviewFileBytes);
    // Checked before any line is parsed, so an oversized file hands on no answer at all rather
    // than its first part.
    if (bytes.size() > MaxReviewFileBytes)
        throw EPlatformError(QStringLiteral("« %1 » est trop grand pour être un fichier de "
                                            "révisions de Zifrano")
                                 .arg(DisplayFileName(QFileInfo(path).fileName())));
    return EachLine(std::string_view(bytes.constData(), std::size_t(bytes.size())), answer);
}

TReviewReading ReadReviewFile(const QString& path) {
    TReviewReading reading;
    reading.Skipped = ReadReviewAnswers(path, [&reading](const TReviewAnswer& answer) {
        reading.Boxes.Answer(answer.Fact, answer.Right, answer.Day);
    });
    return reading;
}

// The size limit is applied in ReadReviewAnswers, not here: bytes of any length are parsed.
TReviewReading ReviewOfBytes(std::string_view bytes) {
    TReviewReading reading;
    reading.Skipped = EachLine(bytes, [&reading](const TReviewAnswer& answer) {
        reading.Boxes.Answer(answer.Fact, answer.Right, answer.Day);
    });
    return reading;
}
