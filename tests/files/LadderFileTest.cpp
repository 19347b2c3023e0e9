/*
 * Checks belt ladders at three levels: the shipped ones as values, ladder text through ReadLadder
 * and LadderText, and ladder files saved, listed and removed. A reading carries a status, the
 * ladder, and counts of what was skipped or clamped, and the tests check these together, since a
 * tolerant reader could otherwise drop input unnoticed. File tests run on a fixture with a scratch
 * data home and a temporary folder, because saving and listing share state on disk.
 */
#include "Errors.h"
#include "LadderFiles.h"
#include "LadderText.h"
#include "ScratchDataHome.h"
#include "ScriptedRandom.h"
#include "ShippedLadders.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

// What a belt of the first shipped ladder must hold. Tables lists table numbers, while the belt
// itself has one flag per table, indexed by the table's number.
struct TShippedBelt {
    const char* Name;
    std::int32_t Questions;
    std::int32_t Seconds;
    std::int32_t PassMark;
    std::vector<int> Tables; // for the tables' ladder
};

// The belts as the class hears of them: seven colours, the black one longer and stricter.
TEST(ShippedLadders, TheTablesAreSevenBeltsFromWhiteToBlack) {
    const std::vector<TLadder> ladders = ShippedLadders();
    // Fatal, because ladders[0] and ladders[1] are indexed below.
    ASSERT_EQ(ladders.size(), 2U);
    const TLadder& tables = ladders[0];
    EXPECT_EQ(tables.Name, "Tables de multiplication");
    const std::vector<TShippedBelt> expected{
        {"blanche", 20, 180, 18, {1, 2}},
        {"jaune", 20, 180, 18, {5, 10}},
        {"orange", 20, 180, 18, {3}},
        {"verte", 20, 180, 18, {4}},
        {"bleue", 20, 180, 18, {6, 7}},
        {"marron", 20, 180, 18, {8, 9}},
        {"noire", 30, 120, 27, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}};
    ASSERT_EQ(tables.Belts.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const TBelt& belt = tables.Belts[i];
        EXPECT_EQ(belt.Name, expected[i].Name);
        EXPECT_EQ(belt.Questions, expected[i].Questions) << belt.Name;
        EXPECT_EQ(belt.Seconds, expected[i].Seconds) << belt.Name;
        EXPECT_EQ(belt.PassMark, expected[i].PassMark) << belt.Name;
        // Each table from 1 to 12 is compared both ways, so an extra table fails as a missing one
        // does. For "jaune", 5 and 10 must be set and the other ten clear; 11 and 12 must be clear
        // in every belt.
        for (int table = 1; table <= 12; ++table)
            EXPECT_EQ(belt.Series.Tables.Tables[std::size_t(table)],
                      std::ranges::find(expected[i].Tables, table) != expected[i].Tables.end())
                << belt.Name << ", table " << table;
    }
    const TLadder& additions = ladders[1];
    EXPECT_EQ(additions.Name, "Additions et soustractions");
    ASSERT_EQ(additions.Belts.size(), 7U);
    EXPECT_EQ(additions.Belts.front().Name, "blanche");
    EXPECT_EQ(additions.Belts.back().Name, "noire");
}

// Every shipped belt's test asks its number of questions, each of its own series' kind, and the
// pupil is told of nothing it could not do as asked.
TEST(ShippedLadders, EveryBeltAsksItsQuestions) {
    for (const TLadder& ladder : ShippedLadders())
        for (const TBelt& belt : ladder.Belts) {
            // A new source for each belt, so that its draw does not depend on how many numbers the
            // earlier belts took.
            TScriptedRandom random;
            const TDrawnQuestions test = BeltQuestions(belt, random);
            EXPECT_EQ(test.Questions.size(), std::size_t(belt.Questions))
                << ladder.Name << ", " << belt.Name;
            // The message is built only when the expectation fails, that is when Notes has an
            // element, so front() is not called on an empty list.
            EXPECT_TRUE(test.Notes.empty())
                << ladder.Name << ", " << belt.Name << ": " << test.Notes.front();
        }
}

TEST(ShippedLadders, TheirTextsAreWhatTheProgramWrites) {
    for (const std::string_view text : ShippedLadderTexts()) {
        const TLadderReading reading = ReadLadder(text);
        ASSERT_EQ(reading.Status, TLadderStatus::Ok);
        EXPECT_EQ(reading.Skipped, 0U);
        EXPECT_EQ(reading.Clamped, 0U);
        // The ladders are compared rather than the texts, so a shipped text may be laid out
        // differently from what LadderText writes.
        const TLadderReading again = ReadLadder(LadderText(reading.Ladder));
        EXPECT_EQ(again.Ladder, reading.Ladder) << "written in full, read back the same";
        EXPECT_EQ(again.Skipped + again.Clamped, 0U);
    }
}

// One text and what reading it must give. The three counts are given by position, so "1, 0, 3"
// means one belt, nothing skipped and three values clamped.
struct TReadCase {
    const char* Why;
    std::string Text;
    TLadderStatus Status;
    std::size_t Belts = 0;
    std::size_t Skipped = 0;
    std::size_t Clamped = 0;
};

class ReadLadderTest : public testing::TestWithParam<TReadCase> {};

TEST_P(ReadLadderTest, ReadsAsFarAsItMakesSense) {
    const TReadCase& c = GetParam();
    const TLadderReading reading = ReadLadder(c.Text);
    EXPECT_EQ(reading.Status, c.Status) << c.Why;
    // For a refused text only the status is checked; the counts of its case stay at zero and mean
    // nothing.
    if (reading.Status != TLadderStatus::Ok)
        return;
    EXPECT_EQ(reading.Ladder.Belts.size(), c.Belts) << c.Why;
    EXPECT_EQ(reading.Skipped, c.Skipped) << c.Why;
    EXPECT_EQ(reading.Clamped, c.Clamped) << c.Why;
}

// A valid header and a name but no belt: alone it reads as NoBelt, and cases append their lines to
// it.
const std::string kHead = "Zifrano échelle 1\nnom=Essai\n";

// Skipped counts lines ignored, Clamped counts values changed to fit. "tables.nombre" before a
// belt, the unknown "couleur" and a line without '=' make 3 skipped. 1000, -5 and a twenty-digit
// number make 3 clamped. With "questions=10" alone, the pass mark the belt starts with is too high
// and is the one value clamped. Of four belts named jaune, jaune, nothing and verte, two remain
// and two are skipped. The "too large" text passes the limit by the length of kHead.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadLadderTest,
    testing::Values(
        TReadCase{"a preset is no ladder", "Zifrano préréglage 1\nnom=x\n",
                  TLadderStatus::NotALadder},
        TReadCase{"no header", "ceinture=jaune\n", TLadderStatus::NotALadder},
        TReadCase{"a later version", "Zifrano échelle 2\nceinture=jaune\n", TLadderStatus::Newer},
        TReadCase{"a version past 64 bits", "Zifrano échelle 99999999999999999999\n",
                  TLadderStatus::Newer},
        TReadCase{"too large", kHead + std::string(MaxLadderBytes, '#'), TLadderStatus::TooLarge},
        TReadCase{"a header and nothing to climb", kHead, TLadderStatus::NoBelt},
        TReadCase{"a short belt keeps the test's numbers", kHead + "ceinture=jaune\n",
                  TLadderStatus::Ok, 1},
        TReadCase{"CR LF, a byte-order mark and comments",
                  "\xEF\xBB\xBFZifrano échelle 1\r\n# mine\r\nceinture=jaune\r\nquestions=20\r\n",
                  TLadderStatus::Ok, 1},
        TReadCase{"unknown keys and a series' key before any belt are skipped",
                  kHead + "tables.nombre=3\nceinture=jaune\ncouleur=or\nsans egal\n",
                  TLadderStatus::Ok, 1, 3},
        TReadCase{
            "numbers brought into their bounds",
            kHead + "ceinture=jaune\nquestions=1000\nsecondes=-5\nreussite=99999999999999999999\n",
            TLadderStatus::Ok, 1, 0, 3},
        TReadCase{"a pass mark above the questions", kHead + "ceinture=jaune\nquestions=10\n",
                  TLadderStatus::Ok, 1, 0, 1},
        TReadCase{"a number that does not read is skipped",
                  kHead + "ceinture=jaune\nquestions=vingt\ntables.nombre=x\n", TLadderStatus::Ok,
                  1, 2},
        TReadCase{"a belt of a name taken above is none",
                  kHead + "ceinture=jaune\nceinture=jaune\nceinture=\nceinture=verte\n",
                  TLadderStatus::Ok, 2, 2},
        TReadCase{"a belt's name cleaned", kHead + "ceinture=ja;une\n", TLadderStatus::Ok, 1, 0,
                  1}));

TEST(ReadLadder, BeltsPastTheLimitAreSkipped) {
    std::string text = kHead;
    // The names c0, c1 and so on all differ, so the last two belts are refused for the limit and
    // not as duplicates. Their "questions" lines must be skipped with them, hence 4.
    for (std::size_t i = 0; i < MaxBelts + 2; ++i)
        text += "ceinture=c" + std::to_string(i) + "\nquestions=5\n";
    const TLadderReading reading = ReadLadder(text);
    ASSERT_EQ(reading.Status, TLadderStatus::Ok);
    EXPECT_EQ(reading.Ladder.Belts.size(), MaxBelts);
    EXPECT_EQ(reading.Skipped, 4U) << "two belts and their lines";
}

// Series keys that follow a "ceinture" line belong to that belt. Listing tables 5 and 10 leaves
// the others off, as table 2 shows.
TEST(ReadLadder, ABeltsSeriesIsInline) {
    const TLadderReading reading =
        ReadLadder(kHead + "ceinture=jaune\ntables.nombre=20\ntables.tables=5,10\n");
    ASSERT_EQ(reading.Status, TLadderStatus::Ok);
    const TSeriesSettings& series = reading.Ladder.Belts[0].Series;
    EXPECT_EQ(series.Tables.Count, 20);
    EXPECT_TRUE(series.Tables.Tables[5]);
    EXPECT_TRUE(series.Tables.Tables[10]);
    EXPECT_FALSE(series.Tables.Tables[2]);
    EXPECT_EQ(series.Doubles.Count, 0) << "a kind left out asks nothing";
}

class LadderFilesTest : public testing::Test {
protected:
    // A fatal failure here keeps the test's body from running. The fixture is built anew for each
    // test, and the counts of ladders and files below rely on a saved-ladder folder that starts
    // empty.
    void SetUp() override { ASSERT_TRUE(home.IsValid() && dir.isValid()); }
    TScratchDataHome home;
    QTemporaryDir dir;
};

// A file refused says which file and why, as a preset's does.
TEST_F(LadderFilesTest, AFileThatIsNoLadderIsRefusedByName) {
    struct TRefused {
        QByteArray Bytes;
        // Only the beginning of the message, compared with startsWith.
        QString Says;
    };
    const std::vector<TRefused> cases{
        {"Zifrano préréglage 1\n", "« x.zfc » n'est pas une échelle de ceintures de Zifrano"},
        {"Zifrano échelle 9\n", "« x.zfc » vient d'une version plus récente de Zifrano"},
        {QByteArray("Zifrano échelle 1\n") + QByteArray(qsizetype(MaxLadderBytes), '#'),
         "« x.zfc » est trop grand"},
        {"Zifrano échelle 1\nnom=Vide\n", "« x.zfc » n'a aucune ceinture"}};
    const QString path = dir.filePath("x.zfc");
    for (const TRefused& c : cases) {
        ASSERT_TRUE(WriteFile(path, c.Bytes));
        try {
            (void)ReadLadderFile(path);
            // Reached only if the reading returned without throwing.
            ADD_FAILURE() << c.Says.toStdString();
        } catch (const EPlatformError& error) {
            EXPECT_TRUE(error.ErrorMessage().startsWith(c.Says))
                << error.ErrorMessage().toStdString();
        }
    }
}

TEST_F(LadderFilesTest, ANamedPipeIsRefusedNotWaitedOn) {
    const QString path = dir.filePath("pipe.zfc");
    // Opening a pipe for reading normally blocks until a writer comes, and none does here, so a
    // plain open would hang the test. Mode 0600 lets the owner read it, so permissions are not
    // what refuses it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    EXPECT_THROW((void)ReadLadderFile(path), EPlatformError);
}

// With no "nom" line, the name is the file's, without folder or extension and with its spaces
// kept.
TEST_F(LadderFilesTest, AnUnnamedLadderTakesItsFilesName) {
    const QString path = dir.filePath("CE1 de Mme Roy.zfc");
    ASSERT_TRUE(WriteFile(path, "Zifrano échelle 1\nceinture=jaune\n"));
    EXPECT_EQ(ReadLadderFile(path).Ladder.Name, "CE1 de Mme Roy");
}

// The shipped ladder edited and saved takes its place; removing it brings the shipped one back.
TEST_F(LadderFilesTest, AnOwnLadderOfAShippedNameTakesItsPlace) {
    TLadder edited = ShippedLadders()[0];
    // Dropping the last belt leaves 6 of 7, which tells the edited ladder from the shipped one
    // below.
    edited.Belts.pop_back();
    SaveLadder(edited);
    TLadder mine{"Mes ceintures", {{"rose", {}, 10, 60, 8}}};
    SaveLadder(mine);
    std::vector<TLadder> ladders = Ladders();
    // Two shipped names plus one new: the edited ladder replaces an entry and adds none.
    ASSERT_EQ(ladders.size(), 3U);
    EXPECT_EQ(ladders[0].Belts.size(), 6U) << "the edited one, in the shipped one's place";
    EXPECT_EQ(ladders[2].Name, "Mes ceintures");
    EXPECT_TRUE(IsOwnLadder("Tables de multiplication"));
    mine.Belts[0].Questions = 12;
    SaveLadder(mine);
    // Three saves under two names leave two files.
    EXPECT_EQ(QDir(LadderFolder()).entryList(QDir::Files).size(), 2) << "saved over its file";
    ASSERT_NE(FindLadder(Ladders(), "Mes ceintures"), nullptr);
    EXPECT_EQ(FindLadder(Ladders(), "Mes ceintures")->Belts[0].Questions, 12);
    RemoveSavedLadder("Tables de multiplication");
    // The list held is a copy from before the removal, so it must be read again.
    ladders = Ladders();
    EXPECT_EQ(ladders[0], ShippedLadders()[0]);
    EXPECT_FALSE(IsOwnLadder("Tables de multiplication"));
}

// A clean reading gives no note. Otherwise the path is cut to the file's name, and each count
// takes its own plural: 2 "réglages", 1 "valeur".
TEST_F(LadderFilesTest, AnImportSaysWhatItSkipped) {
    TLadderReading reading;
    EXPECT_TRUE(LadderImportNote("x.zfc", reading).isEmpty());
    reading.Skipped = 2;
    reading.Clamped = 1;
    EXPECT_EQ(LadderImportNote("dossier/x.zfc", reading),
              "« x.zfc » importé\u202F: 2 réglages inconnus ou illisibles ignorés, 1 valeur "
              "ramenée dans ses limites");
}

} // namespace
