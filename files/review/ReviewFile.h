#pragma once

#include "ReviewBoxes.h"

#include <QString>
#include <QtGlobal>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Each pupil's answers, fact by fact, in a plain file of the data folder's "revisions" beside
// resultats.csv, one line an answer, only ever appended to as the results are:
//
//   date;juste;question
//   2026-03-02;0;7x8=@56
//   2026-03-03;1;7x8=@56
//
// The review boxes are these answers played again in order; a line that cannot be read is
// skipped and counted, never the whole file.

struct TReviewAnswer {
    std::int32_t Day = 0;
    bool Right = false;
    std::string Fact;

    bool operator==(const TReviewAnswer&) const = default;
};

inline constexpr std::string_view ReviewHeader = "date;juste;question";
// A school year is some 200 KiB; past this a file is no pupil's answers, and is not read.
inline constexpr qint64 MaxReviewFileBytes = 32 * 1024 * 1024;

// The line without its end: a fact holding ";" or a quote is quoted, its quotes doubled.
[[nodiscard]] std::string ReviewLine(const TReviewAnswer& answer);
// nullopt for a line that is not an answer (the header, one cut short, an edited one).
[[nodiscard]] std::optional<TReviewAnswer> ParseReviewLine(std::string_view line);

// "<data folder>/revisions"
[[nodiscard]] QString ReviewFolder();
// The pupil's file: "<folder>/<prénom>.csv", the characters a file name cannot hold (and "%")
// written as "%XX"; a name too long for a file name is cut and told apart by a number.
[[nodiscard]] QString ReviewFilePath(const std::string& firstName);

// Appends the answers (the header first, to a new or empty file), then flushes them to disk;
// a file left without its last line end gets one first. Opened as the results file is: never
// waited on, a regular file only. Throws EPlatformError naming the file.
void AppendReviewAnswers(const QString& path, const std::vector<TReviewAnswer>& answers);

struct TReviewReading {
    TReviewBoxes Boxes;
    int Skipped = 0; // lines that were not an answer
};

// Hands every answer of the file, in order, to answer; returns the lines skipped. A missing
// file holds none. Throws EPlatformError naming the file when it cannot be read or is larger
// than MaxReviewFileBytes.
int ReadReviewAnswers(const QString& path, const std::function<void(const TReviewAnswer&)>& answer);
// The pupil's boxes, from the answers of their file.
[[nodiscard]] TReviewReading ReadReviewFile(const QString& path);
// The same from the file's bytes.
[[nodiscard]] TReviewReading ReviewOfBytes(std::string_view bytes);
