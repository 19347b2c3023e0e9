#include "ResultsFile.h"

#include "Descriptor.h"
#include "Errors.h"
#include "FileReplacement.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    QByteArrayView rest(bytes);
    if (rest.startsWith(kBom))
        rest = rest.sliced(3);
    bool first = true;
    while (!rest.isEmpty()) {
        const qsizetype end = rest.indexOf('\n');
        const QByteArrayView line = end < 0 ? rest : rest.first(end);
        rest = end < 0 ? QByteArrayView() : rest.sliced(end + 1);
        const std::string_view text(line.data(), std::size_t(line.size()));
        const bool header =
            first && (text == ResultsHeader || text == std::string(ResultsHeader) + '\r');
        first = false;
        if (header || text.empty() || text == "\r")
            continue;
        if (auto round = ParseResultLine(text))
            table.Rounds.push_back(std::move(*round));
        else
            ++table.Skipped;
    }
    return table;
}

TResultsTable ReadRoundResults(const QString& path) {
    QFile file(path);
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        throw EFOpenError(path);
    return ParseRoundResults(file.readAll());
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
