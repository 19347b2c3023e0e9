#include "FileNames.h"
#include "FileReplacement.h"
#include "FirstFrame.h"
#include "Fonts.h"
#include "SessionEnd.h"
#include "Unit1.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char** argv) {
    IgnoreFileSizeSignal();
    QApplication app(argc, argv); // takes its own options out of argv
    // The settings store is named for both: ~/.config/zifrano/zifrano.conf.
    QApplication::setOrganizationName(QStringLiteral("zifrano"));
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
    // A logout asks about unsaved edits; SIGTERM keeps them in a recovery copy, then quits.
    const TSessionEnd sessionEnd(
        [&Form1](const std::function<bool()>& mayAsk) { return Form1.CommitSessionData(mayAsk); },
        [&Form1] { Form1.SessionTerminated(); });
    Form1.show(); // opens maximised
    // A file opened from the desktop (its .zfo type names this program) opens in the file tab.
    // Its name is taken as bytes: QApplication::arguments() loses a name that is not UTF-8.
    AfterFirstFrameOfProgram(&Form1, argc > 1 ? FileNameFromNative(argv[1]) : QString());
    return QApplication::exec();
}
