// The list of kinds: each descriptor is reached by its kind, by its key and by a series, and
// the count is the list's.
#include "SeriesKinds.h"
#include "ClockRandom.h"
#include "Series.h"
#include "SeriesRules.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

TEST(SeriesKinds, TheCountIsTheNumberOfDescriptorsListed) {
    std::int32_t walked = 0;
    for (const TSeriesKindDescriptor& kind : SeriesKinds()) {
        const auto value = static_cast<TSeriesKind>(walked);
        EXPECT_EQ(kind.Kind, value) << kind.Key;
        EXPECT_EQ(&SeriesKind(value), &kind) << kind.Key;
        ++walked;
    }
    EXPECT_EQ(walked, SeriesKindCount);
    EXPECT_THROW((void)SeriesKind(static_cast<TSeriesKind>(SeriesKindCount)), std::out_of_range);
}

// The table of choices is every kind's rows in order, then the options: a preset line or a
// remembered choice finds each kind's fields by its key and nothing else.
TEST(SeriesKinds, EachKindsFieldsAreKeyedByItAndInTheTableInOrder) {
    std::vector<std::string> expected;
    std::set<std::string> kindKeys;
    for (const TSeriesKindDescriptor& kind : SeriesKinds()) {
        EXPECT_TRUE(kindKeys.insert(kind.Key).second) << kind.Key;
        ASSERT_GE(kind.Rows.size(), 2u) << kind.Key;
        for (const TSeriesRow& row : kind.Rows) {
            const std::size_t fields = row.Shape == TSeriesRow::TShape::Single ? 1 : 2;
            EXPECT_EQ(row.Fields.size(), fields) << kind.Key;
            for (const TSeriesField& field : row.Fields) {
                EXPECT_TRUE(field.Key.starts_with(std::string(kind.Key) + ".")) << field.Key;
                expected.push_back(field.Key);
            }
        }
        // Every kind starts with its count and its bound, which the series reads.
        EXPECT_EQ(kind.Rows[0].Fields[0].Key, std::string(kind.Key) + ".nombre");
        EXPECT_EQ(kind.Rows[1].Shape, TSeriesRow::TShape::Bound) << kind.Key;
    }
    EXPECT_FALSE(kindKeys.contains("serie")); // the options' keys belong to no kind
    for (const TSeriesField& field : SeriesOptionFields()) {
        EXPECT_TRUE(field.Key.starts_with("serie.")) << field.Key;
        expected.push_back(field.Key);
    }
    std::vector<std::string> table;
    for (const TSeriesField& field : SeriesFields())
        table.push_back(field.Key);
    EXPECT_EQ(table, expected);
    EXPECT_EQ(std::set<std::string>(table.begin(), table.end()).size(), table.size());
}

// A count set through a kind's descriptor asks for that kind: one exercise of every kind, in
// the list's order when the series is not shuffled.
TEST(SeriesKinds, EveryKindTakesItsPlaceInASeries) {
    TSeriesSettings s;
    s.Tables.Tables[7] = true; // no table is ticked by default
    s.Options.Shuffle = false;
    for (const TSeriesKindDescriptor& kind : SeriesKinds())
        SeriesKindSetting(s, kind.Kind).Count = 1;
    TClockRandom random(3);
    const TSeries series = DrawSeries(s, random);
    std::vector<TSeriesKind> kinds;
    for (const TSeriesItem& item : series.Items) {
        kinds.push_back(item.Kind);
        EXPECT_EQ(SeriesRuleBroken(s, item), "") << SeriesKind(item.Kind).Key;
    }
    std::vector<TSeriesKind> listed;
    for (const TSeriesKindDescriptor& kind : SeriesKinds())
        listed.push_back(kind.Kind);
    EXPECT_EQ(kinds, listed);
    EXPECT_TRUE(series.Notes.empty());
}

} // namespace
