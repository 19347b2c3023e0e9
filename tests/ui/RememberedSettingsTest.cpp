// The creation settings kept from one window to the next, "Réglages par défaut", and the
// "mélanger" box.

#include "FormFixture.h"
#include "Roles.h"
#include "ScriptedRandom.h"

#include "Creation.h"
#include "Settings.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QMenu>
#include <QRadioButton>
#include <QSettings>
#include <QStatusBar>
#include <QTabWidget>

#include <algorithm>
#include <ostream>
#include <tuple>
#include <vector>

void PrintTo(const TRangeSetting& r, std::ostream* os) {
    *os << (r.Custom ? "de " : "(de 1 à 10) ") << r.Low << " à " << r.High;
}
void PrintTo(const TKindSetting& k, std::ostream* os) {
    *os << (k.Ticked ? "ticked, " : "clear, ") << k.Count << ", ";
    PrintTo(k.Range, os);
}
void PrintTo(const TCreationSettings& s, std::ostream* os) {
    for (const TKindSetting* k : {&s.Addition, &s.Subtraction, &s.Multiplication, &s.Division}) {
        PrintTo(*k, os);
        *os << "; ";
    }
    *os << "quotients ";
    PrintTo(s.Quotient, os);
    *os << (s.Shuffle ? "; mélanger" : "");
}

namespace {

// The very first start: no kind ticked, "de 1 à 10" everywhere, counts 10, low 2, high 9.
constexpr TKindSetting kUntouched{false, 10, {false, 2, 9}};
constexpr TCreationSettings kStartup{kUntouched, kUntouched,    kUntouched,
                                     kUntouched, {false, 2, 9}, false};

bool SameOperation(const TOperation& a, const TOperation& b) {
    return a.Operand1 == b.Operand1 && a.Kind == b.Kind && a.Operand2 == b.Operand2 &&
           a.Solution == b.Solution;
}

std::vector<std::tuple<std::int64_t, TKind, std::int32_t, std::int64_t>>
Sorted(const TExerciseSet& set) {
    std::vector<std::tuple<std::int64_t, TKind, std::int32_t, std::int64_t>> all;
    for (int p = 1; p < set.EndPos; ++p) {
        const TOperation& op = set.Operations[static_cast<std::size_t>(p)];
        all.emplace_back(op.Operand1, op.Kind, op.Operand2, op.Solution);
    }
    std::sort(all.begin(), all.end());
    return all;
}

class RememberedSettings : public FormTest {
protected:
    // The settings panel as the window shows it, read through the controls.
    TCreationSettings Shown() const {
        const auto range = [this](const Role::TKindNames& k) {
            return TRangeSetting{Find<QRadioButton>(k.Custom)->isChecked(),
                                 Find<TSpinEdit>(k.Low)->value(), Find<TSpinEdit>(k.High)->value()};
        };
        const auto kind = [&](const Role::TKindNames& k) {
            return TKindSetting{Find<QCheckBox>(k.Tick)->isChecked(),
                                Find<TSpinEdit>(k.Count)->value(), range(k)};
        };
        TCreationSettings s{
            kind(Role::Additions),       kind(Role::Soustractions),
            kind(Role::Multiplications), kind(Role::Diviseurs),
            range(Role::Quotients),      Find<QCheckBox>(Role::Melanger)->isChecked()};
        for (const Role::TKindNames& k : Role::Kinds)
            EXPECT_EQ(Find<QRadioButton>(k.Fixed)->isChecked(),
                      !Find<QRadioButton>(k.Custom)->isChecked())
                << k.Fixed;
        return s;
    }

    // A state every part of which differs from the start-up one, made as a user makes it.
    void ChangeEverySetting() {
        Find<TSpinEdit>(Role::Additions.Count)->setValue(5);
        Find<TSpinEdit>(Role::Additions.Low)->setValue(3);
        Find<TSpinEdit>(Role::Additions.High)->setValue(40);
        Find<TSpinEdit>(Role::Multiplications.Count)->setValue(7);
        Click(Role::Multiplications.Tick); // a count kept for later, the kind left out
        Click(Role::Quotients.Custom);
        Find<TSpinEdit>(Role::Quotients.High)->setValue(50);
        // Raised above the divisors' high value while the quotients are in order: the divisor
        // range stays inverted, as the rules leave it.
        Find<TSpinEdit>(Role::Diviseurs.Low)->setValue(12);
        Click(Role::Melanger);
    }
    static constexpr TCreationSettings kChanged{
        {true, 5, {true, 3, 40}},  kUntouched,    {false, 7, {false, 2, 9}},
        {true, 10, {true, 12, 9}}, {true, 2, 50}, true};

    // The next run: this window goes, a new one is made as at start-up.
    void NextWindow(bool closeFirst) {
        if (closeFirst)
            form->close();
        form.reset();
        form = std::make_unique<TForm1>(services);
    }

    TScriptedRandom random;
};

TEST_F(RememberedSettings, TheStoreIsTheTestsOwn) {
    const QString file = QSettings().fileName();
    EXPECT_TRUE(file.startsWith(QDir::tempPath() + u'/')) << file.toStdString();
    EXPECT_FALSE(file.startsWith(QDir::homePath() + QStringLiteral("/.config/")))
        << file.toStdString();
}

TEST_F(RememberedSettings, TheVeryFirstStartShowsTheDefaults) {
    EXPECT_TRUE(QSettings().allKeys().isEmpty()) << "each test starts from an empty store";
    EXPECT_EQ(Shown(), kStartup);
}

TEST_F(RememberedSettings, ClosingKeepsTheSettingsForTheNextWindow) {
    ChangeEverySetting();
    ASSERT_EQ(Shown(), kChanged);
    NextWindow(true);
    // Shown as saved: the inverted divisors and the clear box with its count were not reworked
    // by the fields' reactions.
    EXPECT_EQ(Shown(), kChanged);
    EXPECT_EQ(Find<QTabWidget>(Role::Onglets)->currentWidget(),
              Find<QWidget>(Role::OngletCreation));

    // The restored window reacts as ever.
    Find<TSpinEdit>(Role::Soustractions.Low)->setValue(20);
    EXPECT_TRUE(Find<QCheckBox>(Role::Soustractions.Tick)->isChecked());
    EXPECT_TRUE(Find<QRadioButton>(Role::Soustractions.Custom)->isChecked());
}

// Closed while a value is still being typed: it is kept as its edit would have ended.
TEST_F(RememberedSettings, AValueBeingTypedIsKeptOrdered) {
    TSpinEdit* high = Find<TSpinEdit>(Role::Additions.High);
    high->setFocus();
    high->selectAll();
    QTest::keyClicks(high, "1");
    ASSERT_EQ(high->value(), 1) << "typing orders nothing";
    NextWindow(true);
    EXPECT_EQ(Find<TSpinEdit>(Role::Additions.Low)->value(), 2);
    EXPECT_EQ(Find<TSpinEdit>(Role::Additions.High)->value(), 3);
    EXPECT_TRUE(Find<QRadioButton>(Role::Additions.Custom)->isChecked());
}

// A classroom computer is often switched off with the program open: "Créer" saves too.
TEST_F(RememberedSettings, CreerKeepsTheSettingsWithoutAClose) {
    ChangeEverySetting();
    Click(Role::Creer);
    NextWindow(false);
    EXPECT_EQ(Shown(), kChanged);
}

TEST_F(RememberedSettings, WithoutCreerNorCloseNothingIsKept) {
    ChangeEverySetting();
    NextWindow(false);
    EXPECT_EQ(Shown(), kStartup);
}

TEST_F(RememberedSettings, ReglagesParDefautBringsBackTheDefaults) {
    ChangeEverySetting();
    Find<QTabWidget>(Role::Onglets)->setCurrentWidget(Find<QWidget>(Role::OngletFichier));
    auto* menu = Find<QMenu>("Crationexercice1");
    auto* reset = Find<QAction>(Role::ReglagesDefaut);
    EXPECT_EQ(reset->text(), QStringLiteral("Réglages par défaut"));
    EXPECT_TRUE(menu->actions().contains(reset));

    reset->trigger();
    // Counts and ranges written back tick nothing and select nothing.
    EXPECT_EQ(Shown(), kStartup);
    EXPECT_EQ(Find<QTabWidget>(Role::Onglets)->currentWidget(),
              Find<QWidget>(Role::OngletCreation));
    EXPECT_TRUE(report.Shown.isEmpty());

    NextWindow(true);
    EXPECT_EQ(Shown(), kStartup);
}

// A settings file past what the program writes (one made by hand, or damaged) is set aside at
// start, the window opens on the defaults, and the status bar says where the file went.
TEST_F(RememberedSettings, ASettingsFileTooLargeIsSetAsideWithANote) {
    ChangeEverySetting();
    form->close();
    const QString file = QSettings().fileName();
    {
        QFile settings(file);
        ASSERT_TRUE(settings.open(QIODevice::Append));
        ASSERT_TRUE(settings.write("; " + QByteArray(MaxSettingsFileBytes, 'x') + "\n") > 0);
    }
    const QByteArray bytes = ReadAll(file);
    NextWindow(false);
    EXPECT_EQ(Shown(), kStartup);
    const QString aside = file + QStringLiteral(".abîmé");
    auto* note = Find<QLabel>(Role::NoteReglages);
    EXPECT_TRUE(note->isVisibleTo(form.get()));
    EXPECT_EQ(note->text(),
              QStringLiteral("Réglages abîmés mis de côté sous %1\u202F: réglages par défaut")
                  .arg(aside));
    EXPECT_TRUE(Find<QStatusBar>(Role::BarreEtat)->isVisibleTo(form.get()));
    EXPECT_EQ(ReadAll(aside), bytes);
    EXPECT_TRUE(report.Shown.isEmpty());
    QFile::remove(aside);

    NextWindow(false);
    EXPECT_FALSE(Find<QLabel>(Role::NoteReglages)->isVisibleTo(form.get())) << "said once";
}

// A hand-edited or damaged store: each value that does not read back gives its own default,
// the others are kept.
TEST_F(RememberedSettings, AValueThatDoesNotReadBackGivesItsDefault) {
    {
        ChangeEverySetting();
        form->close();
        QSettings store;
        store.setValue(QStringLiteral("creation/addition/count"), QStringLiteral("douze"));
        store.setValue(QStringLiteral("creation/addition/low"), QStringLiteral("2147483648"));
        store.setValue(QStringLiteral("creation/addition/custom"), QStringLiteral("peut-être"));
        store.setValue(QStringLiteral("creation/division/ticked"), 7);
        store.remove(QStringLiteral("creation/quotient/high"));
        store.setValue(QStringLiteral("creation/shuffle"), QString());
    }
    NextWindow(false);
    TCreationSettings expected = kChanged;
    expected.Addition = {true, 10, {false, 2, 40}};
    expected.Division.Ticked = false;
    expected.Quotient.High = 9;
    expected.Shuffle = false;
    EXPECT_EQ(Shown(), expected);
}

// With "mélanger" the set is made as without it, then put in the order the draws after the
// exercises' own dictate.
TEST_F(RememberedSettings, MelangerPutsTheSetInTheOrderTheDrawsGive) {
    auto* box = Find<QCheckBox>(Role::Melanger);
    EXPECT_EQ(box->text(), QStringLiteral("mélanger"));
    EXPECT_FALSE(box->isChecked());
    services.Random = &random;
    ShowNewForm();
    Find<TSpinEdit>(Role::Additions.Count)->setValue(2);
    Find<TSpinEdit>(Role::Soustractions.Count)->setValue(2);
    // 1+1, 2+2, 5-3, 10-1 from the fixed range.
    const std::vector<std::uint32_t> exercises = {0, 0, 1, 1, 4, 2, 9, 0};

    random.Values.assign(exercises.begin(), exercises.end());
    Click(Role::Creer);
    EXPECT_EQ(random.Calls, std::vector<std::uint64_t>(8, 10)) << "clear: no shuffle draw";
    const TExerciseSet grouped = form->ExerciseSet();
    ASSERT_EQ(grouped.EndPos, 5);

    Click(Role::Melanger);
    random.Calls.clear();
    random.Values.assign(exercises.begin(), exercises.end());
    // Position 4 with 3, then 3 with 1, then 2 with 1.
    random.Values.insert(random.Values.end(), {2, 0, 0});
    Click(Role::Creer);
    EXPECT_EQ(random.Calls, (std::vector<std::uint64_t>{10, 10, 10, 10, 10, 10, 10, 10, 4, 3, 2}));
    const TExerciseSet& shuffled = form->ExerciseSet();
    ASSERT_EQ(shuffled.EndPos, 5);
    const int from[] = {0, 2, 4, 1, 3}; // the grouped position each shuffled one holds
    for (int p = 1; p <= 4; ++p)
        EXPECT_TRUE(SameOperation(shuffled.Operations[static_cast<std::size_t>(p)],
                                  grouped.Operations[static_cast<std::size_t>(from[p])]))
            << "position " << p;
    EXPECT_EQ(Sorted(shuffled), Sorted(grouped));
    EXPECT_EQ(Text(Role::Exercice), ShownText(shuffled.Operations[1], false));
    EXPECT_EQ(Text(Role::Exercice), QStringLiteral("2+2="));
    EXPECT_EQ(Text(Role::Total), QStringLiteral("4"));
}

} // namespace
