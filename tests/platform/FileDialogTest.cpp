#include "FileDialog.h"
#include "Printing.h"
#include "ScriptedDialogs.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <optional>

TEST(FileDialog, AddsTheDefaultExtensionAndProposesTheLastName) {
    TScriptedDialogs scripted;
    scripted.Answers = {QStringLiteral("/d/serie"), QStringLiteral("/d/serie.txt"), std::nullopt,
                        QStringLiteral("/d/a.b/serie")};
    TFileDialog dialog(TFileDialog::TMode::Save, nullptr);
    dialog.SetBackend(&scripted);
    dialog.DefaultExt = QStringLiteral("zfo");
    dialog.InitialDir = QStringLiteral("/d");

    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FileName, QStringLiteral("/d/serie.zfo"));
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FileName, QStringLiteral("/d/serie.txt"));
    EXPECT_FALSE(dialog.Execute()); // cancelled: the name chosen last stays
    EXPECT_EQ(dialog.FileName, QStringLiteral("/d/serie.txt"));
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FileName, QStringLiteral("/d/a.b/serie.zfo"));

    ASSERT_EQ(scripted.Requests.size(), 4u);
    EXPECT_TRUE(scripted.Requests[0].Save);
    EXPECT_EQ(scripted.Requests[0].InitialDir, QStringLiteral("/d"));
    EXPECT_EQ(scripted.Requests[1].FileName, QStringLiteral("/d/serie.zfo"));
    EXPECT_EQ(scripted.Requests[2].FileName, QStringLiteral("/d/serie.txt"));
}

// In the open dialog the extension is added only to a name that names nothing: a file chosen as it
// is named, without an extension, is the file opened. Saving adds it whatever exists.
TEST(FileDialog, OpeningAddsTheDefaultExtensionOnlyWhenNoFileHasTheNameAsChosen) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(WriteFile(dir.filePath("serie"), "7+5=?@?=12\r\n"));
    ASSERT_TRUE(WriteFile(dir.filePath("serie.zfo"), "9-9=?@?=0\r\n"));
    const struct {
        TFileDialog::TMode Mode;
        const char* Chosen;
        const char* Name;
    } cases[] = {
        {TFileDialog::TMode::Open, "serie", "serie"},
        {TFileDialog::TMode::Open, "autre", "autre.zfo"},
        {TFileDialog::TMode::Open, "serie.zfo", "serie.zfo"},
        {TFileDialog::TMode::Save, "serie", "serie.zfo"},
        {TFileDialog::TMode::Save, "autre", "autre.zfo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Chosen);
        TScriptedDialogs scripted;
        scripted.Answers = {dir.filePath(c.Chosen)};
        TFileDialog dialog(c.Mode, nullptr);
        dialog.SetBackend(&scripted);
        dialog.DefaultExt = QStringLiteral("zfo");
        ASSERT_TRUE(dialog.Execute());
        EXPECT_EQ(dialog.FileName, dir.filePath(c.Name));
    }
}

// Qt's own open dialog, offscreen, with a name typed in it: Qt adds its default suffix even to a
// file that exists, so the program's dialog must not give it one.
TEST(FileDialog, QtsOpenDialogGivesAnExistingFileWithoutExtensionAsChosen) {
    QStandardPaths::setTestModeEnabled(true); // Qt's dialog keeps its state in the settings
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(WriteFile(dir.filePath("serie"), "7+5=?@?=12\r\n"));
    TFileDialog dialog(TFileDialog::TMode::Open, nullptr);
    dialog.DefaultExt = QStringLiteral("zfo");
    dialog.Filter = QStringLiteral("Math|*.zfo");
    dialog.InitialDir = dir.path();
    QString typed;
    QTimer chooser;
    QObject::connect(&chooser, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* shown = qobject_cast<QFileDialog*>(widget); shown && shown->isVisible()) {
                // Typed into its name field over the name it proposes, the dialog active as
                // the user's is: the field then leaves the file the dialog proposed.
                auto* field = shown->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                ASSERT_TRUE(field);
                QApplication::setActiveWindow(shown);
                field->setFocus();
                field->selectAll();
                QTest::keyClicks(field, typed);
                static_cast<QDialog*>(shown)->accept(); // as the "Ouvrir" button does
            }
        }
    });
    chooser.start(10);
    for (const auto& [name, opened] : {std::pair{"serie", "serie"}, {"autre", "autre.zfo"}}) {
        SCOPED_TRACE(name);
        typed = QString::fromLatin1(name);
        ASSERT_TRUE(dialog.Execute());
        EXPECT_EQ(QFileInfo(dialog.FileName).absoluteFilePath(),
                  QDir(dir.path()).absoluteFilePath(QString::fromLatin1(opened)));
    }
}

// Qt names ~/Documents whether or not it exists, and a dialog sent to a missing folder opens in
// the current one, wherever the program was started from: without the folder, home it is.
TEST(FileDialog, TheDocumentsFolderIsHomeWhenThereIsNone) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QByteArray oldHome = qgetenv("HOME");
    const auto restore = qScopeGuard([&oldHome] { qputenv("HOME", oldHome); });
    qputenv("HOME", home.path().toLocal8Bit());
    const QString documents = home.filePath(QStringLiteral("Documents"));
    ASSERT_EQ(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), documents);
    EXPECT_EQ(DocumentsFolder(), home.path()) << "no documents folder";
    ASSERT_TRUE(WriteFile(documents, "pas un dossier"));
    EXPECT_EQ(DocumentsFolder(), home.path()) << "a file of that name";
    ASSERT_TRUE(QFile::remove(documents));
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("Documents")));
    EXPECT_EQ(DocumentsFolder(), documents);
}

TEST(FileDialog, ProgramFolderIsTheExecutablesFolder) {
    EXPECT_FALSE(ProgramFolder().isEmpty());
    EXPECT_TRUE(QFileInfo(ProgramFolder()).isDir());
}

// Qt's own save dialog asks before it replaces a file (its question, in French with the
// translations); the open dialog has nothing to ask. Each has the program's title unless given
// one.
TEST(FileDialog, QtsSaveDialogConfirmsReplacingAFile) {
    QStandardPaths::setTestModeEnabled(true);
    const struct {
        TFileDialog::TMode Mode;
        QString Title;
        QString Shown;
    } cases[] = {
        {TFileDialog::TMode::Save, {}, QStringLiteral("Enregistrer la série")},
        {TFileDialog::TMode::Open, {}, QStringLiteral("Ouvrir un fichier d'exercices")},
        {TFileDialog::TMode::Save, QStringLiteral("Exporter"), QStringLiteral("Exporter")},
    };
    for (const auto& [mode, title, shownTitle] : cases) {
        TFileDialog dialog(mode, nullptr);
        dialog.Title = title;
        std::optional<bool> confirms;
        QString seenTitle;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* shown = qobject_cast<QFileDialog*>(widget); shown && shown->isVisible()) {
                    confirms = !shown->testOption(QFileDialog::DontConfirmOverwrite);
                    seenTitle = shown->windowTitle();
                    shown->reject();
                }
            }
        });
        closer.start(10);
        EXPECT_FALSE(dialog.Execute());
        ASSERT_TRUE(confirms.has_value());
        EXPECT_EQ(*confirms, mode == TFileDialog::TMode::Save);
        EXPECT_EQ(seenTitle, shownTitle);
    }
}
