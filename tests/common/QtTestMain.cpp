#include <gtest/gtest.h>

#include <QApplication>
#include <QtGlobal>

// GoogleTest parses its flags first: listing the tests at build time needs no display.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zifrano 1"));
    return RUN_ALL_TESTS();
}
