/*
 * Counts answers by group of facts and turns the counts into a sorted report. Add passes a fact to
 * FactGroups and counts the answer once in each group it returns, so a single answer to 7 × 8
 * enters two tallies. Groups then builds the report from those tallies and sorts it with OrderOf.
 * OrderOf works from the group's name alone, so the prefixes it tests must stay the same as those
 * FactGroups writes.
 */
#include "ClassReview.h"

#include "WrittenText.h"

#include <algorithm>
#include <charconv>
#include <tuple>

namespace {

constexpr std::string_view kDoubles = "Doubles et moitiés";
constexpr std::string_view kOthers = "Autres";

// The order of the report: tables, then divisions, by their number; then the signs; then words.
std::tuple<int, std::int64_t, std::string> OrderOf(const std::string& name) {
    // Stops at the first character that is not part of a whole number, and stays 0 when there is
    // none. Names with equal numbers are then ordered by the name itself, the last item of the
    // tuple.
    const auto number = [&](std::size_t prefix) {
        std::int64_t value = 0;
        std::from_chars(name.data() + prefix, name.data() + name.size(), value);
        return value;
    };
    // The sign takes more than one byte in UTF-8, so the prefix is measured rather than counted as
    // two characters.
    if (name.starts_with("× "))
        return {0, number(std::string_view("× ").size()), name};
    if (name.starts_with(": "))
        return {1, number(2), name};
    if (name == "+")
        return {2, 0, name};
    if (name == "−")
        return {3, 0, name};
    if (name == kDoubles)
        return {4, 0, name};
    return {5, 0, name};
}

} // namespace

std::vector<std::string> FactGroups(std::string_view fact) {
    // Without an "@", find gives npos and the whole fact is taken as the question.
    const std::string_view question = fact.substr(0, fact.find('@'));
    if (question.starts_with("Double de") || question.starts_with("Moitié de"))
        return {std::string(kDoubles)};
    // The set's exercises are written "7x8=", without the result to find.
    std::string written(question);
    while (!written.empty() && written.back() == ' ')
        written.pop_back();
    if (written.ends_with('='))
        written += '?';
    const auto exercise = ReadExercise(written);
    if (!exercise || exercise->Signs.empty())
        return {std::string(kOthers)};
    // A hidden term gives an empty string. The minus is the ASCII one, which from_chars can read
    // back in OrderOf.
    const auto term = [&](std::size_t i) -> std::string {
        const TWrittenTerm& t = exercise->Terms[i];
        return t.IsHidden() ? std::string() : (t.Negative ? "-" : "") + t.Digits;
    };
    // Only the first sign chooses the group, however many the exercise has.
    switch (exercise->Signs.front()) {
    case TKind::Multiplication: {
        std::vector<std::string> groups;
        // 7 × 7 gives "× 7" once, and 7 × ? gives only "× 7".
        for (std::size_t i = 0; i < 2 && i < exercise->Terms.size(); ++i)
            if (const std::string t = term(i);
                !t.empty() && std::ranges::find(groups, "× " + t) == groups.end())
                groups.push_back("× " + t);
        if (groups.empty())
            groups.push_back("×");
        return groups;
    }
    case TKind::Division:
        if (exercise->Terms.size() >= 2 && !term(1).empty())
            return {": " + term(1)};
        return {":"};
    case TKind::Addition:
        return {"+"};
    case TKind::Subtraction:
        return {"−"};
    }
    return {std::string(kOthers)};
}

std::int64_t TReviewGroup::Percent() const {
    if (Asked <= 0)
        return 0;
    // Adding half the divisor before dividing rounds to the nearest: 2 right of 3 gives (400 + 3)
    // / 6 = 67.
    return (Right * 200 + Asked) / (2 * Asked);
}

std::string TReviewGroup::Line() const {
    std::string line = Name + "\u202F: " + std::to_string(Percent()) + "\u202F%";
    for (std::size_t i = 0; i < MissedMost.size(); ++i)
        line += (i == 0 ? " — " : ", ") + MissedMost[i];
    return line;
}

void TClassReview::Add(const std::string& pupil, std::string_view fact, bool right) {
    for (const std::string& group : FactGroups(fact)) {
        TTally& tally = groups_[group];
        ++tally.Asked;
        tally.Right += right ? 1 : 0;
        // Only a wrong answer creates a pupil's entry, so the report never names a pupil who
        // missed nothing.
        if (!right)
            ++tally.Missed[pupil];
    }
}

std::vector<TReviewGroup> TClassReview::Groups() const {
    std::vector<TReviewGroup> groups;
    for (const auto& [name, tally] : groups_) {
        TReviewGroup group{name, tally.Asked, tally.Right, {}};
        std::vector<std::pair<std::int64_t, std::string>> missed;
        for (const auto& [pupil, count] : tally.Missed)
            missed.emplace_back(-count, pupil);
        std::ranges::sort(missed);
        for (std::size_t i = 0; i < missed.size() && i < 3; ++i)
            group.MissedMost.push_back(missed[i].second);
        groups.push_back(std::move(group));
    }
    std::ranges::sort(groups, [](const TReviewGroup& a, const TReviewGroup& b) {
        return OrderOf(a.Name) < OrderOf(b.Name);
    });
    return groups;
}
