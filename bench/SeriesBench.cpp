// The guided series' target: any preset, 100 exercises with "sans doublon", under 1 ms (median);
// a kind with fewer facts than asked answers at once. Printed as rows of the benchmark table.
#include "BenchMeasures.h"
#include "ClockRandom.h"
#include "Series.h"
#include "SeriesKinds.h"
#include "ShippedPresets.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

// An odd count has a single middle sample: the 26th of the 51 times in order.
constexpr int kRepeats = 51;

// The preset's used kinds with their counts scaled to a whole series of 100.
TSeriesSettings ScaledToHundred(TSeriesSettings s) {
    // Shares are worked out against the sum of the counts before any of them is changed, so this
    // pass has to finish before the next loop starts writing.
    std::int32_t total = 0;
    for (const TSeriesKindDescriptor& kind : SeriesKinds())
        total += kind.Setting(s).Count;
    std::int32_t given = 0;
    TSeriesKindSetting* first = nullptr;
    for (const TSeriesKindDescriptor& descriptor : SeriesKinds()) {
        // Points into s, the by-value copy, so the new counts land in the settings returned and
        // the caller's preset stays as it was.
        TSeriesKindSetting* kind = &SeriesKindSetting(s, descriptor.Kind);
        if (kind->Count == 0)
            continue;
        // Integer division drops the remainder. Three kinds of 5 give a total of 15 and 5 * 100 /
        // 15 = 33 each, so given ends at 99.
        kind->Count = kind->Count * 100 / total;
        given += kind->Count;
        first = first ? first : kind;
    }
    // The first used kind takes what rounding left over, 33 + 1 = 34 in that example, which brings
    // the sum to exactly 100. With no kind in use, first stays null and the counts are left alone.
    if (first)
        first->Count += 100 - given;
    s.Options.NoDuplicates = true;
    return s;
}

// Every kind at the largest ranges it accepts: the longest lists of facts to draw from.
TSeriesSettings Largest(TSeriesKind only) {
    TSeriesSettings s;
    s.Tables.Tables.fill(true);
    s.Tables.Low = 0;
    s.Tables.High = MaxTableFactor;
    s.AdditionTables.Low = 0;
    s.AdditionTables.High = MaxAdditionTerm;
    s.Complements.Target = 1000;
    s.Complements.Step = 10;
    s.Complements.Form = TComplementForm::Either;
    s.Doubles.Low = 0;
    s.Doubles.High = MaxDoublesNumber;
    s.Powers.Powers.fill(true);
    s.Powers.Low = 0;
    s.Powers.High = MaxPowersNumber;
    s.Near.Deltas.fill(true);
    s.Near.Low = 0;
    s.Near.High = MaxNearNumber;
    s.Column.Digits1 = s.Column.Digits2 = MaxColumnDigits;
    s.Missing.Operations.fill(true);
    s.Missing.Hidden.fill(true);
    s.Missing.Low = 0;
    s.Missing.High = MaxMissingTerm;
    s.Decimals.Exercises.fill(true);
    s.Decimals.Places = 2;
    s.Decimals.Powers.fill(true);
    s.Decimals.Targets.fill(true);
    s.Decimals.Low = 0;
    s.Decimals.High = MaxDecimalsWhole;
    s.Fractions.Exercises.fill(true);
    s.Fractions.Low = 2;
    s.Fractions.High = MaxFractionDenominator;
    s.Fractions.Simplified = true;
    // The ranges above are widened for all kinds alike. This count is what selects the kind under
    // test, while the others keep their default counts.
    SeriesKindSetting(s, only).Count = 100;
    s.Options.NoDuplicates = true;
    return s;
}

// The median time of a whole DrawSeries, in ms; a series of another size than expected is
// told once, with its notes.
double MedianMs(const TSeriesSettings& settings, std::size_t expected) {
    // Made once outside the loop, so its construction is not timed and the repeats share one
    // generator.
    TClockRandom random(12345);
    std::vector<double> ms;
    for (int i = 0; i < kRepeats; ++i) {
        // The two clock readings enclose DrawSeries alone. Checking the size, storing the time and
        // destroying the series all happen after the second reading.
        const auto start = std::chrono::steady_clock::now();
        const TSeries series = DrawSeries(settings, random);
        const auto end = std::chrono::steady_clock::now();
        // A wrong size does not stop the measurement: the message goes to stderr, away from the
        // table rows on stdout, and the median is still returned.
        if (i == 0 && series.Items.size() != expected) {
            std::fprintf(stderr, "made %zu exercises, not %zu:", series.Items.size(), expected);
            for (const std::string& note : series.Notes)
                std::fprintf(stderr, " %s", note.c_str());
            std::fprintf(stderr, "\n");
        }
        ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    return Median(std::move(ms));
}

void Row(const std::string& measure, double ms, double target) {
    std::printf("| %s | %.3f | - | - | < %g ms | %s |\n", measure.c_str(), ms, target,
                ms < target ? "yes" : "**no**");
}

} // namespace

// A missed target shows only in its row; the exit status stays 0.
int main() {
    double worst = 0;
    std::string worstName;
    for (const TSeriesPreset& preset : ShippedPresets()) {
        const double ms = MedianMs(ScaledToHundred(preset.Settings), 100);
        std::fprintf(stderr, "%s: %.3f ms\n", preset.Name.c_str(), ms);
        // With >= even a first time of 0 sets the name, and of two equal times the later preset is
        // kept.
        if (ms >= worst) {
            worst = ms;
            // Keeps the name up to its first space; without a space, find gives npos and substr
            // keeps it whole.
            worstName = preset.Name.substr(0, preset.Name.find(' '));
        }
    }
    Row("guided series: each shipped preset scaled to 100 exercises, sans doublon, slowest (" +
            worstName + "), ms",
        worst, 1);
    // The presets whose decimals and fractions write each exercise's wording, as they ship.
    for (const TSeriesPreset& preset : ShippedPresets()) {
        const std::string level = preset.Name.substr(0, preset.Name.find(' '));
        if (level != "CM2" && level != "6e")
            continue;
        // A copy, with the preset's own counts kept and only the duplicates option forced on.
        TSeriesSettings settings = preset.Settings;
        settings.Options.NoDuplicates = true;
        // The sum of the counts is the size MedianMs expects, so a preset that yields fewer
        // exercises is reported on stderr.
        std::size_t asked = 0;
        for (const TSeriesKindDescriptor& kind : SeriesKinds())
            asked += static_cast<std::size_t>(kind.Setting(settings).Count);
        Row("guided series: the " + level + " preset as shipped (" + std::to_string(asked) +
                " exercises, decimals and fractions among them), sans doublon, ms",
            MedianMs(settings, asked), 1);
    }
    struct TLargest {
        TSeriesKind Kind;
        const char* Name;
    };
    // Each element names its type because the loop runs over a bare braced list, whose type can be
    // deduced only from elements that share one.
    for (const TLargest& c :
         {TLargest{TSeriesKind::Missing, "nombre manquant, terms 0 to 100, "
                                         "every operation and hidden term"},
          TLargest{TSeriesKind::Doubles, "doubles et moitiés, 0 to 10000"},
          TLargest{TSeriesKind::AdditionTables, "tables d'addition, 0 to 100"},
          TLargest{TSeriesKind::Near, "ajouter ou retrancher, 0 to 1000"},
          TLargest{TSeriesKind::Column, "posées en tête, 6 digits"},
          TLargest{TSeriesKind::Decimals, "nombres décimaux, two places, whole parts to 999, "
                                          "every exercise"},
          TLargest{TSeriesKind::Fractions, "fractions, denominators 2 to 20, every exercise, "
                                           "simplified"}})
        Row(std::string("guided series: 100 exercises of ") + c.Name + ", sans doublon, ms",
            MedianMs(Largest(c.Kind), 100), 1);

    // Here 100 are asked but 10 expected, so a series of 10 passes the size check silently. The
    // limit of 0.1 ms is ten times tighter than in the other rows.
    TSeriesSettings few;
    few.Tables.Count = 100;
    few.Tables.Tables[7] = true;
    Row("guided series: 100 asked of a kind of 10 facts (table of 7), sans doublon, ms",
        MedianMs(few, 10), 0.1);
    return 0;
}
