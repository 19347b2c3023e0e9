// A séance, a practice round and a worksheet take the first 200 lines of a file that hold
// something, and the teacher is told when the file held more.

#include "PracticeDialog.h"
#include "PracticeWindow.h"
#include "SeanceFixture.h"

#include <QLineEdit>
#include <QPrintDialog>
#include <QProcess>
#include <QStandardPaths>
#include <QStatusBar>

namespace {

// "n+1=?@?=n+1" for n from 1, a blank line after every tenth: blanks are no question.
QByteArray NumberedFile(int lines) {
    QByteArray bytes;
    for (int n = 1; n <= lines; ++n) {
        bytes += QByteArray::number(n) + "+1=?@?=" + QByteArray::number(n + 1) + "\r\n";
        if (n % 10 == 0)
            bytes += "   \r\n";
    }
    return bytes;
}

struct TFileCase {
    int Lines; // that hold something
    bool Cut;  // more than 200: the note says so
};

// 201 and 200 sit on either side of the limit. The cut cases come first, so a note left over from
// one of them would show up in the uncut case that follows.
const TFileCase kFiles[] = {{250, true}, {201, true}, {200, false}, {7, false}};

class FileLimitTest : public SeanceTest {
protected:
    void SetUp() override {
        // A practice round's results go to a data folder under a home of the test's own.
        ASSERT_TRUE(home.isValid());
        // HOME is changed before the base set-up runs and put back only after the base tear-down,
        // so whatever the base fixture does at either end sees the test's home.
        oldHome = qgetenv("HOME");
        qputenv("HOME", home.path().toLocal8Bit());
        SeanceTest::SetUp();
        CreateAdditions(3); // a set beside the file: the notes follow the source chosen
    }
    void TearDown() override {
        SeanceTest::TearDown();
        qputenv("HOME", oldHome);
    }

    void OpenNumbered(int lines) {
        // The count goes into the name, as in "lignes250.zfo", so each case opens a file of its
        // own.
        form->OpenExerciseFile(
            Write(QStringLiteral("lignes%1.zfo").arg(lines), NumberedFile(lines)));
    }

    QTemporaryDir home;
    QByteArray oldHome;
};

TEST_F(FileLimitTest, ASeanceTakesTheFirst200LinesAndSaysSo) {
    for (const TFileCase& c : kFiles) {
        SCOPED_TRACE(c.Lines);
        OpenNumbered(c.Lines);
        bool noted = false;
        // Starts at the value that fails: if the callback did not run, the check after the launch
        // would catch it.
        bool shownForTheSet = true;
        Launch([&](TSeanceDialog& d) {
            EXPECT_TRUE(d.FromFile->isChecked()) << "the file tab is shown";
            EXPECT_EQ(d.FileLimit->text(),
                      QStringLiteral("Séance limitée aux 200 premières lignes"));
            // Visibility is copied out while the dialog is open, since a child of a closed dialog
            // no longer counts as visible.
            noted = d.FileLimit->isVisible();
            d.FromSet->setChecked(true);
            shownForTheSet = d.FileLimit->isVisible();
            // Going back to the file brings the note back when the file is cut, and leaves the
            // file as the source of the questions checked below.
            d.FromFile->setChecked(true);
            EXPECT_EQ(d.FileLimit->isVisible(), c.Cut);
        });
        EXPECT_EQ(noted, c.Cut);
        EXPECT_FALSE(shownForTheSet) << "the set is never cut";
        ASSERT_NE(Run(), nullptr);
        const std::vector<TQuestion>& questions = Run()->Questions();
        ASSERT_EQ(questions.size(), std::size_t(std::min(c.Lines, 200)));
        // Question i comes from line i + 1, whose answer is i + 2: the first expects 2 and the
        // 200th, at i = 199, expects 201. A blank taken as a question, or a line skipped, would
        // shift the rest.
        for (std::size_t i = 0; i < questions.size(); ++i)
            ASSERT_EQ(questions[i].Expected.Number, std::int64_t(i) + 2) << "in the file's order";
        Press(Projection(), Qt::Key_Escape);
        QApplication::processEvents();
    }
}

TEST_F(FileLimitTest, APracticeRoundTakesTheFirst200LinesAndSaysSo) {
    for (const TFileCase& c : kFiles) {
        SCOPED_TRACE(c.Lines);
        OpenNumbered(c.Lines);
        bool noted = false;
        bool shownForTheSet = true;
        // Queued before the trigger below, which blocks in the dialog's own event loop; the
        // callback runs inside that loop, so the locals it captures by reference are still alive.
        QTimer::singleShot(0, [&] {
            auto* d = dynamic_cast<TPracticeDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            EXPECT_TRUE(d->FromFile->isChecked());
            EXPECT_EQ(d->FileLimit->text(),
                      QStringLiteral("Entraînement limité aux 200 premières lignes"));
            noted = d->FileLimit->isVisible();
            d->FromSet->setChecked(true);
            shownForTheSet = d->FileLimit->isVisible();
            d->FromFile->setChecked(true);
            d->Names->setEditText(QStringLiteral("Léa"));
            // Starting the round closes the dialog and lets the trigger return; the name is filled
            // in beforehand.
            d->findChild<QPushButton*>(Role::Entrainement::Commencer)->click();
        });
        Find<QAction>(Role::SEntrainer)->trigger();
        EXPECT_EQ(noted, c.Cut);
        EXPECT_FALSE(shownForTheSet);
        TPracticeWindow* window = form->Practice();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->findChild<QLabel*>(Role::Entrainement::Position)->text(),
                  QStringLiteral("Question 1 sur %1").arg(std::min(c.Lines, 200)));
        // The round is still at its first question, so the confirmation is answered by a function
        // instead of a box that would wait for someone.
        window->ConfirmStop = [] { return true; };
        window->close();
    }
}

// Answers the print dialog with a PDF file, and sees the status bar while it is open.
class TPrintToPdf {
public:
    TPrintToPdf(const QString& pdf, const QLabel* note) {
        // Triggering the print command blocks while the dialog is open, so a repeating timer looks
        // for it from inside its event loop. Ticks that find no print dialog with a "filename"
        // field do nothing. The note is read before accepting, because accepting ends the wait.
        // The timer is a member, so the polling ends with the object.
        QObject::connect(&timer_, &QTimer::timeout, [this, pdf, note] {
            auto* print = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            auto* name = print ? print->findChild<QLineEdit*>(QStringLiteral("filename")) : nullptr;
            if (!name)
                return;
            NotedWhileOpen = note->isVisible();
            name->setText(pdf);
            print->accept();
        });
        timer_.start(10);
    }
    bool NotedWhileOpen = false;

private:
    QTimer timer_;
};

TEST_F(FileLimitTest, AWorksheetTakesTheFirst200LinesAndSaysSo) {
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const auto* note = Find<QLabel>(Role::NoteFiche);
    const QString pdf = Path(QStringLiteral("fiche.pdf"));
    for (const TFileCase& c : kFiles) {
        SCOPED_TRACE(c.Lines);
        OpenNumbered(c.Lines);
        // Without this, a print that wrote nothing would leave the previous case's PDF to be read
        // as this one's.
        QFile::remove(pdf);
        bool noted = false;
        {
            TPrintToPdf answer(pdf, note);
            Find<QAction>(Role::Imprimer)->trigger();
            noted = answer.NotedWhileOpen;
        }
        EXPECT_EQ(noted, c.Cut);
        EXPECT_EQ(note->isVisible(), c.Cut) << "a few seconds more";
        // The timer runs only for a cut file; an uncut print right after a cut one must leave
        // neither the note nor its countdown.
        EXPECT_EQ(form->SheetLimitNote().Timer().isActive(), c.Cut);
        if (c.Cut) {
            EXPECT_EQ(note->text(), QStringLiteral("Fiche limitée aux 200 premières lignes"));
        }
        QProcess run;
        run.start(pdftotext, {pdf, QStringLiteral("-")});
        ASSERT_TRUE(run.waitForFinished(30000));
        // Runs of spaces and line breaks become single spaces, so the searches below do not depend
        // on the page layout.
        const QString text = QString::fromUtf8(run.readAllStandardOutput()).simplified();
        const int taken = std::min(c.Lines, 200);
        EXPECT_TRUE(text.contains(QStringLiteral("Calcul mental — %1 exercices").arg(taken)))
            << text.left(200).toStdString();
        // For 250 lines this looks for "200 + 1 = 201", which only the key spells out, and the
        // check after it requires that "201 + 1" is absent.
        EXPECT_TRUE(text.contains(QStringLiteral("%1 + 1 = %2").arg(taken).arg(taken + 1)))
            << "the last one in the key";
        EXPECT_FALSE(text.contains(QStringLiteral("%1 + 1").arg(taken + 1)));
    }
    // Cleared by hand rather than by waiting for the timer, so the note is known to be hidden
    // before the set is printed.
    const_cast<TSheetLimitNote&>(form->SheetLimitNote()).Clear();
    EXPECT_FALSE(note->isVisible());
    // The set is never cut: no note from the creation tab.
    Find<QTabWidget>(Role::Onglets)->setCurrentWidget(Find<QWidget>(Role::OngletCreation));
    {
        TPrintToPdf answer(pdf, note);
        Find<QAction>(Role::Imprimer)->trigger();
        EXPECT_FALSE(answer.NotedWhileOpen);
    }
    EXPECT_FALSE(note->isVisible());
}

} // namespace
