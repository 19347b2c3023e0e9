#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// One finished round as a line of the results table.
struct TRoundResult {
    std::string Date; // ISO 8601 with the offset: "2026-03-02T09:15:00+01:00"
    std::string Name;
    std::string Source; // the file's name or "série"
    std::int32_t Questions = 0;
    std::int32_t Right = 0;
    std::int64_t Seconds = 0;
    std::string PerOperation; // "+ 3/4 x 5/6"
    // A round of "Refaire les erreurs" (the questions missed just before, again), not a first
    // pass: it does not count in the day's score.
    bool Redo = false;

    bool operator==(const TRoundResult&) const = default;
};

inline constexpr std::string_view ResultsHeader =
    "date;prénom;source;questions;justes;secondes;par opération";

// How the file tells a redo round: its source field ends so ("tables.zfo (refaire les
// erreurs)"). The line keeps its seven fields under the header every file already has, so the
// readers that know no more (a spreadsheet, an earlier Zifrano, which refuses a line of eight)
// read it as a round of that source; a line without the mark, as every earlier one is, reads as
// a first pass.
inline constexpr std::string_view RedoMark = " (refaire les erreurs)";

// The line without its end. A field holding ";", a quote or a line end is quoted, its quotes
// doubled; line ends inside a field become spaces, so a round is always one line. A field that
// begins with "=", "+", "-", "@" or a tab ("=1+1", "+ 3/5") is written after an apostrophe, so
// that a spreadsheet opening the file shows it as text and never runs it as a formula.
[[nodiscard]] std::string ResultLine(const TRoundResult& result);
// nullopt for a line that is not a whole round (cut short, edited, the header). The apostrophe
// written before a field is taken off; a file written without them reads as it always did.
[[nodiscard]] std::optional<TRoundResult> ParseResultLine(std::string_view line);
// The same into a round whose strings are reused: reading a long file allocates nothing per
// line. False (and the round left in any state) for a line that is not a whole round.
bool ParseResultLine(std::string_view line, TRoundResult& into);
