/*
 * Checks how a class of pupils is kept as text, stored as files in the data folder, and filled
 * from an imported list of names. ClassText and ReadClass are tested as a pair on the sample class
 * from Ce2(), with tables of displays that must survive the round trip and of lines that must be
 * refused. The file tests run in a scratch data home and follow a class from NewClassPath through
 * WriteClassFile to ClassFiles or ReadClassFile. A file that does not read carries a Problem, and
 * for a damaged one the tests require that writing then throws and leaves its bytes alone. The
 * import tests stand apart, taking raw bytes to a list of names and a count of skipped lines.
 */
#include "ClassFiles.h"
#include "ClassImport.h"
#include "ClassOverview.h"
#include "ClassText.h"
#include "Errors.h"
#include "Progress.h"
#include "ScratchDataHome.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

// Turns a date such as "2026-02-02" into its day number. The result is dereferenced without a
// check, so the text must be a real date.
std::int32_t Day(const char* text) {
    return *DayNumber(text);
}

// The sample class shared by the text and file tests. Its pupils go from full to bare: Tom has a
// family name, two belts and a last test, Lina a last test alone, Zoé just her first name. The
// literal in the first test and the fixture file spell out the same class, so a change here has to
// be made in both.
TClassList Ce2() {
    TClassList list{"CE2 A", "Tables de multiplication", {}};
    // A belt is its name, its day and whether it has been printed; a test is its day, its belt,
    // the right answers and the questions asked. The day comes second in a belt but first in a
    // test, and the written lines keep that difference.
    list.Pupils.push_back(
        {"Tom",
         "Martin",
         {{"blanche", Day("2026-02-02"), true}, {"jaune", Day("2026-03-09"), false}},
         TBeltTest{Day("2026-03-09"), "jaune", 19, 20}});
    list.Pupils.push_back({"Lina", "", {}, TBeltTest{Day("2026-03-09"), "blanche", 16, 20}});
    list.Pupils.push_back({"Zoé", "", {}, {}});
    return list;
}

// The text is compared in full before it is read back, because a round trip alone would still pass
// if writer and reader changed the format together.
TEST(ClassText, ReadsBackWhatItWrites) {
    const std::string text = ClassText(Ce2());
    // The lines after an "eleve" belong to that pupil until the next "eleve". What a pupil lacks
    // writes no line, so Zoé takes just one.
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

// A class as the version before adapted displays wrote it reads as the same class, each pupil
// with the usual display, and is written again byte for byte.
TEST(ClassText, AnEarlierVersionsFileReadsTheSame) {
    // The path comes from a macro set by the build, since the fixture is a real file outside this
    // code.
    QFile fixture(QStringLiteral(ZIFRANO_CLASS_FIXTURE));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const std::string bytes = fixture.readAll().toStdString();
    const TClassReading reading = ReadClass(bytes);
    ASSERT_EQ(reading.Status, TClassStatus::Ok);
    EXPECT_EQ(reading.List, Ce2());
    for (const TPupil& pupil : reading.List.Pupils)
        EXPECT_TRUE(pupil.Profile.IsDefault()) << pupil.FirstName;
    // Holds because a usual display writes no "affichage" line; spelling it out would change the
    // bytes of a file that never had one.
    EXPECT_EQ(ClassText(reading.List), bytes);
}

// One display and the exact line it must produce. The test gives it to two pupils of the sample
// class, so a row covers two places in the text.
struct TProfileCase {
    const char* Why;
    TDisplayProfile Profile;
    const char* Line; // what the pupil's profile writes after their names; "" for nothing
};

class PupilProfileTest : public testing::TestWithParam<TProfileCase> {};

// Each pupil's "Affichage adapté" is a line of their own, after their names, and reads back.
TEST_P(PupilProfileTest, IsKeptWithThePupil) {
    const TProfileCase& c = GetParam();
    TClassList list = Ce2();
    // Tom has names before the display and belts after it, so he fixes where the line goes. Zoé
    // has nothing after her name, so hers must end the text. Lina keeps the usual display, and the
    // final comparison would show one leaking to her from Tom.
    list.Pupils[0].Profile = c.Profile;
    list.Pupils[2].Profile = c.Profile;
    const std::string text = ClassText(list);
    const std::string tom = "eleve=Tom\nnom_de_famille=Martin\n" + std::string(c.Line) +
                            "ceinture=blanche;2026-02-02;1\n";
    EXPECT_NE(text.find(tom), std::string::npos) << c.Why << "\n" << text;
    EXPECT_TRUE(text.ends_with("eleve=Zoé\n" + std::string(c.Line))) << c.Why << "\n" << text;
    const TClassReading reading = ReadClass(text);
    ASSERT_EQ(reading.Status, TClassStatus::Ok) << c.Why << ", line " << reading.Line;
    EXPECT_EQ(reading.List, list) << c.Why;
}

// Each field differs from the usual display, and the face's name is as long as the limit allows.
// The table row that uses it spells the letters out, so changing MaxProfileFamilyBytes means
// changing that row too.
TDisplayProfile Everything() {
    return {std::string(MaxProfileFamilyBytes, 'W'),
            TSpacing::Large,
            TDigitColours::UnitsToThousands,
            TContrast::WhiteOnBlack,
            TProfileTime::NoLimit,
            true};
}

// Only the parts that differ from the usual display are written, joined by ";" in a fixed order:
// police, espacement, chiffres, contraste, temps, voix. One and a half times is written "1,5",
// with a decimal comma.
INSTANTIATE_TEST_SUITE_P(
    Cases, PupilProfileTest,
    testing::Values(
        TProfileCase{"the usual display writes nothing", {}, ""},
        TProfileCase{"a face", {"OpenDyslexic"}, "affichage=police=OpenDyslexic\n"},
        TProfileCase{"a face of accents and spaces",
                     {"Écolière Cursive"},
                     "affichage=police=Écolière Cursive\n"},
        TProfileCase{"the time alone",
                     {"", TSpacing::Normal, TDigitColours::None, TContrast::BlackOnWhite,
                      TProfileTime::OneAndHalf},
                     "affichage=temps=1,5\n"},
        TProfileCase{"read aloud alone",
                     {"", TSpacing::Normal, TDigitColours::None, TContrast::BlackOnWhite,
                      TProfileTime::Normal, true},
                     "affichage=voix=oui\n"},
        TProfileCase{
            "every choice, the longest face", Everything(),
            "affichage=police=WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW;"
            "espacement=large;chiffres=milliers;contraste=noir;temps=sans;voix=oui\n"}));

TEST(ClassText, AHandEditedProfileReadsAsTheProgramWouldWriteIt) {
    // Spaces around "=", empty parts, a trailing ";" and a carriage return are all let through.
    // Lina has two display lines, which the damage table refuses when the first one sets
    // something; here the first spells out the usual display, so the second is still accepted.
    const TClassReading reading =
        ReadClass("Zifrano classe 1\neleve=Tom\naffichage = voix=oui;;temps=2; \r\n"
                  "eleve=Lina\naffichage=voix=non\naffichage=temps=2\n");
    ASSERT_EQ(reading.Status, TClassStatus::Ok) << reading.Line;
    // The parts were read as voix then temps and come back as temps then voix: the order is the
    // writer's, not the file's.
    EXPECT_EQ(ProfileText(reading.List.Pupils[0].Profile), "temps=2;voix=oui");
    EXPECT_EQ(ProfileText(reading.List.Pupils[1].Profile), "temps=2")
        << "the usual display spelt out, then the pupil's";
}

// One way of spoiling a class, with the line that must be blamed. The rows cover unknown keys, bad
// values, repeated lines and lines in the wrong place, such as a belt before any pupil.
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
    // Nothing of a damaged class is handed out, not even the pupils read before the bad line, so a
    // caller cannot take part of a class for the whole.
    EXPECT_TRUE(reading.List.Pupils.empty()) << c.Why;
}

// Some rows are well formed and fail on their meaning: 30 February is no day, 21 right answers out
// of 20 are impossible, and a pupil has a single last test. "nom=" names the class, so it is
// refused once a pupil has begun.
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
        TDamageCase{"a nom twice", "eleve=Tom\nnom_de_famille=A\nnom_de_famille=B\n", 4},
        TDamageCase{"a display before any pupil", "nom=CE2\naffichage=voix=oui\n", 3},
        TDamageCase{"a display's part it does not know", "eleve=Tom\naffichage=taille=4;voix=oui\n",
                    3},
        TDamageCase{"a display's value it does not know", "eleve=Tom\naffichage=temps=3\n", 3},
        TDamageCase{"a display's part without =", "eleve=Tom\naffichage=voix\n", 3},
        TDamageCase{"a display's face that is none",
                    "eleve=Tom\nnom_de_famille=A\naffichage=police=A\x01\n", 4},
        TDamageCase{"two displays", "eleve=Tom\naffichage=temps=2\naffichage=voix=oui\n", 4}));

TEST(ClassText, ReadsWhatAHandEditLeavesReadable) {
    // A byte-order mark, Windows line ends, a "#" line, a blank line and spaces around a name are
    // all things an editor or a teacher may leave. None of them counts as damage.
    const TClassReading reading = ReadClass("\xEF\xBB\xBFZifrano classe 1\r\n# CE2\r\n\r\n"
                                            "eleve= Léa \r\neleve=Léa\r\n");
    ASSERT_EQ(reading.Status, TClassStatus::Ok);
    ASSERT_EQ(reading.List.Pupils.size(), 2U);
    EXPECT_EQ(reading.List.Pupils[0].FirstName, "Léa");
    // First names have to differ within a class because pupils are looked up by them, in FindPupil
    // and in the map from PupilProfiles.
    EXPECT_EQ(reading.List.Pupils[1].FirstName, "Léa 2") << "told apart, as an addition is";
}

TEST(ClassText, OtherFilesAreNoClass) {
    EXPECT_EQ(ReadClass("Zifrano préréglage 1\n").Status, TClassStatus::NotAClass);
    EXPECT_EQ(ReadClass("").Status, TClassStatus::NotAClass);
    // The version is judged before the lines: "futur" is an unknown key, yet the answer is Newer
    // and not Damaged.
    EXPECT_EQ(ReadClass("Zifrano classe 2\neleve=Tom\nfutur=1\n").Status, TClassStatus::Newer);
    // The filler is one long "#" line, which would read as a comment, so size alone is the reason
    // for the refusal. With the header, the text is longer than MaxClassBytes.
    EXPECT_EQ(ReadClass("Zifrano classe 1\n" + std::string(MaxClassBytes, '#')).Status,
              TClassStatus::TooLarge);
}

class ClassFilesTest : public testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without its
    // scratch folder.
    void SetUp() override { ASSERT_TRUE(home.IsValid()); }
    // GoogleTest builds a new fixture object for each test, so each has its own home. The tests
    // count the files they find and rely on starting with none.
    TScratchDataHome home;
};

TEST_F(ClassFilesTest, EachClassIsAFileOfTheDataFolder) {
    // The path is chosen from the class's name, but it is the written file that takes it: the
    // second request for "CM1" below gets "CM1 (2).zcl" because this one has been saved by then.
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
    // CM1 was written first, so this order cannot come from the order of writing.
    EXPECT_EQ(files[0].List, Ce2()) << "in the order of their names";
    EXPECT_TRUE(files[0].Usable());
    EXPECT_EQ(files[1].List.Name, "CM1");
    EXPECT_EQ(ReadAll(ce2.Path), QByteArray::fromStdString(ClassText(Ce2())));
}

// A class's displays by prénom, for the page of each pupil's device, read back from its file.
TEST_F(ClassFilesTest, AClassGivesEachPupilsDisplayByName) {
    TClassFile ce2{NewClassPath("CE2 A"), Ce2(), {}};
    TDisplayProfile lina;
    lina.Family = "Andika";
    lina.Time = TProfileTime::Double;
    // The pointer leads into the list itself, so the assignment changes the class about to be
    // saved. It is used unchecked because Ce2() has a Lina.
    FindPupil(ce2.List, "Lina")->Profile = lina;
    WriteClassFile(ce2);
    // A second class with a pupil of the same first name, left on the usual display, to show that
    // displays are looked up within one class.
    const TClassFile cm1{NewClassPath("CM1"), {"CM1", "", {{"Lina", "", {}, {}}}}, {}};
    WriteClassFile(cm1);
    // Pupils on the usual display are in the map too, so Tom and Zoé are expected with a default
    // profile rather than being absent.
    const std::map<std::string, TDisplayProfile> expected{{"Lina", lina}, {"Tom", {}}, {"Zoé", {}}};
    EXPECT_EQ(PupilProfiles(ReadClassFile(ce2.Path).List), expected);
    EXPECT_EQ(PupilProfiles(ReadClassFile(cm1.Path).List).at("Lina"), TDisplayProfile{})
        << "another class's Lina";
}

// A damaged file is reported by its name and kept byte for byte: nothing writes over it.
TEST_F(ClassFilesTest, ADamagedFileIsReportedAndKept) {
    // The file is written directly here, not through WriteClassFile, so the folder has to be made
    // first.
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
    // Changing the list must not lift the refusal: the copy still carries the Problem, so saving
    // an edit throws as well. The bytes are compared after both attempts.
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
    // Opening a pipe for reading normally waits until something opens it for writing, and nothing
    // here does. A reader that simply opened the path would hang the test instead of failing it.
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
    // Removing a file that is already gone counts as done, so a second removal does not throw.
    EXPECT_NO_THROW(RemoveClassFile(file.Path)) << "gone already";
}

// Raw bytes and the names expected from them. The input is bytes and not text because finding the
// encoding is part of the import.
struct TImportCase {
    const char* Why;
    QByteArray Bytes;
    std::vector<TImportedName> Names;
    // Lines that hold separators but no first name, such as "Martin;" or ";". Fully blank lines
    // are not counted: the row with one name a line has one and expects 0.
    int Skipped = 0;
};

class ImportNamesTest : public testing::TestWithParam<TImportCase> {};

TEST_P(ImportNamesTest, TakesThePrenomsAndNoms) {
    const TImportCase& c = GetParam();
    const TImportedNames imported = ImportNames(c.Bytes);
    EXPECT_EQ(imported.Names, c.Names) << c.Why;
    EXPECT_EQ(imported.Skipped, c.Skipped) << c.Why;
}

// Bytes that are not valid UTF-8 are read as Windows-1252, even after a UTF-8 byte-order mark. A
// line end inside quotes becomes a space. The separator is the one most frequent in the first
// line: "Prénom;Nom;Date, lieu" has two ";" and one ",", so "1er mai, Paris" stays one field. The
// literal is cut after "\xef" because the "c" of "cha" would otherwise be taken as another
// hexadecimal digit.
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
    // Five names more than a class holds, all different, so the limit is the one reason for
    // leaving any out. Those five are reported in Skipped.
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
    // One byte over the limit, the smallest size that must be refused.
    ASSERT_TRUE(WriteFile(path, QByteArray(MaxImportBytes + 1, 'a')));
    // Caught by hand rather than with EXPECT_THROW because the message is checked too: it must
    // name the file. If nothing is thrown, the failure after the call reports it.
    try {
        (void)ImportNamesFile(path);
        ADD_FAILURE() << "a file too large is no class list";
    } catch (const EPlatformError& error) {
        EXPECT_TRUE(error.ErrorMessage().contains("« ecole.csv »"));
    }
}

} // namespace
