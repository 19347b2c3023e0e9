#pragma once

#include "DayClock.h"
#include "Ladder.h"
#include "PracticeRound.h"
#include "ReviewFile.h"

#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

// Every answer of a round as the review boxes take it: the fact, right or not, on the day.
[[nodiscard]] std::vector<TReviewAnswer> ReviewAnswers(const TPracticeRound& round,
                                                       std::int32_t day);

// What a round of a pupil of a class leaves in the class's files, once it has ended: each answer
// appended to the pupil's review file and, for a belt's test, the test as the pupil's last and
// the belt obtained when it is passed (the class file read again and written whole, so that
// what another window changed meanwhile stays). A class file that cannot be read whole is not
// written: its problem is reported.
[[nodiscard]] std::function<void(const TPracticeRound&)>
ClassRoundRecorder(const QString& classPath, const std::string& pupil, std::optional<TBelt> belt,
                   const TDayClock& days);
