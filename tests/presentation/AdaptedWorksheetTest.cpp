// "Version adaptée" of the worksheet: the questions in the profile's face and colours, larger
// and fewer to a page; the answer key as in the usual version. Read back from the PDF: its text
// (pdftotext), its fonts (pdffonts) and its pixels (pdftoppm).

#include "ProfileColours.h"
#include "QuestionSources.h"
#include "Worksheet.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace {

TDisplayProfile Coloured() {
    TDisplayProfile profile;
    profile.Family = "OpenDyslexic";
    profile.Digits = TDigitColours::UnitsToThousands;
    profile.Contrast = TContrast::WhiteOnBlack; // paper stays black on white
    return profile;
}

// Twenty additions of two-digit numbers: every question has units and tens.
std::vector<TQuestion> Questions() {
    std::vector<std::string> lines;
    for (int i = 0; i < 20; ++i)
        lines.push_back(std::to_string(12 + i) + "+" + std::to_string(40 + i) + "=?@" +
                        std::to_string(52 + 2 * i));
    return QuestionsOfLines(lines);
}

// A word of a PDF's page, its box's top and bottom in points.
struct TWord {
    QString Text;
    double Top = 0;
    double Bottom = 0;
};

// The height of the first word "word": the print's size.
double Height(const std::vector<TWord>& words, const QString& word) {
    const auto found = std::ranges::find(words, word, &TWord::Text);
    return found == words.end() ? 0 : found->Bottom - found->Top;
}

class AdaptedWorksheet : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"pdftotext", "pdffonts", "pdftoppm"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                GTEST_SKIP() << tool << " (poppler-utils) is not installed";
        ASSERT_TRUE(dir.isValid());
    }

    QString Print(const TWorksheetVersion& version, const QString& name,
                  const std::vector<TQuestion>& questions = Questions()) {
        const QString path = dir.filePath(name);
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A4));
        EXPECT_TRUE(PaintWorksheet(questions, writer, version));
        return path;
    }
    static QString Run(const QString& tool, const QStringList& arguments) {
        QProcess run;
        run.start(QStandardPaths::findExecutable(tool), arguments);
        EXPECT_TRUE(run.waitForFinished(30000));
        EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
        return QString::fromUtf8(run.readAllStandardOutput());
    }
    // Each page's text.
    static QStringList Pages(const QString& pdf) {
        QStringList pages =
            Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
                .split(QChar(u'\f'));
        if (!pages.isEmpty() && pages.back().trimmed().isEmpty())
            pages.removeLast();
        return pages;
    }
    // A page's words, each with its box's top and bottom in points.
    static std::vector<TWord> Words(const QString& pdf, int page = 1) {
        const QString number = QString::number(page);
        const QString boxes = Run(QStringLiteral("pdftotext"),
                                  {QStringLiteral("-bbox"), QStringLiteral("-f"), number,
                                   QStringLiteral("-l"), number, pdf, QStringLiteral("-")});
        const QRegularExpression box(
            QStringLiteral("yMin=\"([0-9.]+)\"[^>]*yMax=\"([0-9.]+)\">([^<]*)</word>"));
        std::vector<TWord> words;
        for (const QRegularExpressionMatch& m : box.globalMatch(boxes))
            words.push_back({m.captured(3), m.captured(1).toDouble(), m.captured(2).toDouble()});
        return words;
    }
    // The height of the first word "word" of the first page: the print's size.
    static double WordHeight(const QString& pdf, const QString& word) {
        return Height(Words(pdf), word);
    }
    static QString Fonts(const QString& pdf) { return Run(QStringLiteral("pdffonts"), {pdf}); }
    // The first page, drawn at 100 dpi.
    QImage FirstPage(const QString& pdf) {
        const QString stem = dir.filePath(QStringLiteral("page"));
        Run(QStringLiteral("pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("100"),
             QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-singlefile"), pdf, stem});
        return QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    }
    // Pixels near the colour: the digits' inner pixels, whatever the anti-aliasing.
    static int Near(const QImage& image, TRgb colour) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                n += std::abs(c.red() - colour.Red) + std::abs(c.green() - colour.Green) +
                         std::abs(c.blue() - colour.Blue) <
                     40;
            }
        return n;
    }

    QTemporaryDir dir;
};

TEST_F(AdaptedWorksheet, QuestionsInTheProfilesFaceAndColoursFewerToAPageSameKey) {
    const QString usual = Print({}, QStringLiteral("usuelle.pdf"));
    const QString adapted = Print({true, Coloured()}, QStringLiteral("adaptee.pdf"));
    const QStringList usualPages = Pages(usual);
    const QStringList adaptedPages = Pages(adapted);
    ASSERT_EQ(usualPages.size(), 2) << "twenty questions, then the key";
    ASSERT_GE(adaptedPages.size(), 3) << "no more than ten questions a page";
    const qsizetype questionPages = adaptedPages.size() - 1;
    EXPECT_TRUE(adaptedPages.back().contains(QStringLiteral("Corrigé")));
    // The same answer key, but for the page's number in the footer.
    const QRegularExpression footer(QStringLiteral("\\s*[0-9]+\\s*/\\s*[0-9]+\\s*$"));
    EXPECT_EQ(adaptedPages.back().simplified().remove(footer),
              usualPages.back().simplified().remove(footer));
    for (qsizetype i = 0; i < questionPages; ++i)
        EXPECT_LE(adaptedPages[i].count(QStringLiteral(" = …")), 10) << i;
    EXPECT_TRUE(adaptedPages.front().contains(QStringLiteral("12 + 40 = …")));
    const double usualHeight = WordHeight(usual, QStringLiteral("40"));
    EXPECT_GT(usualHeight, 0);
    EXPECT_GT(WordHeight(adapted, QStringLiteral("40")), 1.2 * usualHeight) << "larger type";

    EXPECT_TRUE(Fonts(adapted).contains(QStringLiteral("OpenDyslexic")))
        << Fonts(adapted).toStdString();
    EXPECT_TRUE(Fonts(adapted).contains(QStringLiteral("OpenDyslexic-Bold")))
        << "the questions' numbers in the profile's face";
    EXPECT_FALSE(Fonts(usual).contains(QStringLiteral("OpenDyslexic")));

    // Units blue, tens red, on white paper; the usual sheet is black and grey only.
    const QImage page = FirstPage(adapted);
    ASSERT_FALSE(page.isNull());
    const TContrast paper = TContrast::BlackOnWhite;
    EXPECT_GT(Near(page, PlaceColour(TPlace::Units, paper)), 200);
    EXPECT_GT(Near(page, PlaceColour(TPlace::Tens, paper)), 200);
    EXPECT_GT(Near(page, BackColour(paper)), page.width() * page.height() / 2);
    const QImage plain = FirstPage(usual);
    EXPECT_EQ(Near(plain, PlaceColour(TPlace::Units, paper)), 0);
    EXPECT_EQ(Near(plain, PlaceColour(TPlace::Tens, paper)), 0);
}

// A fraction printed stacked keeps its digits' colours, each part a number of its own.
TEST_F(AdaptedWorksheet, StackedFractionsKeepTheirColours) {
    const std::vector<TQuestion> fractions =
        QuestionsOfLines({"3/8+5/8=?@1", "76/10=?@38/5", "1=?/4@4"});
    const QImage page =
        FirstPage(Print({true, Coloured()}, QStringLiteral("fractions.pdf"), fractions));
    ASSERT_FALSE(page.isNull());
    const TContrast paper = TContrast::BlackOnWhite;
    EXPECT_GT(Near(page, PlaceColour(TPlace::Units, paper)), 100);
    EXPECT_GT(Near(page, PlaceColour(TPlace::Tens, paper)), 20) << "the 7 and the 1 of 76/10";
    EXPECT_EQ(Near(page, PlaceColour(TPlace::Hundreds, paper)), 0) << "no \"7610\"";
}

// "Imprimer la fiche…": the print dialog's tab "Version adaptée" prints it, and hands the
// choice back.
// Ten questions of fractions, decimals and whole numbers, as a teacher's file holds them.
std::vector<TQuestion> Mixed() {
    return QuestionsOfLines({"3/4=?@?=3/4", "1/4+2/4=?@?=3/4", "5/10=?@?=0,5", "0,5+0,25=?@?=0,75",
                             "2/6+1/6=? (sous forme simplifiée)@?=1/2", "1234+56=?@?=1290",
                             "12345,5+1=?@?=12346,5", "Le quart de 20=?@?=5", "1=?/4@?=4",
                             "7/10=?@?=0,7"});
}

// The question's size in points, from the height of the first word "word" of the first page
// against the title's (18 points, of the same family without a profile's face).
double PointSize(const std::vector<TWord>& words, const QString& word) {
    const double title = Height(words, QStringLiteral("Calcul"));
    return title > 0 ? 18 * Height(words, word) / title : 0;
}

// The version adaptée is clearly larger than the usual sheet: its questions at 24 points at
// least, its fractions' digits nearly as large as the line's.
TEST_F(AdaptedWorksheet, LargePrintAndFractionsNearlyAsLargeAsTheLine) {
    TDisplayProfile digits; // the usual face: its sizes compare with the title's
    digits.Digits = TDigitColours::UnitsToThousands;
    const auto usual = Words(Print({}, QStringLiteral("usuelle.pdf"), Mixed()));
    const auto adapted = Words(Print({true, digits}, QStringLiteral("adaptee.pdf"), Mixed()));
    // "=" stands on the line; the first "5" is the numerator of "5/10" (a stacked "3/4" reads
    // as one word "34").
    const double usualSize = PointSize(usual, QStringLiteral("="));
    const double adaptedSize = PointSize(adapted, QStringLiteral("="));
    EXPECT_GE(usualSize, 14.5);
    EXPECT_GE(adaptedSize, 23.5);
    EXPECT_GT(adaptedSize, usualSize + 4);
    EXPECT_NEAR(PointSize(usual, QStringLiteral("5")) / usualSize, 0.8, 0.03);
    EXPECT_GE(PointSize(adapted, QStringLiteral("5")) / adaptedSize, 0.88);
}

// With at most ten exercises a page, the rows spread down a full page to its foot (below the
// last row the room of one row, no more), and a last page of few rows no tighter.
TEST_F(AdaptedWorksheet, RowsSpreadDownEveryPage) {
    TDisplayProfile digits;
    digits.Digits = TDigitColours::UnitsToThousands;
    const QString pdf = Print({true, digits}, QStringLiteral("adaptee.pdf"), Mixed());
    const QStringList pages = Pages(pdf);
    ASSERT_EQ(pages.size(), 3) << "two pages of questions, then the key";
    double firstPitch = 0;
    for (int page = 1; page <= 2; ++page) {
        SCOPED_TRACE(page);
        std::vector<double> rows; // each number's top
        double footer = 0;
        for (const TWord& w : Words(pdf, page)) {
            if (w.Text.endsWith(u'.') && w.Text.chopped(1).toInt() > 0)
                rows.push_back(w.Top);
            else if (w.Text == u"/")
                footer = w.Top;
        }
        ASSERT_GE(rows.size(), 2u);
        ASSERT_GT(footer, rows.back());
        const double pitch = rows[1] - rows[0];
        EXPECT_NEAR(rows.back() - rows[rows.size() - 2], pitch, 1);
        if (page == 1) {
            firstPitch = pitch;
            EXPECT_NEAR(footer - rows.back(), pitch, 0.1 * pitch) << "the last row's room";
        } else {
            EXPECT_GE(pitch, firstPitch - 1) << "the last page no tighter";
        }
    }
}

// "Imprimer la fiche…": the print dialog opens on its tab "Version adaptée", which says what of
// the profile a page takes, prints it, and hands the choice and the PDF file back.
TEST_F(AdaptedWorksheet, ThePrintDialogOffersTheVersionAdaptee) {
    const QString pdf = dir.filePath(QStringLiteral("dialogue.pdf"));
    TDisplayProfile profile = Coloured(); // and what paper has not
    profile.Spacing = TSpacing::Large;
    profile.Time = TProfileTime::OneAndHalf;
    profile.ReadAloud = true;
    bool seen = false;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        answer.stop();
        seen = true;
        auto* adapted = dialog->findChild<QCheckBox*>(QStringLiteral("FicheVersionAdaptee"));
        auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
        auto* summary = dialog->findChild<QLabel*>(QStringLiteral("FicheAffichageResume"));
        ASSERT_NE(adapted, nullptr);
        ASSERT_NE(file, nullptr);
        ASSERT_NE(summary, nullptr);
        EXPECT_TRUE(adapted->isVisible()) << "seen without \"Options >>\"";
        EXPECT_EQ(summary->text(),
                  QStringLiteral("OpenDyslexic, espacement large, unités à milliers"));
        EXPECT_FALSE(adapted->isChecked());
        adapted->setChecked(true);
        file->setText(pdf);
        dialog->accept();
    });
    answer.start(10);
    TWorksheetVersion version{false, profile};
    QString last;
    ASSERT_TRUE(PrintWorksheet(Questions(), nullptr, &version, &last));
    EXPECT_TRUE(seen);
    EXPECT_EQ(version, (TWorksheetVersion{true, profile}));
    EXPECT_EQ(last, pdf);
    EXPECT_TRUE(Fonts(pdf).contains(QStringLiteral("OpenDyslexic")));
}

} // namespace
