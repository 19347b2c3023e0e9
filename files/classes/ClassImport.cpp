/*
 * Turns the bytes of a pupil list into first and last names. The bytes are decoded to text, the
 * first line settles the separator, the text is cut into records with it, and the first record,
 * when it is a header, decides which columns are read. Records that give no first name are counted
 * and passed over instead of stopping the import. Importing from a path only adds the reading and
 * a size check in front of the same steps.
 */
#include "ClassImport.h"

#include "ClassList.h"
#include "Errors.h"
#include "FileReading.h"
#include "TextLoading.h"

#include <QFileInfo>

#include <algorithm>
#include <array>

namespace {

using TRecord = std::vector<QString>;

// The separator the first line holds most of, outside quotes; none for a list of names.
QChar SeparatorOf(const QString& text) {
    // Index i of counts belongs to index i of kSeparators: the two arrays must keep the same size
    // and order.
    std::array<qsizetype, 3> counts{};
    constexpr std::array<char16_t, 3> kSeparators{u';', u'\t', u','};
    // A doubled quote flips this twice and so changes nothing. A line end met while it is true
    // belongs to a field, and the first line goes on.
    bool quoted = false;
    for (const QChar c : text) {
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && (c == u'\n' || c == u'\r'))
            break;
        else if (!quoted)
            for (std::size_t i = 0; i < kSeparators.size(); ++i)
                counts[i] += c == kSeparators[i] ? 1 : 0;
    }
    // max_element gives the first of equal counts, so a tie goes to the earlier separator: "a;b,c"
    // counts 1, 0, 1 and yields ";". With all counts at zero the null QChar tells Records not to
    // split at all.
    const auto most = std::ranges::max_element(counts);
    return *most == 0 ? QChar() : QChar(kSeparators[std::size_t(most - counts.begin())]);
}

// The records of a spreadsheet's text: a quoted field may hold separators, line ends and
// doubled quotes; text after a closing quote is kept, as spreadsheets read it.
std::vector<TRecord> Records(const QString& text, QChar separator) {
    std::vector<TRecord> records;
    TRecord record;
    QString field;
    bool quoted = false;
    bool any = false; // the record has something, an empty field included
    const auto endField = [&] {
        record.push_back(field.trimmed());
        field.clear();
    };
    // A blank line leaves any false and adds no record, which is also why the "\n" after the "\r"
    // of a Windows line end does not make an empty one.
    const auto endRecord = [&] {
        if (any) {
            endField();
            records.push_back(std::move(record));
        }
        // The record was moved from, so it is set back to a known empty state before the next line
        // fills it.
        record = {};
        field.clear();
        any = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // Of two quotes in a row one is kept and both are consumed: "a""b" in quotes reads as
            // a"b. A lone quote closes the quoted part, and the field goes on.
            if (c != u'"')
                field += c;
            else if (i + 1 < text.size() && text[i + 1] == u'"')
                field += text[++i];
            else
                quoted = false;
        } else if (c == u'"') {
            quoted = true;
            any = true;
        } else if (c == u'\n' || c == u'\r') {
            endRecord();
        } else if (!separator.isNull() && c == separator) {
            endField();
            any = true;
        } else {
            field += c;
            any = any || !c.isSpace();
        }
    }
    // The last line may have no line end. A quote left open also ends here, with the rest of the
    // text in its field.
    endRecord();
    return records;
}

// "Prénom", "PRENOM", "prénom " alike.
QString Folded(const QString& text) {
    // Form D splits "é" into "e" and a combining accent, and the accent is then dropped as a
    // non-spacing mark.
    QString folded;
    for (const QChar c : text.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            folded += c.toLower();
    return folded.trimmed();
}

std::string Field(const TRecord& record, qsizetype column) {
    // -1 stands for a column the header lacks, and a short record may end before the column: both
    // read as an empty name.
    if (column < 0 || column >= qsizetype(record.size()))
        return {};
    return CleanName(record[std::size_t(column)].toStdString(), MaxPupilNameBytes);
}

} // namespace

TImportedNames ImportNames(QByteArrayView bytes) {
    TImportedNames imported;
    // Some tools put the UTF-8 mark before a Windows-1252 export: it is no name's part.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    const QString text = DecodeFileText(bytes);
    const QChar separator = SeparatorOf(text);
    std::vector<TRecord> records = Records(text, separator);
    qsizetype first = 0;
    qsizetype last = 1;
    std::size_t start = 0;
    if (!records.empty()) {
        const TRecord& header = records.front();
        const auto column = [&header](const char* name) {
            const auto at = std::ranges::find_if(
                header, [name](const QString& field) { return Folded(field) == name; });
            return at == header.end() ? qsizetype(-1) : qsizetype(at - header.begin());
        };
        // "Nom;Prénom" gives first = 1, last = 0 and starts at the second record. Without a "Nom"
        // column last is -1, so each family name stays empty.
        if (const qsizetype prenom = column("prenom"); prenom >= 0) {
            first = prenom;
            last = column("nom");
            start = 1;
        }
    }
    for (std::size_t i = start; i < records.size(); ++i) {
        TImportedName name{Field(records[i], first), Field(records[i], last)};
        // The loop goes on once the list is full, so Names and Skipped together add up to the
        // records after the header.
        if (name.FirstName.empty() || imported.Names.size() >= MaxPupils) {
            ++imported.Skipped;
            continue;
        }
        imported.Names.push_back(std::move(name));
    }
    return imported;
}

TImportedNames ImportNamesFile(const QString& path) {
    const QByteArray bytes = ReadUpTo(OpenForReading(path), path, MaxImportBytes);
    // An oversized file is refused whole, before any of it is decoded.
    if (bytes.size() > MaxImportBytes)
        throw EPlatformError(QStringLiteral("« %1 » est trop grand pour une liste d'élèves")
                                 .arg(QFileInfo(path).fileName()));
    return ImportNames(bytes);
}
