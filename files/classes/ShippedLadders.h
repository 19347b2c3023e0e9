#pragma once

#include "Ladder.h"

#include <string_view>
#include <vector>

// The ladders that ship with the program, in the ladder file format itself: they are read as an
// imported file is, and a teacher can export one to start their own from it.
//
// "Tables de multiplication": blanche (tables of 1 and 2), jaune (5 and 10), orange (3), verte
// (4), bleue (6 and 7), marron (8 and 9), noire (every table, 30 questions in 2 minutes, 27 to
// pass); every other belt 20 questions in 3 minutes, 18 to pass. A belt of one table asks each
// of its products twice.
// "Additions et soustractions", for CP and CE1: complements to 10, doubles, additions without
// then with a carry, subtractions without then with one, and all of them mixed for the black
// belt, as many questions and minutes as the tables'.
[[nodiscard]] const std::vector<std::string_view>& ShippedLadderTexts();

[[nodiscard]] std::vector<TLadder> ShippedLadders();
