#include "SeriesPreset.h"
#include "PresetFiles.h"
#include "SeriesFields.h"
#include "SeriesKinds.h"
#include "ShippedPresets.h"

#include "ClockRandom.h"
#include "Errors.h"
#include "ExerciseForm.h"
#include "FileSizeLimit.h"
#include "Printing.h"
#include "ScratchDataHome.h"
#include "SeriesRules.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>

#include <sys/stat.h>

// A kind prints as its key, so that a failure says which kinds a level lacks.
static void PrintTo(TSeriesKind kind, std::ostream* out) {
    *out << SeriesKind(kind).Key;
}

namespace {

using ::PrintTo; // rows print as their names

// Every choice away from its default, so a round trip that drops one shows.
TSeriesPreset Unusual() {
    TSeriesPreset preset{"Ma série : 6 × 7", {}};
    TSeriesSettings& s = preset.Settings;
    s.Tables.Count = 17;
    s.Tables.Tables[7] = s.Tables.Tables[12] = true;
    s.Tables.Low = 3;
    s.Tables.High = 12;
    s.Tables.EachOnce = true;
    s.Tables.Capped = true;
    s.Tables.MaxResult = 80;
    s.Complements.Count = 4;
    s.Complements.Target = 1000;
    s.Complements.Step = 50;
    s.Complements.Form = TComplementForm::Either;
    s.Column.Carry = TCarry::With;
    s.Column.Digits1 = 3;
    s.Missing.Operations = {false, false, true, true};
    s.Missing.Hidden = {false, true, true};
    s.Options.NoDuplicates = false;
    s.Options.Shuffle = false;
    return preset;
}

TEST(SeriesPreset, RoundTripsEveryChoiceAndTheName) {
    const TSeriesPreset preset = Unusual();
    const std::string text = PresetText(preset);
    EXPECT_TRUE(text.starts_with("Zifrano préréglage 1\nnom=Ma série : 6 × 7\n"));
    EXPECT_NE(text.find("\ntables.tables=7,12\n"), std::string::npos);
    EXPECT_NE(text.find("\nmanquant.operations=3,4\n"), std::string::npos);
    const TPresetReading reading = ReadPreset(text);
    ASSERT_EQ(reading.Status, TPresetStatus::Ok);
    EXPECT_EQ(reading.Skipped, 0u);
    EXPECT_EQ(reading.Clamped, 0u);
    EXPECT_EQ(reading.Preset.Name, preset.Name);
    for (const TSeriesField& field : SeriesFields())
        EXPECT_EQ(field.Get(reading.Preset.Settings), field.Get(preset.Settings)) << field.Key;
}

struct TRefusedCase {
    const char* Name;
    std::string Bytes;
    TPresetStatus Status;
};

class RefusedPreset : public ::testing::TestWithParam<TRefusedCase> {};

TEST_P(RefusedPreset, IsRefusedAsAWhole) {
    EXPECT_EQ(ReadPreset(GetParam().Bytes).Status, GetParam().Status);
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedPreset,
    ::testing::Values(
        TRefusedCase{"Empty", "", TPresetStatus::NotAPreset},
        TRefusedCase{"ExerciseFile", "7+5=?@?=12\r\n", TPresetStatus::NotAPreset},
        TRefusedCase{"HeaderWithoutVersion", "Zifrano préréglage \nnom=x\n",
                     TPresetStatus::NotAPreset},
        TRefusedCase{"VersionZero", "Zifrano préréglage 0\n", TPresetStatus::NotAPreset},
        TRefusedCase{"Newer", "Zifrano préréglage 2\nnom=x\n", TPresetStatus::Newer},
        TRefusedCase{"FarNewer", "Zifrano préréglage 99999999999999999999999\n",
                     TPresetStatus::Newer},
        TRefusedCase{"TooLarge", "Zifrano préréglage 1\n" + std::string(MaxPresetBytes, '#'),
                     TPresetStatus::TooLarge}),
    [](const auto& info) { return std::string(info.param.Name); });

struct TValueCase {
    const char* Name;
    const char* Line;
    const char* Key;
    std::int32_t Expected;
    std::size_t Skipped;
    std::size_t Clamped;
};

class PresetValue : public ::testing::TestWithParam<TValueCase> {};

// A file from elsewhere is read as far as it makes sense: what cannot be read keeps the
// default, what is out of range is brought in.
TEST_P(PresetValue, IsReadClampedOrSkipped) {
    const TValueCase& c = GetParam();
    const TPresetReading reading = ReadPreset(std::string("Zifrano préréglage 1\n") + c.Line);
    ASSERT_EQ(reading.Status, TPresetStatus::Ok);
    const auto field = std::find_if(SeriesFields().begin(), SeriesFields().end(),
                                    [&](const TSeriesField& f) { return f.Key == c.Key; });
    ASSERT_NE(field, SeriesFields().end());
    EXPECT_EQ(field->Get(reading.Preset.Settings), c.Expected);
    EXPECT_EQ(reading.Skipped, c.Skipped);
    EXPECT_EQ(reading.Clamped, c.Clamped);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PresetValue,
    ::testing::Values(
        TValueCase{"Plain", "tables.nombre=12\n", "tables.nombre", 12, 0, 0},
        TValueCase{"SpacesAndCrLf", "  tables.nombre =  12 \r\n", "tables.nombre", 12, 0, 0},
        TValueCase{"CountAboveHundred", "tables.nombre=500\n", "tables.nombre", 100, 0, 1},
        TValueCase{"CountNegative", "tables.nombre=-3\n", "tables.nombre", 0, 0, 1},
        TValueCase{"PastSixtyFourBits", "doubles.a=999999999999999999999999\n", "doubles.a",
                   MaxDoublesNumber, 0, 1},
        TValueCase{"NotANumber", "tables.nombre=douze\n", "tables.nombre", 0, 1, 0},
        TValueCase{"ToggleAboveOne", "serie.melanger=7\n", "serie.melanger", 1, 0, 1},
        TValueCase{"ChoiceNotOffered", "complements.cible=30\n", "complements.cible", 10, 1, 0},
        TValueCase{"StepOfAnotherTarget", "complements.pas=50\n", "complements.pas", 1, 0, 0},
        TValueCase{"FlagsWithStrangers", "tables.tables=13,7,x,,0,3\n", "tables.tables",
                   (1 << 6) | (1 << 2), 4, 0},
        TValueCase{"FlagsNone", "puissances.par=\n", "puissances.par", 0, 0, 0},
        TValueCase{"UnknownKey", "tables.couleur=bleu\n", "tables.nombre", 0, 1, 0},
        TValueCase{"NoEquals", "tables.nombre\n", "tables.nombre", 0, 1, 0},
        TValueCase{"CommentAndBlank", "# tables.nombre=5\n\n", "tables.nombre", 0, 0, 0},
        TValueCase{"LastOneWins", "tables.nombre=4\ntables.nombre=9\n", "tables.nombre", 9, 0, 0},
        TValueCase{"RangeInverted", "additions.de=9\nadditions.a=2\n", "additions.de", 2, 0, 0}),
    [](const auto& info) { return std::string(info.param.Name); });

// Each kind's lines are read into its own block and no other's.
TEST(SeriesPreset, EachKindIsReadByItsKey) {
    for (const TSeriesKindDescriptor& kind : SeriesKinds()) {
        const TPresetReading reading =
            ReadPreset("Zifrano préréglage 1\n" + std::string(kind.Key) + ".nombre=7\n");
        ASSERT_EQ(reading.Status, TPresetStatus::Ok) << kind.Key;
        EXPECT_EQ(reading.Skipped, 0u) << kind.Key;
        for (const TSeriesKindDescriptor& other : SeriesKinds())
            EXPECT_EQ(other.Setting(reading.Preset.Settings).Count, &other == &kind ? 7 : 0)
                << kind.Key << " read into " << other.Key;
    }
}

TEST(SeriesPreset, NameIsCleanedAndCutOnACharacterBoundary) {
    EXPECT_EQ(CleanPresetName("  \x01"
                              "CE1\tà moi  "),
              "CE1à moi");
    std::string accents;
    for (int i = 0; i < 100; ++i)
        accents += "é"; // two bytes each
    const std::string cut = CleanPresetName(accents);
    EXPECT_EQ(cut.size(), MaxPresetNameBytes);
    EXPECT_EQ(cut, accents.substr(0, MaxPresetNameBytes));
    EXPECT_EQ(CleanPresetName("a" + accents).size(), MaxPresetNameBytes - 1);
}

// Every shipped preset is written in the format, needs nothing skipped or clamped, and makes a
// series of its level that obeys every kind's rule.
TEST(ShippedPresets, EachReadsWhollyAndMakesAValidSeries) {
    const std::vector<std::string> levels{"CP", "CE1", "CE2", "CM1", "CM2", "6e"};
    ASSERT_EQ(ShippedPresetTexts().size(), levels.size());
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const TPresetReading reading = ReadPreset(ShippedPresetTexts()[i]);
        ASSERT_EQ(reading.Status, TPresetStatus::Ok) << levels[i];
        EXPECT_EQ(reading.Skipped, 0u) << levels[i];
        EXPECT_EQ(reading.Clamped, 0u) << levels[i];
        EXPECT_TRUE(reading.Preset.Name.starts_with(levels[i] + " : ")) << reading.Preset.Name;
        EXPECT_NE(ShippedPresetTexts()[i].find("\nnom=" + reading.Preset.Name + "\n"),
                  std::string_view::npos)
            << "a name cut short: " << reading.Preset.Name;
        std::int32_t asked = 0;
        for (const TSeriesKindDescriptor& kind : SeriesKinds())
            asked += kind.Setting(reading.Preset.Settings).Count;
        TClockRandom random(20240901 + i);
        const TSeries series = DrawSeries(reading.Preset.Settings, random);
        EXPECT_EQ(series.Items.size(), static_cast<std::size_t>(asked)) << levels[i];
        EXPECT_TRUE(series.Notes.empty()) << levels[i] << ": " << series.Notes.front();
        for (const TSeriesItem& item : series.Items)
            EXPECT_EQ(SeriesRuleBroken(reading.Preset.Settings, item), "") << levels[i];
    }
}

// What the exercises of a level may be, after the French programmes of calcul mental: each
// level asks the facts of its own year and none that the level below already knows.
struct TLevelRule {
    const char* Name;            // the level, as its preset's name begins
    std::set<TSeriesKind> Kinds; // every kind it practises, and only those
    // The least factor of a product, and of the divisor and quotient of a division, halves
    // aside; 0 when the level neither multiplies nor divides.
    std::int64_t LeastFactor;
    std::int64_t LeastTable;   // the larger of those factors: the level below's tables left out
    std::int64_t Target;       // of its complements
    std::int64_t LeastDoubled; // the least number doubled or halved: past the level below's
    std::int64_t MostNumber;   // no number shown or asked is larger
    std::size_t MostPlaces;    // nor has more decimal places
    std::int64_t LeastPart;    // of a fraction of a quantity: "le tiers de" is 3
};

// An exercise on decimals or fractions is of its level when none of its numbers is 0 or past
// the level's, and a fraction of a quantity is not the level below's: read from its wording,
// as the pupil sees it.
std::string WrittenLevelRuleBroken(const TLevelRule& level, const TSeriesFact& f) {
    if (const std::optional<TFractionOf> part = ReadFractionOf(f.Written->Question);
        part && part->Denominator < level.LeastPart)
        return "a fraction of a quantity of the level below";
    for (const std::string& text : {f.Written->Question, f.Written->Answer}) {
        for (const TToken& token : WrittenTokens(text)) {
            if (token.Piece != TPiece::Number || token.Term.HidesSomething())
                continue;
            const std::optional<TExactNumber> n = ExactValue(token.Term);
            if (!n)
                return "a number that does not read";
            if (n->Value == WholeFraction(0))
                return "a 0";
            if (n->Value > WholeFraction(level.MostNumber))
                return "a number past the level's";
            if (token.Term.Decimals.size() > level.MostPlaces)
                return "more decimal places than the level's";
        }
    }
    return {};
}

// Empty when the item is of the level, else why it is not.
std::string LevelRuleBroken(const TLevelRule& level, const TSeriesItem& item) {
    const TSeriesFact& f = item.Fact;
    if (!f.Written.Empty())
        return WrittenLevelRuleBroken(level, f);
    const std::int64_t a = f.Op.Operand1, b = f.Op.Operand2, c = f.Op.Solution;
    // "+0", "7-7", "0+?=100", "10+?=10": a 0 anywhere makes the exercise trivial.
    if (a == 0 || b == 0 || c == 0)
        return "a 0";
    const bool product = f.Op.Kind == TKind::Multiplication;
    if (product || f.Op.Kind == TKind::Division) {
        // The factors: of a division, its divisor and quotient. A 1 ("6x1", "?x1=7", "7:7")
        // gives the answer away.
        const std::int64_t least = std::min(product ? a : b, product ? b : c);
        const std::int64_t most = std::max(product ? a : b, product ? b : c);
        if (least == 1)
            return "a factor 1";
        if (f.Wording != TWording::Half) {
            if (level.LeastFactor == 0)
                return "a product or a quotient";
            if (least < level.LeastFactor)
                return "a factor below the level's";
            if (most < level.LeastTable)
                return "a table of the level below";
        }
    }
    if (std::max({a, b, c}) > level.MostNumber)
        return "a number past the level's";
    if (item.Kind == TSeriesKind::Complements &&
        (f.Op.Kind == TKind::Addition ? c : a) != level.Target)
        return "a complement to another number";
    if (f.Wording != TWording::Operation && a < level.LeastDoubled)
        return "a double or a half of the level below";
    return {};
}

std::string LineOf(const TSeriesFact& fact) {
    TExerciseSet set;
    FillSet(set, {{{TSeriesKind::Tables, fact}}, {}});
    return SetFileLine(set, 1);
}

class ShippedLevel : public ::testing::TestWithParam<TLevelRule> {};

// Drawn with many seeds, every exercise of a level's preset keeps to the level's rules, and
// every kind the level practises comes up.
TEST_P(ShippedLevel, EveryExerciseIsOfItsLevel) {
    const TLevelRule& level = GetParam();
    const std::vector<TSeriesPreset> presets = ShippedPresets();
    const auto preset = std::ranges::find_if(presets, [&](const TSeriesPreset& p) {
        return p.Name.starts_with(std::string(level.Name) + " : ");
    });
    ASSERT_NE(preset, presets.end());
    std::set<TSeriesKind> kinds;
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        TClockRandom random(seed);
        const TSeries series = DrawSeries(preset->Settings, random);
        ASSERT_FALSE(series.Items.empty()) << "seed " << seed;
        for (const TSeriesItem& item : series.Items) {
            kinds.insert(item.Kind);
            EXPECT_EQ(LevelRuleBroken(level, item), "") << LineOf(item.Fact) << " seed " << seed;
        }
    }
    EXPECT_EQ(kinds, level.Kinds);
}

using K = TSeriesKind;

INSTANTIATE_TEST_SUITE_P(
    Levels, ShippedLevel,
    // level, kinds, least factor, least table, target, least doubled, most number, most
    // places, least part
    ::testing::Values(
        TLevelRule{"CP",
                   {K::AdditionTables, K::Complements, K::Doubles, K::Missing},
                   0,
                   0,
                   10,
                   1,
                   20,
                   0,
                   0},
        TLevelRule{"CE1", {K::Tables, K::Complements, K::Doubles}, 2, 2, 100, 11, 100, 0, 0},
        TLevelRule{
            "CE2", {K::Tables, K::Complements, K::Powers, K::Near}, 2, 6, 100, 0, 10'000, 0, 0},
        TLevelRule{"CM1",
                   {K::Tables, K::Complements, K::Doubles, K::Powers, K::Near, K::Missing,
                    K::Decimals, K::Fractions},
                   6,
                   6,
                   1000,
                   51,
                   1'000'000,
                   2,
                   2},
        TLevelRule{
            "CM2",
            {K::Complements, K::Doubles, K::Powers, K::Near, K::Missing, K::Decimals, K::Fractions},
            6,
            6,
            1000,
            201,
            1'000'000,
            2,
            2},
        // Its fractions of a quantity past CM1's halves to fifths.
        TLevelRule{
            "6e", {K::Near, K::Missing, K::Decimals, K::Fractions}, 6, 6, 0, 0, 1'000'000, 2, 6}),
    [](const auto& info) { return std::string(info.param.Name); });

// A name taken goes on to the next free number, cut so that the number fits.
TEST(SeriesPreset, AFreeNameTakesTheNextNumber) {
    const std::string longest(MaxPresetNameBytes, 'x');
    const struct {
        std::string Name;
        std::vector<std::string> Taken;
        std::string Free;
    } cases[] = {
        {"Tables", {}, "Tables"},
        {"Tables", {"Dictée"}, "Tables"},
        {"Tables", {"Tables"}, "Tables (2)"},
        {"Tables", {"Tables", "Tables (2)", "Tables (3)"}, "Tables (4)"},
        {"Tables", {"Tables", "Tables (3)"}, "Tables (2)"},
        {"Tables (2)", {"Tables (2)"}, "Tables (3)"},
        {"Tables (0)", {"Tables (0)"}, "Tables (0) (2)"},
        {"Tables ()", {"Tables ()"}, "Tables () (2)"},
        {"  Tables ", {"Tables"}, "Tables (2)"},
        {longest, {longest}, longest.substr(0, MaxPresetNameBytes - 4) + " (2)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string free = FreePresetName(c.Name, c.Taken);
        EXPECT_EQ(free, c.Free);
        EXPECT_LE(free.size(), MaxPresetNameBytes);
        EXPECT_EQ(CleanPresetName(free), free) << "kept as it is when saved";
    }
}

// The presets and the data folder are the test's own.
class PresetFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(home.IsValid());
    }
    QString Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    static QString InFolder(const QString& name) {
        return PresetFolder() + QLatin1Char('/') + name;
    }
    static QStringList Names(const std::vector<TSeriesPreset>& presets) {
        QStringList names;
        for (const TSeriesPreset& preset : presets)
            names << QString::fromStdString(preset.Name);
        return names;
    }
    static QStringList FolderFiles() {
        return QDir(PresetFolder())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
    QTemporaryDir dir;
    TScratchDataHome home;
    TSettings settings;
};

TEST_F(PresetFilesTest, AFileRoundTripsAndAnUnnamedOneTakesTheFileName) {
    const QString path = Path("tables.zfp");
    WritePresetFile(path, Unusual());
    EXPECT_EQ(ReadAll(path).toStdString(), PresetText(Unusual()));
    EXPECT_EQ(ReadPresetFile(path).Preset.Name, Unusual().Name);

    ASSERT_TRUE(WriteFile(Path("Lundi matin.zfp"), "Zifrano préréglage 1\ntables.nombre=3\n"));
    const TSeriesPreset unnamed = ReadPresetFile(Path("Lundi matin.zfp")).Preset;
    EXPECT_EQ(unnamed.Name, "Lundi matin");
    EXPECT_EQ(unnamed.Settings.Tables.Count, 3);
}

struct TBadFileCase {
    const char* Name;
    QByteArray Bytes;
    const char* Message;
};

class BadPresetFile : public PresetFilesTest, public ::testing::WithParamInterface<TBadFileCase> {};

TEST_P(BadPresetFile, GivesAClearMessage) {
    ASSERT_TRUE(WriteFile(Path("reçu.zfp"), GetParam().Bytes));
    try {
        (void)ReadPresetFile(Path("reçu.zfp"));
        ADD_FAILURE() << "no error";
    } catch (const EPlatformError& error) {
        EXPECT_EQ(error.ErrorMessage(),
                  QStringLiteral("« reçu.zfp » ") + QString::fromUtf8(GetParam().Message));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadPresetFile,
    ::testing::Values(
        TBadFileCase{"NotAPreset", "7+5=?@?=12\r\n", "n'est pas un préréglage de Zifrano"},
        TBadFileCase{
            "Newer", "Zifrano préréglage 3\nnom=Demain\n",
            "vient d'une version plus récente de Zifrano\u202F: mettez le programme à jour "
            "pour l'ouvrir"},
        TBadFileCase{"TooLarge", QByteArray("Zifrano préréglage 1\n") + QByteArray(70000, '#'),
                     "est trop grand pour être un préréglage de Zifrano"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(PresetFilesTest, AMissingFileSaysItCannotBeOpened) {
    EXPECT_THROW((void)ReadPresetFile(Path("absent.zfp")), EFOpenError);
}

// A named pipe given as a preset is refused at once, never waited on for a writer.
TEST_F(PresetFilesTest, ANamedPipeIsRefusedNotWaitedOn) {
    const QString pipe = Path("reçu.zfp");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    try {
        (void)ReadPresetFile(pipe);
        ADD_FAILURE() << "no error";
    } catch (const EFOpenError& error) {
        EXPECT_EQ(error.ErrorMessage(),
                  QStringLiteral("Impossible d'ouvrir le fichier %1\u202F: ce n'est pas un "
                                 "fichier ordinaire")
                      .arg(pipe));
    }
}

// What an import skipped or clamped, in a sentence; nothing for a file read as it was.
TEST_F(PresetFilesTest, AnImportSaysWhatItSkippedOrClamped) {
    const std::string header = "Zifrano préréglage 1\nnom=Reçu\n";
    const struct {
        const char* Name;
        std::string Lines;
        const char* Note;
    } cases[] = {
        {"AsItWas", "tables.nombre=12\n", ""},
        {"KindUnknown", "inconnu.nombre=5\n",
         "« reçu.zfp » importé\u202F: 1 réglage inconnu ou illisible ignoré"},
        {"Several", "inconnu.nombre=5\ninconnu.de=2\ntables.tables=7,13\ntables.nombre=douze\n",
         "« reçu.zfp » importé\u202F: 4 réglages inconnus ou illisibles ignorés"},
        {"OutOfRange", "tables.nombre=500\n",
         "« reçu.zfp » importé\u202F: 1 valeur ramenée dans ses limites"},
        {"NameTooLong", "nom=" + std::string(MaxPresetNameBytes + 1, 'x') + "\n",
         "« reçu.zfp » importé\u202F: 1 valeur ramenée dans ses limites"},
        {"Both", "tables.nombre=500\ndoubles.a=-4\ninconnu.nombre=5\n",
         "« reçu.zfp » importé\u202F: 1 réglage inconnu ou illisible ignoré, 2 valeurs ramenées "
         "dans leurs limites"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString path = Path("reçu.zfp");
        ASSERT_TRUE(WriteFile(path, QByteArray::fromStdString(header + c.Lines)));
        EXPECT_EQ(PresetImportNote(path, ReadPresetFile(path)), QString::fromUtf8(c.Note));
    }
}

// One file each in the data folder, named for the preset; listed by name in the French order;
// the same name replaces its file.
TEST_F(PresetFilesTest, SavedPresetsAreFilesListedByNameAndASameNameReplaces) {
    TSeriesPreset a{"A", {}};
    TSeriesPreset b{"b", {}};
    b.Settings.Doubles.Count = 8;
    for (const TSeriesPreset& preset :
         {b, TSeriesPreset{"Période 10", {}}, a, TSeriesPreset{"Période 2", {}},
          TSeriesPreset{"Élan", {}}, TSeriesPreset{"CM1/CM2", {}}})
        SavePreset(settings, preset);
    a.Settings.Tables.Count = 5;
    SavePreset(settings, a);
    std::vector<TSeriesPreset> saved = SavedPresets(settings);
    EXPECT_EQ(Names(saved), (QStringList{"A", "b", "CM1/CM2", "Élan", "Période 2", "Période 10"}));
    ASSERT_EQ(saved.size(), 6u);
    EXPECT_EQ(saved[0].Settings.Tables.Count, 5);
    EXPECT_EQ(saved[1].Settings.Doubles.Count, 8);
    EXPECT_EQ(FolderFiles().size(), 6) << FolderFiles().join(u' ').toStdString();
    EXPECT_EQ(ReadAll(InFolder("A.zfp")).toStdString(), PresetText(a));
    EXPECT_EQ(ReadAll(InFolder("CM1-CM2.zfp")).toStdString(), PresetText({"CM1/CM2", {}}));

    RemoveSavedPreset(settings, QStringLiteral("A"));
    saved = SavedPresets(settings);
    EXPECT_EQ(Names(saved), (QStringList{"b", "CM1/CM2", "Élan", "Période 2", "Période 10"}));
    EXPECT_FALSE(QFileInfo::exists(InFolder("A.zfp")));
}

// The folder is the teacher's: a file there that is no preset, cannot be read (a named pipe, a
// folder, one too large) or repeats a name is left out and left alone; a name whose file name
// is taken gets another.
TEST_F(PresetFilesTest, TheFolderIsReadAsFoundAndLeftAlone) {
    SavePreset(settings, {"Tables", {}});
    ASSERT_TRUE(WriteFile(InFolder("notes.zfp"), "à revoir mardi\n"));
    ASSERT_TRUE(WriteFile(InFolder("grand.zfp"),
                          "Zifrano préréglage 1\nnom=Grand\n" + QByteArray(MaxPresetBytes, '#')));
    ASSERT_TRUE(
        WriteFile(InFolder("copie.zfp"), QByteArray::fromStdString(PresetText({"Tables", {}}))));
    ASSERT_TRUE(
        WriteFile(InFolder("Doubles.txt"), QByteArray::fromStdString(PresetText({"Doubles", {}}))));
    ASSERT_EQ(::mkfifo(QFile::encodeName(InFolder("tube.zfp")).constData(), 0644), 0);
    ASSERT_TRUE(QDir().mkpath(InFolder("dossier.zfp")));
    ASSERT_TRUE(WriteFile(InFolder("Moitiés.zfp"), "Zifrano préréglage 1\nnom=Tables\n"));
    const QStringList before = FolderFiles();

    EXPECT_EQ(Names(SavedPresets(settings)), QStringList{"Tables"});
    EXPECT_EQ(FolderFiles(), before);
    SavePreset(settings, {"Moitiés", {}});
    EXPECT_EQ(Names(SavedPresets(settings)), (QStringList{"Moitiés", "Tables"}));
    EXPECT_TRUE(QFileInfo::exists(InFolder("Moitiés (2).zfp")));
    EXPECT_EQ(ReadAll(InFolder("Moitiés.zfp")), "Zifrano préréglage 1\nnom=Tables\n");
}

TEST_F(PresetFilesTest, NoMoreThanTheLimitAreKept) {
    ASSERT_TRUE(QDir().mkpath(PresetFolder()));
    for (qsizetype i = 0; i < MaxSavedPresets; ++i) {
        const std::string name = "Série " + std::to_string(i);
        ASSERT_TRUE(WriteFile(InFolder(QString::fromStdString(name) + ".zfp"),
                              QByteArray::fromStdString(PresetText({name, {}}))));
    }
    ASSERT_EQ(std::ssize(SavedPresets(settings)), MaxSavedPresets);
    try {
        SavePreset(settings, {"Une de plus", {}});
        ADD_FAILURE() << "no error";
    } catch (const EPlatformError& error) {
        EXPECT_EQ(error.ErrorMessage(),
                  QStringLiteral("Il y a déjà 500 préréglages\u202F: supprimez-en un pour en "
                                 "enregistrer un autre"));
    }
    EXPECT_FALSE(QFileInfo::exists(InFolder("Une de plus.zfp")));
    TSeriesPreset again{"Série 7", {}};
    again.Settings.Tables.Count = 3;
    SavePreset(settings, again); // one already kept may still change
    EXPECT_EQ(ReadAll(InFolder("Série 7.zfp")).toStdString(), PresetText(again));
}

// A save that fails says why and names its file; the preset is not listed, and one of that name
// kept before keeps what it was.
TEST_F(PresetFilesTest, AFailedSaveNamesItsFileAndKeepsNothingHalfWritten) {
    TSeriesPreset earlier{"Tables 7 et 8", {}};
    earlier.Settings.Tables.Count = 30;
    TSeriesPreset later = earlier;
    later.Settings.Tables.Count = 1;
    const struct {
        const char* Name;
        bool FolderIsAFile; // where the folder goes, a file of that name
        bool Limited;       // a file-size limit below a preset's size, as "ulimit -f"
        QString Path;       // named by the report
        const char* Message;
    } cases[] = {
        {"FolderIsAFile", true, false, PresetFolder(), "Nom de fichier incorrect"},
        {"SizeLimit", false, true, InFolder("Tables 7 et 8.zfp"),
         "Fichier trop volumineux pour la limite du système"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QDir(PresetFolder()).removeRecursively();
        QFile::remove(PresetFolder());
        if (c.FolderIsAFile) {
            ASSERT_TRUE(QDir().mkpath(QFileInfo(PresetFolder()).absolutePath()));
            ASSERT_TRUE(WriteFile(PresetFolder(), "?"));
        } else {
            SavePreset(settings, earlier);
        }
        try {
            std::optional<TFileSizeLimit> limit;
            if (c.Limited)
                limit.emplace(64);
            SavePreset(settings, later);
            ADD_FAILURE() << "no error";
        } catch (const EPlatformError& error) {
            EXPECT_EQ(error.ErrorMessage(), QString::fromUtf8(c.Message));
            EXPECT_EQ(error.FilePath(), c.Path);
        }
        const std::vector<TSeriesPreset> saved = SavedPresets(settings);
        if (c.FolderIsAFile) {
            EXPECT_TRUE(saved.empty());
            EXPECT_EQ(ReadAll(PresetFolder()), "?");
        } else {
            ASSERT_EQ(saved.size(), 1u);
            EXPECT_EQ(saved[0].Settings.Tables.Count, 30);
            EXPECT_EQ(FolderFiles(), QStringList{"Tables 7 et 8.zfp"});
        }
    }
}

// An earlier version kept the presets in the settings file: they are moved into the folder the
// first time, and the settings keep them as they were for that version. A preset removed then
// stays removed.
class EarlierPresetsTest : public PresetFilesTest {
protected:
    void SetUp() override {
        PresetFilesTest::SetUp();
        QFile fixture(QStringLiteral(ZIFRANO_SETTINGS_FIXTURE));
        ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
        const QString file = TSettings::FilePath();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
        ASSERT_TRUE(WriteFile(file, fixture.readAll()));
        texts = settings.PresetTexts();
        ASSERT_EQ(texts.size(), 2);
    }
    QStringList texts; // "Lundi : doubles", then "Table de 7"
};

TEST_F(EarlierPresetsTest, AreMovedIntoTheFolderOnceAndStayInTheSettings) {
    const QStringList names{"Lundi : doubles", "Table de 7"};
    EXPECT_EQ(Names(SavedPresets(settings)), names);
    EXPECT_EQ(FolderFiles(), (QStringList{"Lundi : doubles.zfp", "Table de 7.zfp"}));
    EXPECT_EQ(QString::fromUtf8(ReadAll(InFolder("Table de 7.zfp"))), texts[1]);
    EXPECT_EQ(settings.PresetTexts(), texts);
    const TSeriesPreset seven = SavedPresets(settings)[1];
    EXPECT_EQ(seven.Settings.Tables.Count, 1);
    EXPECT_TRUE(seven.Settings.Tables.Tables[7]);

    RemoveSavedPreset(settings, QStringLiteral("Table de 7"));
    EXPECT_EQ(Names(SavedPresets(settings)), QStringList{"Lundi : doubles"});
    SavePreset(settings, {"Mardi", {}});
    EXPECT_EQ(Names(SavedPresets(settings)), (QStringList{"Lundi : doubles", "Mardi"}));
}

// Where the folder cannot be made, the settings' presets are still listed, and a save says why
// without taking their place.
TEST_F(EarlierPresetsTest, AreStillListedWhereTheFolderCannotBeMade) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(PresetFolder()).absolutePath()));
    ASSERT_TRUE(WriteFile(PresetFolder(), "?"));
    const QStringList names{"Lundi : doubles", "Table de 7"};
    EXPECT_EQ(Names(SavedPresets(settings)), names);
    EXPECT_THROW(SavePreset(settings, {"Mardi", {}}), EInOutError);
    EXPECT_THROW(RemoveSavedPreset(settings, QStringLiteral("Table de 7")), EInOutError);
    EXPECT_EQ(Names(SavedPresets(settings)), names);
    const QStringList left = QDir(QFileInfo(PresetFolder()).absolutePath())
                                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    EXPECT_EQ(left, QStringList{"prereglages"}) << "no half-made folder left behind";
}

} // namespace

// What heads a group of a séance by default, and where a guided series' first opening starts.
TEST(SeriesPreset, ItsLevelIsTheStartOfItsName) {
    const struct {
        const char* Name;
        const char* Level;
    } cases[] = {
        {"CE2 : tables de 6 à 9, × 10 et × 100", "CE2"},
        {"CE2, période 3 : tables : dans le désordre", "CE2, période 3"},
        {"  CM1  : doubles", "CM1"},
        {"Table de 7", "Table de 7"},
        {"CM2 :sans espace après", "CM2 :sans espace après"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PresetLevel(c.Name), c.Level) << c.Name;
}
