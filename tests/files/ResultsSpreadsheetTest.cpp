/*
 * Exports rounds of results to an .xlsx workbook in a temporary folder, then reads parts of it
 * back with an outside unzip program, so the checks fall on the XML in the file itself. One helper
 * extracts a part as text, another parses the shared strings out of it, and the tests look there
 * for names, rows, dates and formulas. A last group needs no workbook: it hands pupils' names to
 * SheetName and compares the sheet names that come back.
 */
#include "ResultsSpreadsheet.h"
#include "Printing.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <ostream>

namespace {

// A part of the workbook as a spreadsheet reads it.
QString Entry(const QString& book, const QString& part) {
    QProcess unzip;
    // With -p the part goes to standard output, so nothing is unpacked on disk. The arguments are
    // passed as a list, without a shell, so spaces and accents in the path need no quoting.
    unzip.start(QStringLiteral(ZIFRANO_UNZIP), {QStringLiteral("-p"), book, part});
    EXPECT_TRUE(unzip.waitForFinished(30000));
    return QString::fromUtf8(unzip.readAllStandardOutput());
}

// Léa's two rounds are not adjacent, so her sheet has to gather them. One pupil is named like a
// formula, and the last date does not exist and must survive as text.
std::vector<TRoundResult> Rounds() {
    return {
        {"2026-03-02T09:15:00+01:00", "Léa", "tables.zfo", 10, 8, 72, "x 8/10"},
        {"2026-03-02T09:20:00+01:00", "=1+1", "série", 4, 4, 30, "+ 4/4"},
        {"2026-03-03T14:05:30+01:00", "Léa", "CM1", 20, 15, 140, "+ 5/5 x 10/15"},
        {"9999-99-99", "Noé", "série", 1, 0, 5, "? 0/1"},
    };
}

// The texts of the workbook's shared strings, as a spreadsheet reads them.
QStringList SharedStrings(const QString& book) {
    QXmlStreamReader xml(Entry(book, QStringLiteral("xl/sharedStrings.xml")));
    QStringList texts;
    // readElementText moves past the closing tag, so the loop resumes after the text just taken.
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("t"))
            texts << xml.readElementText();
    // Malformed XML ends the loop too, with only the texts read so far; this tells it from a
    // normal end.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return texts;
}

// Names and counts that a spreadsheet would run as formulas are text cells holding them as
// typed: no apostrophe shows, no cell is a formula.
TEST(ResultsSpreadsheet, FormulasAreWrittenAsText) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString book = dir.filePath(QStringLiteral("classe.xlsx"));
    const std::vector<const char*> fields{
        "=1+1", "=HYPERLINK(\"http://x\";\"y\")", "=cmd|'/c calc'!A1", "@SUM(A1)", "-2+3", "\t=1",
        "+ 3/5"};
    // Each field is put in three places of its round, the pupil's name among them, so each round
    // also gets a sheet of its own.
    std::vector<TRoundResult> rounds;
    for (const char* field : fields)
        rounds.push_back({"2026-03-02T09:15:00+01:00", field, field, 5, 3, 40, field});
    ExportResultsWorkbook(book, rounds);
    const QStringList strings = SharedStrings(book);
    // The list's contains compares whole strings: a text with anything added or trimmed fails.
    for (const char* field : fields)
        EXPECT_TRUE(strings.contains(QString::fromUtf8(field))) << field;
    for (const QString& text : strings)
        EXPECT_FALSE(text.startsWith(QLatin1Char('\''))) << text.toStdString();
    // Seven different names make seven sheets after the class's, so this runs from sheet1 to
    // sheet8.
    for (int sheet = 1; sheet <= 1 + int(fields.size()); ++sheet) {
        const QString xml = Entry(book, QStringLiteral("xl/worksheets/sheet%1.xml").arg(sheet));
        // An empty text would pass the formula check below, so the part must first prove to hold
        // rows.
        EXPECT_TRUE(xml.contains(QStringLiteral("<row "))) << sheet;
        EXPECT_FALSE(xml.contains(QStringLiteral("<f>"))) << sheet;
    }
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
    // Pupils come in the order of their first round, and Léa once for her two.
    EXPECT_EQ(sheets, (QStringList{"Classe", "Léa", "=1+1", "Noé"}));

    // Names and sources with their accents, as shared text: never a formula.
    const QString strings = Entry(book, QStringLiteral("xl/sharedStrings.xml"));
    for (const char* text : {"Prénom", "Léa", "=1+1", "série", "x 8/10", "9999-99-99"})
        EXPECT_TRUE(strings.contains(QString::fromUtf8(text))) << text;
    // In the date check below, 9:15 is 9.25 / 24 = 0.385416666..., the time as written: moved to
    // UTC it would be 8:15, or 0.34375. The searched text stops short of the last digits, whose
    // rounding may vary.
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

// GoogleTest finds this through the type's namespace; without it, a failure would print the
// struct's raw bytes.
void PrintTo(const TNameCase& c, std::ostream* out) {
    *out << c.Name;
}

class SheetNames : public testing::TestWithParam<TNameCase> {};

TEST_P(SheetNames, AreWhatASpreadsheetTakes) {
    const TNameCase& c = GetParam();
    EXPECT_EQ(SheetName(QString::fromUtf8(c.Given), c.Taken), QString::fromUtf8(c.Sheet));
}

// Excel allows 31 characters in a sheet name. "Marie-Charlotte-Élisabeth de la" has exactly 31;
// when it is taken, the name is cut to 27 so that " (2)" still fits. "classe" clashes with
// "Classe" because sheet names are compared without regard to case.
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
