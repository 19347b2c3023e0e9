#include "SeriesFields.h"

#include <array>
#include <cstddef>
#include <type_traits>
#include <utility>

namespace {

using TType = TSeriesField::TType;

template <class Kind> using TMember = Kind TSeriesSettings::*;

std::string Key(TSeriesKind kind, const char* name) {
    return std::string(SeriesKindKey(kind)) + "." + name;
}

// Where a value is kept in the settings: one of a block's members, as a reference that is const
// when the settings are.
template <class Block, class Owner, class Value>
auto In(Block TSeriesSettings::*block, Value Owner::*value) {
    return [block, value](auto& s) -> decltype(auto) { return (s.*block).*value; };
}

// A field read and written as a whole number: a number from min to max, or one of values (an
// enumeration's, for a choice).
template <class Place>
TSeriesField WholeField(std::string key, TSeriesKind kind, const char* label, TType type,
                        std::int32_t min, std::int32_t max, std::vector<std::int32_t> values,
                        std::vector<const char*> captions, Place place) {
    using TValue = std::remove_cvref_t<std::invoke_result_t<Place, TSeriesSettings&>>;
    return {std::move(key),
            kind,
            label,
            type,
            min,
            max,
            std::move(values),
            std::move(captions),
            [place](const TSeriesSettings& s) { return static_cast<std::int32_t>(place(s)); },
            [place](TSeriesSettings& s, std::int32_t v) { place(s) = static_cast<TValue>(v); }};
}

// A field that is on (1) or off (0).
template <class Place>
TSeriesField ToggleField(std::string key, TSeriesKind kind, const char* label, Place place) {
    return {std::move(key),
            kind,
            label,
            TType::Toggle,
            0,
            1,
            {},
            {},
            [place](const TSeriesSettings& s) { return std::int32_t{place(s)}; },
            [place](TSeriesSettings& s, std::int32_t v) { place(s) = v != 0; }};
}

// The fields every kind has: its count and "résultat au plus".
template <class Kind>
void Common(std::vector<TSeriesField>& fields, TSeriesKind kind, TMember<Kind> member) {
    fields.push_back(WholeField(Key(kind, "nombre"), kind, "Nombre d'exercices", TType::Number, 0,
                                MaxSeriesCount, {}, {}, In(member, &TSeriesKindSetting::Count)));
    fields.push_back(ToggleField(Key(kind, "plafond"), kind, "Résultat au plus",
                                 In(member, &TSeriesKindSetting::Capped)));
    fields.push_back(WholeField(Key(kind, "maximum"), kind, "Maximum", TType::Number, 0, 2000000,
                                {}, {}, In(member, &TSeriesKindSetting::MaxResult)));
}

template <class Kind, class Value>
void Number(std::vector<TSeriesField>& fields, TSeriesKind kind, const char* key, const char* label,
            std::int32_t min, std::int32_t max, TMember<Kind> member, Value Kind::*value) {
    fields.push_back(WholeField(Key(kind, key), kind, label, TType::Number, min, max, {}, {},
                                In(member, value)));
}

template <class Kind>
void Toggle(std::vector<TSeriesField>& fields, TSeriesKind kind, const char* key, const char* label,
            TMember<Kind> member, bool Kind::*value) {
    fields.push_back(ToggleField(Key(kind, key), kind, label, In(member, value)));
}

template <class Kind, class Value>
void Choice(std::vector<TSeriesField>& fields, TSeriesKind kind, const char* key, const char* label,
            std::vector<std::int32_t> values, std::vector<const char*> captions,
            TMember<Kind> member, Value Kind::*value) {
    fields.push_back(WholeField(Key(kind, key), kind, label, TType::Choice, 0, 1, std::move(values),
                                std::move(captions), In(member, value)));
}

template <class Kind, std::size_t N>
void Flags(std::vector<TSeriesField>& fields, TSeriesKind kind, const char* key, const char* label,
           std::vector<std::int32_t> values, std::vector<const char*> captions,
           TMember<Kind> member, std::array<bool, N> Kind::*value, std::size_t first = 0) {
    const auto place = In(member, value);
    fields.push_back({Key(kind, key), kind, label, TType::Flags, 0, 1, std::move(values),
                      std::move(captions),
                      [place, first](const TSeriesSettings& s) {
                          std::int32_t bits = 0;
                          for (std::size_t i = first; i < N; ++i)
                              if (place(s)[i])
                                  bits |= std::int32_t{1} << (i - first);
                          return bits;
                      },
                      [place, first](TSeriesSettings& s, std::int32_t bits) {
                          for (std::size_t i = first; i < N; ++i)
                              place(s)[i] = ((bits >> (i - first)) & 1) != 0;
                      }});
}

std::vector<TSeriesField> MakeFields() {
    using K = TSeriesKind;
    std::vector<TSeriesField> f;
    using S = TSeriesSettings;

    Common(f, K::Tables, &S::Tables);
    Flags(f, K::Tables, "tables", "Tables", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
          {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}, &S::Tables,
          &TTablesSetting::Tables, 1);
    Number(f, K::Tables, "de", "Autre facteur de", 0, MaxTableFactor, &S::Tables,
           &TTablesSetting::Low);
    Number(f, K::Tables, "a", "à", 0, MaxTableFactor, &S::Tables, &TTablesSetting::High);
    Toggle(f, K::Tables, "une_fois", "chaque produit une fois", &S::Tables,
           &TTablesSetting::EachOnce);

    Common(f, K::AdditionTables, &S::AdditionTables);
    Number(f, K::AdditionTables, "de", "Termes de", 0, MaxAdditionTerm, &S::AdditionTables,
           &TAdditionTablesSetting::Low);
    Number(f, K::AdditionTables, "a", "à", 0, MaxAdditionTerm, &S::AdditionTables,
           &TAdditionTablesSetting::High);
    Toggle(f, K::AdditionTables, "une_fois", "chaque somme une fois", &S::AdditionTables,
           &TAdditionTablesSetting::EachOnce);

    Common(f, K::Complements, &S::Complements);
    Choice(f, K::Complements, "cible", "À", {10, 20, 100, 1000}, {"10", "20", "100", "1000"},
           &S::Complements, &TComplementsSetting::Target);
    Choice(f, K::Complements, "pas", "De", {1, 5, 10, 50, 100},
           {"1 en 1", "5 en 5", "10 en 10", "50 en 50", "100 en 100"}, &S::Complements,
           &TComplementsSetting::Step);
    f.back().Follows = Key(K::Complements, "cible");
    f.back().Offered = ComplementSteps;
    Choice(f, K::Complements, "forme", "Forme", {0, 1, 2},
           {"7 + … = 10", "10 − 7 = ?", "l'une ou l'autre"}, &S::Complements,
           &TComplementsSetting::Form);

    Common(f, K::Doubles, &S::Doubles);
    Toggle(f, K::Doubles, "doubles", "Doubles", &S::Doubles, &TDoublesSetting::Doubles);
    Toggle(f, K::Doubles, "moities", "Moitiés", &S::Doubles, &TDoublesSetting::Halves);
    Number(f, K::Doubles, "de", "Nombres de", 0, MaxDoublesNumber, &S::Doubles,
           &TDoublesSetting::Low);
    Number(f, K::Doubles, "a", "à", 0, MaxDoublesNumber, &S::Doubles, &TDoublesSetting::High);

    Common(f, K::Powers, &S::Powers);
    Flags(f, K::Powers, "par", "Par", {10, 100, 1000}, {"10", "100", "1000"}, &S::Powers,
          &TPowersSetting::Powers);
    Toggle(f, K::Powers, "multiplier", "Multiplier", &S::Powers, &TPowersSetting::Multiply);
    Toggle(f, K::Powers, "diviser", "Diviser", &S::Powers, &TPowersSetting::Divide);
    Number(f, K::Powers, "de", "Nombres de", 0, MaxPowersNumber, &S::Powers, &TPowersSetting::Low);
    Number(f, K::Powers, "a", "à", 0, MaxPowersNumber, &S::Powers, &TPowersSetting::High);

    Common(f, K::Near, &S::Near);
    Flags(f, K::Near, "nombres", "Nombre", {9, 11, 19, 21, 99}, {"9", "11", "19", "21", "99"},
          &S::Near, &TNearSetting::Deltas);
    Toggle(f, K::Near, "ajouter", "Ajouter", &S::Near, &TNearSetting::Add);
    Toggle(f, K::Near, "retrancher", "Retrancher", &S::Near, &TNearSetting::Subtract);
    Number(f, K::Near, "de", "À des nombres de", 0, MaxNearNumber, &S::Near, &TNearSetting::Low);
    Number(f, K::Near, "a", "à", 0, MaxNearNumber, &S::Near, &TNearSetting::High);

    Common(f, K::Column, &S::Column);
    Number(f, K::Column, "chiffres1", "Chiffres du premier terme", 1, MaxColumnDigits, &S::Column,
           &TColumnSetting::Digits1);
    Number(f, K::Column, "chiffres2", "Chiffres du second terme", 1, MaxColumnDigits, &S::Column,
           &TColumnSetting::Digits2);
    Toggle(f, K::Column, "additions", "Additions", &S::Column, &TColumnSetting::Add);
    Toggle(f, K::Column, "soustractions", "Soustractions", &S::Column, &TColumnSetting::Subtract);
    Choice(f, K::Column, "retenue", "Retenue", {0, 1, 2},
           {"sans retenue", "avec retenue", "l'une ou l'autre"}, &S::Column,
           &TColumnSetting::Carry);

    Common(f, K::Missing, &S::Missing);
    Flags(f, K::Missing, "operations", "Opérations", {1, 2, 3, 4}, {"+", "−", "×", ":"},
          &S::Missing, &TMissingSetting::Operations);
    Flags(f, K::Missing, "cache", "Caché", {1, 2, 3}, {"premier terme", "second terme", "résultat"},
          &S::Missing, &TMissingSetting::Hidden);
    Number(f, K::Missing, "de", "Termes de", 0, MaxMissingTerm, &S::Missing, &TMissingSetting::Low);
    Number(f, K::Missing, "a", "à", 0, MaxMissingTerm, &S::Missing, &TMissingSetting::High);

    f.push_back(ToggleField(
        "serie.sans_doublon", K::Missing, "sans doublon",
        [](auto& s) -> auto& { return s.Options.NoDuplicates; }));
    f.push_back(ToggleField(
        "serie.melanger", K::Missing, "mélanger",
        [](auto& s) -> auto& { return s.Options.Shuffle; }));
    return f;
}

} // namespace

const std::vector<TSeriesField>& SeriesFields() {
    static const std::vector<TSeriesField> fields = MakeFields();
    return fields;
}

const char* SeriesKindKey(TSeriesKind kind) {
    switch (kind) {
    case TSeriesKind::Tables:
        return "tables";
    case TSeriesKind::AdditionTables:
        return "additions";
    case TSeriesKind::Complements:
        return "complements";
    case TSeriesKind::Doubles:
        return "doubles";
    case TSeriesKind::Powers:
        return "puissances";
    case TSeriesKind::Near:
        return "presque_dix";
    case TSeriesKind::Column:
        return "en_tete";
    case TSeriesKind::Missing:
        break;
    }
    return "manquant";
}
