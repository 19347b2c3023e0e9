// A file's bytes through DecodeFileText, BreakLines and MemoTextOf, checked against simple
// reference rules, and back to the same bytes through what the memo keeps and EncodeFileText;
// and the same bytes as a file name, which must come back as they were.

#include "FileNames.h"
#include "FuzzInput.h"
#include "TextLoading.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsUtf8(QByteArrayView bytes) {
    const auto* b = reinterpret_cast<const std::uint8_t*>(bytes.data());
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size;) {
        const std::uint8_t lead = b[i];
        qsizetype length = 0;
        std::uint32_t point = 0;
        std::uint32_t least = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        if ((lead & 0xE0) == 0xC0) {
            length = 2, point = lead & 0x1Fu, least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, point = lead & 0x0Fu, least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, point = lead & 0x07u, least = 0x10000;
        } else {
            return false;
        }
        if (size - i < length)
            return false;
        for (qsizetype k = 1; k < length; ++k) {
            if ((b[i + k] & 0xC0) != 0x80)
                return false;
            point = (point << 6) | (b[i + k] & 0x3Fu);
        }
        if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

// Windows-1252 from 0x80 to 0x9F; the five bytes it leaves undefined stand for themselves.
const QString& Cp1252From0x80() {
    static const QString table = QString::fromUtf8("€\u0081‚ƒ„…†‡ˆ‰Š‹Œ\u008DŽ\u008F"
                                                   "\u0090‘’“”•–—˜™š›œ\u009DžŸ");
    return table;
}

char16_t Cp1252(std::uint8_t byte) {
    if (byte >= 0x80 && byte < 0xA0)
        return Cp1252From0x80().at(byte - 0x80).unicode();
    return byte;
}

bool IsLineEnd(QChar c) {
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// Line ends counted on the bytes: CR and LF are single bytes in UTF-8 and in Windows-1252 alike,
// and no other character holds them.
qsizetype LinesInBytes(QByteArrayView bytes) {
    qsizetype ends = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r') {
            ++ends;
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        } else if (bytes[i] == '\n') {
            ++ends;
        }
    }
    const bool unended = !bytes.isEmpty() && bytes.back() != '\r' && bytes.back() != '\n';
    return ends + (unended ? 1 : 0);
}

// The lines of a text, one character at a time.
QStringList ReferenceLines(const QString& text) {
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!IsLineEnd(text[i])) {
            line += text[i];
            continue;
        }
        if (text[i] == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
            ++i;
        lines.append(line);
        line.clear();
    }
    if (!line.isEmpty())
        lines.append(line);
    return lines;
}

// The text of a UTF-16 file after its mark, one unit at a time; a last byte alone is U+FFFD.
QString Utf16Units(QByteArrayView bytes, bool bigEndian) {
    QString text;
    for (qsizetype i = 2; i + 1 < bytes.size(); i += 2) {
        const auto first = static_cast<std::uint8_t>(bytes[i]);
        const auto second = static_cast<std::uint8_t>(bytes[i + 1]);
        text += QChar(char16_t(bigEndian ? (first << 8) | second : (second << 8) | first));
    }
    if (bytes.size() % 2 != 0)
        text += QChar::ReplacementCharacter;
    return text;
}

// The text a save writes for a memo that holds memo.Text untouched.
QString TextWrittenBack(const TMemoText& memo) {
    if (memo.LineCount == 0)
        return {};
    const QStringList lines = memo.Text.split(QLatin1Char('\n'));
    QString text;
    auto read = memo.ReadLines.begin();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const bool kept = read != memo.ReadLines.end() && read->Index == i;
        text += kept && read->Text ? *read->Text : lines[i];
        if (i + 1 < lines.size() || memo.Form.LastLineEnded)
            text += kept && read->End ? *read->End : memo.Form.LineEnd;
        if (kept)
            ++read;
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(data, static_cast<qsizetype>(size));
    const TDecodedFile decoded = DecodeFile(bytes);
    const QString& text = decoded.Text;
    Require(DecodeFileText(bytes) == text);

    const bool utf16 = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
    const bool utf8 = !utf16 && IsUtf8(bytes);
    const QByteArrayView bom("\xEF\xBB\xBF");
    const QByteArrayView content = utf8 && bytes.startsWith(bom) ? bytes.sliced(bom.size()) : bytes;
    if (utf16) {
        Require(text == Utf16Units(bytes, bytes.startsWith("\xFE\xFF")));
        Require(decoded.CutUnit == (bytes.size() % 2 != 0));
    } else if (utf8) {
        Require(text.toUtf8() == content);
    } else {
        Require(text.size() == bytes.size());
        for (qsizetype i = 0; i < bytes.size(); ++i)
            Require(text[i].unicode() == Cp1252(static_cast<std::uint8_t>(bytes[i])));
    }
    // What was read is written back byte for byte, and its size is known before it is written.
    if (!decoded.CutUnit)
        Require(EncodeFileText(text, decoded.Encoding) == bytes);
    Require(FileSize(SizeOf(text), 0, decoded.Encoding) ==
            EncodeFileText(text, decoded.Encoding).size());

    const QStringList lines = BreakLines(text);
    for (const QString& line : lines)
        Require(!line.contains(QLatin1Char('\r')) && !line.contains(QLatin1Char('\n')));
    if (!utf16)
        Require(lines.size() == LinesInBytes(content));
    Require(lines == ReferenceLines(text));

    // The memo's text holds the same lines, one block each: the characters at which it would
    // start a block are replaced.
    const TMemoText memo = MemoTextOf(text);
    Require(memo.LineCount == lines.size());
    qsizetype longest = 0;
    for (const QString& line : lines)
        longest = std::max(longest, line.size());
    Require(memo.LongestLine == longest);
    Require(memo.Text == lines.join(QLatin1Char('\n'))
                             .replace(QChar::ParagraphSeparator, QChar::LineSeparator)
                             .replace(QChar(0xFDD0), QChar::ReplacementCharacter)
                             .replace(QChar(0xFDD1), QChar::ReplacementCharacter));
    // With what it keeps beside it, the memo's text gives back the text as it was read.
    Require(TextWrittenBack(memo) == text);

    // A file name of these bytes opens that file: its text gives the bytes back.
    const QString name = FileNameFromNative(bytes);
    Require(NativeFileName(name) == bytes);
    Require(!utf8 || DisplayFileName(name) == name); // nothing escaped in a UTF-8 name
    return 0;
}
