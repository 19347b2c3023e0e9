// DrawSeries from any settings, with random numbers taken from the input too.
//
// Input: per kind in the series' order, a flags byte, the count and two range ends as 32-bit
// little-endian numbers, a byte of choices and the bound of "résultat au plus" (decimals: one
// more byte of choices after the range); then a byte
// for "sans doublon" (bit 0) and "mélanger" (bit 1); then the random numbers. Missing bytes
// read 0. Every exercise must obey its kind's rule, and the set must hold the series.

#include "ExerciseSet.h"
#include "FuzzInput.h"
#include "Series.h"
#include "SeriesRules.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>

namespace {

bool Bit(std::uint32_t bits, int i) {
    return ((bits >> i) & 1u) != 0;
}

template <std::size_t N> void Bits(std::array<bool, N>& flags, std::uint32_t bits) {
    for (std::size_t i = 0; i < N; ++i)
        flags[i] = Bit(bits, static_cast<int>(i));
}

// Common values first; the flags and choices fill each kind's own fields.
void ReadCommon(TInput& in, TSeriesKindSetting& kind, std::uint8_t flags) {
    kind.Count = in.Int();
    kind.Capped = Bit(flags, 7);
    kind.MaxResult = in.Int();
}

TSeriesSettings ReadSettings(TInput& in) {
    TSeriesSettings s;
    {
        const std::uint8_t f = in.Byte();
        ReadCommon(in, s.Tables, f);
        Bits(s.Tables.Tables, in.Word());
        s.Tables.Low = in.Int();
        s.Tables.High = in.Int();
        s.Tables.EachOnce = Bit(f, 0);
    }
    {
        const std::uint8_t f = in.Byte();
        ReadCommon(in, s.AdditionTables, f);
        s.AdditionTables.Low = in.Int();
        s.AdditionTables.High = in.Int();
        s.AdditionTables.EachOnce = Bit(f, 0);
    }
    {
        const std::uint8_t f = in.Byte();
        ReadCommon(in, s.Complements, f);
        s.Complements.Target = in.Int();
        s.Complements.Step = in.Int();
        s.Complements.Form = static_cast<TComplementForm>(f & 3);
    }
    {
        const std::uint8_t f = in.Byte();
        ReadCommon(in, s.Doubles, f);
        s.Doubles.Doubles = Bit(f, 0);
        s.Doubles.Halves = Bit(f, 1);
        s.Doubles.Low = in.Int();
        s.Doubles.High = in.Int();
    }
    {
        const std::uint8_t f = in.Byte();
        ReadCommon(in, s.Powers, f);
        Bits(s.Powers.Powers, f);
        s.Powers.Multiply = Bit(f, 3);
        s.Powers.Divide = Bit(f, 4);
        s.Powers.Low = in.Int();
        s.Powers.High = in.Int();
    }
    {
        const std::uint8_t f = in.Byte();
        ReadCommon(in, s.Near, f);
        Bits(s.Near.Deltas, f);
        s.Near.Add = Bit(f, 5);
        s.Near.Subtract = Bit(f, 6);
        s.Near.Low = in.Int();
        s.Near.High = in.Int();
    }
    {
        const std::uint8_t f = in.Byte();
        ReadCommon(in, s.Column, f);
        s.Column.Add = Bit(f, 0);
        s.Column.Subtract = Bit(f, 1);
        s.Column.Carry = static_cast<TCarry>((f >> 2) & 3);
        s.Column.Digits1 = in.Int();
        s.Column.Digits2 = in.Int();
    }
    {
        const std::uint8_t f = in.Byte();
        ReadCommon(in, s.Missing, f);
        Bits(s.Missing.Operations, f);
        std::array<bool, 3> hidden{};
        Bits(hidden, f >> 4);
        s.Missing.Hidden = hidden;
        s.Missing.Low = in.Int();
        s.Missing.High = in.Int();
    }
    {
        const std::uint8_t f = in.Byte();
        ReadCommon(in, s.Decimals, f);
        Bits(s.Decimals.Exercises, f);
        s.Decimals.Places = (f >> 5) & 3; // 0 and 3 are no choice of its
        s.Decimals.Low = in.Int();
        s.Decimals.High = in.Int();
        const std::uint8_t c = in.Byte();
        s.Decimals.Carry = static_cast<TCarry>(c & 3);
        Bits(s.Decimals.Powers, c >> 2);
        Bits(s.Decimals.Targets, c >> 5);
    }
    {
        const std::uint8_t f = in.Byte();
        ReadCommon(in, s.Fractions, f);
        Bits(s.Fractions.Exercises, f);
        s.Fractions.Simplified = Bit(f, 4);
        s.Fractions.Low = in.Int();
        s.Fractions.High = in.Int();
    }
    const std::uint8_t whole = in.Byte();
    s.Options.NoDuplicates = Bit(whole, 0);
    s.Options.Shuffle = Bit(whole, 1);
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TInput input(data, size);
    const TSeriesSettings settings = ReadSettings(input);
    TInputRandom random(input);
    const TSeries series = DrawSeries(settings, random);

    Require(series.Items.size() <= std::size_t{MaxExercises});
    const TSeriesSettings n = Normalised(settings);
    std::set<TSeriesFact> seen;
    std::map<TSeriesKind, std::int32_t> perKind;
    for (const TSeriesItem& item : series.Items) {
        Require(SeriesRuleBroken(settings, item).empty());
        Require(!n.Options.NoDuplicates || seen.insert(item.Fact).second);
        ++perKind[item.Kind];
    }
    for (const auto& [kind, count] : perKind) {
        const bool eachOnce = (kind == TSeriesKind::Tables && n.Tables.EachOnce) ||
                              (kind == TSeriesKind::AdditionTables && n.AdditionTables.EachOnce);
        const TSeriesKindSetting& setting = SeriesKindSetting(n, kind);
        Require(eachOnce || count <= setting.Count);
    }

    TExerciseSet set;
    FillSet(set, series);
    Require(set.Count() == static_cast<std::int32_t>(series.Items.size()));
    Require(set.NextPos == 1);
    for (std::int32_t pos = 1; set.Holds(pos); ++pos) {
        const std::string line = SetFileLine(set, pos);
        // One "@" between the question and "?=" with the answer, as every exercise file has.
        const auto at = line.find('@');
        Require(at != std::string::npos && line.find('@', at + 1) == std::string::npos);
        Require(line.compare(at, 3, "@?=") == 0);
    }
    return 0;
}
