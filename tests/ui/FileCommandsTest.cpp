// Where the dialogs start, the question before replacing a file, keeping the file tab's edits,
// printing what the tab shows, and the standard keys of "Fichier".

#include "ActiveWindow.h"
#include "FormFixture.h"
#include "Roles.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>

#include <unistd.h>

namespace {

class FileCommandsTest : public FormTest {
protected:
    void CreateAdditions(int count) {
        Find<TSpinEdit>(Role::Additions.Count)->setValue(count);
        Click(Role::Creer);
    }
};

// The program's folder is the test's build folder: its owner may write there, as on a USB stick;
// another user may not, as in an installed program's folder, and the dialogs then start in the
// documents folder, or at home while there is none (Qt would open a missing folder's as the
// current folder, wherever the program was started from). As root the test takes the effective
// identity of nobody for the dialogs (a forked child could not run the window).
TEST_F(FileCommandsTest, StartsInTheProgramFolderOnlyWhenItIsWritable) {
    const QString program = QCoreApplication::applicationDirPath();
    Click(Role::Enregistrer);
    Find<QAction>(Role::Ouvrir)->trigger();
    if (::geteuid() != 0 || QFileInfo(program).permissions() & QFile::WriteOther)
        GTEST_SKIP() << "needs root, and a build folder others may not write";
    // A home of the test's, open to nobody, who must see whether it holds a documents folder.
    const QString home = Path(QStringLiteral("maison"));
    ASSERT_TRUE(QDir().mkpath(home));
    for (const QString& folder : {dir.path(), home})
        ASSERT_TRUE(QFile::setPermissions(folder, QFile::permissions(folder) | QFile::ExeOther |
                                                      QFile::ReadOther));
    const QByteArray oldHome = qgetenv("HOME");
    const auto restoreHome = qScopeGuard([&oldHome] { qputenv("HOME", oldHome); });
    qputenv("HOME", home.toLocal8Bit());
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    ASSERT_EQ(documents, home + QStringLiteral("/Documents"));
    const auto asNobody = [this] {
        ASSERT_EQ(::setegid(65534), 0);
        ASSERT_EQ(::seteuid(65534), 0);
        Click(Role::Enregistrer);
        Find<QAction>(Role::Ouvrir)->trigger();
        const bool restored = ::seteuid(0) == 0 && ::setegid(0) == 0;
        ASSERT_TRUE(restored);
    };
    asNobody();
    ASSERT_TRUE(QDir(home).mkdir(QStringLiteral("Documents")));
    asNobody();
    ASSERT_EQ(dialogs.Requests.size(), 6u);
    EXPECT_EQ(dialogs.Requests[0].InitialDir, program);
    EXPECT_EQ(dialogs.Requests[1].InitialDir, program);
    EXPECT_EQ(dialogs.Requests[2].InitialDir, home);
    EXPECT_EQ(dialogs.Requests[3].InitialDir, home);
    EXPECT_EQ(dialogs.Requests[4].InitialDir, documents);
    EXPECT_EQ(dialogs.Requests[5].InitialDir, documents);
}

// The folder chosen last in either dialog is where both start, in the next window too; one that
// has gone since gives the program's folder again.
TEST_F(FileCommandsTest, TheLastFolderIsKeptForBothDialogsAcrossWindows) {
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("classe/cm1")));
    const QString folder = Path(QStringLiteral("classe/cm1"));
    CreateAdditions(3);
    Save(folder + QStringLiteral("/lundi"));
    ASSERT_TRUE(QFileInfo::exists(folder + QStringLiteral("/lundi.zfo")));

    form = std::make_unique<TForm1>(services); // as the next lesson's run
    Open(std::nullopt);
    Save(std::nullopt);
    ASSERT_EQ(dialogs.Requests.size(), 3u);
    EXPECT_EQ(dialogs.Requests[0].InitialDir, QCoreApplication::applicationDirPath());
    EXPECT_EQ(dialogs.Requests[1].InitialDir, folder);
    EXPECT_EQ(dialogs.Requests[2].InitialDir, folder); // a cancel keeps the folder

    const QString other = Write(QStringLiteral("mardi.zfo"), "1+1=?@?=2\r\n");
    Open(other);
    Save(std::nullopt);
    EXPECT_EQ(dialogs.Requests[4].InitialDir, dir.path());

    ASSERT_TRUE(QDir(folder).removeRecursively());
    Open(folder + QStringLiteral("/absent.zfo")); // fails to open, the folder is remembered
    Save(std::nullopt);
    EXPECT_EQ(dialogs.Requests.back().InitialDir, QCoreApplication::applicationDirPath());
    EXPECT_EQ(report.Shown.size(), 1);
}

// "Enregistrer" onto yesterday's file asks first: "No" leaves it byte for byte, "Yes" replaces
// it. A new name is not asked about.
TEST_F(FileCommandsTest, ReplacingAFileAsksFirst) {
    const QByteArray yesterday = "1+1=?@?=2\r\n2+2=?@?=4\r\n";
    const QString path = Write(QStringLiteral("hier.zfo"), yesterday);
    CreateAdditions(5);
    ASSERT_TRUE(dialogs.Requests.empty());

    dialogs.Confirmations = {false};
    Save(Path(QStringLiteral("hier")));
    EXPECT_EQ(dialogs.Asked, std::vector<QString>{path});
    EXPECT_TRUE(dialogs.Requests.back().ConfirmOverwrite);
    EXPECT_EQ(ReadAll(path), yesterday);

    dialogs.Confirmations = {true};
    Save(path);
    EXPECT_EQ(dialogs.Asked.size(), 2u);
    EXPECT_EQ(ReadAll(path).count("\r\n"), 5);

    Save(Path(QStringLiteral("nouveau.zfo")));
    EXPECT_EQ(dialogs.Asked.size(), 2u);
    EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("nouveau.zfo"))));
    EXPECT_TRUE(report.Shown.isEmpty());
}

// A save that went through says so in the status bar for a few seconds, the file by its name; a
// failed one only in its error box.
TEST_F(FileCommandsTest, ASaveSaysSoInTheStatusBarForAFewSeconds) {
    auto* bar = Find<QStatusBar>(Role::BarreEtat);
    auto* note = bar->findChild<QLabel*>(QStringLiteral("NoteEnregistre"));
    ASSERT_NE(note, nullptr);
    CreateAdditions(2);
    Save(Path(QStringLiteral("absent/cm1.zfo")));
    EXPECT_EQ(report.Shown.size(), 1);
    EXPECT_TRUE(bar->isHidden());
    for (const bool fileTab : {false, true}) {
        SCOPED_TRACE(fileTab);
        if (fileTab) {
            Open(Write(QStringLiteral("ce2.zfo"), "1+1=?@?=2\r\n"));
            Find<QAction>(Role::EnregistrerFichier)->trigger();
        } else {
            Save(Path(QStringLiteral("cm1.zfo")));
        }
        EXPECT_EQ(note->text(), fileTab ? QStringLiteral("Enregistré\u202F: ce2.zfo")
                                        : QStringLiteral("Enregistré\u202F: cm1.zfo"));
        EXPECT_FALSE(bar->isHidden());
        EXPECT_TRUE(form->SavedNote().Timer().isActive());
        EXPECT_EQ(form->SavedNote().Timer().interval(), TSavedNote::kShownMs);
        const_cast<TSavedNote&>(form->SavedNote()).Clear();
        EXPECT_TRUE(bar->isHidden()) << "nothing else to say: the bar goes again";
    }
    EXPECT_EQ(report.Shown.size(), 1);
}

// Each failure names the file's full path once: on the second line, or in the message of an open
// that failed, which says why.
TEST_F(FileCommandsTest, ErrorMessagesNameTheFileOnce) {
    CreateAdditions(2);
    const QString missingFolder = Path(QStringLiteral("absent/serie.zfo"));
    Save(missingFolder);
    const QString missingFile = Path(QStringLiteral("absent.zfo"));
    Open(missingFile);
    // The open file turned into a folder: "Enregistrer le fichier" cannot replace it.
    const QString opened = Write(QStringLiteral("ouvert.zfo"), "1+1=?@?=2\r\n");
    Open(opened);
    ASSERT_TRUE(QFile::remove(opened));
    ASSERT_TRUE(QDir().mkdir(opened));
    Find<QAction>(Role::EnregistrerFichier)->trigger();
    EXPECT_EQ(
        report.Shown,
        QStringList({QStringLiteral("Fichier introuvable.\n") + missingFolder,
                     QStringLiteral("Impossible d'ouvrir le fichier %1\u202F: fichier introuvable.")
                         .arg(missingFile),
                     QStringLiteral("Impossible de remplacer ce qui n'est pas un fichier "
                                    "ordinaire.\n") +
                         opened}));
}

// "Enregistrer le fichier" writes the memo's lines back in the encoding the file was read in,
// each ended as the file ends its lines, and the last one ended only if the file's was; an
// edit that Windows-1252 cannot hold makes it UTF-8.
TEST_F(FileCommandsTest, SavingTheFileWritesTheMemosLinesInTheFilesEncoding) {
    const struct {
        const char* Name;
        QByteArray Bytes;
        QString Added;
        QByteArray Written;
    } cases[] = {
        {"utf8", "7+5=?@?=12\n", QStringLiteral("Écris 3×4@12"),
         "7+5=?@?=12\n\xC3\x89"
         "cris 3\xC3\x97"
         "4@12\n"},
        {"cp1252", "caf\xE9@1\r", QStringLiteral("\u20AC 5@5"), "caf\xE9@1\r\x80 5@5\r"},
        {"cp1252ToUtf8", "caf\xE9@1", QStringLiteral("3\u22124@-1"),
         "caf\xC3\xA9@1\r\n3\xE2\x88\x92"
         "4@-1"},
    };
    auto* memo = Find<QPlainTextEdit>(Role::Memo);
    auto* save = Find<QAction>(Role::EnregistrerFichier);
    EXPECT_FALSE(save->isEnabled()); // no file open
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = Write(QString::fromLatin1(c.Name) + ".zfo", c.Bytes);
        Open(path);
        EXPECT_TRUE(save->isEnabled());
        memo->moveCursor(QTextCursor::End);
        memo->insertPlainText(u'\n' + c.Added);
        save->trigger();
        EXPECT_EQ(ReadAll(path), c.Written);
    }
    EXPECT_TRUE(question.Asked.empty()); // each was saved before the next was opened
    EXPECT_TRUE(report.Shown.isEmpty());
}

// A file's lines as bytes: how its encoding writes an ASCII text, its mark, and each line with
// its end.
struct TFileLines {
    const char* Name;
    QByteArray (*Ascii)(const char*);
    QByteArray Mark;
    std::vector<std::pair<QByteArray, QByteArray>> Lines; // a line's bytes and its end's

    [[nodiscard]] QByteArray Bytes(std::size_t edited = SIZE_MAX, const char* edit = "") const {
        QByteArray bytes = Mark;
        for (std::size_t i = 0; i < Lines.size(); ++i)
            bytes += (i == edited ? Ascii(edit) : Lines[i].first) + Lines[i].second;
        return bytes;
    }
};

QByteArray Ascii8(const char* text) {
    return QByteArray(text);
}
QByteArray Ascii16LE(const char* text) {
    QByteArray bytes;
    for (const char* c = text; *c; ++c)
        bytes += QByteArray(1, *c) + QByteArray(1, '\0');
    return bytes;
}
QByteArray Ascii16BE(const char* text) {
    QByteArray bytes;
    for (const char* c = text; *c; ++c)
        bytes += QByteArray(1, '\0') + QByteArray(1, *c);
    return bytes;
}

// Opened and saved untouched, a file is written back byte for byte; with one line edited, that
// line is written as edited and every other one as it was read: its characters (those the memo
// had to replace included), its line end, the file's encoding and mark, and the last line's end
// or none.
TEST_F(FileCommandsTest, SavingLeavesEveryLineNotEditedAsItWasRead) {
    const QByteArray nul(1, '\0');
    const TFileLines files[] = {
        {"UTF-8, CR LF",
         Ascii8,
         "",
         {{"7+5=?@?=12", "\r\n"}, {"caf\xC3\xA9@1", "\r\n"}, {"9-9=?@?=0", "\r\n"}}},
        {"UTF-8 with its mark, LF, last line unended",
         Ascii8,
         "\xEF\xBB\xBF",
         {{"3\xC3\x97"
           "4@12",
           "\n"},
          {"1+1=?@?=2", "\n"},
          {"\xE2\x82\xAC 5@5", ""}}},
        {"Windows-1252, CR",
         Ascii8,
         "",
         {{"caf\xE9@1", "\r"},
          {"\x80 5@5", "\r"},
          {"l\x92"
           "eau\xA0@2",
           "\r"}}},
        {"Windows-1252, undefined bytes",
         Ascii8,
         "",
         {{"\x81\x8D\x8F", "\r\n"}, {"\x90\x9D", "\r\n"}, {"x", "\r\n"}}},
        {"UTF-16LE",
         Ascii16LE,
         "\xFF\xFE",
         {{Ascii16LE("7+5=?@?=12"), Ascii16LE("\r\n")},
          {"\xAC\x20" + Ascii16LE(" 3") + "\xD7" + nul + Ascii16LE("4"), Ascii16LE("\r\n")},
          {QByteArray("\x3D\xD8\x00\xDE", 4), Ascii16LE("\r\n")}}},
        {"UTF-16BE, last line unended",
         Ascii16BE,
         "\xFE\xFF",
         {{Ascii16BE("7+5=?@?=12"), Ascii16BE("\r\n")},
          {nul + "\xE9" + nul + "@" + nul + "1", Ascii16BE("\r\n")},
          {Ascii16BE("9-9=?@?=0"), ""}}},
        {"UTF-16LE, a lone surrogate and U+2029",
         Ascii16LE,
         "\xFF\xFE",
         {{QByteArray("a\0\x00\xD8", 4), Ascii16LE("\n")},
          {Ascii16LE("1+1"), Ascii16LE("\n")},
          {QByteArray("\x29\x20", 2) + "b" + nul, Ascii16LE("\n")}}},
        {"U+2029, U+FDD0 and U+FDD1 in UTF-8",
         Ascii8,
         "",
         {{"a\xE2\x80\xA9"
           "b@c",
           "\r\n"},
          {"1+1=?@?=2", "\r\n"},
          {"d\xEF\xB7\x90"
           "e\xEF\xB7\x91"
           "f",
           "\r\n"}}},
        {"mixed line ends", Ascii8, "", {{"a", "\r\n"}, {"b", "\n"}, {"c", "\r"}, {"d", "\r\n"}}},
        {"empty lines", Ascii8, "", {{"", "\r\n"}, {"", "\r\n"}, {"", "\r\n"}}},
        {"one empty line", Ascii8, "", {{"", "\n"}}},
        {"a mark alone", Ascii8, "\xEF\xBB\xBF", {}},
        {"a UTF-16 mark alone", Ascii16LE, "\xFF\xFE", {}},
        {"empty", Ascii8, "", {}},
    };
    auto* memo = Find<QPlainTextEdit>(Role::Memo);
    auto* save = Find<QAction>(Role::EnregistrerFichier);
    for (const TFileLines& file : files) {
        SCOPED_TRACE(file.Name);
        const QString path = Write(QStringLiteral("lignes.zfo"), file.Bytes());
        Open(path);
        save->trigger();
        EXPECT_EQ(ReadAll(path), file.Bytes()) << "saved untouched";
        if (file.Lines.size() < 2)
            continue;
        QTextCursor line(memo->document()->findBlockByNumber(1));
        line.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        line.insertText(QStringLiteral("2+2=?@?=4"));
        save->trigger();
        EXPECT_EQ(ReadAll(path), file.Bytes(1, "2+2=?@?=4")) << "line 1 edited";
    }
    EXPECT_TRUE(report.Shown.isEmpty());
}

// A UTF-16 file of an odd number of bytes lost half of its last character: it opens, every
// whole line as it was, the report says what became of the last character, and a save writes
// a whole file.
TEST_F(FileCommandsTest, AUtf16FileCutInACharacterOpensAndSaysSo) {
    const QByteArray cut("\xFF\xFE"
                         "1\0+\0"
                         "1\0\r\0\n\0"
                         "2\0\xAC",
                         15);
    const QString path = Write(QStringLiteral("coupe.zfo"), cut);
    Open(path);
    EXPECT_EQ(
        report.Shown,
        QStringList{QStringLiteral("Le fichier %1 est incomplet\u202F: son dernier caractère, "
                                   "coupé, est remplacé par « \uFFFD ».")
                        .arg(path)});
    EXPECT_EQ(Find<QPlainTextEdit>(Role::Memo)->toPlainText(), u"1+1\n2\uFFFD"_qs);
    EXPECT_EQ(form->ViewerState().LineCount, 2);
    Find<QAction>(Role::EnregistrerFichier)->trigger();
    EXPECT_EQ(ReadAll(path), cut.left(14) + QByteArray("\xFD\xFF", 2));
}

struct TUnsavedCase {
    const char* Name;
    TUnsavedAnswer Answer;
    bool Closes;  // the window closes, or the other file opens
    bool Written; // the edits reach the file
};

class UnsavedEditsTest : public FileCommandsTest,
                         public testing::WithParamInterface<TUnsavedCase> {};

// Closing the window, or opening another file, with edits not saved asks first.
TEST_P(UnsavedEditsTest, AsksBeforeTheEditsAreLost) {
    const TUnsavedCase& c = GetParam();
    const QByteArray original = "1+1=?@?=2\r\n";
    const QString path = Write(QStringLiteral("lundi.zfo"), original);
    const QString other = Write(QStringLiteral("mardi.zfo"), "9-9=?@?=0\r\n");
    auto* memo = Find<QPlainTextEdit>(Role::Memo);
    for (const bool closing : {false, true}) {
        SCOPED_TRACE(closing ? "closing" : "opening");
        Open(path);
        memo->moveCursor(QTextCursor::End);
        memo->insertPlainText(QStringLiteral("\n2+2=?@?=4"));
        question.Answers = {c.Answer};
        question.Asked.clear();
        if (closing) {
            EXPECT_EQ(form->close(), c.Closes);
            form->show();
        } else {
            Open(other);
            EXPECT_EQ(form->ViewerState().Path, c.Closes ? other : path);
            EXPECT_EQ(dialogs.Requests.size(), c.Closes ? 2u : 1u);
        }
        EXPECT_EQ(question.Asked, std::vector<QString>{path});
        EXPECT_EQ(ReadAll(path), c.Written ? QByteArray("1+1=?@?=2\r\n2+2=?@?=4\r\n") : original);
        ASSERT_TRUE(WriteFile(path, original));
        dialogs.Answers.clear();
        dialogs.Requests.clear();
    }
    // Nothing edited: nothing asked.
    Open(path);
    question.Asked.clear();
    EXPECT_TRUE(form->close());
    EXPECT_TRUE(question.Asked.empty());
    EXPECT_TRUE(report.Shown.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Answers, UnsavedEditsTest,
    testing::Values(TUnsavedCase{"Enregistrer", TUnsavedAnswer::Save, true, true},
                    TUnsavedCase{"NePasEnregistrer", TUnsavedAnswer::Discard, true, false},
                    TUnsavedCase{"Annuler", TUnsavedAnswer::Cancel, false, false}),
    [](const testing::TestParamInfo<TUnsavedCase>& info) { return std::string(info.param.Name); });

// The real question box: its three buttons, Escape for "Annuler".
TEST(UnsavedQuestionBox, HasTheThreeAnswers) {
    const struct {
        const char* Button;
        TUnsavedAnswer Answer;
    } cases[] = {{"Enregistrer", TUnsavedAnswer::Save},
                 {"Ne pas enregistrer", TUnsavedAnswer::Discard},
                 {"Annuler", TUnsavedAnswer::Cancel},
                 {nullptr, TUnsavedAnswer::Cancel}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Button ? c.Button : "Escape");
        QStringList buttons;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_TRUE(box);
            for (QAbstractButton* b : box->buttons())
                buttons << b->text();
            if (!c.Button) {
                QTest::keyClick(box, Qt::Key_Escape);
                return;
            }
            for (QAbstractButton* b : box->buttons())
                if (b->text() == QString::fromUtf8(c.Button))
                    b->click();
        });
        EXPECT_EQ(UnsavedQuestion().Ask(QStringLiteral("/d/lundi.zfo"), nullptr), c.Answer);
        buttons.sort();
        EXPECT_EQ(buttons, QStringList({QStringLiteral("Annuler"), QStringLiteral("Enregistrer"),
                                        QStringLiteral("Ne pas enregistrer")}));
    }
}

// Answers the next modal dialog: what it was, and for a print dialog a PDF file to print to (and
// the file it offered).
class TModalAnswer {
public:
    explicit TModalAnswer(QString pdf = {}) : pdf_(std::move(pdf)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            Seen << modal->metaObject()->className();
            if (auto* box = qobject_cast<QMessageBox*>(modal))
                Texts << box->text();
            auto* print = qobject_cast<QPrintDialog*>(modal);
            auto* file = print ? print->findChild<QLineEdit*>(QStringLiteral("filename")) : nullptr;
            if (file && !pdf_.isEmpty()) {
                Offered << file->text();
                file->setText(pdf_);
                print->accept();
            } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
                dialog->reject();
            }
        });
        timer_.start(10);
    }
    QStringList Seen;
    QStringList Texts;
    QStringList Offered;

private:
    QString pdf_;
    QTimer timer_;
};

class FileShortcutsTest : public TActiveWindow<FileCommandsTest> {
protected:
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        // A dialog shown before took the activation; shortcuts go to the active window.
        QApplication::setActiveWindow(form.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        QTest::keyClick(form.get(), static_cast<Qt::Key>(key), modifiers);
        QApplication::processEvents();
    }
    void Press(const char* role) { Find<QAction>(role)->trigger(); }
};

// On the file tab "Imprimer la fiche…" prints the memo's lines as they are now, and their
// answers on the "Corrigé" page; with nothing to print on the tab shown, it is off.
TEST_F(FileShortcutsTest, PrintingFollowsTheTab) {
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    auto* print = Find<QAction>(Role::Imprimer);
    EXPECT_FALSE(print->isEnabled()); // no set yet
    Open(Write(QStringLiteral("fiche.zfo"), "  \r\n"));
    EXPECT_FALSE(print->isEnabled()); // a file of blank lines
    auto* memo = Find<QPlainTextEdit>(Role::Memo);
    memo->setPlainText(QStringLiteral("17+25=?@?=42\n\nQuel est le double de 8 ?@16"));
    EXPECT_TRUE(print->isEnabled());
    Find<QTabWidget>(Role::Onglets)->setCurrentWidget(Find<QWidget>(Role::OngletCreation));
    EXPECT_FALSE(print->isEnabled()); // the creation tab has no set
    CreateAdditions(3);
    EXPECT_TRUE(print->isEnabled());
    Find<QTabWidget>(Role::Onglets)->setCurrentWidget(Find<QWidget>(Role::OngletFichier));

    const QString pdf = Path(QStringLiteral("fiche.pdf"));
    {
        TModalAnswer answer(pdf);
        Press(Role::Imprimer);
        EXPECT_EQ(answer.Seen, QStringList{QStringLiteral("QPrintDialog")});
    }
    ASSERT_TRUE(QFileInfo::exists(pdf));
    QProcess run;
    run.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(run.waitForFinished(30000));
    const QString text = QString::fromUtf8(run.readAllStandardOutput()).simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("2 exercices"))) << text.toStdString();
    // Typeset as the séance shows it, the term to find as "…", completed in the key.
    EXPECT_TRUE(text.contains(QStringLiteral("17 + 25 = …"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Quel est le double de 8 ?"))) << text.toStdString();
    const qsizetype key = text.indexOf(QStringLiteral("Corrigé"));
    ASSERT_GE(key, 0);
    EXPECT_TRUE(text.indexOf(QStringLiteral("17 + 25 = 42"), key) > key);
    EXPECT_TRUE(text.indexOf(QStringLiteral("16"), key) > key);
    EXPECT_FALSE(text.contains(QStringLiteral("?=42"))); // the key gives the bare answer

    // The next sheet is offered the same file, not the home folder's again.
    {
        TModalAnswer answer(Path(QStringLiteral("encore.pdf")));
        Press(Role::Imprimer);
        EXPECT_EQ(answer.Offered, QStringList{pdf});
    }
    EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("encore.pdf"))));
    EXPECT_TRUE(report.Shown.isEmpty());
}

// Ctrl+O, Ctrl+S (the set, or the file on the file tab), Ctrl+P, F1 and Ctrl+Q each run their
// command, and "Raccourcis clavier" lists them with the keys of the other menus.
TEST_F(FileShortcutsTest, EachStandardKeyRunsItsCommand) {
    Key(Qt::Key_O);
    ASSERT_EQ(dialogs.Requests.size(), 1u);
    EXPECT_FALSE(dialogs.Requests.back().Save);

    CreateAdditions(2);
    form->activateWindow();
    dialogs.Answers = {Path(QStringLiteral("serie.zfo"))};
    Key(Qt::Key_S);
    ASSERT_EQ(dialogs.Requests.size(), 2u);
    EXPECT_TRUE(dialogs.Requests.back().Save);
    EXPECT_EQ(ReadAll(Path(QStringLiteral("serie.zfo"))).count("\r\n"), 2);

    Open(Path(QStringLiteral("serie.zfo")));
    auto* memo = Find<QPlainTextEdit>(Role::Memo);
    memo->setPlainText(QStringLiteral("1+1=?@?=2"));
    memo->setFocus(); // the keys work while the teacher types in the memo
    Key(Qt::Key_S);
    EXPECT_EQ(dialogs.Requests.size(), 3u); // no dialog: the file is saved where it is
    EXPECT_EQ(ReadAll(Path(QStringLiteral("serie.zfo"))), QByteArray("1+1=?@?=2\r\n"));

    {
        TModalAnswer answer;
        Key(Qt::Key_P);
        EXPECT_EQ(answer.Seen, QStringList{QStringLiteral("QPrintDialog")});
    }
    {
        TModalAnswer answer;
        Key(Qt::Key_F1, Qt::NoModifier);
        ASSERT_EQ(answer.Texts.size(), 1);
        for (const char* listed :
             {"Ctrl+O", "Ctrl+S", "Ctrl+G", "Ctrl+P", "F6", "F7", "Ctrl+Q", "F1"})
            EXPECT_TRUE(answer.Texts.front().contains(QString::fromLatin1(listed))) << listed;
    }
    const QList<QAction*> items = Find<QMenu>(Role::MenuFichier)->actions();
    ASSERT_FALSE(items.isEmpty());
    EXPECT_EQ(items.back(), Find<QAction>(Role::Quitter));
    Key(Qt::Key_Q);
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(report.Shown.isEmpty());
}

} // namespace
