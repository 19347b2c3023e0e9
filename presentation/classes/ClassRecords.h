#pragma once

#include "ClassList.h"
#include "Classroom.h"
#include "DayClock.h"
#include "Ladder.h"
#include "PracticeRound.h"
#include "ReviewFile.h"
#include "Settings.h"

#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Every answer of a round as the review boxes take it: the fact, right or not, on the day.
[[nodiscard]] std::vector<TReviewAnswer> ReviewAnswers(const TPracticeRound& round,
                                                       std::int32_t day);

// Every answer of a pupil's device as the review boxes take it: a question left unanswered is
// a wrong one.
[[nodiscard]] std::vector<TReviewAnswer>
ReviewAnswers(const std::vector<TQuestion>& questions,
              const std::vector<std::optional<TClassAnswer>>& answers, std::int32_t day);

// A belt's test in the pupil's row of the class: the test as their last and, passed, the belt
// obtained (once, and within MaxPasses).
void RecordBeltTest(TPupil& pupil, const TBelt& belt, const TBeltOutcome& outcome,
                    std::int32_t day);

// What a round of a pupil of a class leaves in the class's files, once it has ended: each answer
// appended to the pupil's review file and, for a belt's test, the test as the pupil's last and
// the belt obtained when it is passed (the class file read again and written whole, so that
// what another window changed meanwhile stays). A class file that cannot be read whole is not
// written: its problem is reported.
[[nodiscard]] std::function<void(const TPracticeRound&)>
ClassRoundRecorder(const QString& classPath, const std::string& pupil, std::optional<TBelt> belt,
                   const TDayClock& days);

// The class chosen in "Ma classe…" as a séance with the devices takes it: its prénoms, the only
// ones that join, and its ladder; Belt when the séance is the test of one of its belts.
struct TDeviceClass {
    QString Path; // the class's file
    std::vector<std::string> Names;
    std::optional<TLadder> Ladder;
    std::optional<TBelt> Belt;
    // The pupils' own adapted displays, by prénom: only those not the usual one, so that the
    // others' devices show the questions as the projection does.
    std::map<std::string, TDisplayProfile> Profiles{};
    // The belts each pupil has obtained, by prénom: whose belt's test a séance is.
    std::map<std::string, std::vector<std::string>, std::less<>> Obtained{};
};

// The chosen class when its file reads whole and holds pupils; nothing otherwise.
[[nodiscard]] std::optional<TDeviceClass> DeviceClassOf(const TSettings& settings);
// A chosen class whose ladder has belts: a séance can be the test of one of them.
[[nodiscard]] bool OffersBelts(const std::optional<TDeviceClass>& chosen);

// What a séance the class answered on its devices leaves in the class's files once it has
// ended: the answers of each pupil of the list appended to their review file and, for a belt's
// test, the test of each pupil whose belt it is (ClassBeltTest) with the belt obtained when
// passed, the class file read again and written once. Each failure is reported; the rest is
// still written.
void RecordDeviceClass(const TDeviceClass& chosen, const TClassroom& room, std::int32_t day);
