#pragma once

#include "Errors.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <vector>

// The most the memo takes, so that any file it takes opens within 2 s and 500 MB (measured in
// BENCHMARKS.md): bytes of the file, lines, and characters (UTF-16 units) in its longest line.
// A block's layout grows with the square of its length when it cannot wrap at a space, and each
// block of the memo's document costs about 400 bytes and 2 us, whatever its length.
inline constexpr qint64 MemoCapacity = qint64(4) * 1024 * 1024;
inline constexpr qsizetype MemoLineCapacity = 200'000;
inline constexpr qsizetype MemoLineLength = 16'384;

enum class TMemoLimit { Bytes, Lines, LineLength };

// The first limit that a text of these sizes passes, bytes first: fewer lines or shorter ones
// would not make a file too large fit. Nothing when the memo takes it.
[[nodiscard]] constexpr std::optional<TMemoLimit> PassedLimit(qint64 bytes, qsizetype lines,
                                                              qsizetype longestLine) {
    if (bytes > MemoCapacity)
        return TMemoLimit::Bytes;
    if (lines > MemoLineCapacity)
        return TMemoLimit::Lines;
    if (longestLine > MemoLineLength)
        return TMemoLimit::LineLength;
    return std::nullopt;
}

// "Le texte dépasse la capacité du mémo : 200 000 lignes au plus", naming the limit passed.
[[nodiscard]] EMemoCapacityError MemoCapacityError(TMemoLimit limit);

// How a file's text is written: UTF-8 (with or without a leading byte-order mark),
// Windows-1252, or UTF-16 with its mark in either byte order (Notepad's "Unicode").
enum class TFileEncoding { Utf8, Utf8WithMark, Windows1252, Utf16LE, Utf16BE };

struct TDecodedFile {
    QString Text;
    TFileEncoding Encoding = TFileEncoding::Utf8;
    // UTF-16 of an odd number of bytes: the last byte, half a character, became U+FFFD.
    bool CutUnit = false;
};

// UTF-16 when the bytes start with its byte-order mark, UTF-8 when they are valid UTF-8 (a
// leading byte-order mark dropped), else Windows-1252. Every byte is read: no other encoding
// would make the same text of it, and EncodeFileText gives the same bytes back.
[[nodiscard]] TDecodedFile DecodeFile(QByteArrayView bytes);
[[nodiscard]] QString DecodeFileText(QByteArrayView bytes);

// The bytes of a text in a file's encoding, its mark first: Windows-1252 only when every
// character has a byte there, else UTF-8 without a mark, which DecodeFile reads back as it was.
// UTF-16 keeps every unit as it is, a lone surrogate included.
[[nodiscard]] QByteArray EncodeFileText(const QString& text, TFileEncoding encoding);

// What a text costs in a file, its line ends apart: its UTF-16 units, its UTF-8 bytes (a lone
// surrogate as the one byte it becomes), and how many of its units Windows-1252 has no byte for.
struct TTextSize {
    qint64 Units = 0;
    qint64 Utf8 = 0;
    qint64 NotCp1252 = 0;
    TTextSize& operator+=(const TTextSize& other);
    TTextSize& operator-=(const TTextSize& other);
};
[[nodiscard]] TTextSize SizeOf(QStringView text);
// The bytes of a file of that text with lineEndUnits units of line ends, as EncodeFileText
// writes it.
[[nodiscard]] qint64 FileSize(const TTextSize& text, qint64 lineEndUnits, TFileEncoding encoding);

// The lines of a text: CR LF, LF alone and CR alone each end a line. One empty line after a
// line end at the very end is not a line, so "a\r\nb\r\n" gives two lines and "" none.
[[nodiscard]] QStringList BreakLines(const QString& text);

// What a file was, beyond its lines' text, so that a save writes it back as it was read.
struct TFileForm {
    TFileEncoding Encoding = TFileEncoding::Utf8;
    QString LineEnd = QStringLiteral("\r\n"); // its first line end, CR LF when it has none
    bool LastLineEnded = true;                // false when its last line has no line end
};

// A line whose bytes the memo's text does not tell.
struct TReadLine {
    qsizetype Index = 0;
    std::optional<QString> Text; // as read, when the memo holds it with characters replaced
    std::optional<QString> End;  // as read, when it is not the file's usual line end
};

// A text as the memo takes it: every line end made "\n", none after the last line, and the
// characters the memo would start a block at replaced (U+2029 by U+2028, U+FDD0 and U+FDD1
// by U+FFFD), so that its blocks are the text's lines; and the number of lines as BreakLines
// counts them, with the length of the longest (its line end not counted). Form and ReadLines
// keep what the replacements and the line ends took away; only lines that lost something cost
// anything there.
struct TMemoText {
    QString Text;
    qsizetype LineCount = 0;
    qsizetype LongestLine = 0;
    TFileForm Form;
    std::vector<TReadLine> ReadLines; // in the order of their lines
    bool CutUnit = false;             // as TDecodedFile (LoadMemoText)
};
[[nodiscard]] TMemoText MemoTextOf(const QString& text);

// A text inserted into the memo (pasted, dropped, typed) as it takes it: every line end made
// "\n", the last one kept, and the same characters replaced as in MemoTextOf.
[[nodiscard]] QString MemoInsertOf(QString text);

// Reads and decodes a whole file as the memo takes it: one text rather than a list of lines,
// which a large file makes slow. Throws EFOpenError when it cannot be read and
// EMemoCapacityError when it does not fit the memo (its size is checked before it is read).
[[nodiscard]] TMemoText LoadMemoText(const QString& path);
