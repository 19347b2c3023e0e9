/*
 * Keeps a ladder of belts within its bounds, places a pupil on it, marks a test, words the result
 * and draws the questions. Belts are known by name: PlaceOnLadder, ClassBeltTest and NextBeltName
 * compare names exactly, so the names a pupil holds must be spelt as the ladder spells them.
 * Nothing is remembered between calls; the caller passes the ladder and the names obtained each
 * time.
 */
#include "Ladder.h"

#include "ExpectedAnswer.h"
#include "SeriesFields.h"

#include <algorithm>

namespace {

// At most size bytes of text, cut on a character boundary.
std::string CutTo(std::string text, std::size_t size) {
    if (text.size() <= size)
        return text;
    // text[cut] is the first byte dropped. If it continues a character, the cut moves back to that
    // character's start: with an "é" on bytes 39 and 40, a limit of 40 cuts at 39.
    std::size_t cut = size;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xc0) == 0x80)
        --cut;
    text.resize(cut);
    // Trimmed again, as the cut may leave a space at the end.
    return std::string(Trimmed(text));
}

std::string CleanBeltName(std::string_view name) {
    std::string clean;
    // The cast matters: where char is signed, the bytes of accented letters are negative and would
    // be dropped as control characters.
    for (const char c : name)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f && c != ';')
            clean += c;
    return CutTo(std::string(Trimmed(clean)), MaxBeltNameBytes);
}

// True when the value was already in range; low must not exceed high, as std::clamp requires.
template <class T> bool Clamp(T& value, T low, T high) {
    const T clamped = std::clamp(value, low, high);
    const bool same = clamped == value;
    value = clamped;
    return same;
}

} // namespace

bool TBelt::operator==(const TBelt& other) const {
    if (Name != other.Name || Questions != other.Questions || Seconds != other.Seconds ||
        PassMark != other.PassMark)
        return false;
    return std::ranges::all_of(SeriesFields(), [&](const TSeriesField& field) {
        return field.Get(Series) == field.Get(other.Series);
    });
}

bool NormaliseLadder(TLadder& ladder) {
    bool same = true;
    if (ladder.Belts.size() > MaxBelts) {
        ladder.Belts.resize(MaxBelts);
        same = false;
    }
    for (TBelt& belt : ladder.Belts) {
        const std::string name = CleanBeltName(belt.Name);
        same = same && name == belt.Name;
        belt.Name = name;
        // Clamp stands left of && so that it still runs once same is false.
        same = Clamp(belt.Questions, 1, MaxBeltQuestions) && same;
        same = Clamp(belt.Seconds, 1, MaxBeltSeconds) && same;
        // Needs Questions already clamped, which also keeps the upper bound at 1 or more: 500
        // questions with a pass mark of 450 become 100 and 100.
        same = Clamp(belt.PassMark, 1, belt.Questions) && same;
        belt.Series = Normalised(belt.Series);
    }
    return same;
}

TBeltPlace PlaceOnLadder(const TLadder& ladder, const std::vector<std::string>& obtained) {
    std::optional<std::size_t> highest;
    // No break at a match, so the last one in ladder order wins. With three belts and only the
    // second held, the pupil is on index 2; the first is not asked.
    for (std::size_t i = 0; i < ladder.Belts.size(); ++i)
        if (std::ranges::find(obtained, ladder.Belts[i].Name) != obtained.end())
            highest = i;
    // An empty ladder counts as completed, so index 0 is not used.
    if (!highest)
        return {0, ladder.Belts.empty()};
    if (*highest + 1 == ladder.Belts.size())
        return {*highest, true};
    return {*highest + 1, false};
}

TBeltOutcome MarkBeltTest(const TBelt& belt, std::int32_t right, std::int32_t questions) {
    return {right >= belt.PassMark, right, questions, belt.PassMark};
}

std::optional<TBeltOutcome> ClassBeltTest(const TLadder& ladder,
                                          const std::vector<std::string>& obtained,
                                          const TBelt& belt, std::int32_t right,
                                          std::int32_t questions) {
    const TBeltPlace place = PlaceOnLadder(ladder, obtained);
    if (place.Completed || place.Belt >= ladder.Belts.size() ||
        ladder.Belts[place.Belt].Name != belt.Name)
        return std::nullopt;
    return MarkBeltTest(belt, right, questions);
}

std::int32_t BeltSecondsPerQuestion(const TBelt& belt) {
    // 180 seconds for 20 questions give 9 each; 10 seconds for 20 round down to 0 and are raised
    // to 1. The inner max avoids a division by zero.
    return std::max(1, belt.Seconds / std::max(1, belt.Questions));
}

std::string BeltVerdict(const TBelt& belt, const TBeltOutcome& outcome) {
    // The cleaned name, at most 40 bytes, is what keeps the verdict under MaxBeltVerdictBytes.
    if (outcome.Passed)
        return "Ceinture " + CleanBeltName(belt.Name) + " obtenue\u202F!";
    return "Pas encore\u202F: " + std::to_string(outcome.Right) + " sur " +
           std::to_string(outcome.Questions) + " (il en faut " + std::to_string(outcome.PassMark) +
           ")";
}

std::string SitBeltText(const TBelt& belt) {
    return "Passer ma ceinture (" + belt.Name + ")";
}

std::string BeltSource(const TBelt& belt) {
    return "ceinture " + belt.Name;
}

std::string LadderCompletedText() {
    return "Toutes les ceintures obtenues";
}

std::string NextBeltText(const std::string& next) {
    return next.empty() ? LadderCompletedText() : "Prochaine ceinture\u202F: " + next;
}

std::string NextBeltName(const TLadder& ladder, const std::string& belt) {
    const auto at = std::ranges::find_if(ladder.Belts,
                                         [&belt](const TBelt& each) { return each.Name == belt; });
    // The first test must come first: there is nothing past end() for std::next to reach.
    if (at == ladder.Belts.end() || std::next(at) == ladder.Belts.end())
        return {};
    return std::next(at)->Name;
}

TDrawnQuestions BeltQuestions(const TBelt& belt, TRandomSource& random) {
    TDrawnQuestions test;
    // A negative count becomes 0 before the cast, which would otherwise make it huge.
    const auto wanted = static_cast<std::size_t>(std::max(belt.Questions, 0));
    // Each draw that goes on adds at least one question, so wanted draws are enough: 20 questions
    // from a series giving 8 take three draws, the last cut to 4.
    for (std::size_t draw = 0; draw < wanted && test.Questions.size() < wanted; ++draw) {
        TDrawnQuestions drawn = QuestionsOfSeries(belt.Series, random);
        if (draw == 0)
            test.Notes = std::move(drawn.Notes);
        // A series that gives nothing would give nothing again; its notes are already kept.
        if (drawn.Questions.empty())
            break;
        for (TQuestion& question : drawn.Questions)
            if (test.Questions.size() < wanted)
                test.Questions.push_back(std::move(question));
    }
    return test;
}
