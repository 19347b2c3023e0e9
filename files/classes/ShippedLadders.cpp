/*
 * Holds the built-in ladders as texts in the ladder file format and turns them into TLadder values
 * through ReadLadder. The texts are one constant table shared by its callers, while ShippedLadders
 * parses them anew at each call and returns a vector of its own. Both lists keep the same order:
 * the ladder at an index comes from the text at that index.
 */
#include "ShippedLadders.h"

#include "LadderText.h"

// Each belt's series names only what it asks: every other choice keeps a series' default, which
// asks nothing. A belt of listed facts fewer than its questions is drawn again (BeltQuestions).
const std::vector<std::string_view>& ShippedLadderTexts() {
    // Built on the first call and kept until the program ends; the views point into string
    // literals, so they stay valid as long. Where a belt mixes several kinds, their numbers add up
    // to its questions: the last belt of the second text has 6 + 6 + 18 = 30.
    static const std::vector<std::string_view> texts{
        R"(Zifrano échelle 1
nom=Tables de multiplication
ceinture=blanche
questions=20
secondes=180
reussite=18
tables.nombre=20
tables.tables=1,2
tables.de=1
tables.a=10
tables.une_fois=1
ceinture=jaune
questions=20
secondes=180
reussite=18
tables.nombre=20
tables.tables=5,10
tables.de=1
tables.a=10
tables.une_fois=1
ceinture=orange
questions=20
secondes=180
reussite=18
tables.nombre=10
tables.tables=3
tables.de=1
tables.a=10
tables.une_fois=1
ceinture=verte
questions=20
secondes=180
reussite=18
tables.nombre=10
tables.tables=4
tables.de=1
tables.a=10
tables.une_fois=1
ceinture=bleue
questions=20
secondes=180
reussite=18
tables.nombre=20
tables.tables=6,7
tables.de=1
tables.a=10
tables.une_fois=1
ceinture=marron
questions=20
secondes=180
reussite=18
tables.nombre=20
tables.tables=8,9
tables.de=1
tables.a=10
tables.une_fois=1
ceinture=noire
questions=30
secondes=120
reussite=27
tables.nombre=100
tables.tables=1,2,3,4,5,6,7,8,9,10
tables.de=1
tables.a=10
tables.une_fois=1
)",
        R"(Zifrano échelle 1
nom=Additions et soustractions
ceinture=blanche
questions=20
secondes=180
reussite=18
complements.nombre=10
complements.cible=10
complements.pas=1
complements.forme=2
ceinture=jaune
questions=20
secondes=180
reussite=18
doubles.nombre=10
doubles.doubles=1
doubles.moities=0
doubles.de=1
doubles.a=15
ceinture=orange
questions=20
secondes=180
reussite=18
en_tete.nombre=20
en_tete.chiffres1=2
en_tete.chiffres2=1
en_tete.additions=1
en_tete.soustractions=0
en_tete.retenue=0
ceinture=verte
questions=20
secondes=180
reussite=18
en_tete.nombre=20
en_tete.chiffres1=2
en_tete.chiffres2=1
en_tete.additions=1
en_tete.soustractions=0
en_tete.retenue=1
ceinture=bleue
questions=20
secondes=180
reussite=18
en_tete.nombre=20
en_tete.chiffres1=2
en_tete.chiffres2=1
en_tete.additions=0
en_tete.soustractions=1
en_tete.retenue=0
ceinture=marron
questions=20
secondes=180
reussite=18
en_tete.nombre=20
en_tete.chiffres1=2
en_tete.chiffres2=1
en_tete.additions=0
en_tete.soustractions=1
en_tete.retenue=1
ceinture=noire
questions=30
secondes=120
reussite=27
complements.nombre=6
complements.cible=10
complements.pas=1
complements.forme=2
doubles.nombre=6
doubles.doubles=1
doubles.moities=0
doubles.de=1
doubles.a=10
en_tete.nombre=18
en_tete.chiffres1=2
en_tete.chiffres2=1
en_tete.additions=1
en_tete.soustractions=1
en_tete.retenue=2
)",
    };
    return texts;
}

std::vector<TLadder> ShippedLadders() {
    std::vector<TLadder> ladders;
    // Only the Ladder of each reading is kept, and it is meaningful only when Status is Ok: each
    // text needs its header and at least one belt.
    for (const std::string_view text : ShippedLadderTexts())
        ladders.push_back(ReadLadder(text).Ladder);
    return ladders;
}
