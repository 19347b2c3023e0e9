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

    bool operator==(const TRoundResult&) const = default;
};

inline constexpr std::string_view ResultsHeader =
    "date;prénom;source;questions;justes;secondes;par opération";

// The line without its end. A field holding ";", a quote or a line end is quoted, its quotes
// doubled; line ends inside a field become spaces, so a round is always one line.
[[nodiscard]] std::string ResultLine(const TRoundResult& result);
// nullopt for a line that is not a whole round (cut short, edited, the header).
[[nodiscard]] std::optional<TRoundResult> ParseResultLine(std::string_view line);
