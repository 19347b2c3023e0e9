#pragma once

#include "DisplayProfile.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A belt a pupil obtained, and whether its certificate has been printed since.
struct TBeltPass {
    std::string Belt;     // the belt's name
    std::int32_t Day = 0; // DayNumber of the day it was obtained
    bool Printed = false; // its certificate ("diplôme") printed

    bool operator==(const TBeltPass&) const = default;
};

// The pupil's last belt test, passed or not.
struct TBeltTest {
    std::int32_t Day = 0;
    std::string Belt;
    std::int32_t Right = 0;
    std::int32_t Questions = 0;

    bool operator==(const TBeltTest&) const = default;
};

struct TPupil {
    std::string FirstName;         // the prénom: what the pupil picks and the results file keeps
    std::string LastName;          // the nom, shown to the teacher only; may be empty
    std::vector<TBeltPass> Passes; // in the order obtained
    std::optional<TBeltTest> LastTest;
    TDisplayProfile Profile{}; // the pupil's "Affichage adapté"; the default: the usual display

    bool operator==(const TPupil&) const = default;

    // The names of the belts obtained, for PlaceOnLadder.
    [[nodiscard]] std::vector<std::string> Obtained() const;
};

// A class ("CE2 A"): its pupils and the ladder they climb.
struct TClassList {
    std::string Name;
    std::string Ladder; // the ladder's name
    std::vector<TPupil> Pupils;

    bool operator==(const TClassList&) const = default;
};

// Bounds of what a class holds: a name is shown on a button; a class is a room of pupils.
inline constexpr std::size_t MaxClassNameBytes = 60;
inline constexpr std::size_t MaxPupilNameBytes = 100;
inline constexpr std::size_t MaxPupils = 200;
inline constexpr std::size_t MaxPasses = 100; // per pupil

// A name as a class keeps it: tabs and line ends made spaces, other control characters and ";"
// dropped, spaces at its ends trimmed, cut on a character boundary to size bytes.
[[nodiscard]] std::string CleanName(std::string_view name, std::size_t size);

// The prénoms of the class's pupils, in its order.
[[nodiscard]] std::vector<std::string> FirstNames(const TClassList& list);

// The pupil of that prénom, if the class has one.
[[nodiscard]] const TPupil* FindPupil(const TClassList& list, std::string_view firstName);
[[nodiscard]] TPupil* FindPupil(TClassList& list, std::string_view firstName);

// Adds a pupil under a prénom the class does not hold yet: "Léa" taken gives "Léa 2" (a class's
// results are kept by prénom); nothing when the name is empty after cleaning or the class is
// full. Returns the pupil added.
TPupil* AddPupil(TClassList& list, std::string_view firstName, std::string_view lastName);

// The class's pupils in the French order of their prénoms (accents after their letter, case
// ignored), for the lists and the buttons.
void SortPupils(TClassList& list);
