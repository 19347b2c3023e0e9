// The settings store: a teacher's settings file, as version 1.0 wrote it before the store, reads
// back as the same settings, and the same settings write the same file; a value out of its
// bounds gives its own default and leaves the others as they were; a file that is no settings
// file the program wrote (too large, a named pipe) is set aside, and the defaults are used.

#include "Ladder.h"
#include "SeriesFields.h"
#include "Settings.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <sys/stat.h>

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
    QString WorksheetPdf;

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
            store.Practice(), store.Voice(kEngine),     store.LastFolder(),  store.WorksheetPdf()};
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
    QString WorksheetPdf; // version 1.0 did not keep it

    // The presets' texts are the preset format's own: the store keeps them as they are.
    [[nodiscard]] TKept Kept(const QStringList& presetTexts) const {
        return {Creation,    ValuesOf(Normalised(Series)),
                presetTexts, Seance,
                Practice,    Voice,
                LastFolder,  WorksheetPdf};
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
        ASSERT_EQ(TSettings::FilePath(), File());
        (void)TSettings().TakeNote(); // one of an earlier file's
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
// among the series'; the presets are files of their own now.
TEST_F(SettingsStoreTest, TheSameSettingsWriteTheSameFile) {
    UseHome(QStringLiteral("written"));
    {
        TSettings store;
        store.SetCreation(fixture.Creation);
        store.SetSeries(Normalised(fixture.Series));
        store.SetSeance(fixture.Seance);
        store.SetPractice(fixture.Practice);
        store.SetVoice(fixture.Voice);
        store.SetLastFolder(fixture.LastFolder);
    }
    QByteArray expected = FixtureBytes();
    const QByteArray before = "quotient\\custom=";
    ASSERT_TRUE(expected.contains(before));
    expected.insert(expected.indexOf(before), "noDuplicates=true\n");
    const qsizetype presets = expected.indexOf("[serie_prereglages]");
    ASSERT_GE(presets, 0);
    expected.remove(presets, expected.indexOf("[voix]") - presets);
    // Nor did it have the class's devices, its default choices written with the séance's.
    const QByteArray seance = "[seance]\n";
    ASSERT_TRUE(expected.contains(seance));
    expected.insert(expected.indexOf(seance) + seance.size(),
                    "appareils=false\nappareilsCorrection=true\n");
    expected = WithKindsAddedSince(expected, Normalised(fixture.Series));
    EXPECT_EQ(WrittenBytes(), expected);
    EXPECT_EQ(Read(), fixture.Kept({}));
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
    EXPECT_FALSE(kept.Seance.Devices) << "the class answers on its ardoises";
    EXPECT_TRUE(kept.Seance.DeviceCorrections);
    EXPECT_EQ(TSettings().ClassPort(), 8080);
    EXPECT_EQ(kept.Practice, TPracticeChoices{});
    EXPECT_EQ(kept.Voice, std::nullopt) << "the voice as its engine has it";
    EXPECT_TRUE(kept.LastFolder.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(File())) << "reading writes nothing";
}

// One value of the fixture replaced as by hand: what it reads, the rest as written.
TEST_F(SettingsStoreTest, AValueOutOfItsBoundsGivesItsDefault) {
    using TChange = std::function<void(TFixture&)>;
    const std::string name256(MaxSettingsNameLength, 'e');
    const std::string name257 = name256 + "e";
    const std::string path4096 = "/" + std::string(MaxSettingsPathLength - 1, 'd');
    std::string beltName40;
    for (std::size_t i = 0; i < MaxBeltNameBytes / 2; ++i)
        beltName40 += "é"; // two bytes, one character
    const struct {
        const char* Key;
        std::string Text;
        TChange Reads; // the fixture's settings as they read back then
    } cases[] = {
        {"seance/secondes", "600", [](TFixture& f) { f.Seance.Seconds = 600; }},
        {"seance/secondes", "0", [](TFixture& f) { f.Seance.Seconds = 0; }},
        {"seance/secondes", "601", [](TFixture& f) { f.Seance.Seconds = 10; }},
        {"seance/secondes", "-1", [](TFixture& f) { f.Seance.Seconds = 10; }},
        {"seance/secondes", "dix", [](TFixture& f) { f.Seance.Seconds = 10; }},
        {"seance/correction", "oui", [](TFixture& f) { f.Seance.Correction = true; }},
        {"seance/reponseApres", "1", [](TFixture& f) { f.Seance.AnswerAfter = false; }},
        {"seance/appareils", "true", [](TFixture& f) { f.Seance.Devices = true; }},
        {"seance/appareils", "oui", [](TFixture&) {}},
        {"seance/appareilsCorrection", "false",
         [](TFixture& f) { f.Seance.DeviceCorrections = false; }},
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
        {"serie_prereglages/size", "2147483647", [](TFixture&) {}},
        // Texts of a bounded length: a name, a path.
        {"seance/ecran", name256,
         [&](TFixture& f) { f.Seance.Screen = QString::fromStdString(name256); }},
        {"seance/ecran", name257, [](TFixture& f) { f.Seance.Screen.clear(); }},
        {"voix/nom", name257, [](TFixture& f) { f.Voice.Name = kEngine.Name; }},
        {"entrainement/prereglage", name257, [](TFixture& f) { f.Practice.Preset.clear(); }},
        {"dialogs/lastFolder", path4096,
         [&](TFixture& f) { f.LastFolder = QString::fromStdString(path4096); }},
        {"dialogs/lastFolder", path4096 + "d", [](TFixture& f) { f.LastFolder.clear(); }},
        {"fiche/pdf", path4096,
         [&](TFixture& f) { f.WorksheetPdf = QString::fromStdString(path4096); }},
        {"fiche/pdf", path4096 + "d", [](TFixture&) {}},
        {"entrainement/prenoms", std::string(MaxPupilNameLength, 'L'),
         [](TFixture& f) { f.Practice.Names = {QString(MaxPupilNameLength, u'L')}; }},
        {"entrainement/prenoms", std::string(MaxPupilNameLength + 1, 'L'),
         [](TFixture& f) { f.Practice.Names.clear(); }},
        // A profile in its text form; one that is none is the default display.
        {"seance/affichage", "police=Andika;chiffres=milliers",
         [](TFixture& f) {
             f.Seance.Profile.Family = "Andika";
             f.Seance.Profile.Digits = TDigitColours::UnitsToThousands;
         }},
        {"seance/affichage", "chiffres=milliers;" + std::string(MaxProfileTextBytes, ';'),
         [](TFixture&) {}},
        // A belt's name, as a ladder bounds it: in bytes of UTF-8.
        {"seance/ceinture", "jaune", [](TFixture& f) { f.Seance.Belt = QStringLiteral("jaune"); }},
        {"seance/ceinture", beltName40,
         [&](TFixture& f) { f.Seance.Belt = QString::fromStdString(beltName40); }},
        {"seance/ceinture", beltName40 + "e", [](TFixture&) {}},
        {"entrainement/affichage", "temps=2;voix=oui",
         [](TFixture& f) {
             f.Practice.Profile.Time = TProfileTime::Double;
             f.Practice.Profile.ReadAloud = true;
         }},
        {"entrainement/affichage", "contraste", [](TFixture&) {}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Key) + "=" + c.Text.substr(0, 20));
        UseHome(QString::number(++n));
        WriteFixture();
        QSettings().setValue(QString::fromLatin1(c.Key), QString::fromStdString(c.Text));
        const TKept kept = Read();
        TFixture expected;
        c.Reads(expected);
        EXPECT_EQ(kept, expected.Kept(kept.PresetTexts));
        EXPECT_EQ(kept.PresetTexts.size(), 2);
    }
}

// The pupils' names are a list of at most MaxPupilNames, each of at most MaxPupilNameLength
// characters: a longer list, or one with a longer name, reads as none. What is written keeps the
// most recent ones within the bounds, so that it reads back.
TEST_F(SettingsStoreTest, ThePupilsNamesAreBounded) {
    const auto names = [](qsizetype count, qsizetype longAt = -1) {
        QStringList list;
        for (qsizetype i = 0; i < count; ++i)
            list << (i == longAt ? QString(MaxPupilNameLength + 1, u'x')
                                 : QStringLiteral("Élève %1").arg(i));
        return list;
    };
    const struct {
        const char* Name;
        QStringList Written;
        QStringList Read;
    } cases[] = {
        {"AtTheBound", names(MaxPupilNames), names(MaxPupilNames)},
        {"OneMore", names(MaxPupilNames + 1), {}},
        {"OneTooLong", names(3, 1), {}},
        {"AnEmptyOne", {QStringLiteral("Léa"), QString(), QStringLiteral("Tom")}, {}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        UseHome(QStringLiteral("lu%1").arg(++n));
        WriteFixture();
        QSettings().setValue(QStringLiteral("entrainement/prenoms"), c.Written);
        TFixture expected;
        expected.Practice.Names = c.Read;
        EXPECT_EQ(TSettings().Practice(), expected.Practice);
    }

    TPracticeChoices choices;
    choices.Names = names(MaxPupilNames + 100, 2);
    TSettings().SetPractice(choices);
    QStringList kept = names(MaxPupilNames + 1);
    kept.removeAt(2);
    EXPECT_EQ(TSettings().Practice().Names, kept);
}

// The presets an earlier version kept: one of a text longer than a preset can be is left out.
TEST_F(SettingsStoreTest, AnEarlierPresetTooLongIsLeftOut) {
    const QString header = QStringLiteral("Zifrano préréglage 1\nnom=Troisième\n");
    const struct {
        const char* Name;
        QString Text;
        qsizetype Read;
    } cases[] = {
        {"AtTheBound", header + QString(MaxSettingsPresetLength - header.size(), u'#'), 3},
        {"OneMore", header + QString(MaxSettingsPresetLength - header.size() + 1, u'#'), 2},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        UseHome(QStringLiteral("prereglage%1").arg(++n));
        WriteFixture();
        {
            QSettings store;
            store.setValue(QStringLiteral("serie_prereglages/3/texte"), c.Text);
            store.setValue(QStringLiteral("serie_prereglages/size"), 3);
        }
        const QStringList texts = TSettings().PresetTexts();
        EXPECT_EQ(texts.size(), c.Read);
        EXPECT_EQ(texts.mid(0, 2), Read().PresetTexts.mid(0, 2));
    }
}

// A settings file that the program did not write as it stands is moved aside as
// "zifrano.conf.abîmé", once, and the store starts from the defaults with a note that says where
// it went; where it cannot be moved, the run keeps its settings elsewhere and leaves it as it is.
TEST_F(SettingsStoreTest, AFileThatIsNoSettingsFileIsSetAside) {
    // The fixture with a comment at its end that brings it to size bytes.
    const auto padded = [](qint64 size) {
        QByteArray bytes = FixtureBytes();
        const QByteArray comment = "; ";
        bytes += comment + QByteArray(size - bytes.size() - comment.size() - 1, 'x') + "\n";
        return bytes;
    };
    enum class TMade { Bytes, Pipe, Folder };
    const struct {
        const char* Name;
        TMade Made;
        QByteArray Bytes;
        bool AsideTaken; // by a folder with something in it, where the file would go
        bool Kept;       // read as it is
        bool Moved;
    } cases[] = {
        {"AtTheBound", TMade::Bytes, padded(MaxSettingsFileBytes), false, true, false},
        {"OverTheBound", TMade::Bytes, padded(MaxSettingsFileBytes + 1), false, false, true},
        {"ReplacesAnEarlierOne", TMade::Bytes, padded(3 * MaxSettingsFileBytes), false, false,
         true},
        {"NamedPipe", TMade::Pipe, {}, false, false, true},
        {"Folder", TMade::Folder, {}, false, false, true},
        {"CannotBeMoved", TMade::Bytes, padded(MaxSettingsFileBytes + 1), true, false, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        UseHome(QStringLiteral("abime%1").arg(++n));
        const QString aside = File() + QStringLiteral(".abîmé");
        const QByteArray name = QFile::encodeName(File());
        switch (c.Made) {
        case TMade::Bytes: {
            QFile file(File());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(c.Bytes), c.Bytes.size());
        } break;
        case TMade::Pipe:
            ASSERT_EQ(::mkfifo(name.constData(), 0644), 0);
            break;
        case TMade::Folder:
            ASSERT_TRUE(QDir().mkpath(File()));
            break;
        }
        if (c.AsideTaken) {
            ASSERT_TRUE(QDir().mkpath(aside + QStringLiteral("/dedans")));
        }
        if (std::string_view(c.Name) == "ReplacesAnEarlierOne") {
            QFile earlier(aside);
            ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
            ASSERT_EQ(earlier.write("plus ancien"), 11);
        }

        const TKept kept = Read();
        const TKept defaults{
            FirstStartSettings(), ValuesOf(Normalised({})), {}, {}, {}, std::nullopt, {}, {}};
        EXPECT_EQ(kept, c.Kept ? fixture.Kept(kept.PresetTexts) : defaults);
        const QString note = TSettings().TakeNote();
        if (c.Kept) {
            EXPECT_TRUE(note.isEmpty()) << note.toStdString();
        } else if (c.Moved) {
            EXPECT_EQ(note, QStringLiteral("Réglages abîmés mis de côté sous %1\u202F: réglages "
                                           "par défaut")
                                .arg(aside));
        } else {
            EXPECT_EQ(note, QStringLiteral("Réglages abîmés dans %1\u202F: réglages par défaut, "
                                           "rien n'y est enregistré")
                                .arg(File()));
        }
        EXPECT_TRUE(TSettings().TakeNote().isEmpty()) << "said once";

        struct stat info {};
        if (c.Moved) {
            ASSERT_EQ(::lstat(QFile::encodeName(aside).constData(), &info), 0);
            EXPECT_EQ(S_ISFIFO(info.st_mode), c.Made == TMade::Pipe);
            EXPECT_EQ(S_ISDIR(info.st_mode), c.Made == TMade::Folder);
            if (c.Made == TMade::Bytes) {
                EXPECT_EQ(ReadAll(aside), c.Bytes);
            }
            EXPECT_FALSE(QFileInfo::exists(File()));
        } else if (c.Made == TMade::Bytes) {
            EXPECT_EQ(ReadAll(File()), c.Bytes) << "left as it was";
        }

        // The run goes on with settings that are kept, in a new file where the old one went.
        TCreationSettings chosen = FirstStartSettings();
        chosen.Addition.Count = 42;
        TSettings().SetCreation(chosen);
        EXPECT_EQ(TSettings().Creation(), chosen);
        EXPECT_TRUE(TSettings().TakeNote().isEmpty());
        if (c.Moved) {
            EXPECT_TRUE(QFileInfo(File()).isFile());
        } else if (!c.Kept) {
            EXPECT_EQ(ReadAll(File()), c.Bytes) << "still left as it was";
        }
    }
}

// The class's port: 8080 until one is set; a value that is no port gives 8080 again.
TEST_F(SettingsStoreTest, TheClassPortIs8080UntilOneIsSet) {
    const struct {
        const char* Written;
        int Read;
    } cases[] = {{"8123", 8123},  {"0", 0},     {"65535", 65535},
                 {"65536", 8080}, {"-1", 8080}, {"huit", 8080}};
    for (const auto& c : cases) {
        QSettings().setValue(QStringLiteral("classe/port"), QString::fromLatin1(c.Written));
        EXPECT_EQ(TSettings().ClassPort(), c.Read) << c.Written;
    }
    TSettings().SetClassPort(9000);
    EXPECT_EQ(TSettings().ClassPort(), 9000);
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

// The profiles are kept in their text form, whose commas and semicolons the file keeps as they
// are; the default profile is no key, so that an earlier version's file is written back as it was.
TEST_F(SettingsStoreTest, TheProfilesReadBackAsWritten) {
    const TDisplayProfile projection{
        "OpenDyslexic",          TSpacing::Large,          TDigitColours::UnitsToThousands,
        TContrast::BlackOnCream, TProfileTime::OneAndHalf, true};
    const TDisplayProfile pupil{"Andika",
                                TSpacing::Normal,
                                TDigitColours::UnitsTens,
                                TContrast::WhiteOnBlack,
                                TProfileTime::NoLimit,
                                false};
    TSeanceChoices seance;
    seance.Profile = projection;
    TPracticeChoices practice;
    practice.Profile = pupil;
    TSettings store;
    store.SetSeance(seance);
    store.SetPractice(practice);
    EXPECT_EQ(store.Seance().Profile, projection);
    EXPECT_EQ(store.Practice().Profile, pupil);
    EXPECT_TRUE(WrittenBytes().contains("affichage=")) << WrittenBytes().toStdString();
    store.SetSeance(TSeanceChoices{});
    store.SetPractice(TPracticeChoices{});
    EXPECT_FALSE(WrittenBytes().contains("affichage")) << WrittenBytes().toStdString();
}

// The belt of the last séance's test reads back; a séance of no belt leaves no key.
TEST_F(SettingsStoreTest, TheSeancesBeltIsKeptOnlyForABeltsTest) {
    TSeanceChoices seance;
    seance.Belt = QStringLiteral("marron foncé");
    TSettings store;
    store.SetSeance(seance);
    EXPECT_EQ(store.Seance(), seance);
    EXPECT_TRUE(WrittenBytes().contains("ceinture=")) << WrittenBytes().toStdString();
    store.SetSeance(TSeanceChoices{});
    EXPECT_TRUE(store.Seance().Belt.isEmpty());
    EXPECT_FALSE(WrittenBytes().contains("ceinture")) << WrittenBytes().toStdString();
}

} // namespace

// "Deux groupes": what is chosen reads back; nothing written gives one group; a value out of
// its bounds gives its own default and leaves the others as they were written.
TEST_F(SettingsStoreTest, TheSeanceGroupsReadBackWithinTheirBounds) {
    EXPECT_EQ(TSettings().SeanceGroups(), TSeanceGroupsChoices{});
    EXPECT_FALSE(TSettings().SeanceGroups().Two);
    const TSeanceGroupsChoices chosen{
        true,
        true,
        {{{QStringLiteral("CM1"), TQuestionSource::Preset, QStringLiteral("Table de 7"), true, 6},
          {QStringLiteral("CM2 b"), TQuestionSource::File, QString(), false, 0}}}};
    TSettings().SetSeanceGroups(chosen);
    EXPECT_EQ(TSettings().SeanceGroups(), chosen);

    using TChange = std::function<void(TSeanceGroupsChoices&)>;
    const QString name40(MaxGroupNameLength, u'n');
    const struct {
        const char* Key;
        QString Text;
        TChange Reads;
    } cases[] = {
        {"seance/deuxGroupes", QStringLiteral("1"), [](auto& c) { c.Two = false; }},
        {"seance/tempsParGroupe", QStringLiteral("non"), [](auto& c) { c.OwnTimes = false; }},
        {"seance/groupe1/nom", name40, [&](auto& c) { c.Groups[0].Name = name40; }},
        {"seance/groupe1/nom", name40 + u'n', [](auto& c) { c.Groups[0].Name.clear(); }},
        {"seance/groupe2/source", QStringLiteral("serie"),
         [](auto& c) { c.Groups[1].Source = TQuestionSource::Set; }},
        {"seance/groupe2/source", QStringLiteral("2"),
         [](auto& c) { c.Groups[1].Source = TQuestionSource::Preset; }},
        {"seance/groupe1/prereglage", QString(MaxSettingsNameLength + 1, u'p'),
         [](auto& c) { c.Groups[0].Preset.clear(); }},
        {"seance/groupe1/secondes", QStringLiteral("601"),
         [](auto& c) { c.Groups[0].Seconds = 10; }},
        {"seance/groupe2/secondes", QStringLiteral("600"),
         [](auto& c) { c.Groups[1].Seconds = 600; }},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Key) + "=" + c.Text.left(20).toStdString());
        UseHome(QStringLiteral("groupes%1").arg(++n));
        TSettings().SetSeanceGroups(chosen);
        QSettings().setValue(QString::fromLatin1(c.Key), c.Text);
        TSeanceGroupsChoices expected = chosen;
        c.Reads(expected);
        EXPECT_EQ(TSettings().SeanceGroups(), expected);
    }

    // An overlong name is cut where the dialog's box would cut it, so that it reads back.
    UseHome(QStringLiteral("groupes-long"));
    TSeanceGroupsChoices overlong = chosen;
    overlong.Groups[1].Name = name40 + QStringLiteral("xyz");
    TSettings().SetSeanceGroups(overlong);
    EXPECT_EQ(TSettings().SeanceGroups().Groups[1].Name, name40);
}
