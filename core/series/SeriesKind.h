#pragma once

#include "RandomSource.h"
#include "SeriesFact.h"
#include "SeriesFields.h"
#include "SeriesSettings.h"

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

// A kind whose facts are few enough to list: a series samples among them.
struct TListedKind {
    // Every fact that obeys the kind's rule and its "résultat au plus", in a fixed order
    // (table by table, then factor by factor...). The settings are Normalised ones.
    std::vector<TSeriesFact> (*Facts)(const TSeriesSettings&);
    // True when the kind gives every fact once whatever its count ("chaque produit une fois");
    // null for a kind without that choice.
    bool (*EachOnce)(const TSeriesSettings&) = nullptr;
};

// A kind with too many facts to list: each exercise is drawn.
struct TDrawnKind {
    // One exercise obeying the rule, or nullopt when this draw missed it.
    std::optional<TSeriesFact> (*Draw)(const TSeriesSettings&, TRandomSource&);
    // How many draws an exercise gets before the kind gives up: enough that a rule which can
    // be met fails only with a negligible chance, few enough to answer at once when it can't.
    std::int32_t Tries;
    // Every fact, in order, when the settings leave few enough to list; nullopt otherwise. When
    // the draws find nothing new, a kind this small gives each of its facts once instead of
    // stopping short.
    std::optional<std::vector<TSeriesFact>> (*FewFacts)(const TSeriesSettings&);
};

// What a kind does with its block of the settings. A new kind is its block and its value of
// TSeriesKind (SeriesSettings.h), its descriptor (a file of kinds/) and its place in
// SeriesKindList: the series, the dialog, the presets and the remembered choices then have it.
struct TSeriesKindDescriptor {
    TSeriesKind Kind;
    // "tables": its fields' keys start with it and a dot, its group in the dialog is
    // "serie.tables".
    const char* Key;
    // "Tables de multiplication": its group's title, and its name in the series' notes.
    const char* Name;
    // Its fields as the lines of its group: the count and "résultat au plus" first.
    std::vector<TSeriesRow> Rows;
    // Its block of the settings, as the count and the bound every kind has.
    const TSeriesKindSetting& (*Setting)(const TSeriesSettings&);
    // What its fields' bounds do not say (a step that must be its target's, a choice outside
    // its values), after they are applied; null when they say it all.
    void (*Normalise)(TSeriesSettings&) = nullptr;
    // How its exercises are found: listed, or drawn one by one.
    std::variant<TListedKind, TDrawnKind> Making;
};

// True when the kind gives every fact once, whatever its count.
[[nodiscard]] inline bool GivesEachOnce(const TSeriesKindDescriptor& kind,
                                        const TSeriesSettings& settings) {
    const auto* listed = std::get_if<TListedKind>(&kind.Making);
    return listed && listed->EachOnce && listed->EachOnce(settings);
}
