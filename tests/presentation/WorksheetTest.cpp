/*
 * Checks printed worksheets by painting PDFs into a temporary folder and reading them back. The
 * shared fixture runs pdftotext on a file and turns its output into pages of text and word boxes,
 * which the tests search for exercises, numbers, margins and print size; without that tool they
 * are skipped. Other tests print to targets that cannot be written and check the error reported
 * and the folder left behind, with a child process where a full disk has to be mounted. The last
 * fixture tests cover class sheets, diplomas and reports.
 */
#include "Worksheet.h"
#include "ChildProcess.h"
#include "ErrorRecorder.h"
#include "ErrorReport.h"
#include "Errors.h"
#include "ExerciseText.h"
#include "FileState.h"
#include "Limits32.h"
#include "Printing.h"
#include "QuestionSources.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMarginsF>
#include <QPageRanges>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QXmlStreamReader>

#include <cstdint>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>

namespace {

using ::PrintTo; // rows print as their names

// 15 mm in points: 15 / 25.4 * 72 is about 42.5. pdftotext gives its boxes in points too, so the
// two compare directly.
constexpr double kMarginPt = 15 / 25.4 * 72;

// Positions count from 1 and EndPos is one past the last: seven operations fill positions 1 to 7
// and give EndPos 8, an empty list gives EndPos 1.
TExerciseSet SetOf(const std::vector<TOperation>& ops) {
    TExerciseSet set;
    for (std::size_t i = 0; i < ops.size(); ++i)
        set.Operations[i + 1] = ops[i];
    set.EndPos = static_cast<std::int32_t>(ops.size()) + 1;
    set.NextPos = 1;
    return set;
}

// All four kinds, negative operands on either side; position 7 is ( -3 )x4.
TExerciseSet MixedSet(int count) {
    std::vector<TOperation> ops;
    for (int p = 1; p <= count; ++p) {
        // Positions 1 to 4 give 1 to 4 and position 5 starts again at 1, so the cast relies on
        // TKind's values running from 1 to 4.
        const auto kind = static_cast<TKind>((p - 1) % 4 + 1);
        // Odd positions get a positive operand, even ones a negative one, of size 1 to 12:
        // position 11 gives 12, position 12 gives -1. It is never 0, so it can serve as a divisor.
        const int b = (p % 2 == 0 ? -1 : 1) * (p % 12 + 1);
        if (kind == TKind::Division) {
            // The quotient, from -20 to 20, is chosen first and the dividend built from it, so the
            // division comes out exact: b = -5 and quotient 8 give -40 : -5 = 8.
            const int quotient = (p * 7) % 41 - 20;
            ops.push_back({b * quotient, kind, b, quotient});
            continue;
        }
        // Stays within -99 to 99: position 1 gives 37 - 99 = -62. As 199 is prime, no value comes
        // back within the first 199 positions.
        const int a = (p * 37) % 199 - 99;
        const int solution = kind == TKind::Addition      ? a + b
                             : kind == TKind::Subtraction ? a - b
                                                          : a * b;
        ops.push_back({a, kind, b, solution});
    }
    // A fixed exercise at position 7 lets tests look for its text literally. The guard matters:
    // with fewer than seven operations ops[6] would be out of range.
    if (count >= 7)
        ops[6] = {-3, TKind::Multiplication, 4, -12};
    return SetOf(ops);
}

// Matches the text whatever whitespace the extraction puts in or leaves out, but not as part of
// a longer number ("1." inside "11.", "=1" inside "=12").
QRegularExpression Loose(const QString& expected) {
    // Whitespace in the expected text is dropped and the other characters are escaped one by one,
    // then joined by \s*. So "7. (" becomes 7\s*\.\s*\( and its dot matches nothing but a dot; a
    // number split by the extraction, as "1 2" for "12", matches as well.
    QStringList pieces;
    for (const QChar c : expected) {
        if (!c.isSpace())
            pieces << QRegularExpression::escape(QString(c));
    }
    return QRegularExpression(QStringLiteral("(?<![0-9])") + pieces.join(QStringLiteral("\\s*")) +
                              QStringLiteral("(?![0-9])"));
}

bool Has(const QString& text, const QString& expected) {
    return Loose(expected).match(text).hasMatch();
}

// The numbers "N." printed on the pages, one entry per printing.
std::multiset<int> Numbers(const QStringList& pages) {
    // Repeats must stay visible: in a plain set, an exercise printed twice would look the same as
    // one printed once.
    std::multiset<int> numbers;
    static const QRegularExpression number(QStringLiteral("(?<![0-9])([0-9]+)\\s*\\."));
    for (const QString& page : pages) {
        for (auto it = number.globalMatch(page); it.hasNext();)
            numbers.insert(it.next().captured(1).toInt());
    }
    return numbers;
}

// Box is in points from the page's top left corner, y growing downward, so bottom() is the word's
// lower edge.
struct TWord {
    QString Text;
    QRectF Box;
};

// Text is the page's words in pdftotext's order, with a space after each; Paper starts at (0, 0),
// so the word boxes can be tested against it.
struct TPdfPage {
    QString Text;
    QRectF Paper;
    std::vector<TWord> Words;
};

class WorksheetPdf : public ::testing::Test {
protected:
    // GTest does not run the body after a skip or a fatal failure here, so the tests can count on
    // having the tool's path and the folder.
    void SetUp() override {
        pdftotext_ = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext_.isEmpty())
            GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
        ASSERT_TRUE(dir_.isValid());
    }

    // The worksheet of the set as a PDF, read back page by page with each word's place.
    std::vector<TPdfPage> Print(const TExerciseSet& set, QPageSize::PageSizeId size,
                                const QPageRanges& ranges = {}) {
        // Two calls in one test write the same file. The earlier result survives, since Read has
        // already copied its text and boxes into the pages it returned.
        const QString path = dir_.filePath(QStringLiteral("fiche.pdf"));
        {
            // The inner block destroys the writer before Read opens the file, so the PDF is
            // finished and closed by then.
            QPdfWriter writer(path);
            writer.setPageSize(QPageSize(size));
            writer.setPageRanges(ranges);
            EXPECT_TRUE(PaintWorksheet(QuestionsOfSet(set), writer));
        }
        return Read(path);
    }

    // A PDF file page by page, with each word's place.
    std::vector<TPdfPage> Read(const QString& path) {
        QProcess run;
        // With -bbox, pdftotext writes XML: a page element with its width and height, and inside
        // it a word element for each word with its four edges. The closing "-" sends this to
        // standard output instead of a file.
        run.start(pdftotext_, {QStringLiteral("-bbox"), QStringLiteral("-enc"),
                               QStringLiteral("UTF-8"), path, QStringLiteral("-")});
        EXPECT_TRUE(run.waitForFinished(30000));
        EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();

        std::vector<TPdfPage> pages;
        QXmlStreamReader xml(run.readAllStandardOutput());
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            // Reads from the element the reader stands on at the time of the call; an attribute
            // that is absent or not a number gives 0.
            const auto at = [&](const char* name) {
                return xml.attributes().value(QLatin1String(name)).toDouble();
            };
            if (xml.name() == QLatin1String("page")) {
                pages.push_back({{}, QRectF(0, 0, at("width"), at("height")), {}});
            } else if (xml.name() == QLatin1String("word") && !pages.empty()) {
                // The box has to be taken before readElementText, which moves the reader on to the
                // end tag, where the attributes are no longer available.
                const QRectF box(QPointF(at("xMin"), at("yMin")), QPointF(at("xMax"), at("yMax")));
                const QString word = xml.readElementText();
                pages.back().Words.push_back({word, box});
                pages.back().Text += word + QLatin1Char(' ');
            }
        }
        // atEnd() is also true after a parse error, so the loop ends quietly on broken output.
        // This check tells that from a complete read.
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        return pages;
    }

    QString pdftotext_;
    QTemporaryDir dir_;
};

struct TSheetCase {
    const char* Name;
    TExerciseSet Set;
    QPageSize::PageSizeId Size;
    // A lower bound on the pages before the answer key, not an exact count.
    std::size_t LeastQuestionPages;
};

// WithParamInterface adds the parameter alone. TestWithParam would bring a second ::testing::Test
// base beside the one from WorksheetPdf.
class WorksheetSheets : public WorksheetPdf, public ::testing::WithParamInterface<TSheetCase> {};

TEST_P(WorksheetSheets, QuestionsNumberedThenAnswerKeyFromANewPage) {
    const TSheetCase& c = GetParam();
    const std::vector<TPdfPage> pages = Print(c.Set, c.Size);
    ASSERT_FALSE(pages.empty());
    EXPECT_TRUE(Has(pages.front().Text, QStringLiteral("Nom\u202F:")));
    EXPECT_TRUE(Has(pages.front().Text, QStringLiteral("Date\u202F:")));
    EXPECT_TRUE(
        Has(pages.front().Text, QStringLiteral("Calcul mental — %1 exercices").arg(c.Set.Count())));

    // Index of the first page with "Corrigé", which is also the number of question pages: key = 2
    // means pages 0 and 1 hold questions. From there on, all pages count as the key's.
    std::size_t key = 0;
    while (key < pages.size() && !pages[key].Text.contains(QStringLiteral("Corrigé")))
        ++key;
    // Fatal, because without a key the texts below would be split wrongly and each answer reported
    // as missing.
    ASSERT_LT(key, pages.size()) << "no answer key";
    EXPECT_GE(key, c.LeastQuestionPages);
    QStringList questionPages;
    QStringList answerPages;
    for (std::size_t i = 0; i < pages.size(); ++i)
        (i < key ? questionPages : answerPages) << pages[i].Text;
    const QString questions = questionPages.join(QLatin1Char(' '));
    const QString answers = answerPages.join(QLatin1Char(' '));

    // The pupil's page typesets each exercise as the séance does, the term to find as "…"; the
    // key prints it completed.
    std::multiset<int> held;
    const std::vector<TQuestion> asked = QuestionsOfSet(c.Set);
    for (std::int32_t pos = 1; pos <= c.Set.Count(); ++pos) {
        SCOPED_TRACE(pos);
        held.insert(pos);
        // Positions count from 1, the questions from 0.
        const TQuestion& q = asked[static_cast<std::size_t>(pos - 1)];
        // The number is searched together with the text, as in "7.(−3) × 4 = …", so a match shows
        // that the exercise stands right behind its own number and not merely somewhere on the
        // pages.
        const QString number = QString::number(pos) + QLatin1Char('.');
        EXPECT_TRUE(Has(questions, number + QString::fromStdString(q.Printed)));
        EXPECT_TRUE(Has(answers, number + QString::fromStdString(q.Corrected)));
    }
    // Each held exercise once on each side, and nothing of positions past the end.
    EXPECT_EQ(Numbers(questionPages), held);
    // Comparing the whole multiset catches a missing number, a repeated one and one that does not
    // belong to the set.
    EXPECT_EQ(Numbers(answerPages), held);

    for (const TPdfPage& page : pages) {
        // Each margin is eased by one point, from about 42.5 to 41.5, so a box may reach that far
        // into the margin and still pass.
        const QRectF inside = page.Paper.marginsRemoved(
            QMarginsF(kMarginPt, kMarginPt, kMarginPt, kMarginPt) - QMarginsF(1, 1, 1, 1));
        for (const TWord& word : page.Words)
            EXPECT_TRUE(inside.contains(word.Box)) << word.Text.toStdString() << " in the margin";
    }
}

// GTest builds test names from Name, so it must be unique and free of spaces and punctuation. The
// widest set needs 64 bits: Int32Min × Int32Min is 4611686018427387904, and 2147483648 : -1 has a
// dividend just past Int32Max.
INSTANTIATE_TEST_SUITE_P(
    Sets, WorksheetSheets,
    ::testing::Values(TSheetCase{"HundredMixed", MixedSet(MaxExercises), QPageSize::A4, 2},
                      // A set of 3 created after one of 10: the older exercises stay in the table.
                      TSheetCase{"ShorterAfterLonger",
                                 [] {
                                     TExerciseSet set = MixedSet(10);
                                     // Leaves positions 1 to 3 in the set while positions 4 to 10
                                     // are still filled; their numbers must appear on neither
                                     // side.
                                     set.EndPos = 4;
                                     return set;
                                 }(),
                                 QPageSize::A4, 1},
                      TSheetCase{
                          "WidestNumbersOnSmallPaper",
                          SetOf({{Int32Min, TKind::Multiplication, Int32Min, 4611686018427387904},
                                 {Int32Max, TKind::Subtraction, Int32Min, 4294967295},
                                 {Int32Max, TKind::Addition, Int32Min, -1},
                                 {2147483648, TKind::Division, -1, Int32Min},
                                 {-4611686016279904256, TKind::Division, Int32Max, Int32Min},
                                 {-3, TKind::Multiplication, 4, -12},
                                 {0, TKind::Addition, 0, 0}}),
                          // A6 cannot hold the longest answer line even in small print.
                          QPageSize::A5, 1}),
    [](const auto& info) { return std::string(info.param.Name); });

// The sheets' test takes its expected texts from the questions themselves, so a wrong Printed or
// Corrected could match there. Here the texts are written out.
TEST_F(WorksheetPdf, SpotCheckOfTheDisplayText) {
    const std::vector<TPdfPage> pages = Print(MixedSet(10), QPageSize::A4);
    ASSERT_EQ(pages.size(), 2U);
    EXPECT_TRUE(Has(pages[0].Text, QStringLiteral("7. (−3) × 4 = …")));
    EXPECT_TRUE(Has(pages[1].Text, QStringLiteral("7. (−3) × 4 = −12")));
}

// The key prints a missing term in its place, not glued after the result ("?x4=246"), and a
// file's line completed ("7x6=?42"); a series' worded question leaves its "…" too.
TEST_F(WorksheetPdf, TheKeyCompletesEachExercise) {
    const QString path = dir_.filePath(QStringLiteral("manquant.pdf"));
    {
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A4));
        TExerciseSet set;
        set.Operations[1] = {6, TKind::Multiplication, 4, 24};
        // The form hides the first term of 6 × 4 = 24: the sheet must ask "… × 4 = 24" and the key
        // put the 6 back in that place.
        set.Forms[1] = {"?x4=24", "6"};
        set.EndPos = 2;
        std::vector<TQuestion> questions = QuestionsOfSet(set);
        // Appended after the set's question, these are numbered from 2 on. Answers come both bare
        // ("42") and as "?=5", and the key must print the two kinds alike. The loop keeps the
        // temporary vector alive, so moving out of its elements is allowed.
        for (TQuestion& q :
             QuestionsOfLines({"7x6=?@42", "9x?=45@?=5", "Capitale ?@Paris", "Le quart de 20=?@5"}))
            questions.push_back(std::move(q));
        EXPECT_TRUE(PaintWorksheet(questions, writer));
    }
    const std::vector<TPdfPage> pages = Read(path);
    ASSERT_EQ(pages.size(), 2U);
    for (const char* asked : {"1. … × 4 = 24", "2. 7 × 6 = …", "3. 9 × … = 45", "4. Capitale ?",
                              "5. Le quart de 20 = …"})
        EXPECT_TRUE(Has(pages[0].Text, QString::fromUtf8(asked))) << asked;
    for (const char* key : {"1. 6 × 4 = 24", "2. 7 × 6 = 42", "3. 9 × 5 = 45", "4. Capitale Paris",
                            "5. Le quart de 20 = 5"})
        EXPECT_TRUE(Has(pages[1].Text, QString::fromUtf8(key))) << key;
}

TEST_F(WorksheetPdf, EmptySetGivesTheHeaderAndAnAnnouncement) {
    // EndPos 1 is a set that ends before its first position, and 0 lies lower still. Both must
    // print as empty although five operations are still filled in, hence the check that no number
    // appears.
    for (const std::int32_t endPos : {0, 1}) {
        SCOPED_TRACE(endPos);
        TExerciseSet set = MixedSet(5);
        set.EndPos = endPos;
        const std::vector<TPdfPage> pages = Print(set, QPageSize::A4);
        ASSERT_EQ(pages.size(), 1U);
        EXPECT_TRUE(Has(pages[0].Text, QStringLiteral("Nom\u202F:")));
        EXPECT_TRUE(Has(pages[0].Text, QStringLiteral("Date\u202F:")));
        EXPECT_TRUE(Has(pages[0].Text, QStringLiteral("Aucun exercice.")));
        EXPECT_FALSE(pages[0].Text.contains(QStringLiteral("Corrigé")));
        EXPECT_TRUE(Numbers({pages[0].Text}).empty());
    }
}

TEST_F(WorksheetPdf, PrintsOnlyTheChosenPages) {
    const TExerciseSet set = MixedSet(MaxExercises);
    const std::vector<TPdfPage> all = Print(set, QPageSize::A4);
    // With three pages or more, page 2 and the last page differ, so the loop tests two separate
    // choices.
    ASSERT_GE(all.size(), 3U);
    for (const int chosen : {2, static_cast<int>(all.size())}) {
        SCOPED_TRACE(chosen);
        QPageRanges ranges;
        // Page ranges count from 1, the vector from 0: page 2 must equal all[1]. The new file
        // holds that page alone, so it is read back as pages[0].
        ranges.addPage(chosen);
        const std::vector<TPdfPage> pages = Print(set, QPageSize::A4, ranges);
        ASSERT_EQ(pages.size(), 1U);
        EXPECT_EQ(pages[0].Text, all[static_cast<std::size_t>(chosen - 1)].Text);
    }
}

// What the print dialog gives for "print to a file": a PDF printer with the file's name.
void ToPdfFile(QPrinter& printer, const QString& path) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
}

// The PDF is written as a save writes a file: through a link to its target, which keeps its
// mode, and with the pages the dialog chose.
TEST_F(WorksheetPdf, APdfFileReplacesTheEarlierOneAsASaveDoes) {
    const QString target = dir_.filePath(QStringLiteral("fiche.pdf"));
    const QString link = dir_.filePath(QStringLiteral("lien.pdf"));
    ASSERT_TRUE(WriteFile(target, "earlier"));
    // 0600 is narrower than the mode a new file usually gets, so finding it again afterwards shows
    // that the earlier file's mode was carried over.
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(target, link));
    QPrinter printer(QPrinter::HighResolution);
    ToPdfFile(printer, link);
    QPageRanges ranges;
    // Ten exercises take one sheet and one page of key, so page 2 is the key; the check below
    // looks for an answer on the single page written.
    ranges.addPage(2);
    printer.setPageRanges(ranges);

    PrintWorksheetOn(QuestionsOfSet(MixedSet(10)), printer);

    const std::optional<EntryState> written = StateOf(target);
    ASSERT_TRUE(written);
    EXPECT_TRUE(written->Content.startsWith("%PDF-"));
    EXPECT_EQ(written->Mode, mode_t(0600));
    // Still a link: the content went to its target, and the link itself was not replaced by a
    // file.
    EXPECT_EQ(StateOf(link)->Type, 'l');
    const std::vector<TPdfPage> pages = Read(target);
    ASSERT_EQ(pages.size(), 1U);
    EXPECT_TRUE(Has(pages[0].Text, QStringLiteral("7. (−3) × 4 = −12")));
    // The Hidden flag makes a leftover temporary file with a leading dot show up here as well.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
              (QStringList{"fiche.pdf", "lien.pdf"}));
}

// One way for the print to fail, with the code and the exact message the error must carry.
struct TPdfFailure {
    const char* Name;
    const char* Target; // in the test folder, or in a full file system of one page
    bool FullDisk;
    int ErrorCode; // 0: a platform error without one
    QString Message;
};

class WorksheetPdfFailure : public ::testing::TestWithParam<TPdfFailure> {};

// A PDF that cannot be written is reported as a failed save is, and the earlier PDF and every
// other entry stay as they were. A full disk is a file system of one page in a mount namespace
// of the child's own, which needs the right to mount (root).
TEST_P(WorksheetPdfFailure, ReportsTheErrorAndKeepsTheEarlierPdf) {
    const TPdfFailure& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("fiches"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // Made in all cases: the target of one, and in the others an entry that must still be there
    // afterwards.
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder + "/tube.pdf").constData(), 0644), 0);
    // 17 + 3000 = 3017 bytes: it fits in the 4 KiB file system and takes its one page, leaving no
    // room for the content of a second file.
    const QByteArray earlier = "%PDF-1.4 earlier " + QByteArray(3000, '%');
    constexpr int CannotMount = 77; // reported by RunInChild as skipped
    const auto before = FolderState(folder);

    const ChildOutcome outcome = RunInChild(ChildUser::Same, [&] {
        if (c.FullDisk) {
            const QByteArray where = QFile::encodeName(folder);
            // The order matters: first a mount namespace of the child's own, then its mounts made
            // private, and only then the tmpfs. While mounts are still shared, a new one could
            // spread to the parent's namespace.
            if (::unshare(CLONE_NEWNS) != 0 ||
                ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                ::mount("tmpfs", where.constData(), "tmpfs", 0, "size=4k") != 0)
                ::_exit(CannotMount);
            if (!WriteFile(folder + "/fiche.pdf", earlier))
                throw EPlatformError("the full disk could not be set up");
        }
        // Taken after the mount, so with a full disk it records the small file system and not the
        // folder it covers.
        const auto inside = FolderState(folder);
        QPrinter printer(QPrinter::HighResolution);
        ToPdfFile(printer, folder + '/' + c.Target);
        try {
            PrintWorksheetOn(QuestionsOfSet(MixedSet(MaxExercises)), printer);
        } catch (const EPlatformError&) {
            // Checked here: the parent cannot see a file system of the child's.
            if (WithoutFolderTimes(FolderState(folder)) != WithoutFolderTimes(inside))
                throw EPlatformError("an entry changed or a temporary file was left");
            // The earlier PDF exists in the full-disk case alone, hence the condition.
            if (c.FullDisk && ReadAll(folder + "/fiche.pdf") != earlier)
                throw EPlatformError("the earlier PDF changed");
            // Passes the print's own error on, so that the parent can compare its code and
            // message. An error thrown by the checks above takes its place, and its different
            // message makes the parent's comparison fail.
            throw;
        }
    });

    if (outcome.Skipped)
        GTEST_SKIP() << "cannot mount a small file system here";
    // Also catches a print that reports nothing: the child then ends without an error.
    EXPECT_TRUE(outcome.Threw);
    EXPECT_EQ(outcome.ErrorCode, c.ErrorCode);
    EXPECT_EQ(outcome.Message, c.Message);
    // The parent does not see the child's mount, so for the full disk this looks at the folder
    // beneath it; for the other cases it is the very folder printed to.
    EXPECT_EQ(FolderState(folder), before);
}

// Targets are relative to the folder. "absent" is never created, which gives ENOENT; tube.pdf is
// the pipe made by the test, refused for its type and so without a system error code.
INSTANTIATE_TEST_SUITE_P(
    Cases, WorksheetPdfFailure,
    ::testing::Values(
        TPdfFailure{"FullDisk", "fiche.pdf", true, ENOSPC, QStringLiteral("Disque plein")},
        TPdfFailure{"MissingFolder", "absent/fiche.pdf", false, ENOENT,
                    QStringLiteral("Fichier introuvable")},
        TPdfFailure{
            "NamedPipe", "tube.pdf", false, 0,
            QStringLiteral("Impossible de remplacer ce qui n'est pas un fichier ordinaire")}),
    [](const auto& info) { return std::string(info.param.Name); });

// The "Imprimer la fiche…" command runs through the window's guard: the failure reaches the
// error box.
TEST(Worksheet, APdfFailureReachesTheErrorBox) {
    TRecordedReport recorder;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QPrinter printer(QPrinter::HighResolution);
    ToPdfFile(printer, dir.filePath(QStringLiteral("absent/fiche.pdf")));
    // The report is a pointer to a local, so it is set back to null before recorder goes out of
    // scope.
    SetErrorReport(&recorder);
    Guarded([&] { PrintWorksheetOn(QuestionsOfSet(MixedSet(3)), printer); });
    SetErrorReport(nullptr);
    EXPECT_EQ(recorder.Shown, QStringList{QStringLiteral("Fichier introuvable.\n") +
                                          dir.filePath(QStringLiteral("absent/fiche.pdf"))});
    // Neither the missing folder nor a PDF may have been created on the way.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST(Worksheet, CancellingThePrintDialogPrintsNothing) {
    // PrintWorksheet does not return while its dialog is open, so the cancelling has to come from
    // a timer run by the dialog's own event loop.
    QTimer cancel;
    QObject::connect(&cancel, &QTimer::timeout, [] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible())
                dialog->reject();
        }
    });
    // Repeats every 10 ms: a single shot could fire before the dialog is visible, and the test
    // would then hang.
    cancel.start(10);
    EXPECT_FALSE(PrintWorksheet(QuestionsOfSet(MixedSet(3)), nullptr));
}

} // namespace

namespace {

// The height of the word's box: the print's size, whatever the PDF's units.
qreal WordHeight(const TPdfPage& page, const QString& word) {
    // The first word containing the text counts, so a number that the extraction joined to what
    // follows it is found too. Without a match the result is 0.
    for (const TWord& w : page.Words)
        if (w.Text.contains(word))
            return w.Box.height();
    return 0;
}

// Ten exercises fill the A4 sheet in larger print, and never beyond a size a pupil reads at arm's
// length; a full set keeps the usual print.
TEST_F(WorksheetPdf, FewExercisesGetLargerPrintDownThePage) {
    const std::vector<TPdfPage> ten = Print(MixedSet(10), QPageSize::A4);
    const std::vector<TPdfPage> hundred = Print(MixedSet(MaxExercises), QPageSize::A4);
    ASSERT_FALSE(ten.empty());
    ASSERT_FALSE(hundred.empty());
    const TPdfPage& sheet = ten.front();
    // The greatest bottom() belongs to the lowest word. A4 is about 842 points tall, so it must
    // lie below about 561.
    qreal lowest = 0;
    for (const TWord& w : sheet.Words)
        lowest = std::max(lowest, w.Box.bottom());
    EXPECT_GT(lowest, sheet.Paper.height() * 2 / 3) << "the questions reach the last third";
    // The same "10." is measured in both prints, so the ratio of the boxes is that of the font
    // sizes.
    const qreal large = WordHeight(sheet, QStringLiteral("10."));
    const qreal usual = WordHeight(hundred.front(), QStringLiteral("10."));
    // 0 means the word was not found, and a ratio to it would say nothing.
    ASSERT_GT(usual, 0);
    EXPECT_GT(large, usual * 1.4);
    // Evaluated from the left in floating point, so 28 / 15 is not cut to 1: the limit is about
    // 1.87 times the usual height, plus one percent for rounding.
    EXPECT_LE(large, usual * 28 / 15 * 1.01); // 28 points at most, against 15
}

} // namespace

namespace {

// A class's belt test: each pupil's sheet with their name, then every key after the sheets.
TEST_F(WorksheetPdf, AClassesSheetsComeFirstThenTheirKeys) {
    const QString path = dir_.filePath(QStringLiteral("ceinture.pdf"));
    {
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A4));
        const std::vector<TWorksheetSheet> sheets{
            {QStringLiteral("Ceinture jaune"), QStringLiteral("Tom"),
             QuestionsOfLines({"5x2=?@10", "10x3=?@30"})},
            {QStringLiteral("Ceinture orange"), QStringLiteral("Lina"),
             QuestionsOfLines({"3x4=?@12"})}};
        EXPECT_TRUE(PaintWorksheets(sheets, writer));
    }
    const std::vector<TPdfPage> pages = Read(path);
    // Two pupils give four pages, sheets at 0 and 1 and keys at 2 and 3 in the same order.
    // Numbering starts again for each pupil: Lina's exercise is 1, not 3.
    ASSERT_EQ(pages.size(), 4U);
    EXPECT_TRUE(Has(pages[0].Text, QStringLiteral("Nom\u202F: Tom")));
    EXPECT_TRUE(Has(pages[0].Text, QStringLiteral("Ceinture jaune")));
    EXPECT_TRUE(Has(pages[0].Text, QStringLiteral("2. 10 × 3 = …")));
    EXPECT_TRUE(Has(pages[1].Text, QStringLiteral("Nom\u202F: Lina")));
    EXPECT_TRUE(Has(pages[1].Text, QStringLiteral("1. 3 × 4 = …")));
    EXPECT_TRUE(Has(pages[2].Text, QStringLiteral("Corrigé — Tom")));
    EXPECT_TRUE(Has(pages[2].Text, QStringLiteral("2. 10 × 3 = 30")));
    EXPECT_TRUE(Has(pages[3].Text, QStringLiteral("Corrigé — Lina")));
    EXPECT_TRUE(Has(pages[3].Text, QStringLiteral("1. 3 × 4 = 12")));
}

TEST_F(WorksheetPdf, ACertificateAPage) {
    const QString path = dir_.filePath(QStringLiteral("diplomes.pdf"));
    {
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A4));
        // The colours are passed in but not compared, since the checks read text alone.
        EXPECT_TRUE(PaintDiplomas({{QStringLiteral("Tom"), QStringLiteral("jaune"),
                                    QColor(0xf5, 0xd0, 0x00), QStringLiteral("09/03/2026")},
                                   {QStringLiteral("Zoé"), QStringLiteral("blanche"), Qt::white,
                                    QStringLiteral("10/03/2026")}},
                                  writer));
    }
    const std::vector<TPdfPage> pages = Read(path);
    ASSERT_EQ(pages.size(), 2U);
    for (const QString& text :
         {QStringLiteral("Diplôme de calcul mental"), QStringLiteral("Ceinture jaune"),
          QStringLiteral("(jaune)"), QStringLiteral("Tom"), QStringLiteral("le 09/03/2026")})
        EXPECT_TRUE(Has(pages[0].Text, text)) << text.toStdString();
    EXPECT_TRUE(Has(pages[1].Text, QStringLiteral("Ceinture blanche")));
    EXPECT_TRUE(Has(pages[1].Text, QStringLiteral("Zoé")));
}

TEST_F(WorksheetPdf, AReportRunsOnAsManyPagesAsItTakes) {
    const QString path = dir_.filePath(QStringLiteral("rapport.pdf"));
    QStringList lines;
    // Tables 0 to 79 give 80 lines, more than one page may hold. Finding "× 79" on the last page
    // shows that the end of the list was not cut off.
    for (int table = 0; table < 80; ++table)
        lines << QStringLiteral("× %1\u202F: 50\u202F% — Tom").arg(table);
    {
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A4));
        EXPECT_TRUE(PaintReport(QStringLiteral("Ce que la classe doit revoir"), lines, writer));
    }
    const std::vector<TPdfPage> pages = Read(path);
    ASSERT_GE(pages.size(), 2U);
    EXPECT_TRUE(Has(pages[0].Text, QStringLiteral("Ce que la classe doit revoir")));
    EXPECT_TRUE(Has(pages.back().Text, QStringLiteral("× 79")));
}

} // namespace
