/*
 * Keeps a class's pupils under cleaned, distinct first names and puts them in French alphabetical
 * order. AddPupil passes both names through CleanName, numbers the first name until FindPupil
 * finds no holder, and appends the pupil at the end; sorting is a separate call to SortPupils. The
 * pointers FindPupil and AddPupil return point into the Pupils vector, so they must not be kept
 * once a pupil is added or the list is sorted.
 */
#include "ClassList.h"

#include "ExpectedAnswer.h"

#include <algorithm>

std::vector<std::string> TPupil::Obtained() const {
    std::vector<std::string> names;
    names.reserve(Passes.size());
    for (const TBeltPass& pass : Passes)
        names.push_back(pass.Belt);
    return names;
}

std::vector<std::string> FirstNames(const TClassList& list) {
    std::vector<std::string> names;
    names.reserve(list.Pupils.size());
    for (const TPupil& pupil : list.Pupils)
        names.push_back(pupil.FirstName);
    return names;
}

// Bytes are compared unsigned: where char is signed, the bytes of an accented letter would
// otherwise be negative and be dropped.
std::string CleanName(std::string_view name, std::size_t size) {
    std::string clean;
    for (const char c : name)
        if (c == '\t' || c == '\r' || c == '\n')
            clean += ' '; // a name kept on one line
        else if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f && c != ';')
            clean += c;
    std::string_view trimmed = Trimmed(clean);
    if (trimmed.size() > size) {
        // Steps back over UTF-8 continuation bytes: with size 100 and an "é" in bytes 99 and 100,
        // cut goes from 100 to 99 and the whole letter is left out. The cut can leave a space at
        // the end, hence the second trim.
        std::size_t cut = size;
        while (cut > 0 && (static_cast<unsigned char>(trimmed[cut]) & 0xc0) == 0x80)
            --cut;
        trimmed = Trimmed(trimmed.substr(0, cut));
    }
    return std::string(trimmed);
}

const TPupil* FindPupil(const TClassList& list, std::string_view firstName) {
    for (const TPupil& pupil : list.Pupils)
        if (pupil.FirstName == firstName)
            return &pupil;
    return nullptr;
}

TPupil* FindPupil(TClassList& list, std::string_view firstName) {
    // The cast to const picks the other overload; without it this one would call itself.
    return const_cast<TPupil*>(FindPupil(static_cast<const TClassList&>(list), firstName));
}

TPupil* AddPupil(TClassList& list, std::string_view firstName, std::string_view lastName) {
    const std::string base = CleanName(firstName, MaxPupilNameBytes);
    if (base.empty() || list.Pupils.size() >= MaxPupils)
        return nullptr;
    std::string name = base;
    // A third "Léa" becomes "Léa 3". The base is shortened by the suffix's length, so the numbered
    // name still fits MaxPupilNameBytes.
    for (std::size_t number = 2; FindPupil(list, name); ++number) {
        const std::string suffix = " " + std::to_string(number);
        name = CleanName(base, MaxPupilNameBytes - suffix.size()) + suffix;
    }
    list.Pupils.push_back({name, CleanName(lastName, MaxPupilNameBytes), {}, {}});
    return &list.Pupils.back();
}

namespace {

// The letter a character sorts as: the Latin letters of French with their accents as the plain
// letter, upper case as lower; a key of (letter, exact code) keeps "é" just after "e".
char32_t Decode(std::string_view text, std::size_t& i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    int extra = byte < 0x80 ? 0 : byte < 0xe0 ? 1 : byte < 0xf0 ? 2 : 3;
    // The lead byte keeps its 5, 4 or 3 low bits: for "é" (C3 A9), 3 shifted by 6 and joined with
    // 0x29 gives 0xE9.
    char32_t code = extra == 0 ? byte : byte & (0x3f >> extra);
    ++i;
    while (extra-- > 0 && i < text.size())
        code = (code << 6) | (static_cast<unsigned char>(text[i++]) & 0x3f);
    return code;
}

char32_t BaseLetter(char32_t c) {
    if (c >= U'A' && c <= U'Z')
        return c - U'A' + U'a';
    static constexpr std::u32string_view kFrom =
        U"àâäáãåçéèêëíìîïñóòôöõúùûüýÿœæÀÂÄÁÃÅÇÉÈÊËÍÌÎÏÑÓÒÔÖÕÚÙÛÜÝŸŒÆ";
    static constexpr std::u32string_view kTo =
        U"aaaaaaceeeeiiiinooooouuuuyyoaaaaaaaceeeeiiiinooooouuuuyyoa";
    static_assert(kFrom.size() == kTo.size());
    const std::size_t at = kFrom.find(c);
    return at == std::u32string_view::npos ? c : kTo[at];
}

std::u32string SortKey(std::string_view text) {
    std::u32string key;
    std::u32string exact;
    for (std::size_t i = 0; i < text.size();) {
        const char32_t c = Decode(text, i);
        key += BaseLetter(c);
        exact += c;
    }
    // The zero sorts before any letter, so a shorter name comes first and accents only settle
    // ties: "Lea", "Léa", "Leo".
    return key + U'\0' + exact;
}

} // namespace

void SortPupils(TClassList& list) {
    std::ranges::stable_sort(list.Pupils, [](const TPupil& a, const TPupil& b) {
        return SortKey(a.FirstName) < SortKey(b.FirstName);
    });
}
