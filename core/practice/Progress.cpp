/*
 * Sums a stream of rounds into one tally per pupil and day, with limits on the names, days and
 * times held in memory. Add() finds the pupil through NumberOf() and the day through TallyOf(),
 * then updates the totals. Once all rounds are in, ListsOtherThanTheLatest() tells whether to feed
 * them again to the object made by Relisted(). Finish() must come after the last Add(): it settles
 * the medians still open and counts the distinct days, and Days() then gives the figures to draw.
 */
#include "Progress.h"

#include <algorithm>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Expects digits only, which DayOf() has checked; at most four are passed, so the int cannot
// overflow.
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
    // The year is made to start in March, which puts the leap day last and lets one formula give
    // the day of the year. For 1970-01-01 the year becomes 1969, so era 4, year 369 of the era and
    // day 306: 4 * 146097 + 135080 - 719468 = 0.
    year -= month <= 2 ? 1 : 0;
    // Division truncates toward zero, so a negative year is shifted first: January of year 0
    // becomes year -1, which belongs to era -1 as its year 399.
    const int era = (year >= 0 ? year : year - 399) / 400;
    const int yearOfEra = year - era * 400;
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// Callers leave out rounds without questions first, as the division needs a positive count.
double SecondsPerQuestion(const TRoundResult& round) {
    return double(round.Seconds) / double(round.Questions);
}

// The middle value, or the middle pair's mean for an even count; values is reordered.
double Median(std::vector<double>& values) {
    // values must not be empty. nth_element leaves nothing larger before the middle, so the lower
    // value of an even pair is the largest of that front part: for 4, 1, 3, 2 the upper is 3, the
    // lower 2 and the median 2.5.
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
    // Only the shape is checked: "2026-99-99" passes here and is turned down by DayNumber().
    // Whatever follows the tenth character is ignored.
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

TProgress::TProgress(std::size_t mostListed, std::size_t mostDays)
    : mostListed_(mostListed), mostDays_(mostDays) {}

void TProgress::TRecent::Touch(const std::string& name) {
    if (const auto found = at_.find(name); found != at_.end()) {
        // splice moves the node without copying the name, so the iterators and the views held in
        // at_ stay valid.
        order_.splice(order_.begin(), order_, found->second);
        return;
    }
    order_.push_front(name);
    // The key is a view of the string inside the list node, not of the argument, which may not
    // outlive the call. For the same reason the entry is erased below before its node is popped.
    at_.emplace(order_.front(), order_.begin());
    if (order_.size() > most_) {
        at_.erase(order_.back());
        order_.pop_back();
    }
}

bool TProgress::ListsOtherThanTheLatest() const {
    // recent_ exists only once a name found the list full, so without it no newer name was turned
    // away. A relisted object never creates it, so it does not ask for another reading.
    if (!recent_)
        return false;
    for (const std::string& name : recent_->Names())
        if (!pupilOf_.contains(name))
            return true;
    return false;
}

TProgress TProgress::Relisted() const {
    TProgress again(mostListed_, mostDays_);
    again.relisted_ = true;
    // With a limit of 2 and rounds by A, B, then C, the names listed are A and B but the recent
    // ones are C and B, so those two are chosen.
    if (recent_)
        again.chosen_.insert(recent_->Names().begin(), recent_->Names().end());
    else
        again.chosen_.insert(names_.begin(), names_.end());
    return again;
}

std::optional<std::size_t> TProgress::PupilOf(const std::string& name) const {
    const auto found = pupilOf_.find(name);
    if (found == pupilOf_.end())
        return std::nullopt;
    return found->second;
}

std::size_t TProgress::CountedUnder(const std::string& name) const {
    // A name that was never seen also gets the number of the others.
    return PupilOf(name).value_or(mostListed_);
}

std::optional<std::size_t> TProgress::Others() const {
    if (!hasOthers_)
        return std::nullopt;
    return mostListed_;
}

const TProgress::TPupil& TProgress::PupilAt(std::size_t pupil) const {
    if (pupil == mostListed_ && hasOthers_)
        return others_;
    return pupils_.at(pupil);
}

std::size_t TProgress::NumberOf(const std::string& name) {
    if (const auto found = pupilOf_.find(name); found != pupilOf_.end()) {
        if (recent_)
            recent_->Touch(name);
        return found->second;
    }
    // A name that is too long, or not chosen when relisting, is summed with the others even if
    // there is room, and is not followed as recent.
    const bool listable =
        name.size() <= MostListedNameBytes && (!relisted_ || chosen_.contains(name));
    if (listable && names_.size() < mostListed_) {
        const std::size_t number = names_.size();
        names_.push_back(name);
        pupilOf_.emplace(name, number);
        pupils_.emplace_back();
        return number;
    }
    hasOthers_ = true;
    if (listable && !relisted_) {
        if (!recent_) {
            // From here on the names of the newest rounds are followed, starting with the
            // listed ones from the least recent to the most.
            recent_.emplace(mostListed_);
            // Last holds the number of each pupil's latest round, so touching the names in
            // ascending order leaves the most recent at the front.
            std::vector<std::size_t> byLast(pupils_.size());
            for (std::size_t number = 0; number < byLast.size(); ++number)
                byLast[number] = number;
            std::sort(byLast.begin(), byLast.end(), [&](std::size_t a, std::size_t b) {
                return pupils_[a].Last < pupils_[b].Last;
            });
            for (const std::size_t number : byLast)
                recent_->Touch(names_[number]);
        }
        recent_->Touch(name);
    }
    return mostListed_;
}

TProgress::TTally* TProgress::TallyOf(TPupil& pupil, std::int32_t day) {
    // The file is appended to as the rounds are played: almost always the last day or a new one.
    auto& days = pupil.Days;
    if (!days.empty() && days.back().Day == day)
        return &days.back();
    if (days.empty() || days.back().Day < day) {
        // The limit refuses new days only; rounds of a day that already has a tally go on being
        // counted.
        if (days_ == mostDays_)
            return nullptr;
        // Must come before push_back, because Close() writes the median to the last day in the
        // deque.
        Close(pupil);
        ++days_;
        days.push_back({});
        days.back().Day = day;
        return &days.back();
    }
    // The last day is later than the one sought, so lower_bound always finds an element and at can
    // be dereferenced.
    const auto at =
        std::lower_bound(days.begin(), days.end(), day,
                         [](const TTally& tally, std::int32_t d) { return tally.Day < d; });
    if (at->Day == day)
        return &*at;
    if (days_ == mostDays_)
        return nullptr;
    TTally tally;
    tally.Day = day;
    ++days_;
    return &*days.insert(at, tally);
}

void TProgress::Close(TPupil& pupil) {
    // A day with redo rounds only has no times, and its median stays 0.
    if (!pupil.Open.empty())
        pupil.Days.back().Median = Median(pupil.Open);
    pupil.Open.clear();
}

std::size_t TProgress::Add(const TRoundResult& round) {
    return Add(round, DayNumber(round.Date));
}

std::size_t TProgress::Add(const TRoundResult& round, std::optional<std::int32_t> day) {
    const std::size_t number = NumberOf(round.Name);
    TPupil& pupil = number == mostListed_ ? others_ : pupils_[number];
    ++pupil.Rounds;
    ++rounds_;
    // Rounds are numbered from 1, including those left off the chart, so the order of names by
    // latest round counts them too.
    pupil.Last = std::uint64_t(rounds_);
    if (!day || round.Questions <= 0)
        return number;
    TTally* tally = TallyOf(pupil, *day);
    if (!tally) {
        ++uncharted_;
        return number;
    }
    // A hand-edited line with more right than asked counts as all right, never past 100 %.
    const std::int64_t right = std::clamp<std::int64_t>(round.Right, 0, round.Questions);
    // Returns before the times are touched, so redo rounds affect neither the score nor the median
    // of the first passes.
    if (round.Redo) {
        ++tally->RedoRounds;
        tally->RedoQuestions += round.Questions;
        tally->RedoRight += right;
        return number;
    }
    ++tally->Rounds;
    tally->Questions += round.Questions;
    tally->Right += right;
    // Open holds the times of the last day only, so a round of an earlier day must not be added to
    // it.
    if (tally == &pupil.Days.back()) {
        if (pupil.Open.size() < MostTimesADay)
            pupil.Open.push_back(SecondsPerQuestion(round));
    } else {
        // An earlier day: its times were let go when a later day came.
        tally->Reread = true;
        pupil.Reread = true;
    }
    return number;
}

void TProgress::Reread(const TReread& reread) {
    // The days whose times are read again, and those times, by pupil and day; as many days at
    // a time as kMostTimesReread times hold.
    constexpr std::size_t kMostTimesReread = 1'000'000;
    // The pupil takes the high 32 bits and the day the low ones. The cast to 32 bits keeps a day
    // before 1970, which is negative, from overwriting the pupil's bits.
    const auto key = [](std::size_t pupil, std::int32_t day) {
        return (std::uint64_t(pupil) << 32) | std::uint32_t(day);
    };
    // The pointers into the deques stay valid because no day is added while the rounds are read
    // again.
    std::vector<std::pair<std::size_t, TTally*>> wanted;
    const auto want = [&](std::size_t number, TPupil& pupil) {
        if (!pupil.Reread)
            return;
        for (TTally& tally : pupil.Days)
            if (tally.Reread)
                wanted.emplace_back(number, &tally);
        pupil.Reread = false;
    };
    for (std::size_t number = 0; number < pupils_.size(); ++number)
        want(number, pupils_[number]);
    want(mostListed_, others_);
    for (std::size_t next = 0; next < wanted.size();) {
        std::unordered_map<std::uint64_t, std::vector<double>> times;
        std::size_t room = kMostTimesReread;
        std::size_t end = next;
        for (; end < wanted.size(); ++end) {
            // A day needs at most 1000 times, so a batch holds at least 1000 days; 2500 days with
            // 1000 rounds or more take three readings.
            const std::size_t need =
                std::min<std::size_t>(std::size_t(wanted[end].second->Rounds), MostTimesADay);
            if (end > next && need > room)
                break;
            room -= std::min(need, room);
            // Creates an empty entry, which marks the day as wanted: the lookup below ignores any
            // day without one.
            times[key(wanted[end].first, wanted[end].second->Day)];
        }
        reread([&](const TRoundResult& round) {
            const auto day = DayNumber(round.Date);
            // The same rounds are left out as in Add(), so the median covers the first passes the
            // tally counted.
            if (round.Redo || round.Questions <= 0 || !day)
                return;
            const auto found = times.find(key(CountedUnder(round.Name), *day));
            if (found != times.end() && found->second.size() < MostTimesADay)
                found->second.push_back(SecondsPerQuestion(round));
        });
        for (; next < end; ++next) {
            TTally& tally = *wanted[next].second;
            std::vector<double>& values = times[key(wanted[next].first, tally.Day)];
            // Replaces the median Close() may have set from the times that came before the later
            // day.
            tally.Median = values.empty() ? 0 : Median(values);
            tally.Reread = false;
        }
    }
}

void TProgress::Finish(const TReread& reread) {
    std::int32_t firstDay = INT32_MAX;
    std::int32_t lastDay = INT32_MIN;
    const auto close = [&](TPupil& pupil) {
        Close(pupil);
        // clear() would keep the capacity; the swap frees it before the times are read again.
        std::vector<double>().swap(pupil.Open);
        if (pupil.Days.empty())
            return;
        firstDay = std::min(firstDay, pupil.Days.front().Day);
        lastDay = std::max(lastDay, pupil.Days.back().Day);
    };
    for (TPupil& pupil : pupils_)
        close(pupil);
    close(others_);
    Reread(reread);
    // The days of any pupil, each once: a bit a day of the calendar between the first and the
    // last (some kilobytes, 456 at most).
    dayCount_ = 0;
    // Still the starting values: no pupil has a day on the chart.
    if (firstDay > lastDay)
        return;
    // Widened to 64 bits before subtracting so that distant days cannot overflow; the 1 is added
    // because both ends count.
    std::vector<bool> seen(std::size_t(std::int64_t(lastDay) - firstDay + 1));
    const auto count = [&](const TPupil& pupil) {
        for (const TTally& tally : pupil.Days)
            if (!seen[std::size_t(tally.Day - firstDay)]) {
                seen[std::size_t(tally.Day - firstDay)] = true;
                ++dayCount_;
            }
    };
    for (const TPupil& pupil : pupils_)
        count(pupil);
    count(others_);
}

std::vector<TProgressDay> TProgress::Days(std::size_t pupil) const {
    std::vector<TProgressDay> days;
    days.reserve(PupilAt(pupil).Days.size());
    // A day with redo rounds only shows a score and a time of 0, so Rounds has to be looked at to
    // tell it from a day with every answer wrong.
    for (const TTally& tally : PupilAt(pupil).Days)
        days.push_back({tally.Day, tally.Rounds, Percent(tally.Right, tally.Questions),
                        tally.Median, tally.RedoRounds,
                        Percent(tally.RedoRight, tally.RedoQuestions)});
    return days;
}
