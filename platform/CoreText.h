#pragma once

#include <QString>
#include <QStringList>

#include <string>
#include <string_view>
#include <vector>

// A text made by core/ as Qt shows it. Core writes ASCII (digits, signs, brackets, the file's
// separators) and UTF-8 for a guided series' French wording ("Moitié de 70=?").
inline QString CoreText(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Lines of Qt text as core/ reads them: UTF-8.
inline std::vector<std::string> CoreLines(const QStringList& lines) {
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(lines.size()));
    for (const QString& line : lines)
        out.push_back(line.toStdString());
    return out;
}
