#include "Progress.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <set>

namespace {

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::vector<std::string> PupilNames(const std::vector<TRoundResult>& rounds) {
    std::vector<std::string> names;
    std::set<std::string_view> seen;
    for (const auto& round : rounds)
        if (seen.insert(round.Name).second)
            names.push_back(round.Name);
    return names;
}

std::vector<TRoundResult> RoundsOf(const std::vector<TRoundResult>& rounds,
                                   const std::optional<std::string>& name) {
    std::vector<TRoundResult> chosen;
    for (auto round = rounds.rbegin(); round != rounds.rend(); ++round)
        if (!name || round->Name == *name)
            chosen.push_back(*round);
    return chosen;
}

std::optional<std::string_view> DayOf(std::string_view date) {
    if (date.size() < 10)
        return std::nullopt;
    for (std::size_t i = 0; i < 10; ++i)
        if (i == 4 || i == 7 ? date[i] != '-' : !IsDigit(date[i]))
            return std::nullopt;
    return date.substr(0, 10);
}

std::vector<TProgressDay> ProgressByDay(const std::vector<TRoundResult>& rounds) {
    struct TTally {
        std::int64_t Questions = 0;
        std::int64_t Right = 0;
        std::vector<double> PerQuestion;
    };
    std::map<std::string_view, TTally> days; // ISO days sort as the calendar does
    for (const auto& round : rounds) {
        const auto day = DayOf(round.Date);
        if (!day || round.Questions <= 0)
            continue;
        TTally& tally = days[*day];
        tally.Questions += round.Questions;
        tally.Right += std::clamp<std::int64_t>(round.Right, 0, round.Questions);
        tally.PerQuestion.push_back(double(round.Seconds) / double(round.Questions));
    }
    std::vector<TProgressDay> progress;
    for (auto& [day, tally] : days) {
        const auto count = static_cast<std::int32_t>(tally.PerQuestion.size());
        progress.push_back({std::string(day), 100.0 * double(tally.Right) / double(tally.Questions),
                            Median(std::move(tally.PerQuestion)), count});
    }
    return progress;
}
