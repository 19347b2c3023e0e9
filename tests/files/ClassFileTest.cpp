#include "ClassFiles.h"
#include "ClassImport.h"
#include "ClassText.h"
#include "Errors.h"
#include "Progress.h"
#include "ScratchDataHome.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

std::int32_t Day(const char* text) {
    return *DayNumber(text);
}

TClassList Ce2() {
    TClassList list{"CE2 A", "Tables de multiplication", {}};
    list.Pupils.push_back(
        {"Tom",
         "Martin",
         {{"blanche", Day("2026-02-02"), true}, {"jaune", Day("2026-03-09"), false}},
         TBeltTest{Day("2026-03-09"), "jaune", 19, 20}});
    list.Pupils.push_back({"Lina", "", {}, TBeltTest{Day("2026-03-09"), "blanche", 16, 20}});
    list.Pupils.push_back({"Zoé", "", {}, {}});
    return list;
}

TEST(ClassText, ReadsBackWhatItWrites) {
    const std::string text = ClassText(Ce2());
    EXPECT_EQ(text, "Zifrano classe 1\n"
                    "nom=CE2 A\n"
                    "echelle=Tables de multiplication\n"
                    "eleve=Tom\n"
                    "nom_de_famille=Martin\n"
                    "ceinture=blanche;2026-02-02;1\n"
                    "ceinture=jaune;2026-03-09;0\n"
                    "test=2026-03-09;jaune;19;20\n"
                    "eleve=Lina\n"
                    "test=2026-03-09;blanche;16;20\n"
                    "eleve=Zoé\n");
    const TClassReading reading = ReadClass(text);
    ASSERT_EQ(reading.Status, TClassStatus::Ok);
    EXPECT_EQ(reading.List, Ce2());
}

struct TDamageCase {
    const char* Why;
    std::string Lines; // after the header
    std::size_t Line;  // the first line that does not read
};

class DamagedClassTest : public testing::TestWithParam<TDamageCase> {};

// Every line is the pupils' work: one the program does not understand makes the whole file
// one it must not write over.
TEST_P(DamagedClassTest, NamesTheFirstLineThatDoesNotRead) {
    const TDamageCase& c = GetParam();
    const TClassReading reading = ReadClass("Zifrano classe 1\n" + c.Lines);
    EXPECT_EQ(reading.Status, TClassStatus::Damaged) << c.Why;
    EXPECT_EQ(reading.Line, c.Line) << c.Why;
    EXPECT_TRUE(reading.List.Pupils.empty()) << c.Why;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedClassTest,
    testing::Values(
        TDamageCase{"a key it does not know", "nom=CE2\neleve=Tom\ncouleur=bleu\n", 4},
        TDamageCase{"a line without =", "nom=CE2\n\neleve=Tom\nTom Martin\n", 5},
        TDamageCase{"a belt before any pupil", "ceinture=jaune;2026-03-02;0\n", 2},
        TDamageCase{"a belt's day that is none", "eleve=Tom\nceinture=jaune;2026-02-30;0\n", 3},
        TDamageCase{"a belt's day with a time", "eleve=Tom\nceinture=jaune;2026-02-03T10:00;0\n",
                    3},
        TDamageCase{"a belt's field missing", "eleve=Tom\nceinture=jaune;2026-02-03\n", 3},
        TDamageCase{"a printed mark that is no 0 or 1", "eleve=Tom\nceinture=jaune;2026-02-03;2\n",
                    3},
        TDamageCase{"a test with more right than asked", "eleve=Tom\ntest=2026-02-03;jaune;21;20\n",
                    3},
        TDamageCase{"two last tests",
                    "eleve=Tom\ntest=2026-02-03;jaune;1;20\ntest=2026-02-04;"
                    "jaune;2;20\n",
                    4},
        TDamageCase{"an empty prénom", "eleve=Tom\neleve= \n", 3},
        TDamageCase{"the class's name among the pupils", "eleve=Tom\nnom=CE2\n", 3},
        TDamageCase{"a nom twice", "eleve=Tom\nnom_de_famille=A\nnom_de_famille=B\n", 4}));

TEST(ClassText, ReadsWhatAHandEditLeavesReadable) {
    const TClassReading reading = ReadClass("\xEF\xBB\xBFZifrano classe 1\r\n# CE2\r\n\r\n"
                                            "eleve= Léa \r\neleve=Léa\r\n");
    ASSERT_EQ(reading.Status, TClassStatus::Ok);
    ASSERT_EQ(reading.List.Pupils.size(), 2U);
    EXPECT_EQ(reading.List.Pupils[0].FirstName, "Léa");
    EXPECT_EQ(reading.List.Pupils[1].FirstName, "Léa 2") << "told apart, as an addition is";
}

TEST(ClassText, OtherFilesAreNoClass) {
    EXPECT_EQ(ReadClass("Zifrano préréglage 1\n").Status, TClassStatus::NotAClass);
    EXPECT_EQ(ReadClass("").Status, TClassStatus::NotAClass);
    EXPECT_EQ(ReadClass("Zifrano classe 2\neleve=Tom\nfutur=1\n").Status, TClassStatus::Newer);
    EXPECT_EQ(ReadClass("Zifrano classe 1\n" + std::string(MaxClassBytes, '#')).Status,
              TClassStatus::TooLarge);
}

class ClassFilesTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(home.IsValid()); }
    TScratchDataHome home;
};

TEST_F(ClassFilesTest, EachClassIsAFileOfTheDataFolder) {
    TClassFile cm1{NewClassPath("CM1"), {"CM1", "", {}}, {}};
    AddPupil(cm1.List, "Noé", "");
    WriteClassFile(cm1);
    TClassFile ce2{NewClassPath("CE2 A"), Ce2(), {}};
    WriteClassFile(ce2);
    EXPECT_TRUE(cm1.Path.startsWith(ClassFolder() + "/"));
    EXPECT_TRUE(cm1.Path.endsWith("/CM1.zcl"));
    EXPECT_EQ(NewClassPath("CM1"), ClassFolder() + "/CM1 (2).zcl") << "never another's file";
    const std::vector<TClassFile> files = ClassFiles();
    ASSERT_EQ(files.size(), 2U);
    EXPECT_EQ(files[0].List, Ce2()) << "in the order of their names";
    EXPECT_TRUE(files[0].Usable());
    EXPECT_EQ(files[1].List.Name, "CM1");
    EXPECT_EQ(ReadAll(ce2.Path), QByteArray::fromStdString(ClassText(Ce2())));
}

// A damaged file is reported by its name and kept byte for byte: nothing writes over it.
TEST_F(ClassFilesTest, ADamagedFileIsReportedAndKept) {
    ASSERT_TRUE(QDir().mkpath(ClassFolder()));
    const QString path = ClassFolder() + "/CE2 B.zcl";
    const QByteArray bytes = "Zifrano classe 1\nnom=CE2 B\neleve=Tom\nceinture=jaune;hier;1\n";
    ASSERT_TRUE(WriteFile(path, bytes));
    const std::vector<TClassFile> files = ClassFiles();
    ASSERT_EQ(files.size(), 1U);
    const TClassFile& file = files[0];
    EXPECT_FALSE(file.Usable());
    EXPECT_TRUE(file.Problem.contains("« CE2 B.zcl »")) << file.Problem.toStdString();
    EXPECT_TRUE(file.Problem.contains("ligne 4")) << file.Problem.toStdString();
    EXPECT_THROW(WriteClassFile(file), EPlatformError);
    TClassFile edited = file;
    AddPupil(edited.List, "Lina", "");
    EXPECT_THROW(WriteClassFile(edited), EPlatformError);
    EXPECT_EQ(ReadAll(path), bytes);
}

TEST_F(ClassFilesTest, AFileOfALaterVersionIsKeptAsItIs) {
    ASSERT_TRUE(QDir().mkpath(ClassFolder()));
    const QString path = ClassFolder() + "/CM2.zcl";
    ASSERT_TRUE(WriteFile(path, "Zifrano classe 3\nnom=CM2\n"));
    const TClassFile file = ReadClassFile(path);
    EXPECT_FALSE(file.Usable());
    EXPECT_TRUE(file.Problem.contains("plus récente")) << file.Problem.toStdString();
    EXPECT_EQ(file.List.Name, "CM2") << "shown by its file's name";
}

TEST_F(ClassFilesTest, ANamedPipeIsAProblemNotAWait) {
    ASSERT_TRUE(QDir().mkpath(ClassFolder()));
    const QString path = ClassFolder() + "/tube.zcl";
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    const TClassFile file = ReadClassFile(path);
    EXPECT_FALSE(file.Usable());
    EXPECT_TRUE(file.Problem.contains("tube.zcl")) << file.Problem.toStdString();
}

TEST_F(ClassFilesTest, ARemovedClassLeavesNoFile) {
    const TClassFile file{NewClassPath("CP"), {"CP", "", {}}, {}};
    WriteClassFile(file);
    RemoveClassFile(file.Path);
    EXPECT_TRUE(ClassFiles().empty());
    EXPECT_NO_THROW(RemoveClassFile(file.Path)) << "gone already";
}

struct TImportCase {
    const char* Why;
    QByteArray Bytes;
    std::vector<TImportedName> Names;
    int Skipped = 0;
};

class ImportNamesTest : public testing::TestWithParam<TImportCase> {};

TEST_P(ImportNamesTest, TakesThePrenomsAndNoms) {
    const TImportCase& c = GetParam();
    const TImportedNames imported = ImportNames(c.Bytes);
    EXPECT_EQ(imported.Names, c.Names) << c.Why;
    EXPECT_EQ(imported.Skipped, c.Skipped) << c.Why;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImportNamesTest,
    testing::Values(
        TImportCase{"a spreadsheet's export with a byte-order mark",
                    "\xEF\xBB\xBFNom;Prénom;Classe\r\nMartin;Tom;CE2\r\nDiallo;Lina;CE2\r\n",
                    {{"Tom", "Martin"}, {"Lina", "Diallo"}}},
        TImportCase{"quoted fields hold separators, quotes and line ends",
                    "\"Prénom\",\"Nom\"\n\"Marie, dite \"\"Mimi\"\"\",\"De\nla Tour\"\n",
                    {{"Marie, dite \"Mimi\"", "De la Tour"}}},
        TImportCase{"Windows-1252",
                    "Pr\xe9nom\tNom\nZo\xe9\tL\x9c"
                    "uvre\nA\xef"
                    "cha\t\n",
                    {{"Zoé", "Lœuvre"}, {"Aïcha", ""}}},
        TImportCase{"a byte-order mark before Windows-1252",
                    "\xEF\xBB\xBFPr\xe9nom;Nom\r\n\"No\xebl\";\"Le Gu\xe9n\"\r\n",
                    {{"Noël", "Le Guén"}}},
        TImportCase{"the header in any case, without its accent",
                    "NOM;PRENOM\nMartin;Tom\n",
                    {{"Tom", "Martin"}}},
        TImportCase{"no Nom column", "Prénom\nTom\nLina\n", {{"Tom", ""}, {"Lina", ""}}},
        TImportCase{"one name a line",
                    "Tom\r\nLina\r\n\r\n  Zoé  \r\n",
                    {{"Tom", ""}, {"Lina", ""}, {"Zoé", ""}}},
        TImportCase{"no header: the prénom first, then the nom",
                    "Tom;Martin\nLina;Diallo\n",
                    {{"Tom", "Martin"}, {"Lina", "Diallo"}}},
        TImportCase{"lines without a prénom are counted",
                    "Nom;Prénom\nMartin;\n;\nDiallo;Lina\n",
                    {{"Lina", "Diallo"}},
                    2},
        TImportCase{"the most frequent separator of the first line",
                    "Prénom;Nom;Date, lieu\nTom;Martin;1er mai, Paris\n",
                    {{"Tom", "Martin"}}},
        TImportCase{"nothing", "", {}}));

TEST(ImportNames, NoMoreThanAClassHolds) {
    QByteArray bytes = "Prénom\n";
    for (std::size_t i = 0; i < MaxPupils + 5; ++i)
        bytes += "Élève " + QByteArray::number(qulonglong(i)) + "\n";
    const TImportedNames imported = ImportNames(bytes);
    EXPECT_EQ(imported.Names.size(), MaxPupils);
    EXPECT_EQ(imported.Skipped, 5);
}

TEST(ImportNames, ALargeFileIsRefusedByName) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("ecole.csv");
    ASSERT_TRUE(WriteFile(path, QByteArray(MaxImportBytes + 1, 'a')));
    try {
        (void)ImportNamesFile(path);
        ADD_FAILURE() << "a file too large is no class list";
    } catch (const EPlatformError& error) {
        EXPECT_TRUE(error.ErrorMessage().contains("« ecole.csv »"));
    }
}

} // namespace
