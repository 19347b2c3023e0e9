#pragma once

#include "SeriesFields.h"
#include "SeriesSettings.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// The fields of the kind whose values are the block Block of the settings, each keyed by the
// kind's key, a dot and the choice's name ("tables.de"), read and written as a whole number.
template <auto Block> class TKindFields {
public:
    using TBlock = std::remove_cvref_t<decltype(std::declval<TSeriesSettings&>().*Block)>;
    using TType = TSeriesField::TType;
    using TShape = TSeriesRow::TShape;

    explicit TKindFields(const char* key) : Key(key) {}

    const char* Key; // the kind's

    // The block's count and bound, as its descriptor's Setting.
    static const TSeriesKindSetting& Setting(const TSeriesSettings& s) { return s.*Block; }

    // The rows every kind begins with, "Nombre d'exercices" and "Résultat au plus", then its
    // own.
    std::vector<TSeriesRow> Rows(std::initializer_list<TSeriesRow> own) const {
        using TCommon = std::int32_t TBlock::*;
        std::vector<TSeriesRow> rows{
            Number("nombre", "Nombre d'exercices", 0, MaxSeriesCount,
                   static_cast<TCommon>(&TSeriesKindSetting::Count)),
            {TShape::Bound,
             {Whole("plafond", "Résultat au plus", TType::Toggle, 0, 1, {}, {},
                    static_cast<bool TBlock::*>(&TSeriesKindSetting::Capped)),
              Whole("maximum", "Maximum", TType::Number, 0, MaxResultBound, {}, {},
                    static_cast<TCommon>(&TSeriesKindSetting::MaxResult))}},
        };
        rows.insert(rows.end(), own);
        return rows;
    }

    // A whole number from min to max.
    TSeriesRow Number(const char* name, const char* label, std::int32_t min, std::int32_t max,
                      std::int32_t TBlock::*value) const {
        return {TShape::Single, {Whole(name, label, TType::Number, min, max, {}, {}, value)}};
    }

    // "label [low] à [high]", both ends from min to max.
    TSeriesRow Range(const char* lowName, const char* label, const char* highName, std::int32_t min,
                     std::int32_t max, std::int32_t TBlock::*low,
                     std::int32_t TBlock::*high) const {
        return {TShape::Range,
                {Whole(lowName, label, TType::Number, min, max, {}, {}, low),
                 Whole(highName, "à", TType::Number, min, max, {}, {}, high)}};
    }

    TSeriesRow Toggle(const char* name, const char* label, bool TBlock::*value) const {
        return {TShape::Single, {Whole(name, label, TType::Toggle, 0, 1, {}, {}, value)}};
    }

    // One of values (an enumeration's, or plain numbers), each shown as its caption.
    template <class Value>
    TSeriesRow Choice(const char* name, const char* label, std::vector<std::int32_t> values,
                      std::vector<const char*> captions, Value TBlock::*value) const {
        return {TShape::Single,
                {Whole(name, label, TType::Choice, 0, 1, std::move(values), std::move(captions),
                       value)}};
    }

    // A choice offering, for each value of the kind's choice followed, only offered(that value).
    template <class Value>
    TSeriesRow FollowingChoice(const char* name, const char* label,
                               std::vector<std::int32_t> values, std::vector<const char*> captions,
                               Value TBlock::*value, const char* followed,
                               std::vector<std::int32_t> (*offered)(std::int32_t)) const {
        TSeriesRow row = Choice(name, label, std::move(values), std::move(captions), value);
        row.Fields[0].Follows = KeyOf(followed);
        row.Fields[0].Offered = offered;
        return row;
    }

    // A box per entry of values; the entries of value below first are not choices.
    template <std::size_t N>
    TSeriesRow Flags(const char* name, const char* label, std::vector<std::int32_t> values,
                     std::vector<const char*> captions, std::array<bool, N> TBlock::*value,
                     std::size_t first = 0) const {
        const auto place = In(value);
        return {TShape::Single,
                {{.Key = KeyOf(name),
                  .Label = label,
                  .Type = TType::Flags,
                  .Values = std::move(values),
                  .Captions = std::move(captions),
                  .Get =
                      [place, first](const TSeriesSettings& s) {
                          std::int32_t bits = 0;
                          for (std::size_t i = first; i < N; ++i)
                              if (place(s)[i])
                                  bits |= std::int32_t{1} << (i - first);
                          return bits;
                      },
                  .Set =
                      [place, first](TSeriesSettings& s, std::int32_t bits) {
                          for (std::size_t i = first; i < N; ++i)
                              place(s)[i] = ((bits >> (i - first)) & 1) != 0;
                      }}}};
    }

private:
    std::string KeyOf(const char* name) const { return std::string(Key) + "." + name; }

    // Where a value is kept: a reference that is const when the settings are.
    template <class Value> static auto In(Value TBlock::*value) {
        return [value](auto& s) -> decltype(auto) { return (s.*Block).*value; };
    }

    template <class Value>
    TSeriesField Whole(const char* name, const char* label, TType type, std::int32_t min,
                       std::int32_t max, std::vector<std::int32_t> values,
                       std::vector<const char*> captions, Value TBlock::*value) const {
        const auto place = In(value);
        return {
            .Key = KeyOf(name),
            .Label = label,
            .Type = type,
            .Min = min,
            .Max = max,
            .Values = std::move(values),
            .Captions = std::move(captions),
            .Get =
                [place](const TSeriesSettings& s) { return static_cast<std::int32_t>(place(s)); },
            .Set = [place](TSeriesSettings& s,
                           std::int32_t v) { place(s) = static_cast<Value>(v); },
        };
    }
};
