#pragma once

#include "Errors.h"
#include "Progress.h"
#include "ResultLine.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class Descriptor;

// The pupils' results: resultats.csv in the program's data folder. The program only ever
// appends to it; a line it cannot read is skipped, never the whole file.

// "<data folder>/resultats.csv"; the folder is made when missing.
[[nodiscard]] QString ResultsFilePath();

// ISO 8601 with the offset of the local time: "2026-03-02T09:15:00+01:00".
[[nodiscard]] std::string RoundDate(const QDateTime& when);

// A results file that did not take the rounds given to it: the message says that the round (or
// the rounds) was not recorded, in which file and why ("disque plein", "ce n'est pas un fichier
// ordinaire"), and, once they are kept to be written again, when they will be.
class ERoundsNotRecorded : public EPlatformError {
public:
    // errorCode: the system's error number; 0 for a results file that is no regular file (a
    // named pipe, a device).
    ERoundsNotRecorded(const QString& path, std::size_t rounds, int errorCode, bool kept = false);
    [[nodiscard]] int ErrorCode() const noexcept { return errorCode_; }

private:
    int errorCode_;
};

// Appends rounds (the header first, to an empty or new file), then flushes them to disk: all of
// them or none, a write that fails being taken back, so that they can be given again whole. A
// file left without its last line end (a crash mid-write) gets one first, so that each round
// stays a line of its own. A named pipe or a device in the file's place is refused at once,
// never waited on. Throws ERoundsNotRecorded; the lines already there are never touched.
void AppendRoundResults(const QString& path, const std::vector<TRoundResult>& rounds);
void AppendRoundResult(const QString& path, const TRoundResult& result);

// A line of the file is not read when it is longer than this (no round the program writes is).
inline constexpr std::size_t MostResultLineBytes = std::size_t(1) << 20;

struct TResultsTable {
    std::vector<TRoundResult> Rounds; // in the file's order
    std::int64_t Skipped = 0;         // lines that were not a round
    std::int64_t ImpossibleDates = 0; // rounds whose date is no day of the calendar: skipped too
};

// A missing file reads as no rounds.
[[nodiscard]] TResultsTable ReadRoundResults(const QString& path);
[[nodiscard]] TResultsTable ParseRoundResults(const QByteArray& bytes);

// The header and the rounds, as the results file holds them.
[[nodiscard]] QByteArray RoundResultsBytes(const std::vector<TRoundResult>& rounds);
// Writes a table of rounds to a file of the user's (replacing it whole); throws EInOutError.
void ExportRoundResults(const QString& path, const std::vector<TRoundResult>& rounds);

// Where every step-th row's line starts, in at most `most` starts: when they are full, every
// other one goes and the step doubles, so that a file of any size keeps a bounded index. A row
// between two starts is found by reading on from the one before it.
class TRowStarts {
public:
    explicit TRowStarts(std::size_t most);
    void Add(std::uint64_t start);
    [[nodiscard]] std::size_t size() const noexcept { return rows_; }
    [[nodiscard]] std::size_t Step() const noexcept { return step_; }
    // The start of row number checkpoint × Step().
    [[nodiscard]] std::uint64_t Checkpoint(std::size_t checkpoint) const {
        return starts_.at(checkpoint);
    }

private:
    std::size_t most_;
    std::size_t step_ = 1;
    std::size_t rows_ = 0;
    std::size_t next_ = 0; // the row whose start is kept next
    std::vector<std::uint64_t> starts_;
};

// The results file read as it streams, for the progress window: each pupil's days (TProgress,
// at most MostListedNames of them by name, the rest as "Autres") and a bounded index of where
// the rounds' lines start, so that a table reads its rows from the file when it shows them.
// What it keeps does not grow with the file beyond those bounds.
class TResultsFile {
public:
    TResultsFile(); // no rounds
    // A missing file reads as no rounds; throws EFOpenError (a folder, a named pipe), or
    // EInOutError when a read fails.
    explicit TResultsFile(const QString& path);
    TResultsFile(TResultsFile&&) noexcept;
    TResultsFile& operator=(TResultsFile&&) noexcept;
    ~TResultsFile();

    [[nodiscard]] const TProgress& Progress() const noexcept { return progress_; }
    // Lines that were not a round (cut, edited, longer than MostResultLineBytes).
    [[nodiscard]] std::int64_t Skipped() const noexcept { return skipped_; }
    // Lines of a round whose date is no day of the calendar ("9999-99-99"): skipped too.
    [[nodiscard]] std::int64_t ImpossibleDates() const noexcept { return impossibleDates_; }

    // The rounds of a pupil of Progress() (Names() or Others()), every round for nothing,
    // newest first.
    [[nodiscard]] std::size_t Count(std::optional<std::size_t> pupil) const;
    // The row-th of them, read again from the file; false (and into left in any state) when its
    // line no longer reads as a round: the file was changed in place since.
    bool Round(std::optional<std::size_t> pupil, std::size_t row, TRoundResult& into) const;
    [[nodiscard]] std::optional<TRoundResult> Round(std::optional<std::size_t> pupil,
                                                    std::size_t row) const;

private:
    void Read();
    [[nodiscard]] const TRowStarts& RowsOf(std::optional<std::size_t> pupil) const;
    [[nodiscard]] std::optional<std::uint64_t> StartOf(std::optional<std::size_t> pupil,
                                                       std::size_t number) const;
    std::string_view LineAt(std::uint64_t start) const;

    TProgress progress_;
    std::int64_t skipped_ = 0;
    std::int64_t impossibleDates_ = 0;
    TRowStarts all_;
    std::vector<TRowStarts> ofPupil_; // the listed pupils', by number
    TRowStarts others_;
    // Kept open: the rows come from the very file that was read, even once it is replaced.
    std::unique_ptr<Descriptor> file_;
    std::uint64_t end_ = 0; // the bytes read: rows are looked for before it
    // The rows between two starts last read: a table asks for neighbouring rows.
    mutable std::optional<std::size_t> stepPupil_;
    mutable std::size_t stepFirst_ = SIZE_MAX; // the number of its first row; none yet
    mutable std::vector<std::uint64_t> stepStarts_;
    // The part of the file read last, for the same reason.
    mutable std::vector<char> block_;
    mutable std::uint64_t blockStart_ = 0;
    mutable bool blockEndsFile_ = false;
};

// Writes the rounds of a pupil (every round for nothing), newest first, as the results file
// holds them, to a file of the user's (replacing it whole); throws EInOutError.
void ExportRoundResults(const QString& path, const TResultsFile& results,
                        std::optional<std::size_t> pupil);
