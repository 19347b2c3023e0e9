#include "ResultsSpreadsheet.h"
#include "Printing.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <ostream>

namespace {

// A part of the workbook as a spreadsheet reads it.
QString Entry(const QString& book, const QString& part) {
    QProcess unzip;
    unzip.start(QStringLiteral(ZIFRANO_UNZIP), {QStringLiteral("-p"), book, part});
    EXPECT_TRUE(unzip.waitForFinished(30000));
    return QString::fromUtf8(unzip.readAllStandardOutput());
}

std::vector<TRoundResult> Rounds() {
    return {
        {"2026-03-02T09:15:00+01:00", "Léa", "tables.zfo", 10, 8, 72, "x 8/10"},
        {"2026-03-02T09:20:00+01:00", "=1+1", "série", 4, 4, 30, "+ 4/4"},
        {"2026-03-03T14:05:30+01:00", "Léa", "CM1", 20, 15, 140, "+ 5/5 x 10/15"},
        {"9999-99-99", "Noé", "série", 1, 0, 5, "? 0/1"},
    };
}

TEST(ResultsSpreadsheet, OneSheetForTheClassThenOneAPupilWithDatesAndTextAsWritten) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString book = dir.filePath(QStringLiteral("résultats.xlsx"));
    ExportResultsWorkbook(book, Rounds());

    const QString workbook = Entry(book, QStringLiteral("xl/workbook.xml"));
    QStringList sheets;
    static const QRegularExpression sheet(QStringLiteral("<sheet name=\"([^\"]*)\""));
    for (auto it = sheet.globalMatch(workbook); it.hasNext();)
        sheets << it.next().captured(1);
    EXPECT_EQ(sheets, (QStringList{"Classe", "Léa", "=1+1", "Noé"}));

    // Names and sources with their accents, as shared text: never a formula.
    const QString strings = Entry(book, QStringLiteral("xl/sharedStrings.xml"));
    for (const char* text : {"Prénom", "Léa", "=1+1", "série", "x 8/10", "9999-99-99"})
        EXPECT_TRUE(strings.contains(QString::fromUtf8(text))) << text;
    const QString classe = Entry(book, QStringLiteral("xl/worksheets/sheet1.xml"));
    EXPECT_FALSE(classe.contains(QStringLiteral("<f>"))) << "no cell is a formula";
    EXPECT_EQ(classe.count(QStringLiteral("<row ")), 5) << "the header and every round";
    // 2 March 2026 at 9:15 is day 46083 of the spreadsheet's calendar and 0.3854 of a day.
    EXPECT_TRUE(classe.contains(QStringLiteral("<v>46083.385416666"))) << classe.toStdString();
    const QString lea = Entry(book, QStringLiteral("xl/worksheets/sheet2.xml"));
    EXPECT_EQ(lea.count(QStringLiteral("<row ")), 3) << "Léa's two rounds";
    EXPECT_TRUE(lea.contains(QStringLiteral("<v>140</v>")));
}

struct TNameCase {
    const char* Name;
    const char* Given;
    std::vector<QString> Taken;
    const char* Sheet;
};

void PrintTo(const TNameCase& c, std::ostream* out) {
    *out << c.Name;
}

class SheetNames : public testing::TestWithParam<TNameCase> {};

TEST_P(SheetNames, AreWhatASpreadsheetTakes) {
    const TNameCase& c = GetParam();
    EXPECT_EQ(SheetName(QString::fromUtf8(c.Given), c.Taken), QString::fromUtf8(c.Sheet));
}

INSTANTIATE_TEST_SUITE_P(Cases, SheetNames,
                         testing::Values(TNameCase{"Plain", "Zoé", {"Classe"}, "Zoé"},
                                         TNameCase{
                                             "Forbidden", "A/B:C*D?[E]\\F", {}, "A_B_C_D__E__F"},
                                         TNameCase{"Empty", "  ", {}, "(sans nom)"},
                                         TNameCase{"Quotes", "'Léa'", {}, "Léa"},
                                         TNameCase{"TheClass", "classe", {"Classe"}, "classe (2)"},
                                         TNameCase{"Long",
                                                   "Marie-Charlotte-Élisabeth de la Tour",
                                                   {},
                                                   "Marie-Charlotte-Élisabeth de la"},
                                         TNameCase{"LongTaken",
                                                   "Marie-Charlotte-Élisabeth de la Tour",
                                                   {"Marie-Charlotte-Élisabeth de la"},
                                                   "Marie-Charlotte-Élisabeth d (2)"}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
