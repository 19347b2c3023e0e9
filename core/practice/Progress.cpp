#include "Progress.h"

#include <algorithm>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int Digits(std::string_view text) {
    int value = 0;
    for (const char c : text)
        value = value * 10 + (c - '0');
    return value;
}

bool IsLeap(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// Days from 1970-01-01 to a day of the Gregorian calendar (H. Hinnant's days_from_civil).
std::int32_t DaysFromCivil(int year, int month, int day) {
    year -= month <= 2 ? 1 : 0;
    const int era = (year >= 0 ? year : year - 399) / 400;
    const int yearOfEra = year - era * 400;
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

double SecondsPerQuestion(const TRoundResult& round) {
    return double(round.Seconds) / double(round.Questions);
}

// The middle value, or the middle pair's mean for an even count; values is reordered.
double Median(std::vector<double>& values) {
    const std::size_t middle = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + std::ptrdiff_t(middle), values.end());
    const double upper = values[middle];
    if (values.size() % 2 == 1)
        return upper;
    return (*std::max_element(values.begin(), values.begin() + std::ptrdiff_t(middle)) + upper) / 2;
}

double Percent(std::int64_t right, std::int64_t questions) {
    return questions > 0 ? 100.0 * double(right) / double(questions) : 0.0;
}

} // namespace

std::optional<std::string_view> DayOf(std::string_view date) {
    if (date.size() < 10)
        return std::nullopt;
    for (std::size_t i = 0; i < 10; ++i)
        if (i == 4 || i == 7 ? date[i] != '-' : !IsDigit(date[i]))
            return std::nullopt;
    return date.substr(0, 10);
}

std::optional<std::int32_t> DayNumber(std::string_view date) {
    const auto day = DayOf(date);
    if (!day)
        return std::nullopt;
    const int year = Digits(day->substr(0, 4));
    const int month = Digits(day->substr(5, 2));
    const int dayOfMonth = Digits(day->substr(8, 2));
    static constexpr int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || dayOfMonth < 1)
        return std::nullopt;
    const int days = kMonthDays[month - 1] + (month == 2 && IsLeap(year) ? 1 : 0);
    if (dayOfMonth > days)
        return std::nullopt;
    return DaysFromCivil(year, month, dayOfMonth);
}

std::optional<std::size_t> TProgress::PupilOf(const std::string& name) const {
    const auto found = pupilOf_.find(name);
    if (found == pupilOf_.end())
        return std::nullopt;
    return found->second;
}

TProgress::TTally& TProgress::TallyOf(TPupil& pupil, std::int32_t day) {
    // The file is appended to as the rounds are played: almost always the last day or a new one.
    auto& days = pupil.Days;
    if (days.empty() || days.back().Day < day) {
        Close(pupil);
        days.push_back({});
        days.back().Day = day;
        return days.back();
    }
    if (days.back().Day == day)
        return days.back();
    const auto at =
        std::lower_bound(days.begin(), days.end(), day,
                         [](const TTally& tally, std::int32_t d) { return tally.Day < d; });
    if (at->Day == day)
        return *at;
    TTally tally;
    tally.Day = day;
    return *days.insert(at, tally);
}

void TProgress::Close(TPupil& pupil) {
    if (!pupil.Open.empty())
        pupil.Days.back().Median = Median(pupil.Open);
    pupil.Open.clear();
}

std::size_t TProgress::Add(const TRoundResult& round) {
    auto [named, added] = pupilOf_.try_emplace(round.Name, names_.size());
    if (added) {
        names_.push_back(round.Name);
        pupils_.emplace_back();
    }
    const std::size_t number = named->second;
    TPupil& pupil = pupils_[number];
    ++pupil.Rounds;
    ++rounds_;
    const auto day = DayNumber(round.Date);
    if (!day || round.Questions <= 0)
        return number;
    TTally& tally = TallyOf(pupil, *day);
    // A hand-edited line with more right than asked counts as all right, never past 100 %.
    const std::int64_t right = std::clamp<std::int64_t>(round.Right, 0, round.Questions);
    if (round.Redo) {
        ++tally.RedoRounds;
        tally.RedoQuestions += round.Questions;
        tally.RedoRight += right;
        return number;
    }
    ++tally.Rounds;
    tally.Questions += round.Questions;
    tally.Right += right;
    if (&tally == &pupil.Days.back()) {
        pupil.Open.push_back(SecondsPerQuestion(round));
    } else {
        // An earlier day: its times were let go when a later day came.
        tally.Reread = true;
        pupil.Reread = true;
    }
    return number;
}

void TProgress::Finish(const TReread& reread) {
    std::int32_t firstDay = INT32_MAX;
    std::int32_t lastDay = INT32_MIN;
    for (std::size_t number = 0; number < pupils_.size(); ++number) {
        TPupil& pupil = pupils_[number];
        Close(pupil);
        std::vector<double>().swap(pupil.Open);
        if (pupil.Days.empty())
            continue;
        firstDay = std::min(firstDay, pupil.Days.front().Day);
        lastDay = std::max(lastDay, pupil.Days.back().Day);
        if (!pupil.Reread)
            continue;
        std::unordered_map<std::int32_t, std::vector<double>> times;
        for (const TTally& tally : pupil.Days)
            if (tally.Reread)
                times[tally.Day];
        reread(number, [&](const TRoundResult& round) {
            const auto day = DayNumber(round.Date);
            if (round.Redo || round.Questions <= 0 || !day)
                return;
            if (const auto found = times.find(*day); found != times.end())
                found->second.push_back(SecondsPerQuestion(round));
        });
        for (TTally& tally : pupil.Days)
            if (tally.Reread) {
                std::vector<double>& values = times[tally.Day];
                tally.Median = values.empty() ? 0 : Median(values);
                tally.Reread = false;
            }
        pupil.Reread = false;
    }
    // The days of any pupil, each once: a bit a day of the calendar between the first and the
    // last (some kilobytes, 456 at most).
    dayCount_ = 0;
    if (firstDay > lastDay)
        return;
    std::vector<bool> seen(std::size_t(std::int64_t(lastDay) - firstDay + 1));
    for (const TPupil& pupil : pupils_)
        for (const TTally& tally : pupil.Days)
            if (!seen[std::size_t(tally.Day - firstDay)]) {
                seen[std::size_t(tally.Day - firstDay)] = true;
                ++dayCount_;
            }
}

std::vector<TProgressDay> TProgress::Days(std::size_t pupil) const {
    std::vector<TProgressDay> days;
    days.reserve(pupils_.at(pupil).Days.size());
    for (const TTally& tally : pupils_.at(pupil).Days)
        days.push_back({tally.Day, tally.Rounds, Percent(tally.Right, tally.Questions),
                        tally.Median, tally.RedoRounds,
                        Percent(tally.RedoRight, tally.RedoQuestions)});
    return days;
}
