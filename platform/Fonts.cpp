/*
 * Asks Qt which family answers for "Arial" and registers it as substitute.
 */
#include "Fonts.h"

#include <QFont>
#include <QFontInfo>

void InstallFontSubstitutions() {
    const QString sans = QFontInfo(QFont(QStringLiteral("Arial"))).family();
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), sans);
}
