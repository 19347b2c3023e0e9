#include "Fonts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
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

// Every test starts from an empty settings store, as at the program's very first start.
class TCleanSettings final : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        QSettings store;
        store.clear();
        store.sync();
    }
};

} // namespace

// GoogleTest parses its flags first: listing the tests at build time needs no display.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings go to a folder of this process alone, never the user's: ctest runs several
    // test processes at once.
    QTemporaryDir config;
    if (!config.isValid())
        return 1;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    qtHandler = qInstallMessageHandler(QuietHandler);
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Zifrano 1"));
    QApplication::setOrganizationName(QStringLiteral("zifrano"));
    ::testing::UnitTest::GetInstance()->listeners().Append(new TCleanSettings);
    InstallFontSubstitutions(); // as the program does at start-up
    return RUN_ALL_TESTS();
}
