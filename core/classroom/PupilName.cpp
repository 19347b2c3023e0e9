/*
 * Cleans a typed name and tells apart pupils who typed the same one. CleanName decodes the text
 * with NextCode, drops what Removed names, and trims and cuts the list of whole characters before
 * joining their bytes again. DistinctName then compares names byte for byte, so "lina" and "Lina"
 * count as different.
 */
#include "PupilName.h"

#include <algorithm>
#include <cstdint>

namespace {

// The scalar value at pos and its length in bytes; false, with a length of 1, for a byte that
// does not start a valid sequence.
bool NextCode(std::string_view text, std::size_t& pos, std::uint32_t& code, std::size_t& length) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    // Stays 1 on every failure, so that CleanName skips just the bad byte and tries again at the
    // next: in E2 41 the E2 goes and the "A" is kept.
    length = 1;
    if (lead < 0x80) {
        code = lead;
        return true;
    }
    std::size_t count = 0;
    std::uint32_t least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        count = 2;
        code = lead & 0x1Fu;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        count = 3;
        code = lead & 0x0Fu;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        count = 4;
        code = lead & 0x07u;
        least = 0x10000;
    } else {
        return false;
    }
    if (pos + count > text.size())
        return false;
    for (std::size_t i = 1; i < count; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0u) != 0x80u)
            return false;
        // Each continuation byte adds six bits: C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9, "é".
        code = (code << 6) | (next & 0x3Fu);
    }
    // The lead byte alone does not rule out overlong forms (E0 80 80), surrogates (ED A0 80) or
    // values past Unicode's end (F4 90 80 80).
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return false;
    length = count;
    return true;
}

bool Removed(std::uint32_t code) {
    return code < 0x20 || (code >= 0x7F && code <= 0x9F) // C0, DEL, C1
           || code == 0x061C                             // Arabic letter mark
           || code == 0x200E || code == 0x200F           // left-to-right, right-to-left marks
           || (code >= 0x202A && code <= 0x202E)         // embeddings and overrides
           || (code >= 0x2066 && code <= 0x2069)         // isolates
           || code == 0x2028 || code == 0x2029           // line and paragraph separators
           || code == 0xFEFF;                            // byte-order mark
}

bool Space(std::uint32_t code) {
    return code == ' ' || code == 0xA0 || code == 0x1680 || (code >= 0x2000 && code <= 0x200B) ||
           code == 0x202F || code == 0x205F || code == 0x3000;
}

} // namespace

std::string CleanName(std::string_view typed) {
    struct TChar {
        std::string_view Bytes;
        bool Space;
    };
    std::vector<TChar> kept;
    for (std::size_t pos = 0; pos < typed.size();) {
        std::uint32_t code = 0;
        std::size_t length = 1;
        const bool valid = NextCode(typed, pos, code, length);
        if (valid && !Removed(code))
            kept.push_back({typed.substr(pos, length), Space(code)});
        pos += length;
    }
    auto first = std::find_if(kept.begin(), kept.end(), [](const TChar& c) { return !c.Space; });
    kept.erase(kept.begin(), first);
    if (kept.size() > MaxNameLength)
        kept.resize(MaxNameLength);
    // Trimmed after the cut, which can itself leave a space last: 29 letters, a space and another
    // word are cut to 30 characters, then to 29.
    while (!kept.empty() && kept.back().Space)
        kept.pop_back();
    std::string name;
    for (const TChar& c : kept)
        name += c.Bytes;
    return name;
}

std::string DistinctName(const std::string& name, const std::vector<std::string>& taken) {
    const auto free = [&taken](const std::string& candidate) {
        return std::find(taken.begin(), taken.end(), candidate) == taken.end();
    };
    if (free(name))
        return name;
    // Ends because taken is finite. The suffix comes on top of MaxNameLength: a name of 30
    // characters becomes one of 34 with " (2)".
    for (std::size_t n = 2;; ++n) {
        std::string candidate = name + " (" + std::to_string(n) + ")";
        if (free(candidate))
            return candidate;
    }
}
