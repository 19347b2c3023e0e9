#pragma once

#include "ResultLine.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <vector>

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
