#include "Series.h"

#include "SeriesKinds.h"
#include "Shuffle.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace {

std::string Quoted(const TSeriesKindDescriptor& kind) {
    return std::string("« ") + kind.Name + " »";
}

std::string Exercises(std::size_t n) {
    return std::to_string(n) + (n == 1 ? " exercice" : " exercices");
}

class TBuilder {
public:
    TBuilder(const TSeriesSettings& s, TRandomSource& random) : s_(s), random_(random) {}

    void Kind(const TSeriesKindDescriptor& kind) {
        const std::int32_t count = kind.Setting(s_).Count;
        if (count <= 0)
            return;
        if (Room() == 0) {
            clipped_ = true;
            return;
        }
        if (const auto* drawn = std::get_if<TDrawnKind>(&kind.Making))
            Drawn(kind, *drawn, static_cast<std::size_t>(count));
        else
            Listed(kind, std::get<TListedKind>(kind.Making), static_cast<std::size_t>(count));
    }

    TSeries Finish() {
        if (clipped_)
            series_.Notes.push_back("La série s'arrête à " + std::to_string(MaxExercises) +
                                    " exercices.");
        if (s_.Options.Shuffle)
            ShuffleItems(std::span(series_.Items), random_);
        return std::move(series_);
    }

private:
    std::size_t Room() const { return MaxExercises - series_.Items.size(); }

    // count cut to the room left; the cut is noted when the series is finished.
    std::size_t Fitted(std::size_t count) {
        if (count <= Room())
            return count;
        clipped_ = true;
        return Room();
    }

    void Take(const TSeriesKindDescriptor& kind, const TSeriesFact& fact) {
        series_.Items.push_back({kind.Kind, fact});
        if (s_.Options.NoDuplicates)
            taken_.insert(fact);
    }

    void Listed(const TSeriesKindDescriptor& kind, const TListedKind& listed, std::size_t count) {
        const std::vector<TSeriesFact> facts = listed.Facts(s_);
        const bool once = GivesEachOnce(kind, s_);
        if (once)
            count = facts.size();
        count = Fitted(count);
        if (!once && !s_.Options.NoDuplicates) {
            if (facts.empty()) {
                Nothing(kind);
                return;
            }
            for (std::size_t i = 0; i < count; ++i)
                Take(kind, facts[random_.Below(static_cast<std::uint32_t>(facts.size()))]);
            return;
        }
        Distinct(kind, facts, count, once);
    }

    bool Free(const TSeriesFact& fact) const {
        return !s_.Options.NoDuplicates || !taken_.contains(fact);
    }

    void Nothing(const TSeriesKindDescriptor& kind) {
        series_.Notes.push_back(Quoted(kind) + "\u202F: aucun exercice ne suit ces réglages.");
    }

    // count different facts not taken yet. When they are all wanted, they come in the kind's
    // order with no draw. Else a partial Fisher-Yates shuffle over their positions, its swaps
    // kept in a map so that a list of a hundred thousand facts costs what the draws cost, and
    // a drawn fact already taken is passed over: at most one draw per fact, never a loop that
    // can spin. Kept in the kind's order unless the series is shuffled anyway.
    void Distinct(const TSeriesKindDescriptor& kind, const std::vector<TSeriesFact>& facts,
                  std::size_t count, bool once) {
        std::vector<std::size_t> chosen;
        std::size_t next = 0; // positions below next are decided
        if (count >= facts.size()) {
            for (; next < facts.size(); ++next)
                if (Free(facts[next]))
                    chosen.push_back(next);
        } else {
            std::unordered_map<std::size_t, std::size_t> moved;
            const auto at = [&](std::size_t i) {
                const auto it = moved.find(i);
                return it == moved.end() ? i : it->second;
            };
            std::set<TSeriesFact> picked;
            for (; next < facts.size() && chosen.size() < count; ++next) {
                const auto left = static_cast<std::uint32_t>(facts.size() - next);
                const std::size_t j = next + random_.Below(left);
                const std::size_t drawn = at(j);
                moved[j] = at(next);
                moved[next] = drawn;
                const TSeriesFact& fact = facts[drawn];
                if (Free(fact) && picked.insert(fact).second)
                    chosen.push_back(drawn);
            }
            // Every fact left undrawn already taken: the kind had no more than it gave.
            while (next < facts.size() && !Free(facts[at(next)]))
                ++next;
        }
        if (chosen.empty()) {
            Nothing(kind);
            return;
        }
        if (!once && next == facts.size())
            series_.Notes.push_back(Quoted(kind) + "\u202F: " + Exercises(chosen.size()) +
                                    " seulement, chacun une fois.");
        if (!s_.Options.Shuffle)
            std::sort(chosen.begin(), chosen.end());
        for (const std::size_t i : chosen)
            Take(kind, facts[i]);
    }

    // A fact not taken yet, within the kind's tries; nullopt when they all missed.
    std::optional<TSeriesFact> DrawFree(const TDrawnKind& drawn) {
        for (std::int32_t i = 0; i < drawn.Tries; ++i) {
            if (auto fact = drawn.Draw(s_, random_); fact && Free(*fact))
                return fact;
        }
        return std::nullopt;
    }

    void Drawn(const TSeriesKindDescriptor& kind, const TDrawnKind& drawn, std::size_t count) {
        count = Fitted(count);
        std::size_t made = 0;
        for (; made < count; ++made) {
            const auto fact = DrawFree(drawn);
            if (!fact)
                break;
            Take(kind, *fact);
        }
        if (made < count) {
            // The draws found nothing new: a kind small enough is listed, so that it gives
            // each of its exercises (or, with repeats, draws among them) instead of stopping
            // short.
            if (const auto facts = drawn.FewFacts(s_)) {
                Rest(kind, *facts, count - made);
                return;
            }
        }
        if (made == 0)
            Nothing(kind);
        else if (made < count)
            series_.Notes.push_back(Quoted(kind) + "\u202F: " + Exercises(made) + " seulement.");
    }

    // count more exercises of a drawn kind from the whole list of its facts: the ones not
    // taken yet, each once, under "sans doublon"; else any, drawn with repeats.
    void Rest(const TSeriesKindDescriptor& kind, std::vector<TSeriesFact> facts,
              std::size_t count) {
        if (!s_.Options.NoDuplicates) {
            for (std::size_t i = 0; i < count && !facts.empty(); ++i)
                Take(kind, facts[random_.Below(static_cast<std::uint32_t>(facts.size()))]);
        } else {
            std::erase_if(facts, [this](const TSeriesFact& f) { return !Free(f); });
            const std::size_t n = std::min(count, facts.size());
            for (std::size_t i = 0; i < n; ++i) {
                const std::size_t j =
                    i + random_.Below(static_cast<std::uint32_t>(facts.size() - i));
                std::swap(facts[i], facts[j]);
                Take(kind, facts[i]);
            }
            if (n < count && KindItems(kind) > 0)
                series_.Notes.push_back(Quoted(kind) + "\u202F: " + Exercises(KindItems(kind)) +
                                        " seulement, chacun une fois.");
        }
        if (KindItems(kind) == 0)
            Nothing(kind);
    }

    std::size_t KindItems(const TSeriesKindDescriptor& kind) const {
        return static_cast<std::size_t>(
            std::count_if(series_.Items.begin(), series_.Items.end(),
                          [&kind](const TSeriesItem& item) { return item.Kind == kind.Kind; }));
    }

    const TSeriesSettings& s_;
    TRandomSource& random_;
    TSeries series_;
    std::set<TSeriesFact> taken_;
    bool clipped_ = false;
};

} // namespace

TSeries DrawSeries(const TSeriesSettings& settings, TRandomSource& random) {
    const TSeriesSettings s = Normalised(settings);
    TBuilder builder(s, random);
    for (const TSeriesKindDescriptor& kind : SeriesKinds())
        builder.Kind(kind);
    return builder.Finish();
}

void FillSet(TExerciseSet& set, const TSeries& series) {
    set.Forms = {};
    std::int32_t pos = 1;
    for (const TSeriesItem& item : series.Items) {
        if (pos > MaxExercises)
            break;
        set.Operations[static_cast<std::size_t>(pos)] = item.Fact.Op;
        set.Forms[static_cast<std::size_t>(pos)] = FormOf(item.Fact);
        ++pos;
    }
    set.EndPos = pos;
    set.NextPos = 1;
}
