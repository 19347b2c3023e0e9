/*
 * Turns the answers of finished rounds into review entries and belt results, and writes them to
 * the class's files. A round by one pupil goes through the function ClassRoundRecorder returns; a
 * séance on the devices starts from the copy of the class DeviceClassOf builds and ends in
 * RecordDeviceClass. Both paths append the review answers first, then, for a belt's test, read the
 * class file afresh, change the pupils through RecordBeltTest and write it back.
 */
#include "ClassRecords.h"

#include "ClassFiles.h"
#include "ClassOverview.h"
#include "ErrorReport.h"
#include "Errors.h"
#include "LadderFiles.h"
#include "ReviewBoxes.h"
#include "ReviewFile.h"

#include <algorithm>

// Goes through the answers, not the questions: a question of the round without an answer leaves no
// entry. Each answer holds the index of its question, and at() throws on an index out of range.
std::vector<TReviewAnswer> ReviewAnswers(const TPracticeRound& round, std::int32_t day) {
    std::vector<TReviewAnswer> answers;
    answers.reserve(round.Answers().size());
    for (const TPracticeAnswer& answer : round.Answers())
        answers.push_back(
            {day, answer.Right,
             FactOfQuestion(round.Questions().at(static_cast<std::size_t>(answer.Question)))});
    return answers;
}

std::vector<TReviewAnswer> ReviewAnswers(const std::vector<TQuestion>& questions,
                                         const std::vector<std::optional<TClassAnswer>>& answers,
                                         std::int32_t day) {
    std::vector<TReviewAnswer> facts;
    facts.reserve(questions.size());
    // One entry a question, even when answers is the shorter list: with 5 questions and 3 answers,
    // the last two count as wrong. The index is checked before the optional, and the optional
    // before Right.
    for (std::size_t i = 0; i < questions.size(); ++i)
        facts.push_back({day, i < answers.size() && answers[i] && answers[i]->Right,
                         FactOfQuestion(questions[i])});
    return facts;
}

void RecordBeltTest(TPupil& pupil, const TBelt& belt, const TBeltOutcome& outcome,
                    std::int32_t day) {
    pupil.LastTest = TBeltTest{day, belt.Name, outcome.Right, outcome.Questions};
    // The last test is replaced whether passed or not. A belt passed a second time is found here
    // and adds no second pass.
    const std::vector<std::string> obtained = pupil.Obtained();
    if (outcome.Passed && std::ranges::find(obtained, belt.Name) == obtained.end() &&
        pupil.Passes.size() < MaxPasses)
        pupil.Passes.push_back({belt.Name, day, false});
}

std::function<void(const TPracticeRound&)> ClassRoundRecorder(const QString& classPath,
                                                              const std::string& pupil,
                                                              std::optional<TBelt> belt,
                                                              const TDayClock& days) {
    // The path, the prénom and the belt are copied into the function, but the clock is held by
    // reference: it must outlive the function returned.
    return [classPath, pupil, belt = std::move(belt), &days](const TPracticeRound& round) {
        // Read when the round is recorded, not when the recorder is made, and once, so that the
        // review answers and the belt's test carry the same day.
        const std::int32_t today = days.Today();
        AppendReviewAnswers(ReviewFilePath(pupil), ReviewAnswers(round, today));
        if (!belt)
            return;
        TClassFile file = ReadClassFile(classPath);
        if (!file.Usable())
            throw EPlatformError(file.Problem);
        TPupil* held = FindPupil(file.List, pupil);
        if (!held)
            return; // removed from the class meanwhile: the results keep the test
        RecordBeltTest(*held, *belt, MarkBeltTest(*belt, round.RightCount(), round.Count()), today);
        WriteClassFile(file);
    };
}

std::optional<TDeviceClass> DeviceClassOf(const TSettings& settings) {
    std::optional<TClassFile> chosen = ChosenClass(settings);
    if (!chosen || chosen->List.Pupils.empty())
        return std::nullopt;
    TDeviceClass device{chosen->Path, FirstNames(chosen->List), std::nullopt, std::nullopt};
    for (const auto& [name, profile] : PupilProfiles(chosen->List))
        if (!profile.IsDefault())
            device.Profiles.emplace(name, profile);
    for (const TPupil& pupil : chosen->List.Pupils)
        device.Obtained.emplace(pupil.FirstName, pupil.Obtained());
    // FindLadder gives a pointer into this local list, so the ladder is copied into the device
    // class. When no ladder matches, Ladder stays empty and OffersBelts answers false.
    const std::vector<TLadder> ladders = Ladders();
    if (const TLadder* ladder = FindLadder(ladders, chosen->List.Ladder))
        device.Ladder = *ladder;
    return device;
}

bool OffersBelts(const std::optional<TDeviceClass>& chosen) {
    return chosen && chosen->Ladder && !chosen->Ladder->Belts.empty();
}

void RecordDeviceClass(const TDeviceClass& chosen, const TClassroom& room, std::int32_t day) {
    const auto listed = [&chosen](const std::string& name) {
        return std::ranges::find(chosen.Names, name) != chosen.Names.end();
    };
    // Each pupil has a Guarded call of their own, so that a failure on one review file does not
    // keep the next pupils' answers from being appended.
    for (const TDevicePupil& pupil : room.Pupils())
        if (listed(pupil.Name))
            Guarded([&] {
                AppendReviewAnswers(ReviewFilePath(pupil.Name),
                                    ReviewAnswers(room.Questions(pupil.Group), pupil.Answers, day));
            });
    if (!chosen.Belt || !chosen.Ladder)
        return;
    Guarded([&] {
        TClassFile file = ReadClassFile(chosen.Path);
        if (!file.Usable())
            throw EPlatformError(file.Problem);
        bool changed = false;
        for (const TGroupResults& group : room.GroupResults())
            for (const TPupilResult& pupil : group.Results.Pupils) {
                // The pupil must be in the list taken for the séance and still be in the file just
                // read.
                TPupil* held = listed(pupil.Name) ? FindPupil(file.List, pupil.Name) : nullptr;
                if (!held)
                    continue; // removed from the class meanwhile: the results keep the round
                if (const std::optional<TBeltOutcome> outcome = ClassBeltTest(
                        *chosen.Ladder, held->Obtained(), *chosen.Belt, pupil.Right, pupil.Count)) {
                    RecordBeltTest(*held, *chosen.Belt, *outcome, day);
                    changed = true;
                }
            }
        // Written after the loops, once for all the pupils; when the test was nobody's, the file
        // is left untouched.
        if (changed)
            WriteClassFile(file);
    });
}
