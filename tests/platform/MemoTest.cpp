#include "Memo.h"
#include "CapacityMessages.h"
#include "ErrorRecorder.h"
#include "EventWait.h"
#include "Printing.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolTip>
#include <QUrl>

#include <functional>
#include <optional>

namespace {

using ::PrintTo; // rows print as their names

// A file of exactly this many bytes, lines of 1,024 bytes LF included, the last one unended.
QByteArray FileOfSize(qint64 bytes) {
    const QByteArray line = QByteArray(1023, '7') + '\n';
    return line.repeated(qsizetype(bytes / line.size())) +
           QByteArray(qsizetype(bytes % line.size()), '7');
}

QByteArray Utf16LE(const QString& text) {
    return "\xFF\xFE" + QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

class MemoTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        SetErrorReport(&report);
        memo.resize(400, 300);
        memo.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&memo));
        memo.setFocus();
    }
    void TearDown() override {
        QToolTip::hideText();
        SetErrorReport(nullptr);
    }

    // The memo holds the file of these bytes, as opening it gives it.
    void Load(const QByteArray& bytes) {
        const QString path = dir.filePath(QStringLiteral("ouvert.zfo"));
        ASSERT_TRUE(WriteFile(path, bytes));
        memo.SetFileText(LoadMemoText(path));
        memo.document()->setModified(false);
        memo.document()->clearUndoRedoStacks();
    }
    // What a save writes opens again, and the size the memo keeps is its size.
    void ExpectSavedFileOpens() {
        const QByteArray saved = memo.FileBytes();
        EXPECT_EQ(memo.FileSize(), saved.size());
        const QString path = dir.filePath(QStringLiteral("enregistre.zfo"));
        ASSERT_TRUE(WriteFile(path, saved));
        EXPECT_NO_THROW((void)LoadMemoText(path));
    }
    void PlaceCursor(int line, int column) {
        const QTextBlock block = memo.document()->findBlockByNumber(line);
        QTextCursor cursor(block);
        cursor.setPosition(block.position() + (column < 0 ? block.length() - 1 : column));
        memo.setTextCursor(cursor);
    }
    void Select(int fromLine, int fromColumn, int toLine, int toColumn) {
        QTextCursor cursor(memo.document());
        cursor.setPosition(memo.document()->findBlockByNumber(fromLine).position() + fromColumn);
        cursor.setPosition(memo.document()->findBlockByNumber(toLine).position() + toColumn,
                           QTextCursor::KeepAnchor);
        memo.setTextCursor(cursor);
    }

    QTemporaryDir dir;
    TRecordedReport report;
    TMemo memo;
};

struct TEditCase {
    const char* Name;
    QByteArray File;
    QString Pasted;
    std::optional<TMemoLimit> Refused; // nothing: taken
};

// A paste after which the saved file would pass one of the limits that opening a file is held
// to is refused with the capacity message naming that limit, and the memo is left as it was;
// up to the limit it is taken, and the file it saves opens again. The cursor is at the end.
TEST_F(MemoTest, APastePastALimitIsRefusedWithItsMessageAndChangesNothing) {
    const QByteArray lines = QByteArray("\n").repeated(MemoLineCapacity - 1);
    const QByteArray accents = (QByteArray(1023, '\xE9') + '\n').repeated(2049);
    // One byte short of the most, in lines of 1,024 bytes ended by CR LF.
    const QByteArray crlf = (QByteArray(1022, '7') + "\r\n").repeated(MemoCapacity / 1024 - 1) +
                            QByteArray(1021, '7') + "\r\n";
    // Two bytes short of the most, after the mark.
    const QString line16 = QString(1023, u'7') + u'\n';
    const QByteArray utf16 = Utf16LE(line16.repeated((MemoCapacity / 2 - 2) / 1024) +
                                     QString((MemoCapacity / 2 - 2) % 1024, u'7'));
    const TEditCase cases[] = {
        {"a 20,000-character line", "1+1=?@?=2\r\n", QString(20'000, u'7'), TMemoLimit::LineLength},
        {"600,001 lines", "1+1=?@?=2\r\n", QStringLiteral("1\n").repeated(600'001),
         TMemoLimit::Lines},
        {"a line of the longest length", "", QString(MemoLineLength, u'7'), std::nullopt},
        {"one character past the longest line", QByteArray(MemoLineLength - 4, '7'),
         QStringLiteral("12345"), TMemoLimit::LineLength},
        {"as many lines as the memo takes", lines, QStringLiteral("\n"), std::nullopt},
        {"one line more", lines, QStringLiteral("\n\n"), TMemoLimit::Lines},
        {"a file of the most bytes", FileOfSize(MemoCapacity - 3), QStringLiteral("abc"),
         std::nullopt},
        {"one byte more", FileOfSize(MemoCapacity - 3), QStringLiteral("abcd"), TMemoLimit::Bytes},
        // A new line ends as the file ends its lines: CR LF is two bytes.
        {"a line end counted as the file ends its lines", crlf, QStringLiteral("\n"),
         TMemoLimit::Bytes},
        {"UTF-16, two bytes a character", utf16, QStringLiteral("ab"), TMemoLimit::Bytes},
        {"UTF-16 up to the most bytes", utf16, QStringLiteral("a"), std::nullopt},
        // A character that Windows-1252 has no byte for makes the whole file UTF-8.
        {"Windows-1252 made UTF-8 by the paste", accents, QStringLiteral("→"), TMemoLimit::Bytes},
        {"Windows-1252 it stays", accents, QStringLiteral("€"), std::nullopt},
    };
    for (const TEditCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_NO_FATAL_FAILURE(Load(c.File));
        memo.moveCursor(QTextCursor::End);
        const QString before = memo.toPlainText();
        report.Shown.clear();
        QGuiApplication::clipboard()->setText(c.Pasted);
        memo.paste();
        if (c.Refused) {
            EXPECT_EQ(report.Shown, QStringList{CapacityMessage(*c.Refused) + u'.'});
            EXPECT_EQ(memo.toPlainText(), before);
            EXPECT_FALSE(memo.document()->isUndoAvailable());
        } else {
            EXPECT_TRUE(report.Shown.isEmpty()) << report.Shown.join(u'|').toStdString();
            EXPECT_EQ(memo.toPlainText(), before + c.Pasted);
            ExpectSavedFileOpens();
        }
    }
}

struct TKeyCase {
    const char* Name;
    QByteArray File;
    int Line;
    int Column; // -1: the line's end
    Qt::Key Key;
    std::optional<TMemoLimit> Refused;
};

// A key after which the file would pass a limit does nothing; the message shows at the cursor,
// with no box to close at every key. A key that leaves a full file no worse (deleting in it)
// works.
TEST_F(MemoTest, AKeyPastALimitDoesNothingAndSaysWhyAtTheCursor) {
    const QByteArray longLines = QByteArray(10'000, '7') + '\n' + QByteArray(10'000, '8');
    const QByteArray shortLines = QByteArray(8'000, '7') + '\n' + QByteArray(8'000, '8');
    const QByteArray full = FileOfSize(MemoCapacity);
    const QByteArray manyLines = QByteArray("\n").repeated(MemoLineCapacity - 1) + "x";
    const TKeyCase cases[] = {
        {"a character on a full line", QByteArray(MemoLineLength, '7'), 0, -1, Qt::Key_7,
         TMemoLimit::LineLength},
        {"a character on a line one short", QByteArray(MemoLineLength - 1, '7'), 0, -1, Qt::Key_7,
         std::nullopt},
        {"Return on the last line the memo takes", manyLines, MemoLineCapacity - 1, -1,
         Qt::Key_Return, TMemoLimit::Lines},
        {"Backspace joining two lines into one too long", longLines, 1, 0, Qt::Key_Backspace,
         TMemoLimit::LineLength},
        {"Delete joining them", longLines, 0, -1, Qt::Key_Delete, TMemoLimit::LineLength},
        {"Backspace joining two lines that fit", shortLines, 1, 0, Qt::Key_Backspace, std::nullopt},
        {"a character in a full file", full, 0, 0, Qt::Key_A, TMemoLimit::Bytes},
        {"Backspace in a full file", full, 0, 5, Qt::Key_Backspace, std::nullopt},
    };
    for (const TKeyCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_NO_FATAL_FAILURE(Load(c.File));
        PlaceCursor(c.Line, c.Column);
        QToolTip::hideText(); // the note of the row before goes
        ASSERT_TRUE(RunUntil([] { return !QToolTip::isVisible(); }));
        const QString before = memo.toPlainText();
        QTest::keyClick(&memo, c.Key);
        EXPECT_TRUE(report.Shown.isEmpty());
        if (c.Refused) {
            EXPECT_EQ(memo.toPlainText(), before);
            EXPECT_FALSE(memo.document()->isUndoAvailable());
            EXPECT_TRUE(QToolTip::isVisible());
            EXPECT_EQ(QToolTip::text(), CapacityMessage(*c.Refused) + u'.');
        } else {
            EXPECT_NE(memo.toPlainText(), before);
            EXPECT_FALSE(QToolTip::isVisible());
            ExpectSavedFileOpens();
        }
    }
}

// A text dropped on the memo is held to the limits as a pasted one; the message waits for the
// drop to be over.
TEST_F(MemoTest, ADropPastALimitIsRefusedOnceTheDropIsOver) {
    ASSERT_NO_FATAL_FAILURE(Load("1+1=?@?=2\r\n"));
    // As a drag does: the memo takes it on entering, then the drop.
    const auto drop = [this](const QMimeData& data) {
        const QPoint at(5, 5);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(memo.viewport(), &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent event(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(memo.viewport(), &event);
        return true;
    };
    const QString before = memo.toPlainText();
    QMimeData data;
    data.setText(QString(20'000, u'7'));
    EXPECT_TRUE(drop(data));
    EXPECT_EQ(memo.toPlainText(), before);
    EXPECT_TRUE(report.Shown.isEmpty()); // not while the drag's source waits
    QApplication::processEvents();
    EXPECT_EQ(report.Shown, QStringList{CapacityMessage(TMemoLimit::LineLength) + u'.'});

    // Within the limits it goes in, where it was dropped.
    data.setText(QStringLiteral("2+2=?@?=4\n"));
    EXPECT_TRUE(drop(data));
    EXPECT_EQ(memo.toPlainText(), u"2+2=?@?=4\n1+1=?@?=2"_qs);

    // Files are for the window to open, not text to insert.
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(dir.filePath(QStringLiteral("cm1.zfo")))});
    EXPECT_FALSE(drop(files));
}

// "Couper" and "Supprimer" of the memo's menu remove a selection; one that would join two lines
// into one too long is refused.
TEST_F(MemoTest, CuttingFromTheMenuIsHeldToTheLongestLine) {
    const QByteArray file =
        QByteArray(10'000, '7') + "\r\nx\r\n" + QByteArray(10'000, '8') + "\r\n";
    const struct {
        const char* Action;
        int FromColumn; // on line 0, to line 2
        int ToColumn;
        bool Refused;
    } cases[] = {
        {"edit-delete", 9'000, 1'000, true},
        {"edit-cut", 9'000, 1'000, true},
        {"edit-delete", 2'000, 8'000, false},
        {"edit-cut", 2'000, 8'000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Action) + (c.Refused ? ", too long" : ", fits"));
        ASSERT_NO_FATAL_FAILURE(Load(file));
        report.Shown.clear();
        Select(0, c.FromColumn, 2, c.ToColumn);
        const QString before = memo.toPlainText();
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                memo.viewport()->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(memo.viewport(), &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        auto* action = menu->findChild<QAction*>(QLatin1String(c.Action));
        ASSERT_NE(action, nullptr);
        action->trigger();
        menu->close();
        if (c.Refused) {
            EXPECT_EQ(report.Shown, QStringList{CapacityMessage(TMemoLimit::LineLength) + u'.'});
            EXPECT_EQ(memo.toPlainText(), before);
        } else {
            EXPECT_TRUE(report.Shown.isEmpty());
            EXPECT_EQ(memo.document()->blockCount(), 1);
            EXPECT_EQ(memo.document()->firstBlock().text().size(), 4'000);
        }
    }
}

// A line copied and pasted back is the same line: a line separator stays in its line and a
// no-break space stays one, where Qt's own copy made them a line end and a space.
TEST_F(MemoTest, CopyAndPasteKeepTheCharactersOfTheLines) {
    ASSERT_NO_FATAL_FAILURE(Load("a\xE2\x80\xA9"
                                 "b\xC2\xA0"
                                 "c\r\nx"));
    memo.selectAll();
    memo.copy();
    memo.moveCursor(QTextCursor::End);
    memo.paste();
    QStringList lines;
    for (QTextBlock block = memo.document()->firstBlock(); block.isValid(); block = block.next())
        lines << block.text();
    EXPECT_EQ(lines, (QStringList{u"a\u2028b\u00A0c"_qs, u"xa\u2028b\u00A0c"_qs, u"x"_qs}));
    // The first line was not edited: it is written as it was read.
    EXPECT_TRUE(memo.FileBytes().startsWith("a\xE2\x80\xA9"
                                            "b\xC2\xA0"
                                            "c\r\nxa\xE2\x80\xA8"));
}

// The size the memo keeps through every kind of change is the size a save writes, and undoing
// every edit gives the file's bytes back, whatever the file's encoding and line ends.
TEST_F(MemoTest, TheSizeKeptIsTheSizeSavedThroughEveryChange) {
    const struct TSizeFile {
        const char* Name;
        QByteArray Bytes;
        // Undone edits give it back byte for byte; a line end other than the file's usual one
        // does not come back with an undone join (the usual one does).
        bool UndoneAsRead;
    } files[] = {
        {"UTF-8", "7+5=?@?=12\r\ncaf\xC3\xA9\r\n", true},
        {"UTF-8 with its mark, replaced characters",
         "\xEF\xBB\xBF"
         "a\nb\xE2\x80\xA9"
         "c\n\xEF\xB7\x90",
         true},
        {"the same form read twice, replaced once",
         "a\xE2\x80\xA8"
         "b\na\xE2\x80\xA9"
         "b\na\xE2\x80\xA8"
         "b\n",
         true},
        {"Windows-1252, mixed line ends",
         "caf\xE9\r\n\x80\nl\x92\r"
         "eau",
         false},
        {"UTF-16", Utf16LE(u"a\u2029b\r\n\U0001F600\r\nc"_qs), true},
        {"one empty line", "\r\n", true},
        {"empty", "", true},
    };
    // Positions kept inside the text, whatever its length.
    const auto at = [](QTextCursor& c, int position) {
        return std::min(position, c.document()->characterCount() - 1);
    };
    const std::function<void(QTextCursor&)> edits[] = {
        [&](QTextCursor& c) { c.setPosition(at(c, 1)), c.insertText(QStringLiteral("x\ny")); },
        [&](QTextCursor& c) {
            c.setPosition(0), c.setPosition(at(c, 3), QTextCursor::KeepAnchor);
            c.removeSelectedText();
        },
        [](QTextCursor& c) { c.movePosition(QTextCursor::End), c.insertText(u"é€→\U0001F600"_qs); },
        [](QTextCursor& c) { c.movePosition(QTextCursor::Start), c.insertBlock(); },
        [](QTextCursor& c) {
            c.select(QTextCursor::Document), c.insertText(QStringLiteral("a\n\nb"));
        },
    };
    for (const TSizeFile& file : files) {
        SCOPED_TRACE(file.Name);
        ASSERT_NO_FATAL_FAILURE(Load(file.Bytes));
        EXPECT_EQ(memo.FileBytes(), file.Bytes);
        EXPECT_EQ(memo.FileSize(), file.Bytes.size());
        QTextCursor cursor(memo.document());
        int done = 0;
        for (const auto& edit : edits) {
            edit(cursor);
            ++done;
            EXPECT_EQ(memo.FileSize(), memo.FileBytes().size()) << "after edit " << done;
        }
        for (int undone = 1; memo.document()->isUndoAvailable(); ++undone) {
            memo.undo();
            EXPECT_EQ(memo.FileSize(), memo.FileBytes().size()) << "after undo " << undone;
        }
        if (file.UndoneAsRead) {
            EXPECT_EQ(memo.FileBytes(), file.Bytes) << "every edit undone";
        }
        memo.redo();
        EXPECT_EQ(memo.FileSize(), memo.FileBytes().size()) << "after redo";
        memo.clear();
        EXPECT_EQ(memo.FileSize(), memo.FileBytes().size()) << "cleared";
    }
}

} // namespace
