#include "FileDialog.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include <deque>

namespace {

class TScripted final : public TDialogBackend {
public:
    std::optional<QString> Run(const TDialogRequest& request, QWidget*) override {
        Asked.push_back(request);
        std::optional<QString> answer = Answers.front();
        Answers.pop_front();
        return answer;
    }
    std::deque<std::optional<QString>> Answers;
    std::vector<TDialogRequest> Asked;
};

} // namespace

TEST(FileDialog, AddsTheDefaultExtensionAndProposesTheLastName) {
    TScripted scripted;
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

    ASSERT_EQ(scripted.Asked.size(), 4u);
    EXPECT_TRUE(scripted.Asked[0].Save);
    EXPECT_EQ(scripted.Asked[0].InitialDir, QStringLiteral("/d"));
    EXPECT_EQ(scripted.Asked[1].FileName, QStringLiteral("/d/serie.zfo"));
    EXPECT_EQ(scripted.Asked[2].FileName, QStringLiteral("/d/serie.txt"));
}

TEST(FileDialog, ProgramFolderIsTheExecutablesFolder) {
    EXPECT_FALSE(ProgramFolder().isEmpty());
    EXPECT_TRUE(QFileInfo(ProgramFolder()).isDir());
}
