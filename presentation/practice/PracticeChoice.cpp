#include "PracticeChoice.h"
#include "CoreText.h"

#include "PresetFiles.h"
#include "QuestionSources.h"
#include "ShippedPresets.h"

TPracticeOffer PracticeOffer(bool set, bool file, const TSettings& settings) {
    TPracticeOffer offer{set, file, ShippedPresets(), 0};
    offer.ShippedCount = offer.Presets.size();
    for (TSeriesPreset& preset : SavedPresets(settings))
        offer.Presets.push_back(std::move(preset));
    return offer;
}

TPracticeStart PracticeOfChoice(const TPracticeDialog& dialog, const TExerciseSet& set,
                                const std::vector<std::string>& lines, const QString& fileName,
                                const QString& resultsPath, TRandomSource& random) {
    TPracticeStart start;
    start.Setup = {
        dialog.Name(), QStringLiteral("série"), {}, dialog.SecondsPerQuestion(), resultsPath};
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
        start.Setup.Draw = [settings = dialog.Preset().Settings](TRandomSource& source) {
            return PracticeMaterial(QuestionsOfSeries(settings, source));
        };
        start.Material = start.Setup.Draw(random);
        break;
    }
    return start;
}
