/*
 * Drives the form's save and open commands, the exercise viewer and its memo through queued dialog
 * answers and clicks, then compares files, labels and viewer state with values worked out here. A
 * created set travels through Save to a file whose bytes are rebuilt from the set, and Open brings
 * a file into the memo, from which the viewer cuts one question and answer per line. The fixture's
 * helpers sit between: one takes a snapshot of the tab for before-and-after comparison, another
 * checks the line on display together with its font sizes. Clicks accumulate within a test, since
 * the answer box and the line index keep their state from one step to the next, so the order of
 * steps is part of what is tested.
 */
#include "FileSizeLimit.h"
#include "FormFixture.h"
#include "LinearFitting.h"
#include "Printing.h"
#include "Roles.h"
#include "TestFiles.h"

#include "CapacityMessages.h"
#include "ExerciseText.h"
#include "TextLoading.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QUrl>

#include <functional>
#include <iterator>
#include <map>
#include <sys/resource.h>
#include <tuple>

namespace {

// Rebuilds the file from the set independently of the save code. Exercises occupy positions 1 to
// EndPos - 1, so slot 0 is skipped and an EndPos of 17 gives 16 lines. The last line gets its CR
// LF like the others, and a set without exercises gives an empty array, which stands for an empty
// file.
QByteArray ExpectedFileBytes(const TExerciseSet& set) {
    QByteArray bytes;
    for (std::int32_t pos = 1; pos < set.EndPos; ++pos)
        bytes += QByteArray::fromStdString(FileLine(set.Operations[std::size_t(pos)])) + "\r\n";
    return bytes;
}

// What the file tab shows and holds.
struct TFileTabState {
    QString Memo;
    QString Question;
    // The text of the answer label, blank while the box is cleared; AnswerText below is what the
    // viewer itself holds, so a change hidden by the cleared box still shows up in a comparison.
    QString Answer;
    int QuestionSize = 0;
    int AnswerSize = 0;
    // Counted from 0, so the second line of a file has index 1.
    std::int32_t LineIndex = 0;
    std::int32_t LineCount = 0;
    QString AnswerText;
    // Borrowed from the tab widget and compared by address only, to tell whether the shown page
    // changed.
    QWidget* Page = nullptr;
    bool ShowAnswer = false;
};

} // namespace

class FileTabTest : public FormTest {
protected:
    // Additions only, from the fixed range 1..10; the count's reaction ticks "Additions".
    void CreateAdditions(int count) {
        Find<TSpinEdit>(Role::Additions.Count)->setValue(count);
        Click(Role::Creer);
    }

    TFileTabState State() const {
        // The values fill the struct by position, so their order must follow the declaration of
        // the fields. Swapping two of the same type, such as the question and the answer, would
        // still compile and would only mislabel failures.
        return {Find<QPlainTextEdit>(Role::Memo)->toPlainText(),
                Text(Role::Question),
                Text(Role::Reponse),
                Find<QLabel>(Role::Question)->font().pointSize(),
                Find<QLabel>(Role::Reponse)->font().pointSize(),
                form->ViewerState().LineIndex,
                form->ViewerState().LineCount,
                form->ViewerState().AnswerText,
                Find<QTabWidget>(Role::Onglets)->currentWidget(),
                Find<QCheckBox>(Role::VoirSolution)->isChecked()};
    }

    // Compares field by field with EXPECT rather than as one value, so a failure names each thing
    // that changed and the remaining checks still run.
    void ExpectUnchanged(const TFileTabState& before, const char* after) const {
        const TFileTabState now = State();
        EXPECT_EQ(now.Memo, before.Memo) << after;
        EXPECT_EQ(now.Question, before.Question) << after;
        EXPECT_EQ(now.Answer, before.Answer) << after;
        EXPECT_EQ(now.QuestionSize, before.QuestionSize) << after;
        EXPECT_EQ(now.AnswerSize, before.AnswerSize) << after;
        EXPECT_EQ(now.LineIndex, before.LineIndex) << after;
        EXPECT_EQ(now.LineCount, before.LineCount) << after;
        EXPECT_EQ(now.AnswerText, before.AnswerText) << after;
        EXPECT_EQ(now.Page, before.Page) << after;
        EXPECT_EQ(now.ShowAnswer, before.ShowAnswer) << after;
    }

    // The line on display, each caption fitted as the linear search would fit it.
    void ExpectLine(std::int32_t index, const QString& question, const QString& answer,
                    const QString& when) const {
        const std::string after = when.toStdString();
        EXPECT_EQ(form->ViewerState().LineIndex, index) << after;
        EXPECT_EQ(Text(Role::Question), question) << after;
        EXPECT_EQ(Text(Role::Reponse), answer) << after;
        for (const char* name : {Role::Question, Role::Reponse}) {
            const QLabel* label = Find<QLabel>(name);
            // A blank caption has no text to fit, so its size is left unchecked here.
            // ShortFileTest covers that case separately by comparing the question's size with the
            // one it had at the start.
            if (!label->text().isEmpty()) {
                EXPECT_EQ(label->font().pointSize(), ReferenceFittingSize(label)) << name << after;
            }
        }
    }
};

// The program's folder is the test's, which this user may write: the first dialog starts there,
// the next ones in the folder of the file chosen last.
TEST_F(FileTabTest,
       SaveStartsInTheProgramFolderThenTheLastOneProposesTheLastNameAndCancelWritesNothing) {
    CreateAdditions(3);
    Save(QStringLiteral("%1/serie").arg(dir.path())); // the default extension is added
    const QString first = Path("serie.zfo");
    EXPECT_EQ(ReadAll(first), ExpectedFileBytes(form->ExerciseSet()));

    // Cancelling writes nothing, not even over a file of the proposed name.
    CreateAdditions(4);
    // The file now differs from what either set would write. That makes a write after Cancel
    // visible in the snapshot, and later proves that saving to the second name left the first file
    // alone.
    Write("serie.zfo", "autre contenu\r\n");
    const auto before = Snapshot(dir.path());
    // An empty optional plays the Cancel button.
    Save(std::nullopt);
    EXPECT_EQ(Snapshot(dir.path()), before);

    const QString second = Path("deux.zfo");
    Save(second);
    EXPECT_EQ(ReadAll(second), ExpectedFileBytes(form->ExerciseSet()));
    EXPECT_EQ(ReadAll(first), QByteArray("autre contenu\r\n"));

    // One entry per dialog: the first save, the cancelled one and the save to the second name. The
    // third still proposes the first file, because a cancelled dialog changes neither the
    // remembered name nor the folder.
    const QString proposed[] = {QString(), first, first};
    const QString folders[] = {QCoreApplication::applicationDirPath(), dir.path(), dir.path()};
    // Must stop the test on a mismatch, since the loop below indexes the requests by the same
    // count.
    ASSERT_EQ(dialogs.Requests.size(), std::size(proposed));
    for (std::size_t i = 0; i < std::size(proposed); ++i) {
        const TDialogRequest& request = dialogs.Requests[i];
        EXPECT_TRUE(request.Save) << i;
        EXPECT_EQ(request.InitialDir, folders[i]) << i;
        EXPECT_EQ(request.Filter, QStringLiteral("Exercices Zifrano|*.zfo")) << i;
        EXPECT_EQ(request.DefaultExt, QStringLiteral("zfo")) << i;
        EXPECT_EQ(request.FileName, proposed[i]) << i;
    }
    EXPECT_TRUE(report.Shown.isEmpty());
}

// One session, saving over the same earlier file in each state of the set: the file holds the
// set's lines, and the creation tab shows what it showed before.
TEST_F(FileTabTest, SavingReplacesTheFileWithTheSetAndLeavesTheDisplayAlone) {
    // The states run in this order on one form and build on each other: the last one adds
    // subtractions to controls that the earlier entries have already set. Reordering them changes
    // the sets being saved.
    const struct {
        const char* Name;
        std::function<void()> Prepare;
    } states[] = {
        {"before any set", [] {}},
        {"an empty set", [this] { CreateAdditions(0); }},
        {"five additions", [this] { CreateAdditions(5); }},
        {"stepped, solution shown",
         [this] {
             Find<TSpinEdit>(Role::Soustractions.Count)->setValue(4); // ticks "Soustractions"
             Click(Role::Creer);
             Click(Role::Avancer);
             Click(Role::Solution);
         }},
    };
    const QString path = Path("exercices.zfo");
    for (const auto& state : states) {
        state.Prepare();
        // The old content is longer than the new one: five additions from 1..10 take at most 14
        // bytes each, as in "10+10=?@?=20" with its CR LF, so 70 against more than 300. A save
        // that overwrote without shortening the file would leave a tail of the old bytes.
        Write("exercices.zfo", QByteArray(300, 'x') + "\r\nancien contenu");
        const QString step = Text(Role::Etape);
        const QString total = Text(Role::Total);
        const QString display = Text(Role::Exercice);
        const int displaySize = Find<QLabel>(Role::Exercice)->font().pointSize();
        // A copy taken before the save, so that the comparisons below, NextPos included, are made
        // against the earlier state and not against whatever the save left in the form.
        const TExerciseSet set = form->ExerciseSet();
        const std::size_t asked = dialogs.Requests.size();

        Save(path);

        EXPECT_EQ(ReadAll(path), ExpectedFileBytes(set)) << state.Name;
        // Hidden files are listed too, so a temporary file left behind under a dotted name would
        // fail the comparison.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{"exercices.zfo"})
            << state.Name;
        EXPECT_EQ(dialogs.Requests.size(), asked + 1) << "no other question: " << state.Name;
        EXPECT_EQ(Text(Role::Etape), step) << state.Name;
        EXPECT_EQ(Text(Role::Total), total) << state.Name;
        EXPECT_EQ(Text(Role::Exercice), display) << state.Name;
        EXPECT_EQ(Find<QLabel>(Role::Exercice)->font().pointSize(), displaySize) << state.Name;
        EXPECT_EQ(form->ExerciseSet().NextPos, set.NextPos) << state.Name;
    }
    EXPECT_TRUE(report.Shown.isEmpty());
}

struct TSaveFailure {
    const char* Name;
    const char* Target; // in the test folder
    rlim_t SizeLimit;   // RLIM_INFINITY: none
    // The first line of the message in UTF-8; the test appends a line break and the target's full
    // path to get the whole text.
    const char* Report;
};

class FailedSaveTest : public FileTabTest, public ::testing::WithParamInterface<TSaveFailure> {};

TEST_P(FailedSaveTest, ReportsTheErrorKeepsEveryEarlierFileAndGoesOn) {
    const TSaveFailure& c = GetParam();
    // A folder bearing an exercise file's name is the target of one case. The file put inside it
    // lets the snapshot show that the folder's content survived the refused save.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("dossier.zfo")));
    Write("dossier.zfo/dedans.zfo", "7+5=?@?=12\r\n");
    Write("serie.zfo", "9-9=?@?=0\r\nancien contenu");
    CreateAdditions(5);
    const QString display = Text(Role::Exercice);
    const auto before = Snapshot(dir.path());
    // The write-failure case allows 20 bytes, so the set has to be longer for the limit to strike.
    // Five additions need at least 55 bytes, 11 for each "1+1=?@?=2" with its CR LF.
    ASSERT_GT(ExpectedFileBytes(form->ExerciseSet()).size(), 20);

    {
        // The limit object lives only for this one save. It has to be gone before the later save,
        // whose content is longer than 20 bytes and must be written in full. Cases without a limit
        // leave the optional empty.
        std::optional<TFileSizeLimit> limit;
        if (c.SizeLimit != RLIM_INFINITY)
            limit.emplace(c.SizeLimit);
        Save(Path(QString::fromLatin1(c.Target)));
    }

    // The message, then the file's full path.
    EXPECT_EQ(report.Shown, QStringList{QString::fromUtf8(c.Report) + u'\n' +
                                        Path(QString::fromLatin1(c.Target))});
    EXPECT_EQ(Snapshot(dir.path()), before) << "no file changed, no temporary file left";
    EXPECT_EQ(Text(Role::Exercice), display);

    // The program goes on: the next save works.
    const QString later = Path("ensuite.zfo");
    Save(later);
    EXPECT_EQ(ReadAll(later), ExpectedFileBytes(form->ExerciseSet()));
    // Still the single message of the failed save, so the second one succeeded silently.
    EXPECT_EQ(report.Shown.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailedSaveTest,
    ::testing::Values(
        TSaveFailure{"MissingFolder", "absent/serie.zfo", RLIM_INFINITY, "Fichier introuvable."},
        TSaveFailure{"NameOfAFolder", "dossier.zfo", RLIM_INFINITY,
                     "Impossible de remplacer ce qui n'est pas un fichier ordinaire."},
        // Cut short within the first lines, over the earlier file of the same name.
        TSaveFailure{"WriteFailsPartWay", "serie.zfo", 20,
                     "Fichier trop volumineux pour la limite du système."}),
    [](const ::testing::TestParamInfo<TSaveFailure>& info) {
        // GoogleTest appends this to the test's name and accepts only letters, digits and
        // underscores there, so the Name fields must hold no spaces and must differ from each
        // other.
        return std::string(info.param.Name);
    });

TEST_F(FileTabTest, OpeningShowsTheFirstQuestionOnTheFileTabWithItsOwnAnswer) {
    // The two files share no question and no answer, so text left over from the first would be
    // noticed once the second is open.
    const QString first = Write("premier.zfo", "1+1=?@?=2\r\n2+2=?@?=4\r\n");
    const QString second = Write("second.zfo", "7+5=?@?=12\r\n8+11=?@?=19\r\n");
    auto* pages = Find<QTabWidget>(Role::Onglets);

    Open(first);
    ASSERT_EQ(dialogs.Requests.size(), 1u);
    const TDialogRequest& request = dialogs.Requests.front();
    EXPECT_FALSE(request.Save);
    EXPECT_EQ(request.InitialDir, QCoreApplication::applicationDirPath());
    EXPECT_EQ(request.Filter, QStringLiteral("Math|*.zfo|Tous les fichiers|*"));
    EXPECT_EQ(request.DefaultExt, QStringLiteral("zfo"));
    EXPECT_EQ(pages->currentWidget(), Find<QWidget>(Role::OngletFichier));
    EXPECT_EQ(form->ViewerState().LineCount, 2);
    ExpectLine(0, "1+1=?", "", "first open");
    EXPECT_FALSE(Find<QCheckBox>(Role::VoirSolution)->isChecked());

    Click(Role::VoirSolution);
    Click(Role::FichierAvancer);
    ExpectLine(1, "2+2=?", "?=4", "answer shown");

    // Leaves the file tab first, so that the check after the second opening proves that opening
    // brings the tab back by itself.
    Find<QAction>(Role::Operations)->trigger();
    Open(second);
    EXPECT_EQ(pages->currentWidget(), Find<QWidget>(Role::OngletFichier));
    // The box stays as it was; the answer under the question is never the earlier file's.
    EXPECT_TRUE(Find<QCheckBox>(Role::VoirSolution)->isChecked());
    ExpectLine(0, "7+5=?", "?=12", "opened with the answer box ticked");
    Click(Role::FichierAvancer);
    ExpectLine(1, "8+11=?", "?=19", "Avancer with the answer");
    EXPECT_TRUE(report.Shown.isEmpty());
}

TEST_F(FileTabTest, StepsThroughEveryKindOfLineAndStopsAtTheEnds) {
    // One line for each way of splitting. The first "@" ends the question, so "Capitale
    // ?@Paris@France" answers "Paris@France"; "@42" has an answer without a question, "3x3" a
    // question without an answer, and the blank line neither. The final CR LF ends the sixth line
    // and does not start a seventh.
    const QString path = Write("lignes.zfo", "7+5=?@?=12\r\n"
                                             "Capitale ?@Paris@France\r\n"
                                             "@42\r\n"
                                             "3x3\r\n"
                                             "\r\n"
                                             "12+7=?@?=19\r\n");
    Open(path);
    ASSERT_EQ(form->ViewerState().LineCount, 6);

    const struct {
        const char* Control;
        std::int32_t Index;
        const char* Question;
        const char* Answer;
    } steps[] = {
        {Role::FichierReculer, 0, "7+5=?", ""}, // "Reculer" on line 0 does nothing
        {Role::VoirSolution, 0, "7+5=?", "?=12"},
        {Role::FichierAvancer, 1, "Capitale ?", "Paris@France"},
        {Role::FichierAvancer, 2, "", "42"},
        {Role::FichierAvancer, 3, "3x3", ""},
        {Role::VoirSolution, 3, "3x3", ""},
        {Role::FichierAvancer, 4, "", ""},
        {Role::VoirSolution, 4, "", ""},
        {Role::FichierAvancer, 5, "12+7=?", "?=19"},
        {Role::FichierAvancer, 5, "12+7=?", "?=19"}, // the last line: nothing moves
        {Role::VoirSolution, 5, "12+7=?", ""},
        {Role::VoirSolution, 5, "12+7=?", "?=19"},
        {Role::FichierReculer, 4, "", ""},
        {Role::FichierReculer, 3, "3x3", ""},
        {Role::FichierReculer, 2, "", "42"},
        {Role::VoirSolution, 2, "", ""},
        {Role::FichierReculer, 1, "Capitale ?", ""},
        {Role::FichierReculer, 0, "7+5=?", ""},
        {Role::FichierReculer, 0, "7+5=?", ""},
    };
    int n = 0;
    for (const auto& step : steps) {
        Click(step.Control);
        ExpectLine(step.Index, QString::fromUtf8(step.Question), QString::fromUtf8(step.Answer),
                   QStringLiteral("step %1, %2").arg(++n).arg(step.Control));
    }
    EXPECT_EQ(form->ViewerState().LineCount, 6);
    EXPECT_TRUE(report.Shown.isEmpty());
}

// Without a file, with an empty one and with a single line, no command moves off line 0, and
// toggling "Voir solution" shows line 0 again (or nothing).
struct TShortFile {
    const char* Name;
    const char* Bytes; // nullptr: no file is opened
    std::int32_t Lines;
    const char* Question;
    const char* Answer;
};

class ShortFileTest : public FileTabTest, public ::testing::WithParamInterface<TShortFile> {};

TEST_P(ShortFileTest, NoCommandLeavesLineZero) {
    const TShortFile& c = GetParam();
    const int questionSize = Find<QLabel>(Role::Question)->font().pointSize();
    if (c.Bytes)
        Open(Write("court.zfo", c.Bytes));
    EXPECT_EQ(form->ViewerState().LineCount, c.Lines);
    const QString question = QString::fromUtf8(c.Question);
    for (const char* control :
         {Role::FichierAvancer, Role::FichierReculer, Role::VoirSolution, Role::FichierAvancer,
          Role::FichierReculer, Role::VoirSolution, Role::VoirSolution}) {
        Click(control);
        // Read after the click, because the click itself may have toggled the box; the expected
        // answer follows from its new state.
        const bool shown = Find<QCheckBox>(Role::VoirSolution)->isChecked();
        ExpectLine(0, question, shown ? QString::fromUtf8(c.Answer) : QString(),
                   QString::fromLatin1(control));
    }
    // ExpectLine skips blank captions, so this is where an empty question is shown to leave the
    // label's font size as it was.
    if (question.isEmpty()) {
        EXPECT_EQ(Find<QLabel>(Role::Question)->font().pointSize(), questionSize);
    }
    EXPECT_TRUE(report.Shown.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShortFileTest,
    ::testing::Values(TShortFile{"NoFile", nullptr, 0, "", ""},
                      TShortFile{"EmptyFile", "", 0, "", ""},
                      TShortFile{"OneLine", "7+5=?@?=12\r\n", 1, "7+5=?", "?=12"},
                      TShortFile{"OneLineWithoutEnd", "7+5=?@?=12", 1, "7+5=?", "?=12"}),
    [](const ::testing::TestParamInfo<TShortFile>& info) { return std::string(info.param.Name); });

// An empty file still has its line 0 to show again; with no file there is nothing to show.
TEST_F(FileTabTest, TogglingTheAnswerShowsLineZeroOfAnEmptyFileButNothingWithoutAFile) {
    auto* memo = Find<QPlainTextEdit>(Role::Memo);
    // Text is in the memo but no file is open. Ticking and clearing the box must not bring "typed"
    // into the question, which shows that the command depends on an open file and not on the memo
    // having content.
    memo->setPlainText(QStringLiteral("typed@before"));
    Click(Role::VoirSolution);
    Click(Role::VoirSolution);
    EXPECT_TRUE(Text(Role::Question).isEmpty()) << "no file is open";
    EXPECT_TRUE(Text(Role::Reponse).isEmpty());

    Open(Write("plein.zfo", "1+1=?@?=2\r\n2+2=?@?=4\r\n"));
    Click(Role::VoirSolution);
    EXPECT_EQ(Text(Role::Reponse), QStringLiteral("?=2"));
    // The box is still ticked from the previous file, whose answer "?=2" is on display, so opening
    // a file without lines has to blank the label.
    Open(Write("vide.zfo", ""));
    EXPECT_TRUE(Text(Role::Reponse).isEmpty()) << "no earlier file's answer";
    EXPECT_TRUE(Find<QCheckBox>(Role::VoirSolution)->isChecked()) << "the box as it was";
    Click(Role::VoirSolution); // cleared: line 0 again, without its answer
    EXPECT_TRUE(Text(Role::Question).isEmpty());
    EXPECT_TRUE(Text(Role::Reponse).isEmpty());
    memo->setPlainText(QStringLiteral("6x7=?@?=42"));
    Click(Role::VoirSolution);
    EXPECT_EQ(Text(Role::Question), QStringLiteral("6x7=?"));
    EXPECT_EQ(Text(Role::Reponse), QStringLiteral("?=42"));
    EXPECT_EQ(form->ViewerState().LineIndex, 0);
    Click(Role::FichierAvancer); // the file had no lines: nothing further
    EXPECT_EQ(form->ViewerState().LineIndex, 0);
}

TEST_F(FileTabTest, MemoEditsAppearWhenTheLineIsShownNext) {
    Open(Write("edit.zfo", "1+1=?@?=2\r\n2+2=?@?=4\r\n3+3=?@?=6\r\n"));
    auto* memo = Find<QPlainTextEdit>(Role::Memo);
    // Selects from the start of the line to its end and types over the selection. The line break
    // lies outside the selection, so the number of lines and the indexes of the others stay the
    // same.
    const auto replaceLine = [memo](int index, const QString& text) {
        QTextCursor cursor(memo->document()->findBlockByNumber(index));
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        cursor.insertText(text);
    };
    Click(Role::VoirSolution);
    Click(Role::FichierAvancer);
    replaceLine(0, QStringLiteral("9x9=?@?=81"));
    replaceLine(2, QStringLiteral("Dix ?@10"));
    ExpectLine(1, "2+2=?", "?=4", "edits are not shown at once");
    Click(Role::FichierAvancer);
    ExpectLine(2, "Dix ?", "10", "the edited next line");
    Click(Role::FichierReculer);
    Click(Role::FichierReculer);
    ExpectLine(0, "9x9=?", "?=81", "the edited first line");

    // Lines added to the memo are not counted; lines taken away read as empty.
    memo->appendPlainText(QStringLiteral("4+4=?@?=8"));
    for (int i = 0; i < 3; ++i)
        Click(Role::FichierAvancer);
    ExpectLine(2, "Dix ?", "10", "the count taken at opening");
    // Leaves the memo with one line while the viewer stands on index 2. Stepping back reaches
    // index 1, which the memo no longer has and which reads as blank, and then index 0, which
    // holds the new text.
    memo->setPlainText(QStringLiteral("5+5=?@?=10"));
    Click(Role::FichierReculer);
    ExpectLine(1, "", "", "a line the memo no longer holds");
    Click(Role::FichierReculer);
    ExpectLine(0, "5+5=?", "?=10", "the memo's new first line");
    EXPECT_EQ(form->ViewerState().LineCount, 3);
}

// The file tab saves only what it then opens: a paste after which the file would pass one of
// the memo's limits is refused with the capacity message naming it, and leaves the memo as it
// was; the file saved afterwards opens again.
TEST_F(FileTabTest, APasteTheMemoCannotTakeIsRefusedAndTheSavedFileOpensAgain) {
    const QString path = Write("colle.zfo", "1+1=?@?=2\r\n2+2=?@?=4\r\n");
    Open(path);
    auto* memo = Find<QPlainTextEdit>(Role::Memo);
    memo->setFocus();
    memo->moveCursor(QTextCursor::End);
    const QString before = memo->toPlainText();
    // Each paste passes one limit and stays under the others, so the message to expect is
    // unambiguous. The first is a single line of 20,000 characters, above the 16,384 allowed; the
    // second has far too many lines but only about 1.2 million characters, below the memo's 4 Mo.
    const struct {
        const char* Name;
        QString Pasted;
        TMemoLimit Limit;
    } pastes[] = {
        {"a 20,000-character line", QString(20'000, u'7'), TMemoLimit::LineLength},
        {"600,001 lines", QStringLiteral("1\n").repeated(600'001), TMemoLimit::Lines},
    };
    const auto paste = [memo](const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    };
    for (const auto& c : pastes) {
        // Messages accumulate in the report, so it is emptied before each paste to compare with
        // that paste's message alone.
        report.Shown.clear();
        paste(c.Pasted);
        EXPECT_EQ(report.Shown, QStringList{CapacityMessage(c.Limit) + u'.'}) << c.Name;
        EXPECT_EQ(memo->toPlainText(), before) << c.Name;
    }
    report.Shown.clear();
    // The memo's text ends right after "2+2=?@?=4" with no line break, so the pasted text brings
    // its own; without it the new exercise would run into the second line. The saved file then has
    // CR LF after each of the three lines.
    paste(QStringLiteral("\n3+3=?@?=6"));
    Find<QAction>(Role::EnregistrerFichier)->trigger();
    EXPECT_EQ(ReadAll(path), "1+1=?@?=2\r\n2+2=?@?=4\r\n3+3=?@?=6\r\n");
    Open(path);
    EXPECT_TRUE(report.Shown.isEmpty()) << report.Shown.join(u'|').toStdString();
    EXPECT_EQ(form->ViewerState().LineCount, 3);
}

// A file dropped on the memo opens, as one dropped anywhere on the window: the memo leaves it
// to the window rather than writing its name into the text.
TEST_F(FileTabTest, AFileDroppedOnTheMemoOpens) {
    Open(Write("lundi.zfo", "1+1=?@?=2\r\n"));
    const QString other = Write("mardi.zfo", "9-9=?@?=0\r\n");
    auto* memo = Find<QPlainTextEdit>(Role::Memo);
    // The events keep only a pointer to this object, so it has to outlive both of them.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(other)});
    // Gives the memo a text it could insert, so the check of the memo's content below tells an
    // opened file from a pasted address.
    data.setText(QUrl::fromLocalFile(other).toString()); // as file managers give it
    const QPoint at(10, 10);
    // The enter event comes before the drop, as in a real drag. Both go to the viewport, which is
    // the widget that receives drag events in a Qt scroll area.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(memo->viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(memo->viewport(), &drop);
    QApplication::processEvents(); // the file opens once the drop is over
    EXPECT_EQ(form->ViewerState().Path, other);
    EXPECT_EQ(memo->toPlainText(), u"9-9=?@?=0"_qs);
    EXPECT_TRUE(report.Shown.isEmpty());
}

TEST_F(FileTabTest, ALineWiderThanTheMemoStaysOneExercise) {
    // The sum of 1 to 80 is 80 * 81 / 2 = 3240, and the closing 0 completes the last "+" without
    // changing it.
    QString question;
    for (int i = 1; i <= 80; ++i)
        question += QString::number(i) + u'+';
    question += QStringLiteral("0=?");
    const QString answer = QStringLiteral("?=3240");
    Open(Write("long.zfo",
               ("1+1=?@?=2\r\n" + question + '@' + answer + "\r\n3+3=?@?=6\r\n").toLatin1()));

    auto* memo = Find<QPlainTextEdit>(Role::Memo);
    const QTextBlock wide = memo->document()->findBlockByNumber(1);
    ASSERT_TRUE(wide.isValid());
    // Makes sure the width is really exceeded; otherwise the test would pass without trying a
    // wrapped line. Wrapping adds layout lines inside one text block, and the viewer must count
    // blocks.
    EXPECT_GT(wide.layout()->lineCount(), 1) << "the memo wraps the line on screen";
    EXPECT_EQ(form->ViewerState().LineCount, 3);

    Click(Role::VoirSolution);
    Click(Role::FichierAvancer);
    ExpectLine(1, question, answer, "the wide line, whole");
    Click(Role::FichierAvancer);
    ExpectLine(2, "3+3=?", "?=6", "the next line of the file");
    Click(Role::FichierAvancer);
    ExpectLine(2, "3+3=?", "?=6", "the last line");
}

TEST_F(FileTabTest, EveryLineEndOpensTheSame) {
    // The blank second line shows that two line ends in a row give an empty exercise, and that CR
    // LF is taken as one end and not as two.
    const QStringList lines = {"7+5=?@?=12", "", "Capitale ?@Paris", "3x3"};
    const struct {
        const char* Name;
        const char* End;
        bool AfterLast;
    } ends[] = {
        {"CR LF", "\r\n", true},  {"LF", "\n", true},  {"CR", "\r", true},
        {"CR LF", "\r\n", false}, {"LF", "\n", false}, {"CR", "\r", false},
    };
    for (const auto& end : ends) {
        const QString context = QStringLiteral("%1, %2").arg(
            QLatin1String(end.Name),
            QLatin1String(end.AfterLast ? "after every line" : "none after the last"));
        QByteArray bytes = lines.join(QLatin1String(end.End)).toLatin1();
        if (end.AfterLast)
            bytes += end.End;
        // The previous round ends with the box ticked and an answer on display. Clearing both
        // gives each kind of line end the same start, so the click after opening ticks the box.
        if (Find<QCheckBox>(Role::VoirSolution)->isChecked())
            Click(Role::VoirSolution);
        Find<QLabel>(Role::Reponse)->clear();
        Open(Write("fins.zfo", bytes));
        EXPECT_EQ(form->ViewerState().LineCount, lines.size()) << context.toStdString();
        EXPECT_EQ(Find<QPlainTextEdit>(Role::Memo)->toPlainText(), lines.join(u'\n'))
            << context.toStdString();
        Click(Role::VoirSolution);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // The expected split is worked out from the source line: without "@" the whole line is
            // the question and the answer is blank.
            const qsizetype at = lines[i].indexOf(u'@');
            ExpectLine(std::int32_t(i), at < 0 ? lines[i] : lines[i].first(at),
                       at < 0 ? QString() : lines[i].sliced(at + 1), context);
            Click(Role::FichierAvancer);
        }
    }
    EXPECT_TRUE(report.Shown.isEmpty());
}

// A failed or cancelled opening leaves the tab as it was: a file open on line 1 with its
// answer, while the creation tab is shown.
TEST_F(FileTabTest, FailedOrCancelledOpeningChangesNothing) {
    Open(Write("garde.zfo", "1+1=?@?=2\r\n2+2=?@?=4\r\n3+3=?@?=6\r\n"));
    Click(Role::VoirSolution);
    Click(Role::FichierAvancer);
    // With the creation tab on top, a refused opening that still switched tabs would show up as a
    // changed page.
    Find<QAction>(Role::Operations)->trigger();

    const QString missing = Path("absent.zfo");
    const QString large = Path("grand.zfo");
    {
        QFile file(large);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(MemoCapacity + 1)); // sparse: no disk space taken
    }
    // One line too many at 6 bytes each comes to about 1.2 million bytes, well under the 4 Mo
    // capacity, so only the line limit can be the cause of the refusal.
    const QString manyLines =
        Write("lignes.zfo", QByteArray("1+1=?\n").repeated(MemoLineCapacity + 1));
    // The fixed parts add 8 characters to the digits, so the line is 8 over the limit.
    const QString longLine = Write("longue.zfo", "1+" + QByteArray(MemoLineLength, '1') + "=?@?=2");
    const struct {
        const char* Name;
        // An empty optional is a cancelled dialog, which must produce no message.
        std::optional<QString> Answer;
        QString Report; // empty: none
    } cases[] = {
        {"missing file", missing,
         QStringLiteral("Impossible d'ouvrir le fichier %1\u202F: fichier introuvable.")
             .arg(missing)},
        {"over the memo's capacity", large,
         QStringLiteral("Le texte dépasse la capacité du mémo\u202F: 4 Mo au plus.\n") + large},
        {"more lines than the memo takes", manyLines,
         QStringLiteral("Le texte dépasse la capacité du mémo\u202F: 200\u202F000 lignes au "
                        "plus.\n") +
             manyLines},
        {"a line longer than the memo takes", longLine,
         QStringLiteral("Le texte dépasse la capacité du mémo\u202F: 16\u202F384 caractères par "
                        "ligne au plus.\n") +
             longLine},
        {"cancelled", std::nullopt, QString()},
    };
    for (const auto& c : cases) {
        const TFileTabState before = State();
        report.Shown.clear();
        Open(c.Answer);
        EXPECT_EQ(report.Shown, c.Report.isEmpty() ? QStringList() : QStringList{c.Report})
            << c.Name;
        ExpectUnchanged(before, c.Name);
    }
    ExpectLine(1, "2+2=?", "?=4", "after all");
}

// The largest files the memo takes open whole: as many lines as it takes, and a line as long.
TEST_F(FileTabTest, OpensAFileAtEachLimit) {
    // Lines of exactly the longest length, with an answer and without.
    const QByteArray question = "1+" + QByteArray(MemoLineLength - 8, '1') + "=?";
    // The digit counts make up for the fixed characters. This line is 2 + (MemoLineLength - 4) +
    // 2, exactly the limit. The question above is 4 shorter, and the "@?=2" added to it in the
    // table brings that line to the limit as well.
    const QByteArray longest = "1+" + QByteArray(MemoLineLength - 4, '1') + "=?";
    const struct {
        const char* Name;
        QByteArray Bytes;
        std::int32_t Lines;
        QString First; // the first line's question
        QString Last;  // the memo's last line
    } cases[] = {
        {"lines", QByteArray("1+1=?@?=2\n").repeated(MemoLineCapacity - 1) + "2+2=?@?=4",
         std::int32_t(MemoLineCapacity), "1+1=?", "2+2=?@?=4"},
        {"longest line", question + "@?=2\r\n3+3=?\r\n" + longest, 3, QString::fromLatin1(question),
         QString::fromLatin1(longest)},
    };
    for (const auto& c : cases) {
        Open(Write("limite.zfo", c.Bytes));
        EXPECT_TRUE(report.Shown.isEmpty()) << c.Name;
        EXPECT_EQ(form->ViewerState().LineCount, c.Lines) << c.Name;
        EXPECT_EQ(Text(Role::Question), c.First) << c.Name;
        const auto* memo = Find<QPlainTextEdit>(Role::Memo);
        EXPECT_EQ(memo->blockCount(), c.Lines) << c.Name;
        EXPECT_EQ(memo->document()->lastBlock().text(), c.Last) << c.Name;
    }
}

// The file tab is not on screen while a file is opened from the creation tab: the question must
// be fitted at the size it has once the tab is shown.
TEST_F(FileTabTest, TheQuestionIsFittedAtItsSizeOnScreen) {
    const struct {
        QSize Window;
        const char* Question; // short ones are limited by the height, long ones by the width
    } cases[] = {
        {{1280, 800}, "7=?"},
        {{1000, 661}, "123456+654321=?"},
        {{1700, 1001}, "9=?"},
        {{1100, 900}, "( -123456 )x( -654321 )=?"},
    };
    auto* label = Find<QLabel>(Role::Question);
    for (const auto& c : cases) {
        const QString context = QStringLiteral("%1 at %2x%3")
                                    .arg(c.Question)
                                    .arg(c.Window.width())
                                    .arg(c.Window.height());
        // Each round starts from the creation tab with the window in its normal state, because a
        // maximized window would not take the new size. Events are processed before opening so
        // that the resize has reached the layouts.
        Find<QAction>(Role::Operations)->trigger();
        form->setWindowState(Qt::WindowNoState);
        form->resize(c.Window);
        QApplication::processEvents();
        Open(Write("question.zfo", QByteArray(c.Question) + "@?=1\r\n"));
        ASSERT_EQ(Text(Role::Question), QString::fromLatin1(c.Question)) << context.toStdString();
        EXPECT_EQ(label->font().pointSize(), ReferenceFittingSize(label)) << context.toStdString();
        // The question's zone takes half of the display zone, rounded down. With a wrong height
        // the fitted size could match the label and still be wrong for the screen.
        EXPECT_EQ(Find<QWidget>(Role::ZoneQuestion)->height(),
                  Find<QWidget>(Role::ZoneAffichage)->height() / 2)
            << context.toStdString();
    }
}

// Negative operands of every kind, saved and read back: every line shows its exercise's question
// and answer as the creation tab composes them.
TEST_F(FileTabTest, ACreatedSetReadsBackLineByLine) {
    // One row for each pair of bounds to set. Quotients have no count of their own, hence the null
    // pointer: their number follows from the divisors.
    const struct {
        const char* Count;
        const char* Custom;
        const char* Low;
        const char* High;
        std::int32_t LowValue;
        std::int32_t HighValue;
    } ranges[] = {
        {Role::Additions.Count, Role::Additions.Custom, Role::Additions.Low, Role::Additions.High,
         -20, -1},
        {Role::Soustractions.Count, Role::Soustractions.Custom, Role::Soustractions.Low,
         Role::Soustractions.High, -20, -1},
        {Role::Multiplications.Count, Role::Multiplications.Custom, Role::Multiplications.Low,
         Role::Multiplications.High, -9, 3},
        {Role::Diviseurs.Count, Role::Diviseurs.Custom, Role::Diviseurs.Low, Role::Diviseurs.High,
         -5, -1},
        {nullptr, Role::Quotients.Custom, Role::Quotients.Low, Role::Quotients.High, -6,
         -2}, // quotients
    };
    for (const auto& r : ranges) {
        if (r.Count)
            Find<TSpinEdit>(r.Count)->setValue(4);
        Find<TSpinEdit>(r.Low)->setValue(r.LowValue);
        Find<TSpinEdit>(r.High)->setValue(r.HighValue);
        Find<QRadioButton>(r.Custom)->setChecked(true);
    }
    Click(Role::Creer);
    const TExerciseSet set = form->ExerciseSet();
    // Four kinds with four exercises each make 16, at positions 1 to 16, so the end position is
    // 17.
    ASSERT_EQ(set.EndPos, 17);
    bool firstNegative = false;
    bool secondNegative = false;
    // Confirms that the set holds a negative first operand and a negative second one, without
    // which reading back would not test signs.
    for (std::int32_t pos = 1; pos < set.EndPos; ++pos) {
        firstNegative = firstNegative || set.Operations[std::size_t(pos)].Operand1 < 0;
        secondNegative = secondNegative || set.Operations[std::size_t(pos)].Operand2 < 0;
    }
    ASSERT_TRUE(firstNegative && secondNegative);

    const QString path = Path("negatifs.zfo");
    Save(path);
    Open(path);
    ASSERT_EQ(form->ViewerState().LineCount, set.EndPos - 1);

    const auto expectPos = [&](std::int32_t pos, bool withAnswer, const char* pass) {
        const TOperation& op = set.Operations[std::size_t(pos)];
        const QString line = CoreText(FileLine(op));
        const qsizetype at = line.indexOf(u'@');
        const QString question = ShownText(op, false) + u'?';
        const QString answer = "?=" + CoreText(IntegerText(op.Solution));
        ASSERT_EQ(line.first(at), question);
        ASSERT_EQ(line.sliced(at + 1), answer);
        ExpectLine(pos - 1, question, withAnswer ? answer : QString(),
                   QStringLiteral("%1, exercise %2").arg(pass).arg(pos));
    };
    expectPos(1, false, "opened");
    for (std::int32_t pos = 2; pos < set.EndPos; ++pos) {
        Click(Role::FichierAvancer);
        expectPos(pos, false, "forward");
    }
    // One step more than there are lines: the viewer stays on exercise 16, from which the way back
    // starts at 15 with the answers shown.
    Click(Role::FichierAvancer);
    expectPos(set.EndPos - 1, false, "past the last line");
    Click(Role::VoirSolution);
    expectPos(set.EndPos - 1, true, "answer shown");
    for (std::int32_t pos = set.EndPos - 2; pos >= 1; --pos) {
        Click(Role::FichierReculer);
        expectPos(pos, true, "back");
    }
    EXPECT_TRUE(report.Shown.isEmpty());
}
