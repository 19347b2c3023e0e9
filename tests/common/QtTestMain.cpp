#include "Fonts.h"
#include "RecoveryCopies.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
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
    qtHandler = qInstallMessageHandler(QuietHandler);
    // Settings and data go to a scratch location, never the user's.
    QStandardPaths::setTestModeEnabled(true);
    // The settings store in a folder of this process alone: ctest runs several test processes
    // at once, and the test mode's folder is one for all.
    QTemporaryDir settingsDir;
    if (!settingsDir.isValid())
        return 1;
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, settingsDir.path());
    // The data folder likewise (the test mode puts it under HOME): the results, the presets and
    // the class's rounds of one test are never another's, nor the user's.
    const QString home = settingsDir.filePath(QStringLiteral("home"));
    if (!QDir().mkpath(home))
        return 1;
    qputenv("HOME", QFile::encodeName(home));
    // The recovery copies likewise: another process's would be offered to this one's windows.
    SetRecoveryFolder(settingsDir.filePath(QStringLiteral("recuperation")));
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Zifrano 1"));
    QApplication::setOrganizationName(QStringLiteral("zifrano"));
    QApplication::setApplicationName(QStringLiteral("zifrano-tests"));
    ::testing::UnitTest::GetInstance()->listeners().Append(new TCleanSettings);
    InstallFontSubstitutions(); // as the program does at start-up
    return RUN_ALL_TESTS();
}
