#include "ClassRecords.h"

#include "ClassFiles.h"
#include "Errors.h"
#include "ReviewBoxes.h"
#include "ReviewFile.h"

std::vector<TReviewAnswer> ReviewAnswers(const TPracticeRound& round, std::int32_t day) {
    std::vector<TReviewAnswer> answers;
    answers.reserve(round.Answers().size());
    for (const TPracticeAnswer& answer : round.Answers())
        answers.push_back(
            {day, answer.Right,
             FactOfQuestion(round.Questions().at(static_cast<std::size_t>(answer.Question)))});
    return answers;
}

std::function<void(const TPracticeRound&)> ClassRoundRecorder(const QString& classPath,
                                                              const std::string& pupil,
                                                              std::optional<TBelt> belt,
                                                              const TDayClock& days) {
    return [classPath, pupil, belt = std::move(belt), &days](const TPracticeRound& round) {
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
        const TBeltOutcome outcome = MarkBeltTest(*belt, round.RightCount(), round.Count());
        held->LastTest = TBeltTest{today, belt->Name, outcome.Right, outcome.Questions};
        const std::vector<std::string> obtained = held->Obtained();
        if (outcome.Passed && std::ranges::find(obtained, belt->Name) == obtained.end() &&
            held->Passes.size() < MaxPasses)
            held->Passes.push_back({belt->Name, today, false});
        WriteClassFile(file);
    };
}
