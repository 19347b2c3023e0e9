#include "ResultsFile.h"

#include "Descriptor.h"
#include "Errors.h"
#include "FileReading.h"
#include "FileReplacement.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// Spreadsheets read a UTF-8 CSV as such only with the byte-order mark.
constexpr char kBom[] = "\xEF\xBB\xBF";
constexpr char kLineEnd[] = "\r\n";

QByteArray Header() {
    return QByteArray(kBom) + QByteArray(ResultsHeader.data(), qsizetype(ResultsHeader.size())) +
           kLineEnd;
}

QByteArray LineBytes(const TRoundResult& result) {
    const std::string line = ResultLine(result);
    return QByteArray(line.data(), qsizetype(line.size())) + kLineEnd;
}

// True when the file's last byte is not a line end.
bool EndsMidLine(const QByteArray& path, off_t size) {
    if (size == 0)
        return false;
    Descriptor fd(::open(path.constData(), O_RDONLY | O_CLOEXEC));
    char last = '\n';
    if (fd.Get() < 0 || ::pread(fd.Get(), &last, 1, size - 1) != 1)
        return false;
    return last != '\n';
}

// Cuts bytes that come in parts into lines (without their "\n"), each with the offset where it
// starts in the whole; the last line may lack its end.
class TLineCutter {
public:
    template <class F> void Feed(std::string_view bytes, F&& line) {
        for (;;) {
            const std::size_t end = bytes.find('\n');
            if (end == std::string_view::npos) {
                pending_.append(bytes);
                position_ += bytes.size();
                return;
            }
            std::string_view text = bytes.substr(0, end);
            if (!pending_.empty()) {
                pending_.append(text);
                text = pending_;
            }
            line(text, lineStart_);
            pending_.clear();
            position_ += end + 1;
            lineStart_ = position_;
            bytes.remove_prefix(end + 1);
        }
    }
    template <class F> void End(F&& line) {
        if (!pending_.empty())
            line(std::string_view(pending_), lineStart_);
        pending_.clear();
    }

private:
    std::string pending_; // a line cut by the end of a part
    std::uint64_t position_ = 0;
    std::uint64_t lineStart_ = 0;
};

// The lines of a results file as rounds: the byte-order mark and the header of the first line,
// and empty lines, are passed over; any other line that is not a round is counted.
class TRoundLines {
public:
    template <class F> void Line(std::string_view text, std::uint64_t start, F&& round) {
        if (first_) {
            first_ = false;
            if (text.starts_with(kBom)) {
                text.remove_prefix(3);
                start += 3;
            }
            if (text.starts_with(ResultsHeader) &&
                (text.size() == ResultsHeader.size() ||
                 (text.size() == ResultsHeader.size() + 1 && text.back() == '\r')))
                return;
        }
        if (text.empty() || text == "\r")
            return;
        if (ParseResultLine(text, round_))
            round(std::as_const(round_), start);
        else
            ++skipped_;
    }
    [[nodiscard]] int Skipped() const noexcept { return skipped_; }

private:
    bool first_ = true;
    int skipped_ = 0;
    TRoundResult round_; // one for every line: its strings keep their room
};

// The results file for reading; nothing when there is none.
std::unique_ptr<Descriptor> OpenResults(const QString& path) {
    std::optional<Descriptor> fd = OpenIfExists(path);
    if (!fd)
        return nullptr;
    return std::make_unique<Descriptor>(std::move(*fd));
}

// Hands the file's bytes over in parts, from where the descriptor stands to the end.
template <class F> void ReadBlocks(int fd, F&& bytes) {
    std::vector<char> buffer(std::size_t(1) << 20);
    for (;;) {
        const ssize_t count = ::read(fd, buffer.data(), buffer.size());
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            throw EInOutError(errno);
        if (count == 0)
            return;
        bytes(std::string_view(buffer.data(), std::size_t(count)));
    }
}

} // namespace

QString ResultsFilePath() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(folder);
    return folder + QStringLiteral("/resultats.csv");
}

std::string RoundDate(const QDateTime& when) {
    // Qt writes "Z" for a zero offset; spreadsheets and readers expect the offset itself.
    const QDateTime local = when.toLocalTime();
    const int offset = local.offsetFromUtc() / 60;
    const int size = offset < 0 ? -offset : offset;
    const QString text = local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) +
                         QLatin1Char(offset < 0 ? '-' : '+') +
                         QStringLiteral("%1:%2")
                             .arg(size / 60, 2, 10, QLatin1Char('0'))
                             .arg(size % 60, 2, 10, QLatin1Char('0'));
    return text.toStdString();
}

void AppendRoundResult(const QString& path, const TRoundResult& result) {
    const QByteArray name = QFile::encodeName(path);
    Descriptor fd(::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666));
    if (fd.Get() < 0)
        throw EInOutError(errno);
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0)
        throw EInOutError(errno);
    QByteArray bytes;
    if (info.st_size == 0)
        bytes = Header();
    else if (EndsMidLine(name, info.st_size))
        bytes = kLineEnd;
    bytes += LineBytes(result);
    Write(fd.Get(), bytes);
    FlushToDisk(fd.Get());
    fd.Close();
}

TResultsTable ParseRoundResults(const QByteArray& bytes) {
    TResultsTable table;
    TRoundLines lines;
    TLineCutter cutter;
    const auto line = [&](std::string_view text, std::uint64_t start) {
        lines.Line(text, start, [&](const TRoundResult& round, std::uint64_t) {
            table.Rounds.push_back(round);
        });
    };
    cutter.Feed(std::string_view(bytes.constData(), std::size_t(bytes.size())), line);
    cutter.End(line);
    table.Skipped = lines.Skipped();
    return table;
}

TResultsTable ReadRoundResults(const QString& path) {
    TResultsTable table;
    const auto fd = OpenResults(path);
    if (!fd)
        return table;
    TRoundLines lines;
    TLineCutter cutter;
    const auto line = [&](std::string_view text, std::uint64_t start) {
        lines.Line(text, start, [&](const TRoundResult& round, std::uint64_t) {
            table.Rounds.push_back(round);
        });
    };
    ReadBlocks(fd->Get(), [&](std::string_view bytes) { cutter.Feed(bytes, line); });
    cutter.End(line);
    table.Skipped = lines.Skipped();
    return table;
}

QByteArray RoundResultsBytes(const std::vector<TRoundResult>& rounds) {
    QByteArray bytes = Header();
    for (const auto& round : rounds)
        bytes += LineBytes(round);
    return bytes;
}

void ExportRoundResults(const QString& path, const std::vector<TRoundResult>& rounds) {
    // The careful writer of every save: links, modes and hard links kept, an earlier file
    // intact on failure.
    ReplaceFile(path, RoundResultsBytes(rounds));
}

void TLineStarts::Add(std::uint64_t start) {
    while ((start >> 32) > highs_.size())
        highs_.push_back(low_.size());
    low_.push_back(static_cast<std::uint32_t>(start));
}

std::uint64_t TLineStarts::operator[](std::size_t line) const {
    const auto high = std::upper_bound(highs_.begin(), highs_.end(), line) - highs_.begin();
    return (std::uint64_t(high) << 32) | low_.at(line);
}

TResultsFile::TResultsFile() = default;
TResultsFile::TResultsFile(TResultsFile&&) noexcept = default;
TResultsFile& TResultsFile::operator=(TResultsFile&&) noexcept = default;
TResultsFile::~TResultsFile() = default;

TResultsFile::TResultsFile(const QString& path) : file_(OpenResults(path)) {
    if (file_) {
        TRoundLines lines;
        TLineCutter cutter;
        const auto line = [&](std::string_view text, std::uint64_t start) {
            lines.Line(text, start, [&](const TRoundResult& round, std::uint64_t at) {
                const std::size_t pupil = progress_.Add(round);
                if (pupil == ofPupil_.size())
                    ofPupil_.emplace_back();
                ofPupil_[pupil].push_back(static_cast<std::uint32_t>(starts_.size()));
                starts_.Add(at);
            });
        };
        ReadBlocks(file_->Get(), [&](std::string_view bytes) { cutter.Feed(bytes, line); });
        cutter.End(line);
        skipped_ = lines.Skipped();
    }
    // A day that came again after a later one: its pupil's rounds read again from the file.
    progress_.Finish([this](std::size_t pupil, const auto& round) {
        TRoundResult read;
        for (const std::uint32_t number : ofPupil_.at(pupil))
            if (ParseResultLine(LineAt(starts_[number]), read))
                round(std::as_const(read));
    });
}

std::size_t TResultsFile::Count(std::optional<std::size_t> pupil) const {
    return pupil ? ofPupil_.at(*pupil).size() : starts_.size();
}

bool TResultsFile::Round(std::optional<std::size_t> pupil, std::size_t row,
                         TRoundResult& into) const {
    const std::size_t count = Count(pupil);
    if (row >= count)
        return false;
    const std::size_t number = count - 1 - row;
    return ParseResultLine(LineAt(starts_[pupil ? ofPupil_[*pupil][number] : number]), into);
}

std::optional<TRoundResult> TResultsFile::Round(std::optional<std::size_t> pupil,
                                                std::size_t row) const {
    TRoundResult round;
    if (!Round(pupil, row, round))
        return std::nullopt;
    return round;
}

std::string_view TResultsFile::LineAt(std::uint64_t start) const {
    const auto inBlock = [&]() -> std::optional<std::string_view> {
        if (start < blockStart_ || start - blockStart_ >= block_.size())
            return std::nullopt;
        const char* begin = block_.data() + (start - blockStart_);
        const std::size_t left = block_.size() - std::size_t(start - blockStart_);
        if (const void* end = std::memchr(begin, '\n', left))
            return std::string_view(begin, std::size_t(static_cast<const char*>(end) - begin));
        if (blockEndsFile_)
            return std::string_view(begin, left);
        return std::nullopt;
    };
    if (const auto line = inBlock())
        return *line;
    if (!file_)
        return {};
    // Going back (the table and the export go from the newest round down), a block that ends a
    // little past the line holds the rows before it too; going on, one that starts at the line.
    constexpr std::uint64_t kBlock = 64 * 1024;
    constexpr std::uint64_t kPast = 4 * 1024;
    const bool forward = !block_.empty() && start > blockStart_;
    std::uint64_t from = forward ? start : start + kPast > kBlock ? start + kPast - kBlock : 0;
    std::size_t size = kBlock;
    for (;;) {
        block_.resize(size);
        std::size_t got = 0;
        while (got < size) {
            const ssize_t count =
                ::pread(file_->Get(), block_.data() + got, size - got, off_t(from + got));
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0)
                break; // the end, or an error: the line reads as what it holds so far
            got += std::size_t(count);
        }
        block_.resize(got);
        blockStart_ = from;
        blockEndsFile_ = got < size;
        if (const auto line = inBlock())
            return *line;
        if (blockEndsFile_)
            return {}; // past the end: the file is shorter than it was
        from = start;  // a line longer than a block
        size *= 2;
    }
}

void ExportRoundResults(const QString& path, const TResultsFile& results,
                        std::optional<std::size_t> pupil) {
    QByteArray bytes = Header();
    TRoundResult round;
    for (std::size_t row = 0; row < results.Count(pupil); ++row)
        if (results.Round(pupil, row, round))
            bytes += LineBytes(round);
    ReplaceFile(path, bytes);
}
