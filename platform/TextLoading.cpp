#include "TextLoading.h"

#include "Errors.h"
#include "FileReading.h"

#include <QByteArray>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr QByteArrayView Utf8Bom("\xEF\xBB\xBF");

// Windows-1252 for 0x80 to 0x9F; the five bytes it leaves undefined keep their own code point,
// as Windows itself maps them.
constexpr std::array<char16_t, 32> Cp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Eight bytes or four UTF-16 units at a time: a text of megabytes is read once, in a few ms.
std::uint64_t Word(const void* at) {
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

constexpr std::uint64_t Bytes(std::uint8_t b) {
    return 0x0101010101010101ULL * b;
}
constexpr std::uint64_t Units(std::uint16_t u) {
    return 0x0001000100010001ULL * u;
}

// True when a byte of the word is 0x80 to 0x9F, the bytes where Windows-1252 and Latin-1 differ.
constexpr bool HoldsC1Byte(std::uint64_t word) {
    const std::uint64_t t = (word & Bytes(0xE0)) ^ Bytes(0x80); // a zero byte for each
    return ((t - Bytes(0x01)) & ~t & Bytes(0x80)) != 0;
}

// True when a unit of the word is below 14: only those can be CR (13) or LF (10).
constexpr bool MayHoldLineEnd(std::uint64_t word) {
    return ((word - Units(14)) & ~word & Units(0x8000)) != 0;
}

QString DecodeCp1252(QByteArrayView bytes) {
    QString text = QString::fromLatin1(bytes); // right for all but 0x80 to 0x9F
    const char* in = bytes.data();
    const qsizetype size = bytes.size();
    char16_t* out = nullptr;
    for (qsizetype i = 0; i < size; i += 8) {
        const qsizetype end = std::min<qsizetype>(i + 8, size);
        if (end - i == 8 && !HoldsC1Byte(Word(in + i)))
            continue;
        for (qsizetype j = i; j < end; ++j) {
            const auto b = static_cast<std::uint8_t>(in[j]);
            if (b < 0x80 || b >= 0xA0)
                continue;
            if (!out)
                out = reinterpret_cast<char16_t*>(text.data());
            out[j] = Cp1252High[b - 0x80];
        }
    }
    return text;
}

bool IsLineEnd(char16_t c) {
    return c == u'\r' || c == u'\n';
}

// The index of the first CR or LF at or after from, or size when there is none.
qsizetype NextLineEnd(const char16_t* chars, qsizetype from, qsizetype size) {
    qsizetype i = from;
    for (;;) {
        while (i + 4 <= size && !MayHoldLineEnd(Word(chars + i)))
            i += 4;
        for (const qsizetype stop = std::min(i + 4, size); i < stop; ++i) {
            if (IsLineEnd(chars[i]))
                return i;
        }
        if (i >= size)
            return size;
    }
}

} // namespace

namespace {

// Bytes known to be valid UTF-8.
QString DecodeUtf8(QByteArrayView bytes) {
    if (bytes.startsWith(Utf8Bom))
        bytes = bytes.sliced(Utf8Bom.size());
    // Only the one leading mark is dropped: a second one is text.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                       QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

} // namespace

QString DecodeFileText(QByteArrayView bytes) {
    return bytes.isValidUtf8() ? DecodeUtf8(bytes) : DecodeCp1252(bytes);
}

QStringList BreakLines(const QString& text) {
    QStringList lines;
    const auto* chars = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype size = text.size();
    qsizetype start = 0;
    for (qsizetype end; (end = NextLineEnd(chars, start, size)) < size;) {
        lines.append(QString(text.constData() + start, end - start));
        start =
            (chars[end] == u'\r' && end + 1 < size && chars[end + 1] == u'\n') ? end + 2 : end + 1;
    }
    if (start == 0 && size > 0)
        lines.append(text); // one line without an end: shared, not copied
    else if (start < size)
        lines.append(QString(text.constData() + start, size - start));
    return lines;
}

namespace {

QByteArray ReadWholeFile(const QString& path) {
    const Descriptor file = OpenForReading(path);
    QByteArray bytes = ReadUpTo(file, path, MemoCapacity);
    if (bytes.size() > MemoCapacity)
        throw EMemoCapacityError();
    return bytes;
}

} // namespace

TMemoText MemoTextOf(const QString& text) {
    TMemoText memo;
    const qsizetype size = text.size();
    memo.Text.resize(size);
    const char16_t* in = reinterpret_cast<const char16_t*>(text.constData());
    char16_t* out = reinterpret_cast<char16_t*>(memo.Text.data());
    qsizetype used = 0;
    qsizetype lines = 0;
    qsizetype lineStart = 0; // in the memo's text
    for (qsizetype i = 0; i < size; ++i) {
        char16_t c = in[i];
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < size && in[i + 1] == u'\n')
                ++i;
            ++lines;
            memo.LongestLine = std::max(memo.LongestLine, used - lineStart);
            lineStart = used + 1;
            if (i + 1 == size)
                break; // one line end at the very end makes no further line
            c = u'\n';
        } else if (c == QChar::ParagraphSeparator) {
            c = QChar::LineSeparator; // the memo would start a block, that is an exercise, there
        } else if (c == 0xFDD0 || c == 0xFDD1) {
            c = QChar::ReplacementCharacter; // the memo takes these for frame edges: blocks too
        }
        out[used++] = c;
    }
    if (size > 0 && in[size - 1] != u'\r' && in[size - 1] != u'\n') {
        ++lines;
        memo.LongestLine = std::max(memo.LongestLine, used - lineStart);
    }
    memo.Text.truncate(used);
    memo.LineCount = lines;
    return memo;
}

TMemoText LoadMemoText(const QString& path) {
    const QByteArray bytes = ReadWholeFile(path);
    // As DecodeFileText, with the one validity pass kept for the encoding a save writes back.
    const bool utf8 = bytes.isValidUtf8();
    TMemoText memo = MemoTextOf(utf8 ? DecodeUtf8(bytes) : DecodeCp1252(bytes));
    if (!FitsTheMemo(bytes.size(), memo.LineCount, memo.LongestLine))
        throw EMemoCapacityError();
    memo.Windows1252 = !utf8;
    return memo;
}

QByteArray EncodeFileText(const QString& text, bool windows1252) {
    if (!windows1252)
        return text.toUtf8();
    QByteArray bytes(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // Below 0x100 a byte is its own code point, but for 0x80 to 0x9F where only the five
        // bytes Windows-1252 leaves undefined keep theirs.
        const auto high = std::find(Cp1252High.begin(), Cp1252High.end(), c);
        if (high != Cp1252High.end())
            bytes[i] = static_cast<char>(0x80 + (high - Cp1252High.begin()));
        else if (c < 0x80 || (c >= 0xA0 && c < 0x100))
            bytes[i] = static_cast<char>(c);
        else
            return text.toUtf8();
    }
    return bytes;
}
