// The settings store: a teacher's settings file, as version 1.0 wrote it before the store, reads
// back as the same settings, and the same settings write the same file; a value out of its
// bounds gives its own default and leaves the others as they were.

#include "SeriesFields.h"
#include "Settings.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace {

// The voice as its engine has it before any choice.
const TVoiceChoice kEngine{QStringLiteral("Amélie"), 0, 1};

// Everything the store keeps, as it reads back.
struct TKept {
    TCreationSettings Creation;
    std::map<std::string, std::int32_t> Series; // by the choice's key
    QStringList PresetTexts;
    TSeanceChoices Seance;
    TPracticeChoices Practice;
    std::optional<TVoiceChoice> Voice;
    QString LastFolder;

    friend bool operator==(const TKept&, const TKept&) = default;
};

std::map<std::string, std::int32_t> ValuesOf(const TSeriesSettings& settings) {
    std::map<std::string, std::int32_t> values;
    for (const TSeriesField& field : SeriesFields())
        values[field.Key] = field.Get(settings);
    return values;
}

TKept Read() {
    const TSettings store;
    return {store.Creation(), ValuesOf(store.Series()), store.PresetTexts(), store.Seance(),
            store.Practice(), store.Voice(kEngine),     store.LastFolder()};
}

// The settings of the fixture file, made in version 1.0's windows.
struct TFixture {
    // Version 1.0 had no "sans doublon": its file reads as a new user's start, the box ticked.
    TCreationSettings Creation{{true, 5, {true, 3, 40}},
                               {},
                               {false, 7, {false, 2, 9}},
                               {true, 10, {true, -12, 2147483647}},
                               {true, 2, 50},
                               true,
                               true};
    TSeriesSettings Series = [] {
        TSeriesSettings s; // the table of 7, every product once, complements of 1000 by 50
        s.Tables.Count = 1;
        s.Tables.Tables[2] = false;
        s.Tables.Tables[7] = true;
        s.Tables.EachOnce = true;
        s.Complements.Target = 1000;
        s.Complements.Step = 50;
        s.Options.Shuffle = false;
        return s;
    }();
    TSeanceChoices Seance{25, true, false, true, QStringLiteral("Projecteur")};
    TPracticeChoices Practice{{QStringLiteral("Léa"), QStringLiteral("Tom")},
                              8,
                              true,
                              QStringLiteral("Table de 7"),
                              true,
                              true};
    TVoiceChoice Voice{QStringLiteral("Virginie (Belgique)"), -0.3, 0.7};
    QString LastFolder = QStringLiteral("/home/enseignant/Documents/classe");

    // The presets' texts are the preset format's own: the store keeps them as they are.
    [[nodiscard]] TKept Kept(const QStringList& presetTexts) const {
        return {Creation,  ValuesOf(Normalised(Series)), presetTexts, Seance, Practice, Voice,
                LastFolder};
    }
};

// The kinds added since version 1.0: its file holds none of their choices.
bool AddedSince(const TSeriesField& field) {
    return field.Key.starts_with("decimaux.") || field.Key.starts_with("fractions.");
}

// The file as the store writes it now: the kinds added since write their choices among the
// series' others, in the order of the keys.
QByteArray WithKindsAddedSince(const QByteArray& bytes, const TSeriesSettings& series) {
    const QByteArray group = "[serie_guidee]\n";
    const qsizetype start = bytes.indexOf(group) + group.size();
    const qsizetype end = bytes.indexOf("\n\n", start) + 1;
    EXPECT_GT(start, group.size() - 1);
    QList<QByteArray> lines = bytes.mid(start, end - start).split('\n');
    lines.removeLast(); // after the group's last line end
    for (const TSeriesField& field : SeriesFields())
        if (AddedSince(field))
            lines << QByteArray::fromStdString(field.Key) + '=' +
                         QByteArray::number(field.Get(series));
    std::sort(lines.begin(), lines.end());
    return bytes.left(start) + lines.join('\n') + '\n' + bytes.mid(end);
}

QByteArray FixtureBytes() {
    QFile file(QStringLiteral(ZIFRANO_SETTINGS_FIXTURE));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << ZIFRANO_SETTINGS_FIXTURE;
    return file.readAll();
}

// The program's own settings file under a configuration folder of the test's, where
// XDG_CONFIG_HOME puts it: the organisation's folder, the application's name.
class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(configHomes.isValid());
        // The folder the test program keeps its settings in, given back afterwards.
        testsConfig = QFileInfo(QFileInfo(QSettings().fileName()).absolutePath()).absolutePath();
        testsName = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName(QStringLiteral("zifrano"));
        UseHome(QStringLiteral("home"));
    }
    void TearDown() override {
        QCoreApplication::setApplicationName(testsName);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, testsConfig);
    }

    // A configuration folder of its own for each file: Qt keeps a file's keys between two
    // QSettings and looks again only when its size or time has changed.
    void UseHome(const QString& name) {
        configHome = configHomes.filePath(name);
        ASSERT_TRUE(QDir().mkpath(configHome + QStringLiteral("/zifrano")));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, configHome);
        ASSERT_EQ(QSettings().fileName(), File());
    }
    QString File() const { return configHome + QStringLiteral("/zifrano/zifrano.conf"); }
    void WriteFixture() const {
        QFile file(File());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(FixtureBytes()), FixtureBytes().size());
    }
    QByteArray WrittenBytes() const {
        QFile file(File());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    QTemporaryDir configHomes;
    QString configHome;
    QString testsConfig;
    QString testsName;
    const TFixture fixture;
};

TEST_F(SettingsStoreTest, AFileOfVersionOneReadsBackAsTheSameSettings) {
    WriteFixture();
    const TKept kept = Read();
    ASSERT_EQ(kept.PresetTexts.size(), 2);
    const QStringList names{QStringLiteral("Lundi : doubles"), QStringLiteral("Table de 7")};
    for (int i = 0; i < 2; ++i) {
        const QStringList lines = kept.PresetTexts[i].split(u'\n');
        ASSERT_GT(lines.size(), 2);
        EXPECT_EQ(lines[0], QStringLiteral("Zifrano préréglage 1"));
        EXPECT_EQ(lines[1], QStringLiteral("nom=") + names[i]);
        const auto choices = std::ranges::count_if(
            SeriesFields(), [](const TSeriesField& field) { return !AddedSince(field); });
        EXPECT_EQ(lines.size(), static_cast<qsizetype>(choices) + 3)
            << "a line per choice of version 1.0, and the text's last line end";
    }
    EXPECT_EQ(kept, fixture.Kept(kept.PresetTexts));
}

// Written through the store, the same settings give the file byte for byte: the keys, the
// groups and how each value is written are those of version 1.0, with the keys added since,
// "sans doublon" in its place among the creation's and the choices of the kinds added since
// among the series'.
TEST_F(SettingsStoreTest, TheSameSettingsWriteTheSameFile) {
    WriteFixture();
    const QStringList presetTexts = TSettings().PresetTexts();
    UseHome(QStringLiteral("written"));
    {
        TSettings store;
        store.SetCreation(fixture.Creation);
        store.SetSeries(Normalised(fixture.Series));
        store.SetPresetTexts(presetTexts);
        store.SetSeance(fixture.Seance);
        store.SetPractice(fixture.Practice);
        store.SetVoice(fixture.Voice);
        store.SetLastFolder(fixture.LastFolder);
    }
    QByteArray expected = FixtureBytes();
    const QByteArray before = "quotient\\custom=";
    ASSERT_TRUE(expected.contains(before));
    expected.insert(expected.indexOf(before), "noDuplicates=true\n");
    expected = WithKindsAddedSince(expected, Normalised(fixture.Series));
    EXPECT_EQ(WrittenBytes(), expected);
    EXPECT_EQ(Read(), fixture.Kept(presetTexts));
}

TEST_F(SettingsStoreTest, NothingWrittenGivesTheFirstStartsSettings) {
    const TKept kept = Read();
    EXPECT_EQ(kept.Creation, FirstStartSettings());
    EXPECT_TRUE(kept.Creation.NoDuplicates) << "a new user starts with \"sans doublon\"";
    EXPECT_EQ(kept.Series, ValuesOf(Normalised(TSeriesSettings{})));
    EXPECT_TRUE(kept.PresetTexts.isEmpty());
    EXPECT_EQ(kept.Seance, TSeanceChoices{});
    EXPECT_EQ(kept.Seance.Seconds, 10);
    EXPECT_TRUE(kept.Seance.Correction);
    EXPECT_EQ(kept.Practice, TPracticeChoices{});
    EXPECT_EQ(kept.Voice, std::nullopt) << "the voice as its engine has it";
    EXPECT_TRUE(kept.LastFolder.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(File())) << "reading writes nothing";
}

// One value of the fixture replaced as by hand: what it reads, the rest as written.
TEST_F(SettingsStoreTest, AValueOutOfItsBoundsGivesItsDefault) {
    using TChange = std::function<void(TFixture&)>;
    const struct {
        const char* Key;
        const char* Text;
        TChange Reads; // the fixture's settings as they read back then
    } cases[] = {
        {"seance/secondes", "600", [](TFixture& f) { f.Seance.Seconds = 600; }},
        {"seance/secondes", "0", [](TFixture& f) { f.Seance.Seconds = 0; }},
        {"seance/secondes", "601", [](TFixture& f) { f.Seance.Seconds = 10; }},
        {"seance/secondes", "-1", [](TFixture& f) { f.Seance.Seconds = 10; }},
        {"seance/secondes", "dix", [](TFixture& f) { f.Seance.Seconds = 10; }},
        {"seance/correction", "oui", [](TFixture& f) { f.Seance.Correction = true; }},
        {"seance/reponseApres", "1", [](TFixture& f) { f.Seance.AnswerAfter = false; }},
        {"entrainement/secondes", "3600", [](TFixture& f) { f.Practice.Seconds = 0; }},
        {"entrainement/voix", "", [](TFixture& f) { f.Practice.ReadAloud = false; }},
        {"voix/debit", "-1", [](TFixture& f) { f.Voice.Rate = -1; }},
        {"voix/debit", "1.5", [](TFixture& f) { f.Voice.Rate = kEngine.Rate; }},
        {"voix/volume", "-0.1", [](TFixture& f) { f.Voice.Volume = kEngine.Volume; }},
        {"voix/volume", "nan", [](TFixture& f) { f.Voice.Volume = kEngine.Volume; }},
        {"creation/division/high", "2147483648",
         [](TFixture& f) { f.Creation.Division.Range.High = 9; }},
        {"creation/division/low", "-2147483648",
         [](TFixture& f) { f.Creation.Division.Range.Low = -2147483647 - 1; }},
        {"creation/noDuplicates", "false", [](TFixture& f) { f.Creation.NoDuplicates = false; }},
        {"creation/noDuplicates", "non", [](TFixture& f) { f.Creation.NoDuplicates = true; }},
        {"serie_guidee/tables.nombre", "100", [](TFixture& f) { f.Series.Tables.Count = 100; }},
        {"serie_guidee/tables.nombre", "101", [](TFixture& f) { f.Series.Tables.Count = 0; }},
        {"serie_guidee/tables.une_fois", "2",
         [](TFixture& f) { f.Series.Tables.EachOnce = false; }},
        {"serie_guidee/tables.tables", "4096",
         [](TFixture& f) { f.Series.Tables.Tables = TTablesSetting{}.Tables; }},
        // Back to 10, whose only step is 1.
        {"serie_guidee/complements.cible", "30",
         [](TFixture& f) { f.Series.Complements.Target = 10; }},
        // Not a step of 1000: Normalised takes the first one, as for any series.
        {"serie_guidee/complements.pas", "5", [](TFixture& f) { f.Series.Complements.Step = 10; }},
        // Never more presets than there are entries.
        {"serie_prereglages/size", "2000000000", [](TFixture&) {}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Key) + "=" + c.Text);
        UseHome(QString::number(++n));
        WriteFixture();
        QSettings().setValue(QString::fromLatin1(c.Key), QString::fromUtf8(c.Text));
        const TKept kept = Read();
        TFixture expected;
        c.Reads(expected);
        EXPECT_EQ(kept, expected.Kept(kept.PresetTexts));
        EXPECT_EQ(kept.PresetTexts.size(), 2);
    }
}

// The guided series' level, where its first opening starts: CE2 until one is loaded; a value
// that is no level's name gives CE2 again.
TEST_F(SettingsStoreTest, TheSeriesLevelIsCE2UntilOneIsLoaded) {
    EXPECT_EQ(TSettings().SeriesLevel(), QStringLiteral("CE2"));
    const struct {
        const char* Written;
        const char* Read;
    } cases[] = {
        {"CM1", "CM1"},
        {"CP", "CP"},
        {"", "CE2"},
        {"   ", "CE2"},
        {"un niveau au nom bien trop long", "CE2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Written);
        TSettings().SetSeriesLevel(QString::fromUtf8(c.Written));
        EXPECT_EQ(TSettings().SeriesLevel(), QString::fromUtf8(c.Read));
        EXPECT_EQ(Read().Series, ValuesOf(Normalised(TSeriesSettings{})))
            << "the level is no choice of the series";
    }
}

// The voice's choice is all or nothing: one part written gives the others as the voice has them.
TEST_F(SettingsStoreTest, AVoiceChoiceTakesTheVoicesOwnForAPartNeverWritten) {
    QSettings().setValue(QStringLiteral("voix/debit"), 0.5);
    EXPECT_EQ(TSettings().Voice(kEngine), (TVoiceChoice{kEngine.Name, 0.5, kEngine.Volume}));
}

} // namespace
