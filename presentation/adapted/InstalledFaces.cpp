#include "InstalledFaces.h"

#include <QFontDatabase>

const std::vector<TOfferedFace>& OfferedFaces() {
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

QStringList InstalledFamilies() {
    return QFontDatabase::families();
}
