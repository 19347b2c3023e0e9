#include "FileDialog.h"
#include "ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <QFileInfo>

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

TEST(FileDialog, ProgramFolderIsTheExecutablesFolder) {
    EXPECT_FALSE(ProgramFolder().isEmpty());
    EXPECT_TRUE(QFileInfo(ProgramFolder()).isDir());
}
