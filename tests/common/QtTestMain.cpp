#include "Fonts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QtGlobal>

// GoogleTest parses its flags first: listing the tests at build time needs no display.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Zifrano 1"));
    InstallFontSubstitutions(); // as the program does at start-up
    return RUN_ALL_TESTS();
}
