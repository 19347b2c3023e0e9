#include "ShippedPresets.h"

// One preset per level, after the French programmes of calcul mental and their yearly
// milestones. Each asks the facts of its own year and none a level below: the ranges start past
// a term 0 and a factor 1, tables and missing factors start at 6 in CM1 and CM2, the numbers
// doubled or halved pass the level below's, and × and : by 10, 100, 1000 take two-digit numbers
// in CE2 and CM1, three-digit ones in CM2. CE2 completes the tables with those of 6 to 9 (2 to 5
// are CE1's). A preset has one block per kind: CM1 and CM2 complete to 1000, those to 100 being
// CE2's. Decimals and fractions start in CM1: tenths added, taken away and completed to 1 and
// 10, simple fractions of a quantity (halves to fifths), decimal fractions and the unit; CM2 adds
// hundredths, × and : by 10, 100, 1000, complements to 100, doubles and halves, and sums of
// fractions to tenths; 6e asks carries, fractions from sixths to twelfths in lowest terms (the
// halves to fifths of a quantity being CM1's).
const std::vector<std::string_view>& ShippedPresetTexts() {
    static const std::vector<std::string_view> texts{
        R"(Zifrano préréglage 1
nom=CP : compléments à 10, additions et soustractions jusqu'à 20, doubles
additions.nombre=10
additions.de=1
additions.a=10
complements.nombre=8
complements.cible=10
complements.pas=1
complements.forme=2
doubles.nombre=6
doubles.doubles=1
doubles.moities=0
doubles.de=2
doubles.a=10
manquant.nombre=8
manquant.operations=1
manquant.cache=2
manquant.de=1
manquant.a=10
)",
        R"(Zifrano préréglage 1
nom=CE1 : tables de 2 à 5, doubles et moitiés, compléments à 100 par dizaines
tables.nombre=12
tables.tables=2,3,4,5
tables.de=2
tables.a=10
complements.nombre=6
complements.cible=100
complements.pas=10
complements.forme=0
doubles.nombre=10
doubles.doubles=1
doubles.moities=1
doubles.de=11
doubles.a=50
)",
        R"(Zifrano préréglage 1
nom=CE2 : tables de 6 à 9, × 10 et × 100, compléments à 100, ± 9 et 11
tables.nombre=14
tables.tables=6,7,8,9
tables.de=2
tables.a=9
complements.nombre=6
complements.cible=100
complements.pas=1
complements.forme=0
puissances.nombre=8
puissances.par=10,100
puissances.multiplier=1
puissances.diviser=0
puissances.de=11
puissances.a=99
presque_dix.nombre=6
presque_dix.nombres=9,11
presque_dix.ajouter=1
presque_dix.retrancher=1
presque_dix.de=20
presque_dix.a=89
)",
        R"(Zifrano préréglage 1
nom=CM1 : tables et facteurs manquants dès 6, × et : par 10, 100, 1000, compléments à 1000, doubles, ± 9, 11, 19, 21
tables.nombre=6
tables.tables=6,7,8,9
tables.de=6
tables.a=9
complements.nombre=6
complements.cible=1000
complements.pas=10
complements.forme=0
doubles.nombre=6
doubles.doubles=1
doubles.moities=1
doubles.de=51
doubles.a=200
puissances.nombre=6
puissances.par=10,100,1000
puissances.multiplier=1
puissances.diviser=1
puissances.de=11
puissances.a=99
presque_dix.nombre=6
presque_dix.nombres=9,11,19,21
presque_dix.ajouter=1
presque_dix.retrancher=1
presque_dix.de=100
presque_dix.a=999
manquant.nombre=6
manquant.operations=3
manquant.cache=1,2
manquant.de=6
manquant.a=9
decimaux.nombre=6
decimaux.exercices=1,2,4
decimaux.decimales=1
decimaux.retenue=2
decimaux.complements=1,10
decimaux.de=0
decimaux.a=9
fractions.nombre=4
fractions.exercices=1,2,4
fractions.de=2
fractions.a=5
)",
        R"(Zifrano préréglage 1
nom=CM2 : facteurs et quotients manquants, × et : par 10, 100, 1000, compléments à 1000, doubles, ± 19, 21, 99
complements.nombre=6
complements.cible=1000
complements.pas=10
complements.forme=1
doubles.nombre=6
doubles.doubles=1
doubles.moities=1
doubles.de=201
doubles.a=999
puissances.nombre=8
puissances.par=10,100,1000
puissances.multiplier=1
puissances.diviser=1
puissances.de=101
puissances.a=999
presque_dix.nombre=6
presque_dix.nombres=19,21,99
presque_dix.ajouter=1
presque_dix.retrancher=1
presque_dix.de=100
presque_dix.a=1000
manquant.nombre=10
manquant.operations=3,4
manquant.cache=1,2
manquant.de=6
manquant.a=9
decimaux.nombre=8
decimaux.exercices=1,2,3,4,5
decimaux.decimales=2
decimaux.retenue=2
decimaux.par=10,100,1000
decimaux.complements=1,10,100
decimaux.de=0
decimaux.a=99
fractions.nombre=6
fractions.exercices=1,2,3,4
fractions.de=2
fractions.a=10
)",
        R"(Zifrano préréglage 1
nom=6e : nombres décimaux avec retenue, fractions sous forme simplifiée, facteurs et quotients manquants, ± 99
presque_dix.nombre=4
presque_dix.nombres=99
presque_dix.ajouter=1
presque_dix.retrancher=1
presque_dix.de=100
presque_dix.a=1000
manquant.nombre=6
manquant.operations=3,4
manquant.cache=1,2
manquant.de=6
manquant.a=12
decimaux.nombre=12
decimaux.exercices=1,2,3,4,5
decimaux.decimales=2
decimaux.retenue=1
decimaux.par=10,100,1000
decimaux.complements=1,10,100
decimaux.de=1
decimaux.a=99
fractions.nombre=8
fractions.exercices=1,2,3
fractions.de=6
fractions.a=12
fractions.simplifiee=1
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
