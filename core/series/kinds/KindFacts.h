#pragma once

#include "SeriesFact.h"
#include "SeriesSettings.h"
#include "WrittenText.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

inline TSeriesFact Fact(std::int32_t a, TKind kind, std::int32_t b, std::int32_t result,
                        THidden hidden = THidden::Result, TWording wording = TWording::Operation) {
    return {{a, kind, b, result}, hidden, wording};
}

// A kind's facts as they are listed: one that breaks "résultat au plus" is left out.
class TFacts {
public:
    explicit TFacts(const TSeriesKindSetting& setting) : setting_(setting) {}

    void Add(const TSeriesFact& fact) {
        if (!setting_.Capped || fact.Op.Solution <= setting_.MaxResult)
            List.push_back(fact);
    }

    std::vector<TSeriesFact> List;

private:
    const TSeriesKindSetting& setting_;
};

// An exercise on decimals or fractions, by its wording: its question counts under the operation
// it writes ("0,5+0,25=?" under +), as the same line opened from a file does.
inline TSeriesFact WrittenFact(std::string question, std::string answer) {
    TSeriesFact fact;
    fact.Op.Kind = WrittenKind(question);
    fact.Written = TFactWording({std::move(question), std::move(answer)});
    return fact;
}

// True when a + b adds two digits of one column to more than 9 (a, b >= 0).
inline bool HasCarry(std::int64_t a, std::int64_t b) {
    for (; a > 0 || b > 0; a /= 10, b /= 10)
        if (a % 10 + b % 10 > 9)
            return true;
    return false;
}

// True when a - b takes a column's digit of b from a smaller digit of a (a >= b >= 0).
inline bool HasBorrow(std::int64_t a, std::int64_t b) {
    for (; a > 0 || b > 0; a /= 10, b /= 10)
        if (a % 10 < b % 10)
            return true;
    return false;
}
