/*
 * Follows a file's bytes into the memo and back. DecodeFile chooses the encoding from the bytes,
 * MemoTextOf turns the decoded text into lines joined by line feeds and records what that form
 * loses, and EncodeFileText must restore the original bytes. The first tests work on values in
 * memory; those built on LoadMemoText then read real files, at the limits, just over them, and
 * where opening must fail. That last group loads in a child process, since one case needs another
 * user.
 */
#include "TextLoading.h"
#include "CapacityMessages.h"
#include "ChildProcess.h"
#include "Errors.h"
#include "Printing.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

using ::PrintTo; // rows print as their names

// Takes a string_view so that the length travels with the bytes. A QByteArray made straight from a
// literal stops at its first NUL, which would cut short nearly any UTF-16 sample; hence the sv
// suffix on the literals passed here.
QByteArray Bytes(std::string_view text) {
    return QByteArray(text.data(), qsizetype(text.size()));
}

TEST(DecodeFileText, Utf8WhenValidElseWindows1252) {
    using namespace std::string_view_literals;
    // A file is decoded wholly one way. Overlong forms, encoded surrogates and values beyond
    // U+10FFFF count as invalid UTF-8, and one such sequence turns the rest to Windows-1252 too:
    // C3 A9 E9 gives "Ã©é", not "éé". Bytes that Windows-1252 leaves undefined, such as 81, become
    // the character of the same number. Some literals are split after a hex escape because a
    // following letter such as c or a would be read as one more hex digit.
    const struct {
        const char* Name;
        QByteArray Bytes;
        QString Text;
    } cases[] = {
        {"ASCII", "7+5=?@?=12", u"7+5=?@?=12"_qs},
        {"UTF-8", "caf\xC3\xA9 \xC3\xA0 \xE2\x82\xAC", u"café à €"_qs},
        {"UTF-8 beyond 16 bits", "\xF0\x9F\x98\x80", u"\U0001F600"_qs},
        {"byte-order mark dropped",
         "\xEF\xBB\xBF"
         "caf\xC3\xA9",
         u"café"_qs},
        {"only the first mark dropped",
         "\xEF\xBB\xBF\xEF\xBB\xBF"
         "a",
         u"\uFEFFa"_qs},
        {"mark inside kept", "a\xEF\xBB\xBF", u"a\uFEFF"_qs},
        {"mark alone", "\xEF\xBB\xBF", u""_qs},
        {"NUL is a character", Bytes("a\0b"sv), QString(u"a\0b"_qs)},
        {"1252 accents",
         "caf\xE9 \xE0 \x80 l\x92"
         "eau",
         u"café à € l’eau"_qs},
        {"1252 high range, undefined bytes kept", "\x80\x81\x8A\x8D\x8F\x90\x92\x9D\x9F\xA0\xFF",
         u"€\u0081Š\u008D\u008F\u0090’\u009DŸ\u00A0ÿ"_qs},
        {"one bad byte makes it all 1252", "\xC3\xA9\xE9", u"Ã©é"_qs},
        {"sequence cut at the end", "a\xC3", u"aÃ"_qs},
        {"overlong", "\xC0\xAF", u"À¯"_qs},
        {"surrogate", "\xED\xA0\x80", u"í\u00A0€"_qs},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"ô\u0090€€"_qs},
        {"mark before bad bytes is 1252 too", "\xEF\xBB\xBF\xE9", u"ï»¿é"_qs},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(DecodeFileText(c.Bytes), c.Text);
    }
}

// The scans read several bytes or characters at a time: every place within such a word counts.
TEST(DecodeFileText, Windows1252ByteAtEveryPlace) {
    // The byte 80 moves from place 0 to place 16 while the b's shrink to match, so the input is
    // always 20 bytes long and its last three stay at places 17 to 19. A lone 80 is not valid
    // UTF-8, which sends the whole text to Windows-1252.
    for (int place = 0; place < 17; ++place) {
        SCOPED_TRACE(place);
        const QByteArray bytes =
            QByteArray(place, 'a') + "\x80" + QByteArray(16 - place, 'b') + "\x92\xE9\x9F";
        EXPECT_EQ(DecodeFileText(bytes),
                  QString(place, u'a') + u"€"_qs + QString(16 - place, u'b') + u"’éŸ"_qs);
    }
}

// Notepad's "Unicode" is UTF-16 with its byte-order mark: recognised by the mark, in either
// byte order, every unit kept as it is.
TEST(DecodeFile, RecognisesEachEncodingByItsBytes) {
    using namespace std::string_view_literals;
    const struct {
        const char* Name;
        QByteArray Bytes;
        QString Text;
        TFileEncoding Encoding;
        // True when a UTF-16 file ends in half a unit. The odd byte becomes one U+FFFD: after the
        // mark, the bytes 61 00 62 give "a" and U+FFFD.
        bool CutUnit;
    } cases[] = {
        {"UTF-8", "caf\xC3\xA9", u"café"_qs, TFileEncoding::Utf8, false},
        {"UTF-8 with its mark",
         "\xEF\xBB\xBF"
         "a",
         u"a"_qs, TFileEncoding::Utf8WithMark, false},
        {"Windows-1252", "caf\xE9", u"café"_qs, TFileEncoding::Windows1252, false},
        {"UTF-16LE",
         Bytes("\xFF\xFE"
               "7\0+\0"
               "5\0\xAC\x20"sv),
         u"7+5€"_qs, TFileEncoding::Utf16LE, false},
        {"UTF-16BE",
         Bytes("\xFE\xFF\0"
               "7\0\xE9\x20\xAC"sv),
         u"7é€"_qs, TFileEncoding::Utf16BE, false},
        {"UTF-16 beyond 16 bits", Bytes("\xFF\xFE\x3D\xD8\x00\xDE"sv), u"\U0001F600"_qs,
         TFileEncoding::Utf16LE, false},
        {"UTF-16 line ends",
         Bytes("\xFF\xFE"
               "a\0\r\0\n\0"sv),
         u"a\r\n"_qs, TFileEncoding::Utf16LE, false},
        {"UTF-16 lone surrogate kept",
         Bytes("\xFF\xFE\x00\xD8"
               "a\0"sv),
         QString(QChar(0xD800)) + u'a', TFileEncoding::Utf16LE, false},
        {"UTF-16 second mark is text", "\xFF\xFE\xFF\xFE", u"\uFEFF"_qs, TFileEncoding::Utf16LE,
         false},
        {"UTF-16 mark alone", "\xFF\xFE", u""_qs, TFileEncoding::Utf16LE, false},
        {"UTF-16 cut in a character",
         Bytes("\xFF\xFE"
               "a\0b"sv),
         u"a\uFFFD"_qs, TFileEncoding::Utf16LE, true},
        {"UTF-16BE cut", "\xFE\xFF\x20", u"\uFFFD"_qs, TFileEncoding::Utf16BE, true},
        {"a mark's bytes later are Windows-1252", "a\xFF\xFE", u"aÿþ"_qs,
         TFileEncoding::Windows1252, false},
        {"half a mark is Windows-1252",
         "\xFF"
         "a",
         u"ÿa"_qs, TFileEncoding::Windows1252, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TDecodedFile decoded = DecodeFile(c.Bytes);
        EXPECT_EQ(decoded.Text, c.Text);
        EXPECT_EQ(decoded.Encoding, c.Encoding);
        EXPECT_EQ(decoded.CutUnit, c.CutUnit);
        // Both functions must agree on the text, whichever encoding was found.
        EXPECT_EQ(DecodeFileText(c.Bytes), c.Text);
    }
}

// What was read is written back byte for byte in its own encoding, whatever the bytes: every
// Windows-1252 byte, a UTF-8 mark inside the text, a lone surrogate in UTF-16.
TEST(EncodeFileText, GivesBackTheBytesThatWereRead) {
    using namespace std::string_view_literals;
    // No sample ends in half a UTF-16 unit, because that cannot come back: the odd byte is read as
    // U+FFFD, and text and encoding alone do not tell it from a real U+FFFD. U+2029 and U+FDD0 are
    // included because decoding must leave them alone; replacing them is the work of MemoTextOf.
    const QByteArray files[] = {
        "",
        "7+5=?@?=12\r\n",
        "caf\xC3\xA9 \xE2\x80\xA9 \xEF\xB7\x90 \xF0\x9F\x98\x80",
        "\xEF\xBB\xBF"
        "a\xEF\xBB\xBF\r\n",
        "\xEF\xBB\xBF",
        "caf\xE9 \x80\x81\x8D\x8F\x90\x9D\xA0\xFF",
        Bytes("\0\x01\x7F"sv),
        "\xFF\xFE",
        Bytes("\xFF\xFE"
              "a\0\x29\x20\xD0\xFD\x00\xD8\x00\xDC\x3D\xD8"sv),
        Bytes("\xFE\xFF\0"
              "a\xDC\x00\xD8\x3D\xDE\x00\xFE\xFF"sv),
    };
    for (const QByteArray& bytes : files) {
        // Hex, because several samples hold NULs or bytes that are not valid UTF-8 and would not
        // print legibly.
        SCOPED_TRACE(bytes.toHex().toStdString());
        const TDecodedFile decoded = DecodeFile(bytes);
        EXPECT_EQ(EncodeFileText(decoded.Text, decoded.Encoding), bytes);
    }
}

// The size that the memo keeps as it is edited is the size the save then writes.
TEST(FileSize, IsTheSizeOfWhatEncodeFileTextWrites) {
    // The arrow does not exist in Windows-1252, and the two lone surrogates are not valid
    // characters in any encoding. The computed size must match the written one even for these.
    const QString texts[] = {
        u""_qs,
        u"7+5=?@?=12"_qs,
        u"café l’eau €"_qs,
        u"3×4 → 12"_qs,
        u"\U0001F600"_qs,
        u"\u0081\u008D"_qs,
        QString(QChar(0xD800)),
        QString(QChar(0xDC00)) + u"a"_qs,
    };
    const TFileEncoding encodings[] = {TFileEncoding::Utf8, TFileEncoding::Utf8WithMark,
                                       TFileEncoding::Windows1252, TFileEncoding::Utf16LE,
                                       TFileEncoding::Utf16BE};
    for (const QString& text : texts) {
        for (const TFileEncoding encoding : encodings) {
            SCOPED_TRACE(text.toStdString() + " in " + std::to_string(int(encoding)));
            // The 2 stands for the CR LF added to the encoded text, counted in characters and not
            // in bytes. For the empty text, UTF-8 gives 2 bytes, UTF-8 with its mark 5, and UTF-16
            // gives 6: two for the mark and four for the line end.
            EXPECT_EQ(FileSize(SizeOf(text), 2, encoding),
                      EncodeFileText(text + u"\r\n"_qs, encoding).size());
        }
    }
}

TEST(BreakLines, LinesOfEveryLengthWithEveryEnd) {
    const QString ends[] = {"\r\n", "\n", "\r"};
    // Tab, NUL and 13 + 1 are near the line ends in value but are text.
    const QString filler = QString(u"ab\t\0\x0E\x0Céxyz"_qs);
    QStringList lines;
    QString text;
    for (int i = 0; i < 40; ++i) {
        lines.append(filler.left(i % 10));
        text += lines.back() + ends[i % 3];
    }
    // The text finishes with a line end, and that must not add an empty line after it.
    EXPECT_EQ(BreakLines(text), lines);
    lines.append("last");
    EXPECT_EQ(BreakLines(text + "last"), lines);
}

class LoadMemoTextTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    // Writes into the fixture's temporary folder, which goes away with the fixture. A name used
    // again is meant to hold the new bytes, as the loops below reuse theirs for each case.
    QString Write(const QString& name, const QByteArray& bytes) {
        const QString path = dir_.filePath(name);
        EXPECT_TRUE(WriteFile(path, bytes)) << path.toStdString();
        return path;
    }
    QTemporaryDir dir_;
};

TEST_F(LoadMemoTextTest, EveryLineEndEndsALine) {
    using namespace std::string_view_literals;
    // A line end closes a line instead of separating two, so "a\r\n\r\n" is "a" and one empty
    // line, and an empty file has no lines at all. CR LF is one end in that order only: "a\n\rb"
    // has an empty line in the middle.
    const struct {
        const char* Name;
        QByteArray Bytes;
        QStringList Lines;
    } cases[] = {
        {"empty file", "", {}},
        {"no line end", "a", {"a"}},
        {"CR LF", "7+5=?@?=12\r\n9-9=?@?=0\r\n", {"7+5=?@?=12", "9-9=?@?=0"}},
        {"LF", "a\nb\n", {"a", "b"}},
        {"CR", "a\rb\r", {"a", "b"}},
        {"mixed, last without end", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"one empty line at the end is a line", "a\r\n\r\n", {"a", ""}},
        {"empty lines", "\r\n\n\r", {"", "", ""}},
        {"LF then CR is two ends", "a\n\rb", {"a", "", "b"}},
        {"CR CR LF", "a\r\r\nb", {"a", "", "b"}},
        {"NUL inside a line", Bytes("a\0b\r\n"sv), {QString(u"a\0b"_qs)}},
        {"1252 file",
         "caf\xE9\r\n\x80 l\x92"
         "eau\r\n",
         {"café", "€ l’eau"}},
        {"UTF-8 file", "caf\xC3\xA9\n\xC3\xA0\n", {"café", "à"}},
        {"UTF-8 file with mark",
         "\xEF\xBB\xBF"
         "caf\xC3\xA9\r\n\xC3\xA0",
         {"café", "à"}},
        {"UTF-16LE file",
         Bytes("\xFF\xFE"
               "a\0\r\0\n\0\xE9\0\r\0"sv),
         {"a", "é"}},
        {"UTF-16BE file",
         Bytes("\xFE\xFF"
               "\0a\0\n\0\xE9"sv),
         {"a", "é"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = Write("lines.txt", c.Bytes);
        EXPECT_EQ(BreakLines(DecodeFileText(ReadAll(path))), c.Lines);
        // The memo gets the same lines, one block each.
        const TMemoText memo = LoadMemoText(path);
        EXPECT_EQ(memo.Text, c.Lines.join(u'\n'));
        // The count is needed beside the text: no lines and one empty line both join to an empty
        // string, but count as 0 and 1.
        EXPECT_EQ(memo.LineCount, c.Lines.size());
    }
}

// A paragraph separator or a frame edge would start a new block in the memo, and so a new
// exercise.
TEST(MemoTextOf, KeepsBlockSeparatorsInsideTheirLine) {
    const TMemoText memo = MemoTextOf(u"a\u2029b@c\r\nd\uFDD0e\uFDD1f"_qs);
    EXPECT_EQ(memo.Text, u"a\u2028b@c\nd\uFFFDe\uFFFDf"_qs);
    EXPECT_EQ(memo.LineCount, 2);
    // A real editor counts the blocks, so the test rests on how Qt splits the text and not just on
    // the expected replacements.
    QPlainTextEdit shown;
    shown.setPlainText(memo.Text);
    EXPECT_EQ(shown.blockCount(), 2);
}

// What the memo's text cannot tell is kept beside it, for the lines that lost something only:
// the text as read of a line whose characters were replaced, a line end other than the first
// one, and whether the last line had one.
TEST(MemoTextOf, KeepsWhatTheMemoCannotHold) {
    const TMemoText memo = MemoTextOf(u"a\u2029b\r\nc\nd\r\ne\uFDD0\rf"_qs);
    EXPECT_EQ(memo.Text, u"a\u2028b\nc\nd\ne\uFFFD\nf"_qs);
    EXPECT_EQ(memo.Form.LineEnd, u"\r\n"_qs);
    EXPECT_FALSE(memo.Form.LastLineEnded);
    // Fatal, because the lines below index the three entries.
    ASSERT_EQ(memo.ReadLines.size(), 3u);
    EXPECT_EQ(memo.ReadLines[0].Index, 0);
    EXPECT_EQ(memo.ReadLines[0].Text, u"a\u2029b"_qs);
    EXPECT_EQ(memo.ReadLines[0].End, std::nullopt);
    EXPECT_EQ(memo.ReadLines[1].Index, 1);
    EXPECT_EQ(memo.ReadLines[1].Text, std::nullopt);
    EXPECT_EQ(memo.ReadLines[1].End, u"\n"_qs);
    EXPECT_EQ(memo.ReadLines[2].Index, 3);
    EXPECT_EQ(memo.ReadLines[2].Text, u"e\uFDD0"_qs);
    EXPECT_EQ(memo.ReadLines[2].End, u"\r"_qs);

    // LF is the usual end here because it comes first, and with nothing replaced and no differing
    // end no line needs an entry.
    const TMemoText plain = MemoTextOf(u"a\nb\n"_qs);
    EXPECT_EQ(plain.Form.LineEnd, u"\n"_qs);
    EXPECT_TRUE(plain.Form.LastLineEnded);
    EXPECT_TRUE(plain.ReadLines.empty());
}

// Text put into the memo keeps every line end, its last one too, as line feeds.
TEST(MemoInsertOf, MakesEveryLineEndALineFeedAndKeepsTheLast) {
    EXPECT_EQ(MemoInsertOf(u"a\r\nb\rc\nd\r\n"_qs), u"a\nb\nc\nd\n"_qs);
    // CR and then CR LF are two ends, so two line feeds come out, not three.
    EXPECT_EQ(MemoInsertOf(u"\r\r\n"_qs), u"\n\n"_qs);
    EXPECT_EQ(MemoInsertOf(u"x\u2029y\uFDD0\uFDD1"_qs), u"x\u2028y\uFFFD\uFFFD"_qs);
}

// The worst file of each shape that the memo takes, and the same file one step over its limit.
struct TLimitFile {
    const char* Name;
    QByteArray AtLimit;
    QByteArray OverLimit;
    qsizetype Lines; // at the limit
    // In UTF-16 units, without the line end.
    qsizetype LongestLine;
    TMemoLimit Passed; // over it
};

// Copies the units as they lie in memory, so the result is little-endian only on a little-endian
// machine. No mark is added; the caller puts it in front.
QByteArray Utf16LE(const QString& text) {
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

std::vector<TLimitFile> LimitFiles() {
    const QByteArray fullLine = QByteArray(MemoLineLength, '7');
    const QByteArray emoji = "\xF0\x9F\x98\x80"; // two UTF-16 units
    // Lines as long as they may be, CR LF included, until the file holds the most bytes.
    const QByteArray line = QByteArray(MemoLineLength - 2, '7') + "\r\n";
    // With its CR LF a line takes exactly MemoLineLength bytes, and the assertion below makes that
    // divide the capacity evenly. The repeated lines therefore fill it to the last byte, and one
    // more "7" passes it.
    const qsizetype fullLines = qsizetype(MemoCapacity / line.size());
    static_assert(MemoCapacity % (MemoLineLength) == 0);
    // The same in UTF-16, two bytes a unit after a mark of two: the last line one unit short.
    const QByteArray line16 = Utf16LE(QString(MemoLineLength - 2, u'7') + u"\r\n"_qs);
    // One line fewer leaves room for the mark and a shorter last line. Writing L for
    // MemoLineLength, a line takes 2L bytes, and 2 for the mark plus 2(L - 1) for the last line
    // make up exactly the 2L left out. The extra "7" of the file over the limit brings the last
    // line to L units, still allowed, so the bytes are the only limit it passes.
    const qsizetype lines16 = qsizetype(MemoCapacity / line16.size()) - 1;
    const QByteArray last16 = Utf16LE(QString(MemoLineLength - 1, u'7'));
    const QByteArray file16 = "\xFF\xFE" + line16.repeated(lines16) + last16;
    // Each file over the limit is meant to pass just the limit it names. The line feeds alone make
    // empty lines, hence a longest line of 0. The emoji show what the line limit counts: each
    // takes four bytes but two units, so half of MemoLineLength of them reach the limit exactly,
    // and one more "7" passes it.
    return {
        {"bytes", line.repeated(fullLines), line.repeated(fullLines) + "7", fullLines,
         MemoLineLength - 2, TMemoLimit::Bytes},
        {"bytes in UTF-16", file16, file16 + Utf16LE(u"7"_qs), lines16 + 1, MemoLineLength - 1,
         TMemoLimit::Bytes},
        {"lines", QByteArray("\n").repeated(MemoLineCapacity),
         QByteArray("\n").repeated(MemoLineCapacity + 1), MemoLineCapacity, 0, TMemoLimit::Lines},
        {"longest line", "1\r\n" + fullLine + "\r\n2", "1\r\n" + fullLine + "7\r\n2", 3,
         MemoLineLength, TMemoLimit::LineLength},
        {"longest line in UTF-16 units", emoji.repeated(MemoLineLength / 2),
         emoji.repeated(MemoLineLength / 2) + "7", 1, MemoLineLength, TMemoLimit::LineLength},
    };
}

TEST_F(LoadMemoTextTest, TakesAFileAtEachLimitAndRefusesOneOverItNamingTheLimit) {
    for (const TLimitFile& c : LimitFiles()) {
        SCOPED_TRACE(c.Name);
        // Guards the table itself: a sample larger than the capacity would be refused for its
        // bytes, whatever limit it was written to test.
        ASSERT_LE(c.AtLimit.size(), MemoCapacity);
        const TMemoText memo = LoadMemoText(Write("at.txt", c.AtLimit));
        EXPECT_EQ(memo.LineCount, c.Lines);
        EXPECT_EQ(memo.LongestLine, c.LongestLine);
        EXPECT_EQ(memo.Text, BreakLines(DecodeFileText(c.AtLimit)).join(u'\n'));
        const QString over = Write("over.txt", c.OverLimit);
        // Caught by hand rather than with EXPECT_THROW, because the message must name the limit
        // that was passed.
        try {
            (void)LoadMemoText(over);
            ADD_FAILURE() << "took a file over the limit";
        } catch (const EMemoCapacityError& e) {
            EXPECT_EQ(e.ErrorMessage(), CapacityMessage(c.Passed));
        }
    }
}

struct LoadFailure {
    // Becomes the last part of the test's name, so it must be unique among the rows and hold only
    // letters, digits and underscores.
    const char* Name;
    const char* File; // relative to the test folder
    // The unreadable file needs an unprivileged user, since root may read a file whatever its mode
    // says.
    ChildUser User;
    // Why, after "Impossible d'ouvrir le fichier <name> : "; nullptr for the capacity error.
    const char* Reason;
};

class LoadMemoTextFailure : public ChildFolderTest<LoadFailure> {};

TEST_P(LoadMemoTextFailure, ReportsThePlatformError) {
    const LoadFailure& c = GetParam();
    // Each row builds the same four entries and then opens one name; absent.zfo is the name that
    // is left out.
    ASSERT_TRUE(root.mkpath("folder.zfo"));
    QFile big(root.filePath("big.zfo"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly) && big.resize(MemoCapacity + 1)); // sparse
    big.close();
    QFile locked(root.filePath("locked.zfo"));
    ASSERT_TRUE(locked.open(QIODevice::WriteOnly) && locked.write("7+5=?@?=12\r\n") > 0);
    locked.close();
    // Write permission for the owner and nothing else, so even the owner cannot read it. This
    // comes after the content is written and the file closed.
    ASSERT_EQ(::chmod(QFile::encodeName(locked.fileName()).constData(), 0200), 0);
    // Opening a pipe for reading normally waits until someone opens it for writing, and nobody
    // does here. The load must refuse it without waiting, or the test would hang.
    ASSERT_EQ(::mkfifo(QFile::encodeName(root.filePath("pipe.zfo")).constData(), 0600), 0);
    const QString path = root.filePath(c.File);

    // The exception is thrown in the child, so the checks below rely on what the outcome reports:
    // whether it threw, and with which message.
    const ChildOutcome outcome = RunInChild(c.User, [&] { (void)LoadMemoText(path); });

    if (outcome.Skipped)
        GTEST_SKIP() << "running as root and cannot become an unprivileged user";
    EXPECT_TRUE(outcome.Threw);
    // The message holds the full path, not the row's short name, and a narrow no-break space
    // before the colon.
    EXPECT_EQ(outcome.Message, c.Reason ? "Impossible d'ouvrir le fichier " + path +
                                              u"\u202F: "_qs + QString::fromUtf8(c.Reason)
                                        : CapacityMessage(TMemoLimit::Bytes));
}

// The closing lambda names each test after its row instead of its position, so one case can be
// picked by a filter ending in, say, /Folder, and adding a row does not rename the others.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadMemoTextFailure,
    testing::Values(
        LoadFailure{"MissingFile", "absent.zfo", ChildUser::Same, "fichier introuvable"},
        LoadFailure{"Folder", "folder.zfo", ChildUser::Same, "c'est un dossier"},
        LoadFailure{"NamedPipeDoesNotHang", "pipe.zfo", ChildUser::Same,
                    "ce n'est pas un fichier ordinaire"},
        LoadFailure{"Unreadable", "locked.zfo", ChildUser::Unprivileged, "accès au fichier refusé"},
        LoadFailure{"OverCapacity", "big.zfo", ChildUser::Same, nullptr}),
    [](const testing::TestParamInfo<LoadFailure>& info) { return std::string(info.param.Name); });

} // namespace
