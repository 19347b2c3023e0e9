#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// The faces the program offers by name, with the Debian package that installs each: the
// package recommends them, and a face that is missing names its package for the teacher.
struct TOfferedFace {
    QString Family;  // as fontconfig names it
    QString Package; // "fonts-sil-andika"
};

// Liberation Sans (the usual face), Andika, OpenDyslexic.
[[nodiscard]] const std::vector<TOfferedFace>& OfferedFaces();
// True when the family is installed (the font database knows it by that name).
[[nodiscard]] bool FaceInstalled(const QString& family);
// Every installed family once, as the font database lists them without their foundries.
[[nodiscard]] QStringList InstalledFamilies();
// The families listed, each once and in its first place, their foundry left out ("C059 [urw]"
// and "C059 [UKWN]" are "C059", which the font database finds whoever made it).
[[nodiscard]] QStringList FamiliesOnce(const QStringList& listed);
