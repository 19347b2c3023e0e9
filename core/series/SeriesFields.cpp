#include "SeriesFields.h"

#include <array>
#include <cstddef>
#include <utility>

namespace {

using TType = TSeriesField::TType;

template <class Kind> using TMember = Kind TSeriesSettings::*;

// The fields every kind has: its count and "résultat au plus".
template <class Kind>
void Common(std::vector<TSeriesField>& fields, TSeriesKind kind, TMember<Kind> member) {
    const std::string key = SeriesKindKey(kind);
    fields.push_back({key + ".nombre",
                      kind,
                      "Nombre d'exercices",
                      TType::Number,
                      0,
                      MaxSeriesCount,
                      {},
                      {},
                      [member](const TSeriesSettings& s) { return (s.*member).Count; },
                      [member](TSeriesSettings& s, std::int32_t v) { (s.*member).Count = v; }});
    fields.push_back(
        {key + ".plafond",
         kind,
         "Résultat au plus",
         TType::Toggle,
         0,
         1,
         {},
         {},
         [member](const TSeriesSettings& s) { return std::int32_t{(s.*member).Capped}; },
         [member](TSeriesSettings& s, std::int32_t v) { (s.*member).Capped = v != 0; }});
    fields.push_back({key + ".maximum",
                      kind,
                      "Maximum",
                      TType::Number,
                      0,
                      2000000,
                      {},
                      {},
                      [member](const TSeriesSettings& s) { return (s.*member).MaxResult; },
                      [member](TSeriesSettings& s, std::int32_t v) { (s.*member).MaxResult = v; }});
}

template <class Kind, class Value>
void Number(std::vector<TSeriesField>& fields, TSeriesKind kind, const char* key, const char* label,
            std::int32_t min, std::int32_t max, TMember<Kind> member, Value Kind::*value) {
    fields.push_back({std::string(SeriesKindKey(kind)) + "." + key,
                      kind,
                      label,
                      TType::Number,
                      min,
                      max,
                      {},
                      {},
                      [member, value](const TSeriesSettings& s) {
                          return static_cast<std::int32_t>((s.*member).*value);
                      },
                      [member, value](TSeriesSettings& s, std::int32_t v) {
                          (s.*member).*value = static_cast<Value>(v);
                      }});
}

template <class Kind>
void Toggle(std::vector<TSeriesField>& fields, TSeriesKind kind, const char* key, const char* label,
            TMember<Kind> member, bool Kind::*value) {
    fields.push_back(
        {std::string(SeriesKindKey(kind)) + "." + key,
         kind,
         label,
         TType::Toggle,
         0,
         1,
         {},
         {},
         [member, value](const TSeriesSettings& s) { return std::int32_t{(s.*member).*value}; },
         [member, value](TSeriesSettings& s, std::int32_t v) { (s.*member).*value = v != 0; }});
}

template <class Kind, class Value>
void Choice(std::vector<TSeriesField>& fields, TSeriesKind kind, const char* key, const char* label,
            std::vector<std::int32_t> values, std::vector<const char*> captions,
            TMember<Kind> member, Value Kind::*value) {
    TSeriesField field{std::string(SeriesKindKey(kind)) + "." + key,
                       kind,
                       label,
                       TType::Choice,
                       0,
                       1,
                       {},
                       {},
                       {},
                       {}};
    field.Values = std::move(values);
    field.Captions = std::move(captions);
    field.Get = [member, value](const TSeriesSettings& s) {
        return static_cast<std::int32_t>((s.*member).*value);
    };
    field.Set = [member, value](TSeriesSettings& s, std::int32_t v) {
        (s.*member).*value = static_cast<Value>(v);
    };
    fields.push_back(std::move(field));
}

template <class Kind, std::size_t N>
void Flags(std::vector<TSeriesField>& fields, TSeriesKind kind, const char* key, const char* label,
           std::vector<std::int32_t> values, std::vector<const char*> captions,
           TMember<Kind> member, std::array<bool, N> Kind::*value, std::size_t first = 0) {
    TSeriesField field{std::string(SeriesKindKey(kind)) + "." + key,
                       kind,
                       label,
                       TType::Flags,
                       0,
                       1,
                       {},
                       {},
                       {},
                       {}};
    field.Values = std::move(values);
    field.Captions = std::move(captions);
    field.Get = [member, value, first](const TSeriesSettings& s) {
        std::int32_t bits = 0;
        for (std::size_t i = first; i < N; ++i)
            if (((s.*member).*value)[i])
                bits |= std::int32_t{1} << (i - first);
        return bits;
    };
    field.Set = [member, value, first](TSeriesSettings& s, std::int32_t bits) {
        for (std::size_t i = first; i < N; ++i)
            ((s.*member).*value)[i] = ((bits >> (i - first)) & 1) != 0;
    };
    fields.push_back(std::move(field));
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

    f.push_back({"serie.sans_doublon",
                 K::Missing,
                 "sans doublon",
                 TType::Toggle,
                 0,
                 1,
                 {},
                 {},
                 [](const S& s) { return std::int32_t{s.NoDuplicates}; },
                 [](S& s, std::int32_t v) { s.NoDuplicates = v != 0; }});
    f.push_back({"serie.melanger",
                 K::Missing,
                 "mélanger",
                 TType::Toggle,
                 0,
                 1,
                 {},
                 {},
                 [](const S& s) { return std::int32_t{s.Shuffle}; },
                 [](S& s, std::int32_t v) { s.Shuffle = v != 0; }});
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
