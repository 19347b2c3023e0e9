#pragma once

#include "QuestionClock.h"

// A clock that stands still until the test moves it.
class TManualQuestionClock final : public TQuestionClock {
public:
    [[nodiscard]] TTime Now() const override { return now_; }
    void Advance(TTime by) { now_ += by; }

private:
    TTime now_{std::chrono::seconds(1000)};
};
