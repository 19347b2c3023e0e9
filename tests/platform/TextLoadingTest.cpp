#include "TextLoading.h"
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

QByteArray Bytes(std::string_view text) {
    return QByteArray(text.data(), qsizetype(text.size()));
}

TEST(DecodeFileText, Utf8WhenValidElseWindows1252) {
    using namespace std::string_view_literals;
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
    for (int place = 0; place < 17; ++place) {
        SCOPED_TRACE(place);
        const QByteArray bytes =
            QByteArray(place, 'a') + "\x80" + QByteArray(16 - place, 'b') + "\x92\xE9\x9F";
        EXPECT_EQ(DecodeFileText(bytes),
                  QString(place, u'a') + u"€"_qs + QString(16 - place, u'b') + u"’éŸ"_qs);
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
    EXPECT_EQ(BreakLines(text), lines);
    lines.append("last");
    EXPECT_EQ(BreakLines(text + "last"), lines);
}

class LoadMemoTextTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString Write(const QString& name, const QByteArray& bytes) {
        const QString path = dir_.filePath(name);
        EXPECT_TRUE(WriteFile(path, bytes)) << path.toStdString();
        return path;
    }
    QTemporaryDir dir_;
};

TEST_F(LoadMemoTextTest, EveryLineEndEndsALine) {
    using namespace std::string_view_literals;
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
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = Write("lines.txt", c.Bytes);
        EXPECT_EQ(BreakLines(DecodeFileText(ReadAll(path))), c.Lines);
        // The memo gets the same lines, one block each.
        const TMemoText memo = LoadMemoText(path);
        EXPECT_EQ(memo.Text, c.Lines.join(u'\n'));
        EXPECT_EQ(memo.LineCount, c.Lines.size());
    }
}

// A paragraph separator or a frame edge would start a new block in the memo, and so a new
// exercise.
TEST(MemoTextOf, KeepsBlockSeparatorsInsideTheirLine) {
    const TMemoText memo = MemoTextOf(u"a\u2029b@c\r\nd\uFDD0e\uFDD1f"_qs);
    EXPECT_EQ(memo.Text, u"a\u2028b@c\nd\uFFFDe\uFFFDf"_qs);
    EXPECT_EQ(memo.LineCount, 2);
    QPlainTextEdit shown;
    shown.setPlainText(memo.Text);
    EXPECT_EQ(shown.blockCount(), 2);
}

// The worst file of each shape that the memo takes, and the same file one step over its limit.
struct TLimitFile {
    const char* Name;
    QByteArray AtLimit;
    QByteArray OverLimit;
    qsizetype Lines; // at the limit
    qsizetype LongestLine;
};

std::vector<TLimitFile> LimitFiles() {
    const QByteArray fullLine = QByteArray(MemoLineLength, '7');
    const QByteArray emoji = "\xF0\x9F\x98\x80"; // two UTF-16 units
    // Lines as long as they may be, CR LF included, until the file holds the most bytes.
    const QByteArray line = QByteArray(MemoLineLength - 2, '7') + "\r\n";
    const qsizetype fullLines = qsizetype(MemoCapacity / line.size());
    static_assert(MemoCapacity % (MemoLineLength) == 0);
    return {
        {"bytes", line.repeated(fullLines), line.repeated(fullLines) + "7", fullLines,
         MemoLineLength - 2},
        {"lines", QByteArray("\n").repeated(MemoLineCapacity),
         QByteArray("\n").repeated(MemoLineCapacity + 1), MemoLineCapacity, 0},
        {"longest line", "1\r\n" + fullLine + "\r\n2", "1\r\n" + fullLine + "7\r\n2", 3,
         MemoLineLength},
        {"longest line in UTF-16 units", emoji.repeated(MemoLineLength / 2),
         emoji.repeated(MemoLineLength / 2) + "7", 1, MemoLineLength},
    };
}

TEST_F(LoadMemoTextTest, TakesAFileAtEachLimitAndRefusesOneOverIt) {
    for (const TLimitFile& c : LimitFiles()) {
        SCOPED_TRACE(c.Name);
        const TMemoText memo = LoadMemoText(Write("at.txt", c.AtLimit));
        EXPECT_EQ(memo.LineCount, c.Lines);
        EXPECT_EQ(memo.LongestLine, c.LongestLine);
        EXPECT_EQ(memo.Text, BreakLines(DecodeFileText(c.AtLimit)).join(u'\n'));
        const QString over = Write("over.txt", c.OverLimit);
        try {
            (void)LoadMemoText(over);
            ADD_FAILURE() << "took a file over the limit";
        } catch (const EMemoCapacityError& e) {
            EXPECT_EQ(e.ErrorMessage(), u"Le texte dépasse la capacité du mémo"_qs);
        }
    }
}

struct LoadFailure {
    const char* Name;
    const char* File; // relative to the test folder
    ChildUser User;
    // Why, after "Impossible d'ouvrir le fichier <name> : "; nullptr for the capacity error.
    const char* Reason;
};

class LoadMemoTextFailure : public ChildFolderTest<LoadFailure> {};

TEST_P(LoadMemoTextFailure, ReportsThePlatformError) {
    const LoadFailure& c = GetParam();
    ASSERT_TRUE(root.mkpath("folder.zfo"));
    QFile big(root.filePath("big.zfo"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly) && big.resize(MemoCapacity + 1)); // sparse
    big.close();
    QFile locked(root.filePath("locked.zfo"));
    ASSERT_TRUE(locked.open(QIODevice::WriteOnly) && locked.write("7+5=?@?=12\r\n") > 0);
    locked.close();
    ASSERT_EQ(::chmod(QFile::encodeName(locked.fileName()).constData(), 0200), 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(root.filePath("pipe.zfo")).constData(), 0600), 0);
    const QString path = root.filePath(c.File);

    const ChildOutcome outcome = RunInChild(c.User, [&] { (void)LoadMemoText(path); });

    if (outcome.Skipped)
        GTEST_SKIP() << "running as root and cannot become an unprivileged user";
    EXPECT_TRUE(outcome.Threw);
    EXPECT_EQ(outcome.Message, c.Reason ? "Impossible d'ouvrir le fichier " + path +
                                              u"\u202F: "_qs + QString::fromUtf8(c.Reason)
                                        : u"Le texte dépasse la capacité du mémo"_qs);
}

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
