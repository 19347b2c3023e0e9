#pragma once

#include "Operation.h"

#include <cstdint>
#include <string>
#include <string_view>

// The French sentences a voice says for a question and its answer. Numbers stay digits, which
// the French voice reads as numbers ("71" soixante et onze), except their sign: a voice drops a
// leading "-", so a negative number is written "moins 4".

// "7 fois 8", "7 moins moins 4", "56 divisé par 8".
[[nodiscard]] std::string SpokenQuestion(const TOperation& op);
// "7 fois 8 égale 56".
[[nodiscard]] std::string SpokenAnswer(const TOperation& op);

// A question as written ("7+?=12", "Double de 35=?", a file line's question): its signs between
// numbers read as the operations, "?" standing for a number read "combien", a closing "=?" left
// unsaid, a framed "( -4 )" read "moins 4"; any other text as written.
[[nodiscard]] std::string SpokenQuestion(std::string_view question);
// The question with its answer in place of its "?" and said whole ("7 plus 5 égale 12"); an
// answer of a file line keeps its leading "?=" out. A question without "?" is followed by its
// answer.
[[nodiscard]] std::string SpokenAnswer(std::string_view question, std::string_view answer);
