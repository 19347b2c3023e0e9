#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

// The most the memo takes, so that any file it takes opens within 2 s and 500 MB (measured in
// BENCHMARKS.md): bytes of the file, lines, and characters (UTF-16 units) in its longest line.
// A block's layout grows with the square of its length when it cannot wrap at a space, and each
// block of the memo's document costs about 400 bytes and 2 us, whatever its length.
inline constexpr qint64 MemoCapacity = qint64(4) * 1024 * 1024;
inline constexpr qsizetype MemoLineCapacity = 200'000;
inline constexpr qsizetype MemoLineLength = 16'384;

// True when a text of these sizes is within the memo's capacity.
[[nodiscard]] constexpr bool FitsTheMemo(qint64 bytes, qsizetype lines, qsizetype longestLine) {
    return bytes <= MemoCapacity && lines <= MemoLineCapacity && longestLine <= MemoLineLength;
}

// UTF-8 when the bytes are valid UTF-8 (a leading byte-order mark dropped), else Windows-1252.
[[nodiscard]] QString DecodeFileText(QByteArrayView bytes);

// The lines of a text: CR LF, LF alone and CR alone each end a line. One empty line after a
// line end at the very end is not a line, so "a\r\nb\r\n" gives two lines and "" none.
[[nodiscard]] QStringList BreakLines(const QString& text);

// A text as the memo takes it: every line end made "\n", none after the last line, and the
// characters the memo would start a block at replaced (U+2029 by U+2028, U+FDD0 and U+FDD1
// by U+FFFD), so that its blocks are the text's lines; and the number of lines as BreakLines
// counts them, with the length of the longest (its line end not counted).
struct TMemoText {
    QString Text;
    qsizetype LineCount = 0;
    qsizetype LongestLine = 0;
    bool Windows1252 = false; // the bytes were not UTF-8 (LoadMemoText)
};
[[nodiscard]] TMemoText MemoTextOf(const QString& text);

// Reads and decodes a whole file as the memo takes it: one text rather than a list of lines,
// which a large file makes slow. Throws EFOpenError when it cannot be read and
// EMemoCapacityError when it does not fit the memo (its size is checked before it is read).
[[nodiscard]] TMemoText LoadMemoText(const QString& path);

// The bytes of a text as a file takes it back: Windows-1252 when asked and every character has
// a byte there, else UTF-8 (without a byte-order mark), which DecodeFileText reads back as it
// was: a file read as Windows-1252 stays so unless an edit brought a character it cannot hold.
[[nodiscard]] QByteArray EncodeFileText(const QString& text, bool windows1252);
