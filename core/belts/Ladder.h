#pragma once

#include "QuestionSources.h"
#include "RandomSource.h"
#include "SeriesSettings.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A belt ("ceinture"): a test a pupil sits, the series it draws from, its number of questions,
// one time for the whole test and the number of right answers that passes it. Its name is its
// colour as a pupil says it ("jaune"), which the class list writes beside its mark.
struct TBelt {
    std::string Name;
    TSeriesSettings Series;
    std::int32_t Questions = 20;
    std::int32_t Seconds = 180; // the whole test
    std::int32_t PassMark = 18; // right answers needed

    // Every choice of the series compared, as a preset file holds them.
    bool operator==(const TBelt&) const;
};

// The belts in the order they are climbed, white first.
struct TLadder {
    std::string Name; // "Tables de multiplication"
    std::vector<TBelt> Belts;

    bool operator==(const TLadder&) const = default;
};

// What a belt accepts: a test of at most MaxBeltQuestions questions in at most MaxBeltSeconds.
inline constexpr std::int32_t MaxBeltQuestions = 100;
inline constexpr std::int32_t MaxBeltSeconds = 3600;
inline constexpr std::size_t MaxBelts = 20;
inline constexpr std::size_t MaxBeltNameBytes = 40;

// Every number into its bounds (at least one question, at least one second, a pass mark from 1
// to the number of questions), the name cleaned (no control characters, no ";", at most
// MaxBeltNameBytes), belts past MaxBelts dropped: true when none of that changed anything. The
// series are Normalised too, as any series' settings are (what that changes is not counted).
bool NormaliseLadder(TLadder& ladder);

// Where a pupil stands on a ladder, from the belts they have obtained (by name, in any order):
// the belt after the highest one of the ladder they obtained, the first when they obtained none
// of its belts. A ladder edited since (a belt removed, renamed or added below) puts the pupil on
// the belt after the highest one they still hold: a belt they were sitting that is gone leaves
// them on the one that followed it, and a belt added below the ones they hold is never asked.
struct TBeltPlace {
    std::size_t Belt = 0;   // index in the ladder's belts; meaningful when !Completed
    bool Completed = false; // every belt obtained, the last one included
};
[[nodiscard]] TBeltPlace PlaceOnLadder(const TLadder& ladder,
                                       const std::vector<std::string>& obtained);

// A test of a belt, marked.
struct TBeltOutcome {
    bool Passed = false;
    std::int32_t Right = 0;
    std::int32_t Questions = 0;
    std::int32_t PassMark = 0;
};
[[nodiscard]] TBeltOutcome MarkBeltTest(const TBelt& belt, std::int32_t right,
                                        std::int32_t questions);

// A belt's test that a whole class sits at once (a séance): it is the test of the pupils whose
// belt it is (PlaceOnLadder), marked as any; for the others, on a belt below or above it or with
// the ladder climbed, it is a round and no test (nullopt).
[[nodiscard]] std::optional<TBeltOutcome> ClassBeltTest(const TLadder& ladder,
                                                        const std::vector<std::string>& obtained,
                                                        const TBelt& belt, std::int32_t right,
                                                        std::int32_t questions);

// The time of each question of a belt's test that a séance asks: the whole test's time split
// evenly, in whole seconds rounded down, and at least the one second of a timed séance.
[[nodiscard]] std::int32_t BeltSecondsPerQuestion(const TBelt& belt);

// "Ceinture jaune obtenue !" or "Pas encore : 16 sur 20 (il en faut 18)"; at most
// MaxBeltVerdictBytes, whatever the belt (its name cleaned as NormaliseLadder cleans it).
inline constexpr std::size_t MaxBeltVerdictBytes = 96;
[[nodiscard]] std::string BeltVerdict(const TBelt& belt, const TBeltOutcome& outcome);
// "Passer ma ceinture (jaune)"
[[nodiscard]] std::string SitBeltText(const TBelt& belt);
// The source of the test's round in the results: "ceinture jaune".
[[nodiscard]] std::string BeltSource(const TBelt& belt);
// "Toutes les ceintures obtenues", for a pupil who holds the last one.
[[nodiscard]] std::string LadderCompletedText();
// After a belt obtained: "Prochaine ceinture : jaune", or LadderCompletedText after the last
// (next empty).
[[nodiscard]] std::string NextBeltText(const std::string& next);
// The name of the belt after the one named on the ladder; empty after the last (or a belt the
// ladder does not hold).
[[nodiscard]] std::string NextBeltName(const TLadder& ladder, const std::string& belt);

// The test's questions: the belt's series drawn until it gives Questions of them (a series of
// fewer facts is drawn again), at most Questions draws; the notes of a series that asks for
// nothing.
[[nodiscard]] TDrawnQuestions BeltQuestions(const TBelt& belt, TRandomSource& random);
