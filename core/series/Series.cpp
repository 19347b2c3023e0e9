#include "Series.h"

#include "SeriesKinds.h"
#include "Shuffle.h"

#include <algorithm>
#include <cstddef>
#include <set>
#include <utility>

namespace {

bool EachOnce(const TSeriesSettings& s, TSeriesKind kind) {
    return (kind == TSeriesKind::Tables && s.Tables.EachOnce) ||
           (kind == TSeriesKind::AdditionTables && s.AdditionTables.EachOnce);
}

std::string Quoted(TSeriesKind kind) {
    return std::string("« ") + SeriesKindName(kind) + " »";
}

std::string Exercises(std::size_t n) {
    return std::to_string(n) + (n == 1 ? " exercice" : " exercices");
}

void Swap(std::vector<std::size_t>& v, std::size_t i, std::size_t j) {
    std::swap(v[i], v[j]);
}

class TBuilder {
public:
    TBuilder(const TSeriesSettings& s, TRandomSource& random) : s_(s), random_(random) {}

    void Kind(TSeriesKind kind) {
        const std::int32_t count = SeriesKindSetting(s_, kind).Count;
        if (count <= 0)
            return;
        if (Room() == 0) {
            clipped_ = true;
            return;
        }
        if (kind == TSeriesKind::Column)
            Drawn(kind, static_cast<std::size_t>(count));
        else
            Listed(kind, static_cast<std::size_t>(count));
    }

    TSeries Finish() {
        if (clipped_)
            series_.Notes.push_back("La série s'arrête à " + std::to_string(MaxExercises) +
                                    " exercices.");
        if (s_.Shuffle)
            ShuffleItems(std::span(series_.Items), random_);
        return std::move(series_);
    }

private:
    std::size_t Room() const { return MaxExercises - series_.Items.size(); }

    void Take(TSeriesKind kind, const TSeriesFact& fact) {
        series_.Items.push_back({kind, fact});
        if (s_.NoDuplicates)
            taken_.insert(fact);
    }

    void Listed(TSeriesKind kind, std::size_t count) {
        std::vector<TSeriesFact> facts = KindFacts(s_, kind);
        if (s_.NoDuplicates) {
            std::erase_if(facts, [&](const TSeriesFact& f) { return taken_.contains(f); });
            // The same fact listed twice by the kind itself (none today) would count once.
            std::sort(facts.begin(), facts.end());
            facts.erase(std::unique(facts.begin(), facts.end()), facts.end());
        }
        if (facts.empty()) {
            series_.Notes.push_back(Quoted(kind) + " : aucun exercice ne suit ces réglages.");
            return;
        }
        const bool once = EachOnce(s_, kind);
        if (once)
            count = facts.size();
        if (count > Room()) {
            clipped_ = true;
            count = Room();
        }
        if (once || s_.NoDuplicates) {
            if (count >= facts.size() && !once)
                series_.Notes.push_back(Quoted(kind) + " : " + Exercises(facts.size()) +
                                        " seulement, chacun une fois.");
            Distinct(kind, facts, std::min(count, facts.size()));
            return;
        }
        for (std::size_t i = 0; i < count; ++i)
            Take(kind, facts[random_.Below(static_cast<std::uint32_t>(facts.size()))]);
    }

    // count different facts: a partial Fisher-Yates shuffle of their positions, kept in the
    // kinds' order unless the series is shuffled anyway.
    void Distinct(TSeriesKind kind, const std::vector<TSeriesFact>& facts, std::size_t count) {
        std::vector<std::size_t> index(facts.size());
        for (std::size_t i = 0; i < index.size(); ++i)
            index[i] = i;
        if (count < facts.size()) {
            for (std::size_t i = 0; i < count; ++i) {
                const auto left = static_cast<std::uint32_t>(facts.size() - i);
                Swap(index, i, i + random_.Below(left));
            }
        }
        index.resize(count);
        if (!s_.Shuffle)
            std::sort(index.begin(), index.end());
        for (const std::size_t i : index)
            Take(kind, facts[i]);
    }

    void Drawn(TSeriesKind kind, std::size_t count) {
        if (count > Room()) {
            clipped_ = true;
            count = Room();
        }
        std::size_t made = 0;
        for (; made < count; ++made) {
            const auto fact = DrawColumn(s_.Column, random_, [&](const TSeriesFact& f) {
                return !s_.NoDuplicates || !taken_.contains(f);
            });
            if (!fact)
                break;
            Take(kind, *fact);
        }
        if (made == 0)
            series_.Notes.push_back(Quoted(kind) + " : aucun exercice ne suit ces réglages.");
        else if (made < count)
            series_.Notes.push_back(Quoted(kind) + " : " + Exercises(made) + " seulement.");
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
    for (std::int32_t k = 0; k < SeriesKindCount; ++k)
        builder.Kind(static_cast<TSeriesKind>(k));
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
