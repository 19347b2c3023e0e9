#pragma once

#include <QString>

#include <string_view>

// A text made by core/ as Qt shows it. Core writes only ASCII: digits, signs, brackets and
// the file's separators.
inline QString CoreText(std::string_view text) {
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}
