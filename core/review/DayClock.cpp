/*
 * Converts a day number to a calendar date and prints it year first or day first; both forms share
 * one conversion.
 */
#include "DayClock.h"

#include <cstdio>

namespace {

struct TCivil {
    std::int64_t Year;
    unsigned Month;
    unsigned Day;
};

// Howard Hinnant's days-to-civil, in the proleptic Gregorian calendar.
TCivil CivilFromDays(std::int64_t days) {
    // Counts from 0000-03-01 instead of 1970-01-01, so that a leap day ends its year.
    days += 719468;
    // Rounds down for negative days too: -1 belongs to era -1, not 0.
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
    const unsigned yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Months count from March as 0. Day 0 reaches here with dayOfYear 306, so mp is 10: January
    // 1st, in the next civil year, 1970.
    const unsigned mp = (5 * dayOfYear + 2) / 153;
    const unsigned day = dayOfYear - (153 * mp + 2) / 5 + 1;
    const unsigned month = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<std::int64_t>(yearOfEra) + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

} // namespace

std::string DayText(std::int32_t day) {
    const TCivil civil = CivilFromDays(day);
    char text[32];
    std::snprintf(text, sizeof text, "%04lld-%02u-%02u", static_cast<long long>(civil.Year),
                  civil.Month, civil.Day);
    return text;
}

std::string FrenchDayText(std::int32_t day) {
    const TCivil civil = CivilFromDays(day);
    char text[32];
    std::snprintf(text, sizeof text, "%02u/%02u/%04lld", civil.Day, civil.Month,
                  static_cast<long long>(civil.Year));
    return text;
}
