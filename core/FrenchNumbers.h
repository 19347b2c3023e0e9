#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Numbers said in French words, for sentences whose numbers a voice must not read as digits:
// "0,25" would be "zéro virgule vingt-cinq" with one voice and "zéro, vingt-cinq" with another,
// and "3/4" has no reading at all. Traditional spelling: hyphens below a hundred, "et un",
// "quatre-vingts", "deux cents" but "deux cent un".

// "soixante et onze", "quatre-vingts", "deux cent mille", "un million"; nullopt from a
// thousand milliards on.
[[nodiscard]] std::optional<std::string> NumberInWords(std::uint64_t value);
// Digits as written, their leading zeros said ("05" is "zéro cinq"): a decimal's places.
[[nodiscard]] std::optional<std::string> DigitsInWords(std::string_view digits);
// The name of a fraction's denominator after its numerator: "demi", "tiers", "quart",
// "cinquième" to "dixième", "centième", plural when the numerator is 2 or more (tiers stays);
// empty for a denominator without a name, said "sur" instead.
[[nodiscard]] std::string FractionName(std::uint64_t denominator, bool plural);
