#pragma once

#include <QString>

#include <string_view>

// A text made by core/ as Qt shows it. Core writes ASCII (digits, signs, brackets, the file's
// separators) and UTF-8 for a guided series' French wording ("Moitié de 70=?").
inline QString CoreText(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}
