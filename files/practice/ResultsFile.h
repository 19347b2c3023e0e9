#pragma once

#include "Progress.h"
#include "ResultLine.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <deque>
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

// Appends one round (the header first, to an empty or new file), then flushes it to disk.
// A file left without its last line end (a crash mid-write) gets one first, so the new round
// stays a line of its own. Throws EInOutError; the lines already there are never touched.
void AppendRoundResult(const QString& path, const TRoundResult& result);

struct TResultsTable {
    std::vector<TRoundResult> Rounds; // in the file's order
    int Skipped = 0;                  // lines that were not a round
};

// A missing file reads as no rounds.
[[nodiscard]] TResultsTable ReadRoundResults(const QString& path);
[[nodiscard]] TResultsTable ParseRoundResults(const QByteArray& bytes);

// The header and the rounds, as the results file holds them.
[[nodiscard]] QByteArray RoundResultsBytes(const std::vector<TRoundResult>& rounds);
// Writes a table of rounds to a file of the user's (replacing it whole); throws EInOutError.
void ExportRoundResults(const QString& path, const std::vector<TRoundResult>& rounds);

// Where each line of a file starts, in the file's order, in 4 bytes a line: the offsets' low
// halves, and the lines where the high half grows (none in a file under 4 GiB).
class TLineStarts {
public:
    void Add(std::uint64_t start);
    [[nodiscard]] std::uint64_t operator[](std::size_t line) const;
    [[nodiscard]] std::size_t size() const noexcept { return low_.size(); }

private:
    std::deque<std::uint32_t> low_;
    std::vector<std::size_t> highs_; // highs_[h - 1]: the first line that starts past h × 4 GiB
};

// The results file read once, as it streams, for the progress window: each pupil's days
// (TProgress) and where each round's line starts, so that a table reads its rows from the file
// when it shows them. It keeps 8 bytes a round, not the rounds.
class TResultsFile {
public:
    TResultsFile(); // no rounds
    // A missing file reads as no rounds; throws EFOpenError, or EInOutError when a read fails.
    explicit TResultsFile(const QString& path);
    TResultsFile(TResultsFile&&) noexcept;
    TResultsFile& operator=(TResultsFile&&) noexcept;
    ~TResultsFile();

    [[nodiscard]] const TProgress& Progress() const noexcept { return progress_; }
    [[nodiscard]] int Skipped() const noexcept { return skipped_; } // lines that were not a round

    // The rounds of a pupil of Progress().Names() (every round for nothing), newest first.
    [[nodiscard]] std::size_t Count(std::optional<std::size_t> pupil) const;
    // The row-th of them, read again from the file; false (and into left in any state) when its
    // line no longer reads as a round: the file was changed in place since.
    bool Round(std::optional<std::size_t> pupil, std::size_t row, TRoundResult& into) const;
    [[nodiscard]] std::optional<TRoundResult> Round(std::optional<std::size_t> pupil,
                                                    std::size_t row) const;

private:
    std::string_view LineAt(std::uint64_t start) const;

    TProgress progress_;
    int skipped_ = 0;
    TLineStarts starts_;                             // each round's line
    std::vector<std::deque<std::uint32_t>> ofPupil_; // each pupil's rounds, as numbers in starts_
    // Kept open: the rows come from the very file that was read, even once it is replaced.
    std::unique_ptr<Descriptor> file_;
    // The part of the file read last: a table asks for neighbouring rows.
    mutable std::vector<char> block_;
    mutable std::uint64_t blockStart_ = 0;
    mutable bool blockEndsFile_ = false;
};

// Writes the rounds of a pupil (every round for nothing), newest first, as the results file
// holds them, to a file of the user's (replacing it whole); throws EInOutError.
void ExportRoundResults(const QString& path, const TResultsFile& results,
                        std::optional<std::size_t> pupil);
