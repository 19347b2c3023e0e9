/*
 * Lists the faces offered by name and asks Qt's font database which families are present.
 * InstalledFamilies passes the database's list through FamiliesOnce, which strips foundries before
 * removing duplicates.
 */
#include "InstalledFaces.h"

#include <QFontDatabase>
#include <QSet>

const std::vector<TOfferedFace>& OfferedFaces() {
    // Built on the first call and kept, so the reference returned stays valid.
    static const std::vector<TOfferedFace> faces{
        {QStringLiteral("Liberation Sans"), QStringLiteral("fonts-liberation")},
        {QStringLiteral("Andika"), QStringLiteral("fonts-sil-andika")},
        {QStringLiteral("OpenDyslexic"), QStringLiteral("fonts-opendyslexic")},
    };
    return faces;
}

bool FaceInstalled(const QString& family) {
    return QFontDatabase::hasFamily(family);
}

QStringList FamiliesOnce(const QStringList& listed) {
    QStringList families;
    QSet<QString> seen;
    // A copy, since it is cut below: in "C059 [urw]" the foundry starts at 4, leaving "C059".
    for (QString family : listed) {
        // "C059 [urw]": the font database names the foundry when several give the family.
        if (const qsizetype foundry = family.lastIndexOf(QStringLiteral(" ["));
            foundry > 0 && family.endsWith(QLatin1Char(']')))
            family.truncate(foundry);
        if (!seen.contains(family)) {
            seen.insert(family);
            families << family;
        }
    }
    return families;
}

QStringList InstalledFamilies() {
    return FamiliesOnce(QFontDatabase::families());
}
