// SplitLine on any line: the question is the text before the first "@", the answer all after it.

#include "FuzzInput.h"
#include "LineSplit.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// The first byte picks how the rest becomes a line: UTF-8, Latin-1, or raw UTF-16 units (so
// lone surrogates and every other unit come up too).
QString LineOf(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return {};
    const auto* text = reinterpret_cast<const char*>(data + 1);
    const auto length = static_cast<qsizetype>(size - 1);
    switch (data[0] % 3) {
    case 0:
        return QString::fromUtf8(text, length);
    case 1:
        return QString::fromLatin1(text, length);
    default: {
        QString line;
        for (std::size_t i = 1; i + 1 < size; i += 2)
            line.append(QChar(static_cast<char16_t>(data[i] | data[i + 1] << 8)));
        return line;
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString line = LineOf(data, size);
    const bool hasAt = line.contains(QLatin1Char('@'));

    const TLineParts parts = SplitLine(line);
    Require(!parts.Question.contains(QLatin1Char('@')));
    Require(hasAt || parts.Answer.isEmpty());
    Require(parts.Question + (hasAt ? QLatin1Char('@') + parts.Answer : QString()) == line);
    return 0;
}
