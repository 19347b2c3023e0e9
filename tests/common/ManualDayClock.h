#pragma once

#include "DayClock.h"

#include <cstdint>

// A calendar that stays on its day until the test turns the page.
class TManualDayClock final : public TDayClock {
public:
    explicit TManualDayClock(std::int32_t today) : today_(today) {}
    [[nodiscard]] std::int32_t Today() const override { return today_; }
    void Advance(std::int32_t days) { today_ += days; }

private:
    std::int32_t today_;
};
