#include "FileNames.h"

#include "Errors.h"
#include "FileReplacement.h"
#include "Printing.h"
#include "TextLoading.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The names in a folder as the system holds them, bytes and all.
QList<QByteArray> RawNames(const QString& folder) {
    QList<QByteArray> names;
    if (DIR* dir = ::opendir(QFile::encodeName(folder).constData())) {
        while (const dirent* entry = ::readdir(dir)) {
            const QByteArray name(entry->d_name);
            if (name != "." && name != "..")
                names << name;
        }
        ::closedir(dir);
    }
    return names;
}

TEST(FileNames, EveryByteStringComesBackAsItWas) {
    const struct {
        const char* Name;
        QByteArray Bytes;
        QString Shown; // DisplayFileName of the text
    } cases[] = {
        {"ascii", "serie.zfo", u"serie.zfo"_qs},
        {"utf-8", "s\xc3\xa9rie.zfo", u"série.zfo"_qs},
        {"latin-1", "s\xe9rie.zfo", u"s\uFFFDrie.zfo"_qs},
        {"byte-order mark", "\xef\xbb\xbfserie", u"\uFEFFserie"_qs},
        {"latin-1, then a byte-order mark", "\xe9\xef\xbb\xbf", u"\uFFFD\uFEFF"_qs},
        {"utf-8 then latin-1", "\xc3\xa9\xe9", u"é\uFFFD"_qs},
        {"cut short", "a\xc3", u"a\uFFFD"_qs},
        {"overlong slash", "\xc0\xaf", u"\uFFFD\uFFFD"_qs},
        {"encoded surrogate", "\xed\xa0\x80", u"\uFFFD\uFFFD\uFFFD"_qs},
        {"past U+10FFFF", "\xf4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"_qs},
        // U+10080 is the pair D800 DC80: its second half is no escaped byte.
        {"beyond the BMP", "\xf0\x90\x82\x80", QString::fromUtf8("\xf0\x90\x82\x80")},
        {"beyond the BMP, then a byte", "\xf0\x90\x82\x80\x80",
         QString::fromUtf8("\xf0\x90\x82\x80") + u"\uFFFD"_qs},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString name = FileNameFromNative(c.Bytes);
        EXPECT_EQ(NativeFileName(name), c.Bytes);
        EXPECT_EQ(DisplayFileName(name), c.Shown);
        if (c.Bytes.isValidUtf8() && !c.Bytes.startsWith("\xef\xbb\xbf")) {
            EXPECT_EQ(name, QFile::decodeName(c.Bytes));
        }
    }
    // Every string of one and of two bytes.
    for (int a = 0; a < 256; ++a) {
        const QByteArray one(1, char(a));
        ASSERT_EQ(NativeFileName(FileNameFromNative(one)), one) << a;
        for (int b = 0; b < 256; ++b) {
            const QByteArray two = one + char(b);
            ASSERT_EQ(NativeFileName(FileNameFromNative(two)), two) << a << ' ' << b;
        }
    }
}

// A file whose name is not UTF-8 (made on a system that used Latin-1) opens and saves under its
// own name, given as the command line gives it: bytes.
TEST(FileNames, AFileWhoseNameIsNotUtf8OpensAndSavesUnderThatName) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray raw = QFile::encodeName(dir.path()) + "/s\xe9rie.zfo";
    const int fd = ::open(raw.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "7+5=?@?=12\r\n", 12), 12);
    ASSERT_EQ(::close(fd), 0);
    const QString name = FileNameFromNative(raw);

    const TMemoText memo = LoadMemoText(name);
    EXPECT_EQ(memo.Text, u"7+5=?@?=12"_qs);
    EXPECT_EQ(memo.LineCount, 1);

    ReplaceFile(name, "9-9=?@?=0\r\n");
    EXPECT_EQ(RawNames(dir.path()), QList<QByteArray>{"s\xe9rie.zfo"});
    EXPECT_EQ(LoadMemoText(name).Text, u"9-9=?@?=0"_qs);

    // The message of a name that opens nothing shows the bytes it cannot show as U+FFFD.
    const QString missing = FileNameFromNative(QFile::encodeName(dir.path()) + "/\xe0t\xe9.zfo");
    try {
        (void)LoadMemoText(missing);
        ADD_FAILURE() << "a missing file opened";
    } catch (const EFOpenError& error) {
        EXPECT_EQ(error.ErrorMessage(), "Impossible d'ouvrir le fichier " + dir.path() +
                                            u"/\uFFFDt\uFFFD.zfo\u202F: fichier introuvable"_qs);
    }
}

} // namespace
