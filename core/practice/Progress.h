#pragma once

#include "ResultLine.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// One pupil's day of practice as the progress chart draws it. Its score and time are those of
// its first passes; the rounds of "Refaire les erreurs" ask again what was missed, so they would
// lift the score with questions already corrected, and are counted apart.
struct TProgressDay {
    std::int32_t Day = 0;          // DayNumber of the rounds' dates
    std::int32_t Rounds = 0;       // first passes (none: the day has redo rounds only)
    double Score = 0;              // % right over the first passes' questions
    double SecondsPerQuestion = 0; // the median over the first passes
    std::int32_t RedoRounds = 0;
    double RedoScore = 0; // % right over the redo rounds' questions

    bool operator==(const TProgressDay&) const = default;
};

// What the chart shows of a results file, read as it streams: for each pupil, one tally per
// day, whatever the number of rounds. A median needs every time of its day, so each pupil keeps
// those of its latest day only, and its median is taken when the pupil's next day comes: the
// file is appended to as rounds are played. A day that comes again after a later one (a clock
// set back, lines pasted from another file) has its times read again at the end.
class TProgress {
public:
    // Hands every round of a pupil again, in the file's order, to the function it is given.
    using TReread = std::function<void(std::size_t pupil,
                                       const std::function<void(const TRoundResult&)>& round)>;

    // Counts one round, in the file's order; returns its pupil's number in Names().
    std::size_t Add(const TRoundResult& round);
    // Once every round is in: the last days' medians, and those of the days that came again,
    // whose pupils' rounds reread hands back. Nothing is added afterwards.
    void Finish(const TReread& reread);

    // The pupils' names, each once, in the order they first appear.
    [[nodiscard]] const std::vector<std::string>& Names() const noexcept { return names_; }
    [[nodiscard]] std::optional<std::size_t> PupilOf(const std::string& name) const;
    // Every round counted, charted or not (without a day or without questions).
    [[nodiscard]] std::int64_t Rounds() const noexcept { return rounds_; }
    [[nodiscard]] std::int64_t Rounds(std::size_t pupil) const { return pupils_.at(pupil).Rounds; }
    // The pupil's days, oldest first. A round without questions or whose date does not start
    // with a day of the calendar ("YYYY-MM-DD") is left out of the chart.
    [[nodiscard]] std::vector<TProgressDay> Days(std::size_t pupil) const;
    [[nodiscard]] std::size_t DayCount(std::size_t pupil) const {
        return pupils_.at(pupil).Days.size();
    }
    // The days on which any pupil has a round on the chart.
    [[nodiscard]] std::size_t DayCount() const noexcept { return dayCount_; }

private:
    struct TTally {
        std::int32_t Day = 0;
        std::int32_t Rounds = 0;
        std::int32_t RedoRounds = 0;
        bool Reread = false; // its first passes came again after a later day's
        std::int64_t Questions = 0;
        std::int64_t Right = 0;
        std::int64_t RedoQuestions = 0;
        std::int64_t RedoRight = 0;
        double Median = 0;
    };
    struct TPupil {
        std::int64_t Rounds = 0;
        std::deque<TTally> Days;  // in order of day; a deque grows without copying itself
        std::vector<double> Open; // the latest day's first passes' seconds per question
        bool Reread = false;      // some of its days are to be read again
    };

    static TTally& TallyOf(TPupil& pupil, std::int32_t day);
    static void Close(TPupil& pupil);

    std::vector<std::string> names_;
    std::unordered_map<std::string, std::size_t> pupilOf_;
    std::vector<TPupil> pupils_;
    std::int64_t rounds_ = 0;
    std::size_t dayCount_ = 0;
};

// The day a round's date names, or nothing.
[[nodiscard]] std::optional<std::string_view> DayOf(std::string_view date);
// The day of a date ("2026-03-02…"), counted from 1970-01-01 in the Gregorian calendar; nothing
// for a date that does not start with a day of the calendar.
[[nodiscard]] std::optional<std::int32_t> DayNumber(std::string_view date);
