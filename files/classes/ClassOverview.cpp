/*
 * Finds the class picked in the settings and gathers what is shown of its pupils: display profile,
 * belt and facts due. The ladder may be null, which leaves the belt empty. Review files are read
 * one pupil at a time, and a platform error from one is kept as text in that pupil's row, so the
 * other rows are still filled.
 */
#include "ClassOverview.h"
#include "CoreText.h"

#include "Errors.h"
#include "ReviewFile.h"

#include <algorithm>

std::optional<TClassFile> ChosenClass(const TSettings& settings) {
    const QString chosen = settings.ChosenClass();
    if (chosen.isEmpty())
        return std::nullopt;
    const std::string name = chosen.toStdString();
    for (TClassFile& file : ClassFiles())
        if (file.Usable() && file.List.Name == name)
            return std::move(file);
    return std::nullopt;
}

std::map<std::string, TDisplayProfile> PupilProfiles(const TClassList& list) {
    std::map<std::string, TDisplayProfile> profiles;
    // emplace keeps the first entry if a first name comes twice.
    for (const TPupil& pupil : list.Pupils)
        profiles.emplace(pupil.FirstName, pupil.Profile);
    return profiles;
}

TPupilOverview PupilBelt(const TPupil& pupil, const TLadder* ladder) {
    TPupilOverview overview;
    if (!ladder || ladder->Belts.empty())
        return overview;
    const TBeltPlace place = PlaceOnLadder(*ladder, pupil.Obtained());
    // A completed ladder shows its last belt: with 5 belts, index 4. The return above for an empty
    // ladder keeps size() - 1 from wrapping round.
    overview.Belt = ladder->Belts[place.Completed ? ladder->Belts.size() - 1 : place.Belt].Name;
    overview.Completed = place.Completed;
    return overview;
}

std::vector<TPupilOverview> ClassOverview(const TClassList& list, const TLadder* ladder,
                                          std::int32_t today) {
    std::vector<TPupilOverview> overview;
    overview.reserve(list.Pupils.size());
    for (const TPupil& pupil : list.Pupils) {
        TPupilOverview row = PupilBelt(pupil, ladder);
        try {
            // If this throws, the row keeps its belt, and Due and SkippedReviews stay at 0.
            const TReviewReading reading = ReadReviewFile(ReviewFilePath(pupil.FirstName));
            row.Due = reading.Boxes.DueCount(today);
            row.SkippedReviews = reading.Skipped;
        } catch (const EPlatformError& error) {
            row.ReviewProblem = ReportText(error);
        }
        overview.push_back(std::move(row));
    }
    return overview;
}
