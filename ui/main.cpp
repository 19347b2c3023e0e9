#include "ErrorReport.h"
#include "FileNames.h"
#include "FileReplacement.h"
#include "Fonts.h"
#include "Unit1.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>

namespace {

class TOpenOnFirstPaint final : public QObject {
public:
    TOpenOnFirstPaint(TForm1* form, QString path)
        : QObject(form), form_(form), path_(std::move(path)) {
        form->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == form_ && event->type() == QEvent::Paint) {
            form_->removeEventFilter(this);
            QTimer::singleShot(0, form_, [form = form_, path = path_] {
                Guarded([&] { form->OpenExerciseFile(path); });
            });
            deleteLater();
        }
        return false;
    }

private:
    TForm1* form_;
    QString path_;
};

void OpenOnFirstPaint(TForm1* form, const QString& path) {
    new TOpenOnFirstPaint(form, path);
}

} // namespace

int main(int argc, char** argv) {
    IgnoreFileSizeSignal();
    QApplication app(argc, argv); // takes its own options out of argv
    // The settings store is named for both: ~/.config/zifrano/zifrano.conf.
    QApplication::setOrganizationName(QStringLiteral("zifrano"));
    QApplication::setApplicationName(QStringLiteral("zifrano"));
    QApplication::setApplicationDisplayName(QStringLiteral("Zifrano 1"));
    QApplication::setDesktopFileName(QStringLiteral("org.zifrano.Zifrano"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/zifrano-256.png")));
    InstallFontSubstitutions();
    // The program speaks French: so do Qt's own dialogs, where the translation is installed.
    QTranslator qtFrench;
    if (qtFrench.load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtFrench);
    TForm1 Form1; // runs FormCreate
    Form1.show(); // opens maximised
    // A file opened from the desktop (its .zfo type names this program) opens in the file tab,
    // once the window is on screen at its maximised size, so that its question fits that size.
    // Its name is taken as bytes: QApplication::arguments() loses a name that is not UTF-8.
    if (argc > 1)
        OpenOnFirstPaint(&Form1, FileNameFromNative(argv[1]));
    return QApplication::exec();
}
