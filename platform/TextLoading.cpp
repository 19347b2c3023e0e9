#include "TextLoading.h"

#include "Errors.h"
#include "FileReading.h"
#include "Typeset.h"

#include <QByteArray>
#include <QStringDecoder>
#include <QtEndian>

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

constexpr QByteArrayView Utf16LEBom("\xFF\xFE");
constexpr QByteArrayView Utf16BEBom("\xFE\xFF");

// Bytes known to be valid UTF-8.
QString DecodeUtf8(QByteArrayView bytes) {
    if (bytes.startsWith(Utf8Bom))
        bytes = bytes.sliced(Utf8Bom.size());
    // Only the one leading mark is dropped: a second one is text.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                       QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

// Every unit as it is, a lone surrogate too: it is written back so. A last byte alone is half a
// unit, which no text can keep.
QString DecodeUtf16(QByteArrayView bytes, bool bigEndian) {
    const qsizetype units = bytes.size() / 2;
    const bool cut = bytes.size() % 2 != 0;
    QString text(units + (cut ? 1 : 0), Qt::Uninitialized);
    auto* out = reinterpret_cast<char16_t*>(text.data());
    if (bigEndian)
        qFromBigEndian<char16_t>(bytes.data(), units, out);
    else
        qFromLittleEndian<char16_t>(bytes.data(), units, out);
    if (cut)
        out[units] = QChar::ReplacementCharacter;
    return text;
}

QByteArray EncodeUtf16(const QString& text, bool bigEndian) {
    const QByteArrayView mark = bigEndian ? Utf16BEBom : Utf16LEBom;
    QByteArray bytes(mark.size() + text.size() * 2, Qt::Uninitialized);
    std::memcpy(bytes.data(), mark.data(), size_t(mark.size()));
    if (bigEndian)
        qToBigEndian<char16_t>(text.constData(), text.size(), bytes.data() + mark.size());
    else
        qToLittleEndian<char16_t>(text.constData(), text.size(), bytes.data() + mark.size());
    return bytes;
}

// The Windows-1252 byte of a character, or -1 when it has none.
int Cp1252Byte(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c < 0x100))
        return c;
    // Below 0x100 a byte is its own code point, but for 0x80 to 0x9F where only the five
    // bytes Windows-1252 leaves undefined keep theirs.
    const auto high = std::find(Cp1252High.begin(), Cp1252High.end(), c);
    return high != Cp1252High.end() ? int(0x80 + (high - Cp1252High.begin())) : -1;
}

// "16 384": grouped as the program writes numbers.
QString Grouped(qint64 value) {
    return QString::fromStdString(TypesetNumber(value));
}

} // namespace

EMemoCapacityError MemoCapacityError(TMemoLimit limit) {
    switch (limit) {
    case TMemoLimit::Bytes:
        // In Mo as Windows counts them (1024 × 1024 bytes), the size a teacher sees there.
        return EMemoCapacityError(Grouped(MemoCapacity / (1024 * 1024)) +
                                  QStringLiteral(" Mo au plus"));
    case TMemoLimit::Lines:
        return EMemoCapacityError(Grouped(MemoLineCapacity) + QStringLiteral(" lignes au plus"));
    case TMemoLimit::LineLength:
        break;
    }
    return EMemoCapacityError(Grouped(MemoLineLength) +
                              QStringLiteral(" caractères par ligne au plus"));
}

TDecodedFile DecodeFile(QByteArrayView bytes) {
    // No UTF-8 starts with 0xFF or 0xFE, so the marks cannot be taken for it.
    if (bytes.startsWith(Utf16LEBom) || bytes.startsWith(Utf16BEBom)) {
        const bool bigEndian = bytes.startsWith(Utf16BEBom);
        const QByteArrayView units = bytes.sliced(2);
        return {DecodeUtf16(units, bigEndian),
                bigEndian ? TFileEncoding::Utf16BE : TFileEncoding::Utf16LE, units.size() % 2 != 0};
    }
    if (bytes.isValidUtf8())
        return {DecodeUtf8(bytes),
                bytes.startsWith(Utf8Bom) ? TFileEncoding::Utf8WithMark : TFileEncoding::Utf8};
    return {DecodeCp1252(bytes), TFileEncoding::Windows1252};
}

QString DecodeFileText(QByteArrayView bytes) {
    return DecodeFile(bytes).Text;
}

QByteArray EncodeFileText(const QString& text, TFileEncoding encoding) {
    switch (encoding) {
    case TFileEncoding::Utf16LE:
        return EncodeUtf16(text, false);
    case TFileEncoding::Utf16BE:
        return EncodeUtf16(text, true);
    case TFileEncoding::Utf8WithMark:
        return Utf8Bom.toByteArray() + text.toUtf8();
    case TFileEncoding::Windows1252: {
        QByteArray bytes(text.size(), Qt::Uninitialized);
        for (qsizetype i = 0; i < text.size(); ++i) {
            const int byte = Cp1252Byte(text[i].unicode());
            if (byte < 0)
                return text.toUtf8();
            bytes[i] = static_cast<char>(byte);
        }
        return bytes;
    }
    case TFileEncoding::Utf8:
        break;
    }
    return text.toUtf8();
}

TTextSize& TTextSize::operator+=(const TTextSize& other) {
    Units += other.Units;
    Utf8 += other.Utf8;
    NotCp1252 += other.NotCp1252;
    return *this;
}

TTextSize& TTextSize::operator-=(const TTextSize& other) {
    Units -= other.Units;
    Utf8 -= other.Utf8;
    NotCp1252 -= other.NotCp1252;
    return *this;
}

TTextSize SizeOf(QStringView text) {
    TTextSize size;
    size.Units = text.size();
    const auto* chars = reinterpret_cast<const char16_t*>(text.data());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = chars[i];
        if (c < 0x80) {
            size.Utf8 += 1;
            continue;
        }
        if (Cp1252Byte(c) < 0)
            ++size.NotCp1252;
        if (c < 0x800) {
            size.Utf8 += 2;
        } else if (QChar::isHighSurrogate(c) && i + 1 < text.size() &&
                   QChar::isLowSurrogate(chars[i + 1])) {
            size.Utf8 += 4;
            ++i;
            ++size.NotCp1252;
        } else if (QChar::isSurrogate(c)) {
            size.Utf8 += 1; // toUtf8 writes "?" for it
        } else {
            size.Utf8 += 3;
        }
    }
    return size;
}

qint64 FileSize(const TTextSize& text, qint64 lineEndUnits, TFileEncoding encoding) {
    switch (encoding) {
    case TFileEncoding::Utf16LE:
    case TFileEncoding::Utf16BE:
        return 2 + 2 * (text.Units + lineEndUnits);
    case TFileEncoding::Utf8WithMark:
        return Utf8Bom.size() + text.Utf8 + lineEndUnits;
    case TFileEncoding::Windows1252:
        return (text.NotCp1252 == 0 ? text.Units : text.Utf8) + lineEndUnits;
    case TFileEncoding::Utf8:
        break;
    }
    return text.Utf8 + lineEndUnits;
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
        throw MemoCapacityError(TMemoLimit::Bytes);
    return bytes;
}

// The character the memo holds for c: the memo would start a block, that is an exercise, at
// a paragraph separator, and takes U+FDD0 and U+FDD1 for frame edges, blocks too.
char16_t MemoChar(char16_t c) {
    if (c == QChar::ParagraphSeparator)
        return QChar::LineSeparator;
    if (c == 0xFDD0 || c == 0xFDD1)
        return QChar::ReplacementCharacter;
    return c;
}

bool ReplacedInMemo(char16_t c) {
    return c == QChar::ParagraphSeparator || c == 0xFDD0 || c == 0xFDD1;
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
    qsizetype readStart = 0; // the same line in text
    bool replaced = false;   // a character of this line was replaced
    bool usualEnd = false;   // the file's usual line end is known
    // What the memo's line does not tell of the file's: a line read otherwise is kept.
    const auto keepLine = [&](qsizetype readEnd, QStringView end) {
        std::optional<QString> asRead;
        if (replaced)
            asRead = QString(text.constData() + readStart, readEnd - readStart);
        std::optional<QString> endAsRead;
        if (!end.isEmpty()) {
            if (!usualEnd) {
                memo.Form.LineEnd = end.toString();
                usualEnd = true;
            } else if (end != memo.Form.LineEnd) {
                endAsRead = end.toString();
            }
        }
        if (asRead || endAsRead)
            memo.ReadLines.push_back({lines, std::move(asRead), std::move(endAsRead)});
        replaced = false;
    };
    for (qsizetype i = 0; i < size; ++i) {
        char16_t c = in[i];
        if (c == u'\r' || c == u'\n') {
            const qsizetype endStart = i;
            if (c == u'\r' && i + 1 < size && in[i + 1] == u'\n')
                ++i;
            keepLine(endStart, QStringView(in + endStart, i + 1 - endStart));
            ++lines;
            memo.LongestLine = std::max(memo.LongestLine, used - lineStart);
            lineStart = used + 1;
            readStart = i + 1;
            if (i + 1 == size)
                break; // one line end at the very end makes no further line
            c = u'\n';
        } else if (ReplacedInMemo(c)) {
            c = MemoChar(c);
            replaced = true;
        }
        out[used++] = c;
    }
    if (size > 0 && in[size - 1] != u'\r' && in[size - 1] != u'\n') {
        keepLine(size, {});
        ++lines;
        memo.LongestLine = std::max(memo.LongestLine, used - lineStart);
        memo.Form.LastLineEnded = false;
    }
    memo.Text.truncate(used);
    memo.LineCount = lines;
    return memo;
}

QString MemoInsertOf(QString text) {
    const qsizetype size = text.size();
    char16_t* chars = reinterpret_cast<char16_t*>(text.data());
    qsizetype used = 0;
    for (qsizetype i = 0; i < size; ++i) {
        char16_t c = chars[i];
        if (c == u'\r') {
            if (i + 1 < size && chars[i + 1] == u'\n')
                ++i;
            c = u'\n';
        }
        chars[used++] = MemoChar(c);
    }
    text.truncate(used);
    return text;
}

TMemoText LoadMemoText(const QString& path) {
    const QByteArray bytes = ReadWholeFile(path);
    TDecodedFile decoded = DecodeFile(bytes);
    TMemoText memo = MemoTextOf(decoded.Text);
    if (const auto limit = PassedLimit(bytes.size(), memo.LineCount, memo.LongestLine))
        throw MemoCapacityError(*limit);
    memo.Form.Encoding = decoded.Encoding;
    memo.CutUnit = decoded.CutUnit;
    return memo;
}
