/*
 * Builds French number words from small groups upwards. NumberInWords cuts a value into groups of
 * three digits, BelowThousand words each group with the help of BelowHundred, and Append joins the
 * pieces with spaces. DigitsInWords says leading zeros itself, then passes the value on and so
 * shares the upper limit of NumberInWords. The flag "last" travels down these calls to settle the
 * plural s of "cent" and "quatre-vingts". FractionName works apart from them, from a fixed list.
 */
#include "FrenchNumbers.h"

#include <array>

namespace {

constexpr std::array<std::string_view, 20> kUnits{
    "zéro",     "un",     "deux",  "trois",    "quatre",   "cinq",    "six",
    "sept",     "huit",   "neuf",  "dix",      "onze",     "douze",   "treize",
    "quatorze", "quinze", "seize", "dix-sept", "dix-huit", "dix-neuf"};
// Indexed by the tens digit. 0 and 1 are blank because numbers below 20 come from kUnits, and the
// table can end at 6 because 70 to 99 return before it is read.
constexpr std::array<std::string_view, 7> kTens{"",         "",          "vingt",   "trente",
                                                "quarante", "cinquante", "soixante"};

// 1 to 99. last: nothing follows, so that "quatre-vingts" keeps its s.
std::string BelowHundred(std::uint64_t n, bool last) {
    if (n < 20)
        return std::string(kUnits[n]);
    const std::uint64_t ten = n / 10;
    const std::uint64_t unit = n % 10;
    if (ten == 7 || ten == 9) {
        // Soixante-dix and quatre-vingt-dix count on from ten: "soixante et onze".
        const std::string base = ten == 7 ? "soixante" : "quatre-vingt";
        // 75 gives 15, hence "soixante-quinze"; 97 gives 17, hence "quatre-vingt-dix-sept".
        const std::uint64_t rest = 10 + unit;
        // Of the two, just 71 takes "et": 91 goes on to "quatre-vingt-onze".
        if (ten == 7 && unit == 1)
            return base + " et onze";
        return base + "-" + std::string(kUnits[rest]);
    }
    // Must return before the "et un" test below, since 81 is "quatre-vingt-un".
    if (ten == 8) {
        if (unit == 0)
            return last ? "quatre-vingts" : "quatre-vingt";
        return "quatre-vingt-" + std::string(kUnits[unit]);
    }
    const std::string tens(kTens[ten]);
    if (unit == 0)
        return tens;
    if (unit == 1)
        return tens + " et un";
    return tens + "-" + std::string(kUnits[unit]);
}

// 1 to 999.
std::string BelowThousand(std::uint64_t n, bool last) {
    const std::uint64_t hundreds = n / 100;
    const std::uint64_t rest = n % 100;
    std::string text;
    if (hundreds > 0) {
        if (hundreds > 1)
            text = std::string(kUnits[hundreds]) + " ";
        text += "cent";
        // 200 is "deux cents", but 201 is "deux cent un" and 200 000 "deux cent mille".
        if (hundreds > 1 && rest == 0 && last)
            text += "s";
    }
    if (rest > 0) {
        if (!text.empty())
            text += " ";
        text += BelowHundred(rest, last);
    }
    return text;
}

void Append(std::string& text, std::string_view words) {
    if (!text.empty())
        text += " ";
    text += words;
}

// A count of millions or milliards: "un million", "deux millions", "quatre-vingts millions".
void Counted(std::string& text, std::uint64_t count, std::string_view name) {
    if (count == 0)
        return;
    Append(text, BelowThousand(count, true) + " " + std::string(name) + (count > 1 ? "s" : ""));
}

} // namespace

std::optional<std::string> NumberInWords(std::uint64_t value) {
    constexpr std::uint64_t kThousand = 1000;
    constexpr std::uint64_t kMillion = kThousand * kThousand;
    constexpr std::uint64_t kMilliard = kMillion * kThousand;
    // Keeps the count of milliards at 999 or less, the most BelowThousand can index in kUnits.
    if (value >= kThousand * kMilliard)
        return std::nullopt;
    // Zero needs its own answer: each group below is skipped when it is 0, which would leave the
    // text empty.
    if (value == 0)
        return std::string(kUnits[0]);
    std::string text;
    Counted(text, value / kMilliard, "milliard");
    Counted(text, value / kMillion % kThousand, "million");
    // "Mille" is never counted with "un", and takes no s; the hundreds before it are not last.
    const std::uint64_t thousands = value / kThousand % kThousand;
    if (thousands == 1)
        Append(text, "mille");
    else if (thousands > 1)
        Append(text, BelowThousand(thousands, false) + " mille");
    if (const std::uint64_t rest = value % kThousand; rest > 0)
        Append(text, BelowThousand(rest, true));
    return text;
}

std::optional<std::string> DigitsInWords(std::string_view digits) {
    std::string text;
    // Stops at the last digit, so "0" is said once and "00" twice.
    while (digits.size() > 1 && digits.front() == '0') {
        Append(text, kUnits[0]);
        digits.remove_prefix(1);
    }
    std::uint64_t value = 0;
    for (const char digit : digits) {
        // The bound is tested before multiplying, so the next step cannot overflow.
        if (digit < '0' || digit > '9' || value > UINT64_MAX / 10 - 1)
            return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(digit - '0');
    }
    const std::optional<std::string> rest = NumberInWords(value);
    if (!rest)
        return std::nullopt;
    Append(text, *rest);
    return text;
}

// An empty result also covers 0, 1 and 11 to 99, so test for it before joining the name to a
// numerator.
std::string FractionName(std::uint64_t denominator, bool plural) {
    const std::string_view s = plural ? "s" : "";
    switch (denominator) {
    case 2:
        return "demi" + std::string(s);
    case 3:
        return "tiers";
    case 4:
        return "quart" + std::string(s);
    case 5:
        return "cinquième" + std::string(s);
    case 6:
        return "sixième" + std::string(s);
    case 7:
        return "septième" + std::string(s);
    case 8:
        return "huitième" + std::string(s);
    case 9:
        return "neuvième" + std::string(s);
    case 10:
        return "dixième" + std::string(s);
    case 100:
        return "centième" + std::string(s);
    default:
        return {};
    }
}
