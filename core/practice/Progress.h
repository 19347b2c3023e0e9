#pragma once

#include "ResultLine.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One day of practice as the progress chart draws it.
struct TProgressDay {
    std::string Day;               // "2026-03-02", the pupil's own calendar day
    double Score = 0;              // % right over the day's questions
    double SecondsPerQuestion = 0; // the median over the day's rounds
    std::int32_t Rounds = 0;

    bool operator==(const TProgressDay&) const = default;
};

// The names in the rounds, each once, in the order they first appear.
[[nodiscard]] std::vector<std::string> PupilNames(const std::vector<TRoundResult>& rounds);

// The rounds of one name (all of them without one), newest first: the file is appended to, so
// its order is the order the rounds were played in.
[[nodiscard]] std::vector<TRoundResult> RoundsOf(const std::vector<TRoundResult>& rounds,
                                                 const std::optional<std::string>& name);

// The days of the rounds, oldest first. A round without questions or whose date does not start
// with a day ("YYYY-MM-DD") is left out of the chart.
[[nodiscard]] std::vector<TProgressDay> ProgressByDay(const std::vector<TRoundResult>& rounds);

// The day a round's date names, or nothing.
[[nodiscard]] std::optional<std::string_view> DayOf(std::string_view date);
