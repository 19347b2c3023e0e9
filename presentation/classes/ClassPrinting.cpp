/*
 * Turns a class into what is printed or exported: diplomas, belt test sheets, and a review of
 * recent answers with its CSV form. DiplomasToPrint only collects, and MarkDiplomasPrinted is to
 * be called once the printing has succeeded. ClassReviewOf gathers the groups that ClassReviewCsv
 * can then write out.
 */
#include "ClassPrinting.h"
#include "CoreText.h"

#include "BeltColours.h"
#include "DayClock.h"
#include "Errors.h"
#include "ReviewFile.h"

namespace {

// 45 gives "45 s", 120 gives "2 min" and 150 gives "2 min 30 s".
QString TimeText(std::int32_t seconds) {
    if (seconds < 60)
        return QStringLiteral("%1 s").arg(seconds);
    if (seconds % 60 == 0)
        return QStringLiteral("%1 min").arg(seconds / 60);
    return QStringLiteral("%1 min %2 s").arg(seconds / 60).arg(seconds % 60);
}

// A field of a line of ";": quoted when it holds one, or a quote.
QByteArray CsvField(const QString& text) {
    QByteArray bytes = text.toUtf8();
    if (!bytes.contains(';') && !bytes.contains('"'))
        return bytes;
    // Inner quotes are doubled before the outer ones are added, or those would be doubled too: a"b
    // becomes "a""b".
    bytes.replace("\"", "\"\"");
    return '"' + bytes + '"';
}

} // namespace

std::vector<TDiploma> DiplomasToPrint(const TClassList& list) {
    std::vector<TDiploma> diplomas;
    for (const TPupil& pupil : list.Pupils)
        for (const TBeltPass& pass : pupil.Passes)
            if (!pass.Printed)
                diplomas.push_back({CoreText(pupil.FirstName), CoreText(pass.Belt),
                                    BeltColour(pass.Belt), CoreText(FrenchDayText(pass.Day))});
    return diplomas;
}

// Marks every pass, not a given set, so the list must not have gained any since DiplomasToPrint
// read it.
void MarkDiplomasPrinted(TClassList& list) {
    for (TPupil& pupil : list.Pupils)
        for (TBeltPass& pass : pupil.Passes)
            pass.Printed = true;
}

QString BeltSheetTitle(const TBelt& belt) {
    return QStringLiteral("Ceinture %1\u202F: %2 questions en %3, %4 pour réussir")
        .arg(CoreText(belt.Name))
        .arg(belt.Questions)
        .arg(TimeText(belt.Seconds))
        .arg(belt.PassMark);
}

std::vector<TWorksheetSheet> BeltSheets(const TClassList& list, const TLadder& ladder,
                                        TRandomSource& random) {
    std::vector<TWorksheetSheet> sheets;
    // Without belts there is nothing for place.Belt to index below.
    if (ladder.Belts.empty())
        return sheets;
    for (const TPupil& pupil : list.Pupils) {
        const TBeltPlace place = PlaceOnLadder(ladder, pupil.Obtained());
        // A pupil who has every belt has none left to take, so this comes before the belt is
        // looked up.
        if (place.Completed)
            continue;
        const TBelt& belt = ladder.Belts[place.Belt];
        // The questions are drawn inside the loop, so two pupils at the same belt each get a draw
        // of their own.
        sheets.push_back({BeltSheetTitle(belt), CoreText(pupil.FirstName),
                          BeltQuestions(belt, random).Questions});
    }
    return sheets;
}

std::vector<TReviewGroup> ClassReviewOf(const TClassList& list, std::int32_t today, int& unread) {
    TClassReview review;
    unread = 0;
    for (const TPupil& pupil : list.Pupils) {
        // Caught for each pupil, so one file that cannot be read is counted and the others still
        // make up the review.
        try {
            ReadReviewAnswers(ReviewFilePath(pupil.FirstName), [&](const TReviewAnswer& answer) {
                // The window ends today and includes it, leaving out later days. If
                // ClassReviewDays were 7 and today 100, days 94 to 100 would count.
                if (answer.Day > today - ClassReviewDays && answer.Day <= today)
                    review.Add(pupil.FirstName, answer.Fact, answer.Right);
            });
        } catch (const EPlatformError&) {
            ++unread;
        }
    }
    return review.Groups();
}

QByteArray ClassReviewCsv(const std::vector<TReviewGroup>& groups) {
    // Spreadsheets read a UTF-8 CSV as such only with the byte-order mark.
    QByteArray bytes = "\xEF\xBB\xBF" + QStringLiteral("calcul;réponses;justes;réussite (%);"
                                                       "élèves qui se trompent le plus\r\n")
                                            .toUtf8();
    // The names form a single field, joined by commas, which need no quoting since the separator
    // is ";". Without groups, only the heading line is returned.
    for (const TReviewGroup& group : groups) {
        QStringList names;
        for (const std::string& name : group.MissedMost)
            names << CoreText(name);
        bytes += CsvField(CoreText(group.Name)) + ';' + QByteArray::number(group.Asked) + ';' +
                 QByteArray::number(group.Right) + ';' + QByteArray::number(group.Percent()) + ';' +
                 CsvField(names.join(QStringLiteral(", "))) + "\r\n";
    }
    return bytes;
}
