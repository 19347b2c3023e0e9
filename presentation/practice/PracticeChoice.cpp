/*
 * Turns the settings and the chosen class into what the practice dialog offers, then turns the
 * dialog's choices into a first round and its setup. PracticeOffer joins the class's pupils to
 * their overview by position and to their belts by name. PracticeOfChoice settles a belt's test
 * first and returns; otherwise it takes the set, the file or the preset, and puts a pupil's
 * reviews in front when they are asked for.
 */
#include "PracticeChoice.h"
#include "CoreText.h"

#include "ClassOverview.h"
#include "ClassRecords.h"
#include "LadderFiles.h"
#include "PresetFiles.h"
#include "QuestionSources.h"
#include "ReviewFile.h"
#include "ShippedPresets.h"

TPracticeOffer PracticeOffer(bool set, bool file, const TSettings& settings, std::int32_t today) {
    TPracticeOffer offer{set, file, ShippedPresets(), 0, {}, {}};
    // Counted before the user's own presets are added: the dialog tells the two kinds apart by
    // index, so shipped presets must stay in front.
    offer.ShippedCount = offer.Presets.size();
    for (TSeriesPreset& preset : SavedPresets(settings))
        offer.Presets.push_back(std::move(preset));
    // Without a class, or with an empty one, ClassPath and Pupils stay empty and the dialog has
    // names typed instead of picked.
    const std::optional<TClassFile> chosen = ChosenClass(settings);
    if (!chosen || chosen->List.Pupils.empty())
        return offer;
    offer.ClassPath = chosen->Path;
    const std::vector<TLadder> ladders = Ladders();
    const TLadder* ladder = FindLadder(ladders, chosen->List.Ladder);
    const std::vector<TPupilOverview> overview = ClassOverview(chosen->List, ladder, today);
    // The overview is read at the pupil's own index, so it must hold one entry per pupil, in the
    // class's order.
    for (std::size_t i = 0; i < chosen->List.Pupils.size(); ++i) {
        const TPupil& pupil = chosen->List.Pupils[i];
        TPupilOffer pupilOffer{CoreText(pupil.FirstName), std::nullopt, overview[i].Completed,
                               overview[i].Due, pupil.Profile};
        // The overview gives only the belt's name, and the ladder gives the belt itself. A name
        // not found in the ladder leaves Belt empty, and the dialog then offers that pupil no
        // test.
        if (ladder && !overview[i].Belt.empty())
            for (const TBelt& belt : ladder->Belts)
                if (belt.Name == overview[i].Belt) {
                    pupilOffer.Belt = belt;
                    pupilOffer.NextBelt = NextBeltName(*ladder, belt.Name);
                }
        offer.Pupils.push_back(std::move(pupilOffer));
    }
    return offer;
}

TPracticeStart PracticeOfChoice(const TPracticeDialog& dialog, const TExerciseSet& set,
                                const std::vector<std::string>& lines, const QString& fileName,
                                const QString& resultsPath, TRandomSource& random,
                                const TDayClock& days) {
    TPracticeStart start;
    // The pupil's "Affichage adapté" (a pupil of the class's own, unless changed for this
    // round), for a belt's test as for practice.
    const TDisplayProfile profile = dialog.ChosenProfile();
    const TPupilOffer* pupil = dialog.Pupil();
    // The belt comes before the sources: while it is chosen, Source() answers Set, and the switch
    // below would hand over the created set. SitsBelt() also guarantees that pupil->Belt holds a
    // value.
    if (pupil && dialog.SitsBelt()) {
        const TBelt& belt = *pupil->Belt;
        start.Setup = {
            pupil->Name, CoreText(BeltSource(belt)), {}, belt.Seconds, resultsPath, nullptr, belt,
            {}};
        start.Setup.NextBelt = pupil->NextBelt;
        start.Setup.Profile = profile;
        start.Setup.Time = TimeFactorOf(profile.Time);
        start.Material = PracticeMaterial(BeltQuestions(belt, random));
        start.Setup.RoundEnded =
            ClassRoundRecorder(dialog.ClassPath(), pupil->Name.toStdString(), belt, days);
        return start;
    }
    start.Setup.Name = dialog.Name();
    start.Setup.Source = QStringLiteral("série");
    start.Setup.SecondsPerQuestion = dialog.SecondsPerQuestion();
    start.Setup.ResultsPath = resultsPath;
    start.Setup.Profile = profile;
    start.Setup.Time = TimeFactorOf(profile.Time);
    switch (dialog.Source()) {
    case TQuestionSource::File:
        start.Setup.Source = fileName;
        start.Material = PracticeMaterial(QuestionsOfLines(lines));
        break;
    case TQuestionSource::Set:
        start.Material = PracticeMaterial(QuestionsOfSet(set));
        break;
    case TQuestionSource::Preset:
        start.Setup.Source = CoreText(dialog.Preset().Name);
        // The settings are copied into the function, so later rounds can be drawn without the
        // dialog. The first round goes through the same function, so that it is drawn as the next
        // ones are.
        start.Setup.Draw = [settings = dialog.Preset().Settings](TRandomSource& source) {
            return PracticeMaterial(QuestionsOfSeries(settings, source));
        };
        start.Material = start.Setup.Draw(random);
        break;
    }
    if (!pupil)
        return start;
    // No belt is passed here: this round is practice, not a test.
    start.Setup.RoundEnded =
        ClassRoundRecorder(dialog.ClassPath(), pupil->Name.toStdString(), std::nullopt, days);
    if (!dialog.WithReviews())
        return start;
    // The facts due first, then the round; "Recommencer" draws the round alone.
    const TReviewReading reading = ReadReviewFile(ReviewFilePath(pupil->Name.toStdString()));
    std::vector<TQuestion> questions = ReviewQuestions(reading.Boxes.Due(days.Today()), random);
    questions.insert(questions.end(), start.Material.Questions.begin(),
                     start.Material.Questions.end());
    // With 4 review questions and a round of 10, the pupil gets 14, the reviews first. Draw is
    // left as it was, without them.
    start.Material.Questions = std::move(questions);
    start.Setup.Source = QStringLiteral("révisions du jour, ") + start.Setup.Source;
    return start;
}
