#include "ResultsFile.h"

#include "Descriptor.h"
#include "Errors.h"
#include "FileNames.h"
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
    Descriptor fd(::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    char last = '\n';
    if (fd.Get() < 0 || ::pread(fd.Get(), &last, 1, size - 1) != 1)
        return false;
    return last != '\n';
}

// "disque plein": the reason as the middle of a sentence.
QString Reason(int errorCode) {
    if (errorCode == 0)
        return QStringLiteral("ce n'est pas un fichier ordinaire");
    QString reason = InOutErrorMessage(errorCode);
    if (!reason.isEmpty())
        reason[0] = reason[0].toLower();
    return reason;
}

// Cuts bytes that come in parts into lines (without their "\n"), each with the offset where it
// starts in the whole; the last line may lack its end. A line longer than MostResultLineBytes is
// handed over empty and marked too long: what it keeps is bounded. The function a line is
// handed to returns false to stop.
class TLineCutter {
public:
    explicit TLineCutter(std::uint64_t from = 0) : position_(from), lineStart_(from) {}

    template <class F> bool Feed(std::string_view bytes, F&& line) {
        for (;;) {
            const std::size_t end = bytes.find('\n');
            if (end == std::string_view::npos) {
                Keep(bytes);
                position_ += bytes.size();
                return true;
            }
            std::string_view text = bytes.substr(0, end);
            if (!pending_.empty() || tooLong_) {
                Keep(text);
                text = pending_;
            }
            const bool tooLong = tooLong_ || text.size() > MostResultLineBytes;
            if (!line(tooLong ? std::string_view() : text, lineStart_, tooLong))
                return false;
            pending_.clear();
            tooLong_ = false;
            position_ += end + 1;
            lineStart_ = position_;
            bytes.remove_prefix(end + 1);
        }
    }
    template <class F> void End(F&& line) {
        if (!pending_.empty() || tooLong_)
            line(tooLong_ ? std::string_view() : std::string_view(pending_), lineStart_, tooLong_);
        pending_.clear();
        tooLong_ = false;
    }

private:
    void Keep(std::string_view part) {
        if (tooLong_)
            return;
        if (pending_.size() + part.size() > MostResultLineBytes) {
            tooLong_ = true;
            std::string().swap(pending_);
            return;
        }
        pending_.append(part);
    }

    std::string pending_; // a line cut by the end of a part
    bool tooLong_ = false;
    std::uint64_t position_;
    std::uint64_t lineStart_;
};

// What a line of a results file is.
enum class TLineKind { Round, Passed, Skipped, ImpossibleDate };

// The lines of a results file as rounds: the byte-order mark and the header of the first line,
// and empty lines, are passed over; a line that is not a round, or too long to be read, is
// skipped, and so is a round whose date is no day of the calendar.
class TRoundLines {
public:
    // first: the line is the file's first, which may hold the mark and the header.
    explicit TRoundLines(bool first = true) : first_(first) {}

    // A round is left in Round(), its start moved past a mark.
    TLineKind Line(std::string_view text, std::uint64_t& start, bool tooLong) {
        const bool first = std::exchange(first_, false);
        if (tooLong)
            return TLineKind::Skipped;
        if (first) {
            if (text.starts_with(kBom)) {
                text.remove_prefix(3);
                start += 3;
            }
            if (text.starts_with(ResultsHeader) &&
                (text.size() == ResultsHeader.size() ||
                 (text.size() == ResultsHeader.size() + 1 && text.back() == '\r')))
                return TLineKind::Passed;
        }
        if (text.empty() || text == "\r")
            return TLineKind::Passed;
        if (!ParseResultLine(text, round_))
            return TLineKind::Skipped;
        day_ = DayNumber(round_.Date);
        if (!day_)
            return TLineKind::ImpossibleDate;
        return TLineKind::Round;
    }
    [[nodiscard]] const TRoundResult& Round() const noexcept { return round_; }
    // The DayNumber of its date.
    [[nodiscard]] std::int32_t Day() const noexcept { return *day_; }

private:
    bool first_;
    TRoundResult round_; // one for every line: its strings keep their room
    std::optional<std::int32_t> day_;
};

// Counts the lines of a file that are not rounds, and hands the rounds over.
struct TRoundCounter {
    TRoundLines Lines;
    std::int64_t Skipped = 0;
    std::int64_t ImpossibleDates = 0;

    template <class F> void Line(std::string_view text, std::uint64_t start, bool tooLong, F&& f) {
        switch (Lines.Line(text, start, tooLong)) {
        case TLineKind::Round:
            f(Lines.Round(), start);
            break;
        case TLineKind::Skipped:
            ++Skipped;
            break;
        case TLineKind::ImpossibleDate:
            ++ImpossibleDates;
            break;
        case TLineKind::Passed:
            break;
        }
    }
};

// The results file for reading; nothing when there is none.
std::unique_ptr<Descriptor> OpenResults(const QString& path) {
    std::optional<Descriptor> fd = OpenIfExists(path);
    if (!fd)
        return nullptr;
    return std::make_unique<Descriptor>(std::move(*fd));
}

// Hands the lines of the file from offset from to offset to (or its end) over, as
// TLineCutter does, until the function returns false; returns where the reading stopped.
// Throws EInOutError when a read fails.
template <class F>
std::uint64_t ReadLines(int fd, std::uint64_t from, std::uint64_t to, std::size_t part, F&& line) {
    std::vector<char> buffer(part);
    TLineCutter cutter(from);
    std::uint64_t at = from;
    while (at < to) {
        const std::size_t want = std::size_t(std::min<std::uint64_t>(part, to - at));
        const ssize_t count = ::pread(fd, buffer.data(), want, off_t(at));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            throw EInOutError(errno);
        if (count == 0)
            break;
        at += std::uint64_t(count);
        if (!cutter.Feed(std::string_view(buffer.data(), std::size_t(count)), line))
            return at;
    }
    cutter.End(line);
    return at;
}

constexpr std::uint64_t kToTheEnd = UINT64_MAX;
// The reading's parts: large for the whole file, small for the rows between two starts.
constexpr std::size_t kWholePart = std::size_t(1) << 20;
constexpr std::size_t kRowsPart = std::size_t(64) << 10;
// The starts kept: of every round, of the rounds of "Autres", of each listed pupil's.
constexpr std::size_t kMostStarts = std::size_t(1) << 16;
constexpr std::size_t kMostStartsAPupil = std::size_t(1) << 10;

} // namespace

ERoundsNotRecorded::ERoundsNotRecorded(const QString& path, std::size_t rounds, int errorCode,
                                       bool kept)
    : EPlatformError([&] {
          const QString where = DisplayFileName(path);
          const QString why = Reason(errorCode);
          if (rounds <= 1)
              return QStringLiteral("La série n'a pas été enregistrée dans %1\u202F: %2")
                         .arg(where, why) +
                     (kept ? QStringLiteral(". Elle sera enregistrée à la fin de la prochaine "
                                            "série")
                           : QString());
          return QStringLiteral("Les %1 séries terminées n'ont pas été enregistrées dans "
                                "%2\u202F: %3")
                     .arg(QString::number(rounds), where, why) +
                 (kept ? QStringLiteral(". Elles seront enregistrées à la fin de la prochaine "
                                        "série")
                       : QString());
      }()),
      errorCode_(errorCode) {
    NameItsFile(path);
}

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

void AppendRoundResults(const QString& path, const std::vector<TRoundResult>& rounds) {
    const auto refuse = [&](int errorCode) {
        throw ERoundsNotRecorded(path, rounds.size(), errorCode);
    };
    const QByteArray name = NativeFileName(path);
    // Not waiting: a named pipe in the file's place would hold the open until someone reads it.
    Descriptor fd(::open(name.constData(),
                         O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666));
    struct stat info {};
    if (fd.Get() < 0) {
        const int error = errno;
        // A pipe that nobody reads refuses a writer that does not wait (ENXIO): it is no file.
        if (::stat(name.constData(), &info) == 0 && !S_ISREG(info.st_mode) &&
            !S_ISDIR(info.st_mode))
            refuse(0);
        refuse(error);
    }
    if (::fstat(fd.Get(), &info) != 0)
        refuse(errno);
    if (!S_ISREG(info.st_mode))
        refuse(0);
    QByteArray bytes;
    if (info.st_size == 0)
        bytes = Header();
    else if (EndsMidLine(name, info.st_size))
        bytes = kLineEnd;
    for (const TRoundResult& round : rounds)
        bytes += LineBytes(round);
    try {
        // The room first where the file system can say it has none, before any byte is written.
        if (::fallocate(fd.Get(), FALLOC_FL_KEEP_SIZE, info.st_size, off_t(bytes.size())) != 0 &&
            errno != EOPNOTSUPP && errno != ENOSYS)
            throw EInOutError(errno);
        Write(fd.Get(), bytes);
        FlushToDisk(fd.Get());
    } catch (const EInOutError& error) {
        // Taken back: the rounds are given again whole, never written twice nor cut.
        [[maybe_unused]] const int ignored = ::ftruncate(fd.Get(), info.st_size);
        refuse(error.ErrorCode());
    }
    // Flushed: the rounds are on the disk, whatever the close says.
}

void AppendRoundResult(const QString& path, const TRoundResult& result) {
    AppendRoundResults(path, {result});
}

TResultsTable ParseRoundResults(const QByteArray& bytes) {
    TResultsTable table;
    TRoundCounter lines;
    TLineCutter cutter;
    const auto line = [&](std::string_view text, std::uint64_t start, bool tooLong) {
        lines.Line(text, start, tooLong, [&](const TRoundResult& round, std::uint64_t) {
            table.Rounds.push_back(round);
        });
        return true;
    };
    cutter.Feed(std::string_view(bytes.constData(), std::size_t(bytes.size())), line);
    cutter.End(line);
    table.Skipped = lines.Skipped;
    table.ImpossibleDates = lines.ImpossibleDates;
    return table;
}

TResultsTable ReadRoundResults(const QString& path) {
    TResultsTable table;
    const auto fd = OpenResults(path);
    if (!fd)
        return table;
    TRoundCounter lines;
    ReadLines(fd->Get(), 0, kToTheEnd, kWholePart,
              [&](std::string_view text, std::uint64_t start, bool tooLong) {
                  lines.Line(text, start, tooLong, [&](const TRoundResult& round, std::uint64_t) {
                      table.Rounds.push_back(round);
                  });
                  return true;
              });
    table.Skipped = lines.Skipped;
    table.ImpossibleDates = lines.ImpossibleDates;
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

TRowStarts::TRowStarts(std::size_t most)
    : most_(std::max<std::size_t>(most, 2) & ~std::size_t(1)) {}

void TRowStarts::Add(std::uint64_t start) {
    if (rows_ == next_) {
        next_ += step_;
        starts_.push_back(start);
        if (starts_.size() > most_) {
            // most_ is even: the start just added, of a row a multiple of the new step, stays.
            std::size_t kept = 0;
            for (std::size_t at = 0; at < starts_.size(); at += 2)
                starts_[kept++] = starts_[at];
            starts_.resize(kept);
            next_ += step_;
            step_ *= 2;
        }
    }
    ++rows_;
}

TResultsFile::TResultsFile() : all_(kMostStarts), others_(kMostStarts) {}
TResultsFile::TResultsFile(TResultsFile&&) noexcept = default;
TResultsFile& TResultsFile::operator=(TResultsFile&&) noexcept = default;
TResultsFile::~TResultsFile() = default;

TResultsFile::TResultsFile(const QString& path) : TResultsFile() {
    file_ = OpenResults(path);
    if (file_) {
        Read();
        // More names than are listed, and the latest ones are not the first: read again for
        // them.
        if (progress_.ListsOtherThanTheLatest()) {
            TProgress again = progress_.Relisted();
            std::unique_ptr<Descriptor> file = std::move(file_);
            *this = TResultsFile();
            file_ = std::move(file);
            progress_ = std::move(again);
            Read();
        }
    }
    // A day that came again after a later one: the rounds read again from the file.
    progress_.Finish([this](const std::function<void(const TRoundResult&)>& round) {
        if (!file_)
            return;
        TRoundCounter lines;
        ReadLines(file_->Get(), 0, end_, kWholePart,
                  [&](std::string_view text, std::uint64_t start, bool tooLong) {
                      lines.Line(text, start, tooLong,
                                 [&](const TRoundResult& read, std::uint64_t) { round(read); });
                      return true;
                  });
    });
}

void TResultsFile::Read() {
    TRoundCounter lines;
    end_ = ReadLines(
        file_->Get(), 0, kToTheEnd, kWholePart,
        [&](std::string_view text, std::uint64_t start, bool tooLong) {
            lines.Line(text, start, tooLong, [&](const TRoundResult& round, std::uint64_t at) {
                const std::size_t pupil = progress_.Add(round, lines.Lines.Day());
                all_.Add(at);
                if (pupil == progress_.OthersNumber()) {
                    others_.Add(at);
                    return;
                }
                if (pupil == ofPupil_.size())
                    ofPupil_.emplace_back(kMostStartsAPupil);
                ofPupil_[pupil].Add(at);
            });
            return true;
        });
    skipped_ = lines.Skipped;
    impossibleDates_ = lines.ImpossibleDates;
}

const TRowStarts& TResultsFile::RowsOf(std::optional<std::size_t> pupil) const {
    if (!pupil)
        return all_;
    if (*pupil == progress_.OthersNumber())
        return others_;
    return ofPupil_.at(*pupil);
}

std::size_t TResultsFile::Count(std::optional<std::size_t> pupil) const {
    return RowsOf(pupil).size();
}

std::optional<std::uint64_t> TResultsFile::StartOf(std::optional<std::size_t> pupil,
                                                   std::size_t number) const {
    const TRowStarts& rows = RowsOf(pupil);
    const std::size_t step = rows.Step();
    const std::size_t first = number / step * step;
    if (step == 1)
        return rows.Checkpoint(number);
    if (stepPupil_ != pupil || stepFirst_ != first) {
        // The rows from the start kept before this one, found by reading on: the rounds of the
        // pupil, as the reading counted them.
        stepPupil_ = pupil;
        stepFirst_ = first;
        stepStarts_.clear();
        const std::size_t want = std::min(step, rows.size() - first);
        TRoundLines lines(false);
        if (file_)
            ReadLines(file_->Get(), rows.Checkpoint(first / step), end_, kRowsPart,
                      [&](std::string_view text, std::uint64_t start, bool tooLong) {
                          if (lines.Line(text, start, tooLong) == TLineKind::Round &&
                              (!pupil || progress_.CountedUnder(lines.Round().Name) == *pupil))
                              stepStarts_.push_back(start);
                          return stepStarts_.size() < want;
                      });
    }
    if (number - first >= stepStarts_.size())
        return std::nullopt; // the file was changed in place since
    return stepStarts_[number - first];
}

bool TResultsFile::Round(std::optional<std::size_t> pupil, std::size_t row,
                         TRoundResult& into) const {
    const std::size_t count = Count(pupil);
    if (row >= count)
        return false;
    const auto start = StartOf(pupil, count - 1 - row);
    return start && ParseResultLine(LineAt(*start), into);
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
