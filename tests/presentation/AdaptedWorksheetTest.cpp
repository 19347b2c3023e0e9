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
#include <QLineEdit>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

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
    // The height of the first word "word" of the first page: the print's size.
    static double WordHeight(const QString& pdf, const QString& word) {
        const QString boxes =
            Run(QStringLiteral("pdftotext"),
                {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                 QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
        const QRegularExpression box(
            QStringLiteral("yMin=\"([0-9.]+)\"[^>]*yMax=\"([0-9.]+)\">%1</word>").arg(word));
        const QRegularExpressionMatch found = box.match(boxes);
        return found.hasMatch() ? found.captured(2).toDouble() - found.captured(1).toDouble() : 0;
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
TEST_F(AdaptedWorksheet, ThePrintDialogOffersTheVersionAdaptee) {
    const QString pdf = dir.filePath(QStringLiteral("dialogue.pdf"));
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
        ASSERT_NE(adapted, nullptr);
        ASSERT_NE(file, nullptr);
        EXPECT_FALSE(adapted->isChecked());
        adapted->setChecked(true);
        file->setText(pdf);
        dialog->accept();
    });
    answer.start(10);
    TWorksheetVersion version{false, Coloured()};
    ASSERT_TRUE(PrintWorksheet(Questions(), nullptr, &version));
    EXPECT_TRUE(seen);
    EXPECT_EQ(version, (TWorksheetVersion{true, Coloured()}));
    EXPECT_TRUE(Fonts(pdf).contains(QStringLiteral("OpenDyslexic")));
}

} // namespace
