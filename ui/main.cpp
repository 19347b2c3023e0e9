#include "Fonts.h"
#include "Unit1.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zifrano"));
    QApplication::setApplicationDisplayName(QStringLiteral("Zifrano 1"));
    InstallFontSubstitutions();
    TForm1 Form1; // runs FormCreate
    Form1.show(); // opens maximised
    return QApplication::exec();
}
