/*
 * Builds an .xlsx workbook from pupils' rounds with libxlsxwriter and returns its bytes or saves
 * them to a path. ResultsWorkbook groups the rounds by pupil, has WriteSheet fill the common sheet
 * and then one per pupil, and takes each tab's name from SheetName. The library writes to a file,
 * so the workbook is made in a temporary folder, closed, then read back into memory. The close
 * must come before the reading, since that is when the library writes the file. Library errors
 * pass through Check, which turns them into exceptions.
 */
#include "ResultsSpreadsheet.h"

#include "CoreText.h"
#include "Errors.h"
#include "FileReplacement.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <memory>

namespace {

// The order is that of the column numbers written out in WriteSheet, for the cells as for the
// widths: a column added or moved here must be changed there too.
const char* const kHeaders[] = {"Date",   "Prénom",   "Source",       "Questions",
                                "Justes", "Secondes", "Par opération"};

// The workbook owns both formats and frees them when it is closed, so they must not be used after
// that.
struct TFormats {
    lxw_format* Header = nullptr;
    lxw_format* Date = nullptr;
};

// The pupil's own clock time of a round; nullopt for a date that names no moment.
std::optional<lxw_datetime> DateCell(const std::string& date) {
    const QDateTime when = QDateTime::fromString(CoreText(date), Qt::ISODate);
    if (!when.isValid())
        return std::nullopt;
    // The time as written, the offset aside: the time the pupil saw on the classroom's clock.
    const QDateTime local = when.toOffsetFromUtc(when.offsetFromUtc());
    const QDate day = local.date();
    const QTime time = local.time();
    // The library takes years from 1900 to 9999; a date outside them is written as text instead of
    // making the whole export fail.
    if (day.year() < 1900 || day.year() > 9999)
        return std::nullopt;
    return lxw_datetime{day.year(),  day.month(),   day.day(),
                        time.hour(), time.minute(), double(time.second())};
}

void Check(lxw_error error) {
    if (error != LXW_NO_ERROR)
        throw EPlatformError(QStringLiteral("Impossible d’écrire le classeur\u202F: ") +
                             QString::fromUtf8(lxw_strerror(error)));
}

void WriteSheet(lxw_worksheet* sheet, const TFormats& formats,
                const std::vector<const TRoundResult*>& rounds) {
    for (lxw_col_t col = 0; col < std::size(kHeaders); ++col)
        Check(worksheet_write_string(sheet, 0, col, kHeaders[col], formats.Header));
    Check(worksheet_set_column(sheet, 0, 0, 17, nullptr));
    Check(worksheet_set_column(sheet, 1, 2, 18, nullptr));
    Check(worksheet_set_column(sheet, 6, 6, 22, nullptr));
    lxw_row_t row = 1;
    for (const TRoundResult* round : rounds) {
        if (const std::optional<lxw_datetime> date = DateCell(round->Date)) {
            // The library asks for a pointer to a non-const date, hence the copy.
            lxw_datetime cell = *date;
            Check(worksheet_write_datetime(sheet, row, 0, &cell, formats.Date));
        } else {
            // A date that cannot be a date cell is kept as it was written, so the round still has
            // its row.
            Check(worksheet_write_string(sheet, row, 0, round->Date.c_str(), nullptr));
        }
        Check(worksheet_write_string(sheet, row, 1, round->Name.c_str(), nullptr));
        Check(worksheet_write_string(sheet, row, 2, round->Source.c_str(), nullptr));
        Check(worksheet_write_number(sheet, row, 3, round->Questions, nullptr));
        Check(worksheet_write_number(sheet, row, 4, round->Right, nullptr));
        Check(worksheet_write_number(sheet, row, 5, double(round->Seconds), nullptr));
        Check(worksheet_write_string(sheet, row, 6, round->PerOperation.c_str(), nullptr));
        ++row;
    }
}

} // namespace

QString SheetName(const QString& name, const std::vector<QString>& taken) {
    QString base;
    for (const QChar c : name.trimmed())
        base += QStringLiteral("[]:*?/\\").contains(c) || c.category() == QChar::Other_Control
                    ? QLatin1Char('_')
                    : c;
    // Spreadsheets refuse a sheet name that starts or ends with an apostrophe. This comes before
    // the test for an empty name, as a name made of apostrophes alone ends up empty.
    while (base.startsWith(QLatin1Char('\'')))
        base.remove(0, 1);
    while (base.endsWith(QLatin1Char('\'')))
        base.chop(1);
    if (base.isEmpty())
        base = QStringLiteral("(sans nom)");
    const auto free = [&](const QString& candidate) {
        for (const QString& other : taken)
            if (other.compare(candidate, Qt::CaseInsensitive) == 0)
                return false;
        return true;
    };
    // The first try has no suffix, the next ones " (2)", " (3)" and so on. The stem is shortened
    // to leave room: " (2)" takes 4 of the 31 characters, so 27 are left for the name. The loop
    // ends as each turn tries another suffix.
    for (int n = 1;; ++n) {
        const QString suffix = n == 1 ? QString() : QStringLiteral(" (%1)").arg(n);
        // Counted in UTF-16 units, as the spreadsheet counts; a surrogate pair is not cut.
        qsizetype room = 31 - suffix.size();
        QString stem = base.left(room);
        if (!stem.isEmpty() && stem.back().isHighSurrogate())
            stem.chop(1);
        if (free(stem + suffix))
            return stem + suffix;
    }
}

QByteArray ResultsWorkbook(const std::vector<TRoundResult>& rounds) {
    QTemporaryDir scratch;
    if (!scratch.isValid())
        throw EPlatformError(QStringLiteral("Impossible d’écrire le classeur\u202F: pas de dossier "
                                            "temporaire"));
    const QString file = scratch.filePath(QStringLiteral("classeur.xlsx"));
    lxw_workbook_options options{};
    // The options hold a bare pointer into this array, so it must outlive the workbook. Being
    // declared before the guard, it is destroyed after it.
    const QByteArray tmpdir = scratch.path().toLocal8Bit();
    options.tmpdir = const_cast<char*>(tmpdir.constData());
    lxw_workbook* book = workbook_new_opt(file.toLocal8Bit().constData(), &options);
    if (!book)
        Check(LXW_ERROR_CREATING_XLSX_FILE);
    // Closing frees the workbook; a failure on the way still closes it.
    const auto closer = [](lxw_workbook* b) { workbook_close(b); };
    // Declared after scratch, so that when an exception is thrown the workbook is closed before
    // its folder is removed.
    std::unique_ptr<lxw_workbook, decltype(closer)> guard(book, closer);

    TFormats formats{workbook_add_format(book), workbook_add_format(book)};
    format_set_bold(formats.Header);
    format_set_num_format(formats.Date, "dd/mm/yyyy hh:mm");

    std::vector<const TRoundResult*> all;
    std::vector<QString> names; // each pupil's name, in the order they first appear
    // ofName[i] holds the rounds of names[i], so the two grow together. The pointers lead into
    // rounds, which stays unchanged throughout.
    std::vector<std::vector<const TRoundResult*>> ofName;
    for (const TRoundResult& round : rounds) {
        all.push_back(&round);
        const QString name = CoreText(round.Name);
        // Names are compared exactly here but without case in SheetName: "Lina" and "lina" are two
        // pupils, whose sheets are "Lina" and "lina (2)".
        auto it = std::find(names.begin(), names.end(), name);
        if (it == names.end()) {
            names.push_back(name);
            ofName.emplace_back();
            it = names.end() - 1;
        }
        ofName[static_cast<std::size_t>(it - names.begin())].push_back(&round);
    }
    // Listed from the start so that a pupil called "Classe" gets the sheet "Classe (2)".
    std::vector<QString> taken{QStringLiteral("Classe")};
    WriteSheet(workbook_add_worksheet(book, "Classe"), formats, all);
    for (std::size_t i = 0; i < names.size(); ++i) {
        taken.push_back(SheetName(names[i], taken));
        lxw_worksheet* sheet = workbook_add_worksheet(book, taken.back().toUtf8().constData());
        if (!sheet)
            Check(LXW_ERROR_SHEETNAME_ALREADY_USED);
        WriteSheet(sheet, formats, ofName[i]);
    }
    // Released first so that the guard does not close the workbook a second time. Here the result
    // is checked, while the guard's own close drops it, an error being already on its way.
    Check(workbook_close(guard.release()));

    QFile written(file);
    if (!written.open(QIODevice::ReadOnly))
        throw EPlatformError(QStringLiteral("Impossible d’écrire le classeur"));
    return written.readAll();
}

void ExportResultsWorkbook(const QString& path, const std::vector<TRoundResult>& rounds) {
    // The workbook is complete in memory before path is touched, so a failure while making it
    // leaves an earlier file as it was.
    const QByteArray bytes = ResultsWorkbook(rounds);
    AboutFile(path, [&] { ReplaceFile(path, bytes); });
}
