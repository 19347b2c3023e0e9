#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// "Ce que la classe doit revoir": the class's answers of the last weeks by table and by kind of
// fact, with the share answered right and the pupils who miss it most.

// The groups a fact counts in, from its question as written: "× 7" and "× 8" for 7 × 8 (one for
// 7 × 7), ": 8" for 56 : 8, "+" and "−" for sums and differences (a hidden term too),
// "Doubles et moitiés" for "Double de 35" and "Moitié de 70", "Autres" for any other question.
[[nodiscard]] std::vector<std::string> FactGroups(std::string_view fact);

struct TReviewGroup {
    std::string Name; // "× 7"
    std::int64_t Asked = 0;
    std::int64_t Right = 0;
    std::vector<std::string> MissedMost; // at most three pupils, who missed it most first

    // The share right, as a whole percentage rounded to the nearest (exact, no floating point).
    [[nodiscard]] std::int64_t Percent() const;
    // "× 7 : 64 % — Tom, Lina, Zoé"
    [[nodiscard]] std::string Line() const;
};

class TClassReview {
public:
    // One answer of a pupil, counted when it is of the weeks looked at.
    void Add(const std::string& pupil, std::string_view fact, bool right);
    // The groups in order: the tables from 0 up, the divisions by divisor, then "+", "−",
    // "Doubles et moitiés", "Autres".
    [[nodiscard]] std::vector<TReviewGroup> Groups() const;

private:
    struct TTally {
        std::int64_t Asked = 0;
        std::int64_t Right = 0;
        std::map<std::string, std::int64_t> Missed; // by pupil
    };
    std::map<std::string, TTally> groups_;
};

// How far back the report looks.
inline constexpr std::int32_t ClassReviewDays = 28;
