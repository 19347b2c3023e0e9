#include "ShippedPresets.h"

// What each level drills, after the French programmes of calcul mental: CP adds within 10
// and completes to 10; CE1 doubles and halves within 20 and learns the tables of 2 to 5; CE2
// knows every table and multiplies by 10 and 100; CM1 and CM2 find missing factors, multiply
// and divide by 10, 100, 1000 and add or take away 9, 11, 19 by rounding.
const std::vector<std::string_view>& ShippedPresetTexts() {
    static const std::vector<std::string_view> texts{
        R"(Zifrano préréglage 1
nom=CP : compléments à 10 et additions jusqu'à 10
additions.nombre=10
additions.de=0
additions.a=10
additions.plafond=1
additions.maximum=10
complements.nombre=10
complements.cible=10
complements.pas=1
complements.forme=0
)",
        R"(Zifrano préréglage 1
nom=CE1 : doubles et moitiés jusqu'à 20, tables de 2, 3, 4 et 5
tables.nombre=12
tables.tables=2,3,4,5
tables.de=1
tables.a=10
doubles.nombre=10
doubles.doubles=1
doubles.moities=1
doubles.de=1
doubles.a=20
doubles.plafond=1
doubles.maximum=20
complements.nombre=6
complements.cible=100
complements.pas=10
complements.forme=0
)",
        R"(Zifrano préréglage 1
nom=CE2 : toutes les tables, × 10 et × 100
tables.nombre=16
tables.tables=2,3,4,5,6,7,8,9
tables.de=1
tables.a=10
puissances.nombre=10
puissances.par=10,100
puissances.multiplier=1
puissances.diviser=0
puissances.de=1
puissances.a=100
complements.nombre=6
complements.cible=100
complements.pas=5
complements.forme=0
)",
        R"(Zifrano préréglage 1
nom=CM1 : tables et facteurs manquants, × et : par 10, 100, 1000, ajouter 9, 11, 19
tables.nombre=8
tables.tables=6,7,8,9
tables.de=2
tables.a=10
manquant.nombre=8
manquant.operations=3
manquant.cache=1,2
manquant.de=2
manquant.a=10
puissances.nombre=8
puissances.par=10,100,1000
puissances.multiplier=1
puissances.diviser=1
puissances.de=1
puissances.a=100
presque_dix.nombre=6
presque_dix.nombres=9,11,19
presque_dix.ajouter=1
presque_dix.retrancher=1
presque_dix.de=20
presque_dix.a=100
)",
        R"(Zifrano préréglage 1
nom=CM2 : facteurs et quotients manquants, × et : par 10, 100, 1000, ajouter 9 à 99
tables.nombre=6
tables.tables=7,8,9,11,12
tables.de=2
tables.a=12
manquant.nombre=10
manquant.operations=3,4
manquant.cache=1,2
manquant.de=2
manquant.a=12
puissances.nombre=8
puissances.par=10,100,1000
puissances.multiplier=1
puissances.diviser=1
puissances.de=1
puissances.a=1000
presque_dix.nombre=6
presque_dix.nombres=9,11,19,21,99
presque_dix.ajouter=1
presque_dix.retrancher=1
presque_dix.de=100
presque_dix.a=1000
)",
    };
    return texts;
}

std::vector<TSeriesPreset> ShippedPresets() {
    std::vector<TSeriesPreset> presets;
    for (const std::string_view text : ShippedPresetTexts())
        presets.push_back(ReadPreset(text).Preset);
    return presets;
}
