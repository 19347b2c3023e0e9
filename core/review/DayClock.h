#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The day of the calendar as the review boxes count it: days from 1970-01-01 (DayNumber). An
// interface, so that tests move from one day to the next themselves.
class TDayClock {
public:
    virtual ~TDayClock() = default;
    [[nodiscard]] virtual std::int32_t Today() const = 0;
};

// "2026-03-02" for a DayNumber; the inverse of DayNumber over the days it reads.
[[nodiscard]] std::string DayText(std::int32_t day);
// "02/03/2026", as a teacher reads a date.
[[nodiscard]] std::string FrenchDayText(std::int32_t day);
