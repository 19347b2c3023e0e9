#include "Fonts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>
#include <QtGlobal>

namespace {

QtMessageHandler qtHandler = nullptr;

// The offscreen platform says this for every window it shows; it tells nothing.
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QLatin1String("does not support propagateSizeHints")))
        return;
    if (qtHandler)
        qtHandler(type, context, message);
}

} // namespace

// GoogleTest parses its flags first: listing the tests at build time needs no display.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qtHandler = qInstallMessageHandler(QuietHandler);
    // Settings and data go to a scratch location, never the user's.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Zifrano 1"));
    QApplication::setApplicationName(QStringLiteral("zifrano-tests"));
    InstallFontSubstitutions(); // as the program does at start-up
    return RUN_ALL_TESTS();
}
