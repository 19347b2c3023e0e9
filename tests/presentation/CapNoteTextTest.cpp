/*
 * Checks the French sentence CapNoteText builds from hand-made creation results. Each row's four
 * numbers count the additions, subtractions, multiplications and divisions left out, in that
 * order, and an all-zero row must give an empty note.
 */
#include "CapNote.h"

#include <gtest/gtest.h>

#include <QString>

#include <climits>

TEST(CapNoteText, NamesEveryKindLeftOutInCreationOrderAndAgreesInNumber) {
    // A sum of one keeps the ending singular; two kinds of one each, as in {0, 1, 0, 1}, already
    // make it plural.
    const struct {
        TCreationResult Result;
        const char* Note;
    } cases[] = {
        {{{0, 0, 0, 0}}, ""},
        {{{0, 0, 20, 0}}, "Série limitée à 100 exercices : 20 multiplications non créées"},
        {{{0, 0, 0, 1}}, "Série limitée à 100 exercices : 1 division non créée"},
        {{{0, 1, 0, 1}}, "Série limitée à 100 exercices : 1 soustraction et 1 division non créées"},
        {{{0, 5, 20, 10}},
         "Série limitée à 100 exercices : 5 soustractions, 20 multiplications et 10 divisions "
         "non créées"},
        {{{1, 2, 3, 4}},
         "Série limitée à 100 exercices : 1 addition, 2 soustractions, 3 multiplications et "
         "4 divisions non créées"},
        // Large counts are grouped by thousands, as French prose writes them.
        {{{INT_MAX - 100, 0, 0, 0}},
         "Série limitée à 100 exercices : 2\u202f147\u202f483\u202f547 additions non créées"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CapNoteText(c.Result), QString::fromUtf8(c.Note)) << c.Note;
}
