/*
 * Finds a belt's colour by name in a fixed table and derives from it a readable text colour and a
 * small round icon. BeltTextColour and BeltMark both go through BeltColour, so an unknown name
 * gives them the same grey.
 */
#include "BeltColours.h"

#include <QPainter>
#include <QPixmap>

#include <array>
#include <cmath>
#include <utility>

namespace {

struct TColourName {
    const char* Name;
    QRgb Colour;
};

// Both genders: a belt is "blanche", a colour chosen in a list may read "blanc".
constexpr std::array<TColourName, 22> kColours{{
    {"blanche", 0xffffff},   {"blanc", 0xffffff},  {"jaune", 0xf5d000},    {"orange", 0xf28c00},
    {"rose", 0xf08cb4},      {"rouge", 0xd02020},  {"verte", 0x2e9e3e},    {"vert", 0x2e9e3e},
    {"bleue", 0x1f5fd0},     {"bleu", 0x1f5fd0},   {"violette", 0x7d3fb0}, {"violet", 0x7d3fb0},
    {"marron", 0x7b4a21},    {"grise", 0x8c8c8c},  {"gris", 0x8c8c8c},     {"noire", 0x111111},
    {"noir", 0x111111},      {"argent", 0xc0c0c0}, {"or", 0xd4af37},       {"dorée", 0xd4af37},
    {"turquoise", 0x1fb5b0}, {"beige", 0xe8d9b5},
}};

constexpr QRgb kUnknown = 0xd8d8d8;
constexpr int kMarkSize = 16;

} // namespace

QColor BeltColour(const std::string& name) {
    // Case and outer spaces do not matter, but the rest must match whole: " Bleue " is found,
    // "bleu clair" is not.
    const QString folded = QString::fromStdString(name).trimmed().toLower();
    for (const TColourName& colour : kColours)
        if (folded == QString::fromUtf8(colour.Name))
            return QColor(colour.Colour);
    return QColor(kUnknown);
}

QColor BeltTextColour(const std::string& name) {
    // Whichever of black and white stands further from the belt's relative luminance (as WCAG
    // measures contrast): black on white, yellow, orange, green; white on red, blue, black.
    const QColor belt = BeltColour(name);
    // Undoes the sRGB curve, as luminance is a weighted sum of linear light.
    const auto linear = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    const double luminance = 0.2126 * linear(belt.redF()) + 0.7152 * linear(belt.greenF()) +
                             0.0722 * linear(belt.blueF());
    // Black has luminance 0 and white 1, hence the two ratios. "rouge" has about 0.146, so 3.9 on
    // black against 5.4 on white, and gets white; a tie gives black.
    const double onBlack = (luminance + 0.05) / 0.05;
    const double onWhite = 1.05 / (luminance + 0.05);
    return onBlack >= onWhite ? QColor(Qt::black) : QColor(Qt::white);
}

QIcon BeltMark(const std::string& name) {
    QPixmap mark(kMarkSize, kMarkSize);
    // A new pixmap's content is undefined until it is filled.
    mark.fill(Qt::transparent);
    QPainter painter(&mark);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.5));
    painter.setBrush(BeltColour(name));
    // The inset leaves room for the pen, half of which (0.75) falls outside the ellipse: the ring
    // ends at 15.25 of 16.
    painter.drawEllipse(QRectF(1.5, 1.5, kMarkSize - 3, kMarkSize - 3));
    painter.end();
    return QIcon(mark);
}

// One form for each colour, spelled as in kColours so that BeltColour finds it; the table also
// knows names not offered here, such as "turquoise".
QStringList BeltColourNames() {
    return {QStringLiteral("blanche"), QStringLiteral("jaune"),    QStringLiteral("orange"),
            QStringLiteral("rose"),    QStringLiteral("rouge"),    QStringLiteral("verte"),
            QStringLiteral("bleue"),   QStringLiteral("violette"), QStringLiteral("marron"),
            QStringLiteral("grise"),   QStringLiteral("noire")};
}
