#pragma once

#include "ClassFiles.h"
#include "Ladder.h"
#include "Settings.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The class chosen in "Ma classe…" (by its name in the settings), when its file is there and
// reads whole; nothing otherwise.
[[nodiscard]] std::optional<TClassFile> ChosenClass(const TSettings& settings);

// Each pupil's "Affichage adapté" by prénom, the usual display's for a pupil without one, for a
// view that shows a pupil their questions (their device's page).
[[nodiscard]] std::map<std::string, TDisplayProfile> PupilProfiles(const TClassList& list);

// What the class list shows of a pupil.
struct TPupilOverview {
    // The belt the pupil sits next, by name; empty when the class has no ladder.
    std::string Belt;
    bool Completed = false; // every belt of the ladder obtained (Belt is then the last)
    std::size_t Due = 0;    // facts of the review boxes due today
    int SkippedReviews = 0; // lines of the pupil's review file that could not be read
    QString ReviewProblem;  // the review file could not be read at all
};

// The belt of a pupil on a ladder, as PlaceOnLadder puts them.
[[nodiscard]] TPupilOverview PupilBelt(const TPupil& pupil, const TLadder* ladder);
// Each pupil's belt and facts due today, their review files read.
[[nodiscard]] std::vector<TPupilOverview> ClassOverview(const TClassList& list,
                                                        const TLadder* ladder, std::int32_t today);
