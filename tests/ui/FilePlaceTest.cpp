#include "FormFixture.h"
#include "Roles.h"

#include "FileNames.h"

#include <QAction>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace {

// A file of count lines, each its own exercise "n+n=?@?=2n" from 1.
QByteArray NumberedLines(int count) {
    QByteArray bytes;
    for (int n = 1; n <= count; ++n)
        bytes += QByteArray::number(n) + '+' + QByteArray::number(n) +
                 "=?@?=" + QByteArray::number(2 * n) + "\r\n";
    return bytes;
}

} // namespace

// The file tab says where it is: the strip above the memo, the memo's current line, the title.
class FilePlaceTest : public FormTest {
protected:
    void Open(const QString& path) {
        dialogs.Answers.push_back(path);
        Find<QAction>(Role::Ouvrir)->trigger();
        QApplication::processEvents();
    }

    QPlainTextEdit* Memo() const { return Find<QPlainTextEdit>(Role::Memo); }

    // Line index is the one on display, in the strip, as the memo's current and highlighted
    // line, and in view.
    void ExpectAt(std::int32_t index, const QString& strip, const std::string& when) const {
        EXPECT_EQ(form->ViewerState().LineIndex, index) << when;
        EXPECT_EQ(Text(Role::PositionFichier), strip) << when;
        QPlainTextEdit* memo = Memo();
        EXPECT_EQ(memo->textCursor().blockNumber(), index) << when;
        EXPECT_EQ(memo->textCursor().positionInBlock(), 0) << when;
        const QList<QTextEdit::ExtraSelection> marks = memo->extraSelections();
        ASSERT_EQ(marks.size(), 1) << when;
        const QTextBlock block = memo->document()->findBlockByNumber(index);
        EXPECT_EQ(marks[0].cursor.selectionStart(), block.position()) << when;
        // The whole line, up to the next one's start.
        EXPECT_EQ(marks[0].cursor.selectionEnd(), std::min(block.position() + block.length(),
                                                           memo->document()->characterCount() - 1))
            << when;
        EXPECT_TRUE(marks[0].format.property(QTextFormat::FullWidthSelection).toBool()) << when;
        EXPECT_TRUE(memo->viewport()->rect().contains(memo->cursorRect(QTextCursor(block))))
            << when;
    }
};

TEST_F(FilePlaceTest, SteppingShowsTheLineInTheStripTheMemoAndTheTitle) {
    EXPECT_TRUE(Text(Role::PositionFichier).isEmpty()) << "no file yet";
    const QString path = Write("séries de lundi.zfo", NumberedLines(200));
    Open(path);
    const QString name = QStringLiteral("séries de lundi.zfo");
    EXPECT_EQ(form->windowTitle(), name + QStringLiteral(" — Zifrano 1"));
    EXPECT_EQ(Find<QLabel>(Role::PositionFichier)->toolTip(), path);
    ExpectAt(0, name + QStringLiteral(" — ligne 1 sur 200"), "opened");

    // Far past the memo's first screen: every step scrolls its line into view.
    for (int step = 1; step <= 150; ++step)
        Click(Role::FichierAvancer);
    ExpectAt(150, name + QStringLiteral(" — ligne 151 sur 200"), "150 steps on");
    EXPECT_EQ(Text(Role::Question), QStringLiteral("151+151=?"));
    for (int step = 1; step <= 100; ++step)
        Click(Role::FichierReculer);
    ExpectAt(50, name + QStringLiteral(" — ligne 51 sur 200"), "100 steps back");
    Click(Role::VoirSolution);
    ExpectAt(50, name + QStringLiteral(" — ligne 51 sur 200"), "answer shown");
    Memo()->verticalScrollBar()->setValue(Memo()->verticalScrollBar()->maximum());
    Click(Role::FichierReculer);
    ExpectAt(49, name + QStringLiteral(" — ligne 50 sur 200"), "scrolled away, one back");

    // The title names the file while its tab is shown, and only then.
    auto* pages = Find<QTabWidget>(Role::Onglets);
    Find<QAction>(Role::Operations)->trigger();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Zifrano 1"));
    pages->setCurrentWidget(Find<QWidget>(Role::OngletFichier));
    EXPECT_EQ(form->windowTitle(), name + QStringLiteral(" — Zifrano 1"));

    // Another file opened while the tab is shown renames it.
    Open(Write("b.zfo", NumberedLines(3)));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("b.zfo — Zifrano 1"));
    ExpectAt(0, QStringLiteral("b.zfo — ligne 1 sur 3"), "second file");
    Click(Role::FichierAvancer);
    Click(Role::FichierAvancer);
    Click(Role::FichierAvancer); // the last line stays
    ExpectAt(2, QStringLiteral("b.zfo — ligne 3 sur 3"), "at the end");
    EXPECT_TRUE(report.Shown.isEmpty());
}

TEST_F(FilePlaceTest, TheFileTabWithoutAFileKeepsTheProgramsTitle) {
    Find<QTabWidget>(Role::Onglets)->setCurrentWidget(Find<QWidget>(Role::OngletFichier));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Zifrano 1"));
    EXPECT_TRUE(Memo()->extraSelections().isEmpty());

    // A failed opening leaves everything as it was.
    dialogs.Answers.push_back(Path("absent.zfo"));
    Find<QAction>(Role::Ouvrir)->trigger();
    EXPECT_EQ(report.Shown.size(), 1);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Zifrano 1"));
    EXPECT_TRUE(Text(Role::PositionFichier).isEmpty());
}

// A name that is not UTF-8 (a USB stick written elsewhere) shows its stray byte as U+FFFD in the
// strip, the tool tip and the title, as the messages show it.
TEST_F(FilePlaceTest, ANameThatIsNotUtf8ShowsItsStrayBytesAsReplacementCharacters) {
    const QByteArray raw = QFile::encodeName(dir.path()) + "/s\xe9rie.zfo";
    const int fd = ::open(raw.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "7+5=?@?=12\r\n", 12), 12);
    ASSERT_EQ(::close(fd), 0);
    form->OpenExerciseFile(FileNameFromNative(raw));
    const QString shown = u"s\uFFFDrie.zfo"_qs;
    EXPECT_EQ(Text(Role::PositionFichier), shown + QStringLiteral(" — ligne 1 sur 1"));
    EXPECT_EQ(Find<QLabel>(Role::PositionFichier)->toolTip(), dir.path() + u'/' + shown);
    EXPECT_EQ(form->windowTitle(), shown + QStringLiteral(" — Zifrano 1"));
    EXPECT_EQ(Text(Role::Question), QStringLiteral("7+5=?"));
    EXPECT_TRUE(report.Shown.isEmpty());
}

// An edit keeps the highlight on the line number on display, without moving the cursor the
// user types at.
TEST_F(FilePlaceTest, AnEditKeepsTheHighlightOnTheLineOnDisplay) {
    Open(Write("e.zfo", NumberedLines(10)));
    Click(Role::FichierAvancer);
    Click(Role::FichierAvancer);
    ExpectAt(2, QStringLiteral("e.zfo — ligne 3 sur 10"), "before the edit");

    QPlainTextEdit* memo = Memo();
    memo->setFocus();
    memo->moveCursor(QTextCursor::Start);
    QTest::keyClicks(memo, QStringLiteral("0+0=?@?=0"));
    QTest::keyClick(memo, Qt::Key_Return);
    EXPECT_EQ(memo->textCursor().blockNumber(), 1) << "typing goes on where it was";
    const QList<QTextEdit::ExtraSelection> marks = memo->extraSelections();
    ASSERT_EQ(marks.size(), 1);
    EXPECT_EQ(memo->document()->findBlock(marks[0].cursor.selectionStart()).blockNumber(), 2);
    EXPECT_EQ(marks[0].cursor.selectedText(), QStringLiteral("2+2=?@?=4\u2029"));

    memo->setPlainText(QStringLiteral("one line"));
    EXPECT_TRUE(memo->extraSelections().isEmpty()) << "line 3 is gone";
    memo->setPlainText(QStringLiteral("first\nsecond"));
    Click(Role::FichierReculer);
    ExpectAt(1, QStringLiteral("e.zfo — ligne 2 sur 10"), "stepping back");
}

TEST_F(FilePlaceTest, AnEmptyFileAndALongNameStillFitTheStrip) {
    Open(Write("vide.zfo", ""));
    EXPECT_EQ(Text(Role::PositionFichier), QStringLiteral("vide.zfo — vide"));

    const QString longName = QStringLiteral(
        "une série d'exercices au nom bien trop long pour tenir dans la bande du mémo.zfo");
    Open(Write(longName, NumberedLines(12)));
    const QLabel* strip = Find<QLabel>(Role::PositionFichier);
    const QString shown = strip->text();
    EXPECT_TRUE(shown.endsWith(QStringLiteral(" — ligne 1 sur 12"))) << shown.toStdString();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("une série"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
    EXPECT_LT(QFontMetrics(strip->font()).horizontalAdvance(shown),
              strip->contentsRect().width() - strip->indent());
    EXPECT_EQ(strip->toolTip(), Path(longName));
    EXPECT_EQ(strip->textFormat(), Qt::PlainText);
    EXPECT_EQ(form->windowTitle(), longName + QStringLiteral(" — Zifrano 1"));
    EXPECT_TRUE(report.Shown.isEmpty());
}
