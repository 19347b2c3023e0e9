#pragma once

#include "ResultLine.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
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

// What the progress keeps, whatever the size of the file it reads: the pupils listed by name
// (the rest are summed as one, "Autres"), the longest name listed, the pupils' days in all, and
// the times a day's median is taken over (its first ones, in the file's order).
inline constexpr std::size_t MostListedNames = 1000;
inline constexpr std::size_t MostListedNameBytes = 4096;
inline constexpr std::size_t MostProgressDays = 1'000'000;
inline constexpr std::size_t MostTimesADay = 1000;

// What the chart shows of a results file, read as it streams: for each pupil, one tally per
// day, whatever the number of rounds. A median needs every time of its day, so each pupil keeps
// those of its latest day only, and its median is taken when the pupil's next day comes: the
// file is appended to as rounds are played. A day that comes again after a later one (a clock
// set back, lines pasted from another file) has its times read again at the end.
//
// At most mostListed pupils are listed: the first ones that come. Past them, the names whose
// last round is the newest are followed; when they are not the ones listed, the file is read
// again into Relisted(), which lists those: the pupils of this year, not the first years'.
class TProgress {
public:
    // Hands every round of the file again, in the file's order, to the function it is given.
    using TReread = std::function<void(const std::function<void(const TRoundResult&)>& round)>;

    explicit TProgress(std::size_t mostListed = MostListedNames,
                       std::size_t mostDays = MostProgressDays);

    // Counts one round, in the file's order; returns its pupil's number (Others() for a name
    // summed under "Autres").
    std::size_t Add(const TRoundResult& round);
    // The same for a round whose DayNumber the reader has already taken (nothing: none).
    std::size_t Add(const TRoundResult& round, std::optional<std::int32_t> day);
    // Once every round is in: the last days' medians, and those of the days that came again,
    // whose times reread hands back (more than once when they are many). Nothing is added
    // afterwards.
    void Finish(const TReread& reread);

    // Whether the names listed are not those whose last round is the newest; then the file is to
    // be read again into Relisted().
    [[nodiscard]] bool ListsOtherThanTheLatest() const;
    [[nodiscard]] TProgress Relisted() const;

    // The pupils listed, each once, in the order they first appear; their numbers are their
    // places here.
    [[nodiscard]] const std::vector<std::string>& Names() const noexcept { return names_; }
    [[nodiscard]] std::optional<std::size_t> PupilOf(const std::string& name) const;
    // The number under which a name's rounds are counted: its own, or Others() for a name not
    // listed.
    [[nodiscard]] std::size_t CountedUnder(const std::string& name) const;
    // "Autres", the pupils not listed, summed as one: its number (past the listed ones') once a
    // round has been counted there.
    [[nodiscard]] std::optional<std::size_t> Others() const;
    [[nodiscard]] std::size_t OthersNumber() const noexcept { return mostListed_; }

    // Every round counted, charted or not (without a day or without questions).
    [[nodiscard]] std::int64_t Rounds() const noexcept { return rounds_; }
    [[nodiscard]] std::int64_t Rounds(std::size_t pupil) const { return PupilAt(pupil).Rounds; }
    // The rounds of days past the mostDays kept: counted, not charted.
    [[nodiscard]] std::int64_t Uncharted() const noexcept { return uncharted_; }
    // The pupil's days, oldest first. A round without questions or whose date does not start
    // with a day of the calendar ("YYYY-MM-DD") is left out of the chart.
    [[nodiscard]] std::vector<TProgressDay> Days(std::size_t pupil) const;
    [[nodiscard]] std::size_t DayCount(std::size_t pupil) const {
        return PupilAt(pupil).Days.size();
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
        std::uint64_t Last = 0;   // the number of its last round, counted from the file's start
        std::deque<TTally> Days;  // in order of day; a deque grows without copying itself
        std::vector<double> Open; // the latest day's first passes' seconds per question
        bool Reread = false;      // some of its days are to be read again
    };
    // The names of the newest rounds, most recent first, at most a number of them.
    class TRecent {
    public:
        explicit TRecent(std::size_t most) : most_(most) {}
        void Touch(const std::string& name);
        [[nodiscard]] const std::list<std::string>& Names() const noexcept { return order_; }

    private:
        std::size_t most_;
        std::list<std::string> order_;
        std::unordered_map<std::string_view, std::list<std::string>::iterator> at_;
    };

    [[nodiscard]] const TPupil& PupilAt(std::size_t pupil) const;
    std::size_t NumberOf(const std::string& name);
    TTally* TallyOf(TPupil& pupil, std::int32_t day);
    static void Close(TPupil& pupil);
    void Reread(const TReread& reread);

    std::size_t mostListed_;
    std::size_t mostDays_;
    // Relisted(): exactly the chosen names are listed; else the first ones that come.
    bool relisted_ = false;
    std::unordered_set<std::string> chosen_;
    std::vector<std::string> names_;
    std::unordered_map<std::string, std::size_t> pupilOf_;
    std::vector<TPupil> pupils_;
    TPupil others_;
    bool hasOthers_ = false;
    std::optional<TRecent> recent_; // once a name past the listed ones came
    std::int64_t rounds_ = 0;
    std::int64_t uncharted_ = 0;
    std::size_t days_ = 0; // the tallies kept, of every pupil
    std::size_t dayCount_ = 0;
};

// The day a round's date names, or nothing.
[[nodiscard]] std::optional<std::string_view> DayOf(std::string_view date);
// The day of a date ("2026-03-02…"), counted from 1970-01-01 in the Gregorian calendar; nothing
// for a date that does not start with a day of the calendar.
[[nodiscard]] std::optional<std::int32_t> DayNumber(std::string_view date);
