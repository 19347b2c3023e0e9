#pragma once

#include "ClassList.h"
#include "ClassReview.h"
#include "Ladder.h"
#include "PrintedSheets.h"
#include "RandomSource.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

// What "Imprimer les diplômes…", "Imprimer la ceinture…" and "Ce que la classe doit revoir"
// take from a class.

// A certificate for each belt obtained since the last printing, in the class's order.
[[nodiscard]] std::vector<TDiploma> DiplomasToPrint(const TClassList& list);
// Their belts marked printed, once the printing went through.
void MarkDiplomasPrinted(TClassList& list);

// "Ceinture jaune : 20 questions en 3 min, 18 pour réussir"
[[nodiscard]] QString BeltSheetTitle(const TBelt& belt);
// For each pupil of the class who has a belt to sit on the ladder, that belt's test drawn for
// them alone.
[[nodiscard]] std::vector<TWorksheetSheet> BeltSheets(const TClassList& list, const TLadder& ladder,
                                                      TRandomSource& random);

// The class's answers of the last ClassReviewDays days, from each pupil's review file (a file
// that cannot be read is left out and counted in unread).
[[nodiscard]] std::vector<TReviewGroup> ClassReviewOf(const TClassList& list, std::int32_t today,
                                                      int& unread);
// The report as a spreadsheet reads it: a header, then a line a group.
[[nodiscard]] QByteArray ClassReviewCsv(const std::vector<TReviewGroup>& groups);
