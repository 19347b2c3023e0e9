#pragma once

#include "DayClock.h"

#include <QDate>

// The day of the computer's calendar, in its time zone: a pupil's evening is still their day.
class TLocalDayClock final : public TDayClock {
public:
    [[nodiscard]] std::int32_t Today() const override {
        return static_cast<std::int32_t>(QDate(1970, 1, 1).daysTo(QDate::currentDate()));
    }
};
