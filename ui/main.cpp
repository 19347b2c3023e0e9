#include "ErrorReport.h"
#include "Fonts.h"
#include "Unit1.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zifrano"));
    QApplication::setApplicationDisplayName(QStringLiteral("Zifrano 1"));
    QApplication::setDesktopFileName(QStringLiteral("org.zifrano.Zifrano"));
    InstallFontSubstitutions();
    // The program speaks French: so do Qt's own dialogs, where the translation is installed.
    QTranslator qtFrench;
    if (qtFrench.load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtFrench);
    TForm1 Form1; // runs FormCreate
    Form1.show(); // opens maximised
    // A file opened from the desktop (its .zfo type names this program) opens in the file tab.
    if (const QStringList args = QApplication::arguments(); args.size() > 1)
        Guarded([&] { Form1.OpenExerciseFile(args.at(1)); });
    return QApplication::exec();
}
