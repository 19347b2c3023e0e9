#pragma once

#include "SeriesFact.h"
#include "SeriesSettings.h"

#include <cstdint>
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
