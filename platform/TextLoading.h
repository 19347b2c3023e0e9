#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

// The most text the memo takes, in bytes of the file.
inline constexpr qint64 MemoCapacity = qint64(64) * 1024 * 1024;

// UTF-8 when the bytes are valid UTF-8 (a leading byte-order mark dropped), else Windows-1252.
[[nodiscard]] QString DecodeFileText(QByteArrayView bytes);

// The lines of a text: CR LF, LF alone and CR alone each end a line. One empty line after a
// line end at the very end is not a line, so "a\r\nb\r\n" gives two lines and "" none.
[[nodiscard]] QStringList BreakLines(const QString& text);

// A text as the memo takes it: every line end made "\n", none after the last line, and the
// characters the memo would start a block at replaced (U+2029 by U+2028, U+FDD0 and U+FDD1
// by U+FFFD), so that its blocks are the text's lines; and the number of lines as BreakLines
// counts them.
struct TMemoText {
    QString Text;
    qsizetype LineCount = 0;
    bool Windows1252 = false; // the bytes were not UTF-8 (LoadMemoText)
};
[[nodiscard]] TMemoText MemoTextOf(const QString& text);

// Reads and decodes a whole file as the memo takes it: one text rather than a list of lines,
// which a large file makes slow. Throws EFOpenError when it cannot be read and
// EMemoCapacityError when it is larger than MemoCapacity.
[[nodiscard]] TMemoText LoadMemoText(const QString& path);

// The bytes of a text as a file takes it back: Windows-1252 when asked and every character has
// a byte there, else UTF-8 (without a byte-order mark), which DecodeFileText reads back as it
// was: a file read as Windows-1252 stays so unless an edit brought a character it cannot hold.
[[nodiscard]] QByteArray EncodeFileText(const QString& text, bool windows1252);
