#include "ActiveWindow.h"
#include "FormFixture.h"
#include "Limits32.h"
#include "Printing.h"
#include "Roles.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpontaneKeyEvent>
#include <QWheelEvent>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace {

const char* const kKinds[] = {Role::Additions.Tick, Role::Soustractions.Tick,
                              Role::Multiplications.Tick, Role::Diviseurs.Tick};
const char* const kFixedRanges[] = {Role::Additions.Fixed, Role::Soustractions.Fixed,
                                    Role::Multiplications.Fixed, Role::Diviseurs.Fixed,
                                    Role::Quotients.Fixed};
const char* const kSpinEdits[] = {
    Role::Additions.Low,       Role::Additions.High,        Role::Soustractions.Low,
    Role::Soustractions.High,  Role::Multiplications.Low,   Role::Multiplications.High,
    Role::Diviseurs.Low,       Role::Diviseurs.High,        Role::Additions.Count,
    Role::Soustractions.Count, Role::Multiplications.Count, Role::Diviseurs.Count,
    Role::Quotients.Low,       Role::Quotients.High};

// As a user types: the field has the focus (its inner edit hands the focus to it, so keys land
// on the field itself) and its text is selected first. '\b' is Backspace. Gives the field's
// text after each key. The edit stays open.
QStringList Type(TSpinEdit* field, const char* keys) {
    field->setFocus();
    field->selectAll();
    QStringList afterEachKey;
    for (const char* c = keys; *c; ++c) {
        if (*c == '\b')
            QTest::keyClick(field, Qt::Key_Backspace);
        else
            QTest::keyClick(field, *c);
        afterEachKey << field->text();
    }
    return afterEachKey;
}

// How a user ends a typed edit: Enter, or Tab to the next control.
enum class TDone { Enter, Tab };

void EndEdit(TSpinEdit* field, TDone how) {
    QTest::keyClick(field, how == TDone::Enter ? Qt::Key_Return : Qt::Key_Tab);
}

std::string NameOf(TDone how) {
    return how == TDone::Enter ? "Enter" : "Tab";
}

// Types a whole number and ends the edit with Enter.
void Enter(TSpinEdit* field, const char* keys) {
    Type(field, keys);
    EndEdit(field, TDone::Enter);
}

std::string NameOf(const char* name) {
    return name;
}

} // namespace

// Active, so that the focus moves as it does for a user and leaving a field ends its edit.
class SettingsTest : public TActiveWindow<FormTest> {
protected:
    TSpinEdit* Spin(const char* name) const { return Find<TSpinEdit>(name); }
    bool Checked(const char* name) const { return Find<QAbstractButton>(name)->isChecked(); }

    // Every kind other than `ticked` is clear and every range other than `custom`'s group still
    // has its fixed choice ("de 1 à 10").
    void ExpectOthersUntouched(const char* ticked, const char* fixedOfCustom) const {
        for (const char* kind : kKinds) {
            if (NameOf(kind) != NameOf(ticked)) {
                EXPECT_FALSE(Checked(kind)) << kind;
            }
        }
        for (const char* fixed : kFixedRanges) {
            if (NameOf(fixed) != NameOf(fixedOfCustom)) {
                EXPECT_TRUE(Checked(fixed)) << fixed;
            }
        }
    }
};

// ---------------------------------------------------------------------------------------------
// The range rules: tick the kind, select the group's custom range, order a pair.

struct TRangeRow {
    const char* Changed;
    const char* Tick;
    const char* Fixed;  // the group's "de 1 à 10"
    const char* Select; // the group's "de"
    const char* Low;    // the pair that is put in order
    const char* High;
    const char* Typed; // puts the pair out of order
    // A pair that the changed field does not belong to is put out of order beforehand.
    const char* Inverter;
    std::int32_t InverterValue;
};

const TRangeRow kRangeRows[] = {
    {Role::Additions.Low, Role::Additions.Tick, Role::Additions.Fixed, Role::Additions.Custom,
     Role::Additions.Low, Role::Additions.High, "12", nullptr, 0},
    {Role::Additions.High, Role::Additions.Tick, Role::Additions.Fixed, Role::Additions.Custom,
     Role::Additions.Low, Role::Additions.High, "2", nullptr, 0},
    {Role::Soustractions.Low, Role::Soustractions.Tick, Role::Soustractions.Fixed,
     Role::Soustractions.Custom, Role::Soustractions.Low, Role::Soustractions.High, "12", nullptr,
     0},
    {Role::Soustractions.High, Role::Soustractions.Tick, Role::Soustractions.Fixed,
     Role::Soustractions.Custom, Role::Soustractions.Low, Role::Soustractions.High, "2", nullptr,
     0},
    {Role::Multiplications.Low, Role::Multiplications.Tick, Role::Multiplications.Fixed,
     Role::Multiplications.Custom, Role::Multiplications.Low, Role::Multiplications.High, "12",
     nullptr, 0},
    {Role::Multiplications.High, Role::Multiplications.Tick, Role::Multiplications.Fixed,
     Role::Multiplications.Custom, Role::Multiplications.Low, Role::Multiplications.High, "2",
     nullptr, 0},
    {Role::Diviseurs.Low, Role::Diviseurs.Tick, Role::Diviseurs.Fixed, Role::Diviseurs.Custom,
     Role::Quotients.Low, Role::Quotients.High, "5", Role::Quotients.High, 1},
    {Role::Quotients.Low, Role::Diviseurs.Tick, Role::Diviseurs.Fixed, Role::Diviseurs.Custom,
     Role::Quotients.Low, Role::Quotients.High, "12", nullptr, 0},
    {Role::Diviseurs.High, Role::Diviseurs.Tick, Role::Diviseurs.Fixed, Role::Diviseurs.Custom,
     Role::Diviseurs.Low, Role::Diviseurs.High, "2", nullptr, 0},
    {Role::Quotients.High, Role::Diviseurs.Tick, Role::Diviseurs.Fixed, Role::Diviseurs.Custom,
     Role::Diviseurs.Low, Role::Diviseurs.High, "5", Role::Diviseurs.Low, 12},
};

void PrintTo(const TRangeRow& row, std::ostream* os) {
    *os << row.Changed;
}

// A value typed and ended with Enter, typed and left with Tab, or set in code.
enum class TEntry { TypedEnter, TypedTab, InCode };

std::string NameOf(TEntry entry) {
    switch (entry) {
    case TEntry::TypedEnter:
        return "TypedEnter";
    case TEntry::TypedTab:
        return "TypedTab";
    case TEntry::InCode:
        break;
    }
    return "InCode";
}

class RangeRuleTest : public SettingsTest,
                      public ::testing::WithParamInterface<std::tuple<TRangeRow, TEntry>> {};

TEST_P(RangeRuleTest, TicksSelectsThenOrders) {
    const auto& [row, entry] = GetParam();
    if (row.Inverter) {
        Spin(row.Inverter)->setValue(row.InverterValue);
        // The user clears what that change did; these controls have no reactions.
        Find<QCheckBox>(row.Tick)->setChecked(false);
        Find<QRadioButton>(row.Fixed)->setChecked(true);
        ASSERT_LE(Spin(row.High)->value(), Spin(row.Low)->value());
    }
    const std::int32_t typed = std::stoi(row.Typed);
    const std::int32_t low = row.Changed == NameOf(row.Low) ? typed : Spin(row.Low)->value();

    // What each action finds when it happens.
    struct TSeen {
        bool TickDone = false;
        bool SelectDone = false;
        QString High;
    };
    std::vector<TSeen> atTick;
    std::vector<TSeen> atSelect;
    const auto seen = [&] {
        return TSeen{Checked(row.Tick), Checked(row.Select), Spin(row.High)->text()};
    };
    QObject::connect(Find<QCheckBox>(row.Tick), &QCheckBox::toggled, form.get(),
                     [&] { atTick.push_back(seen()); });
    QObject::connect(Find<QRadioButton>(row.Select), &QRadioButton::toggled, form.get(),
                     [&](bool on) {
                         if (on)
                             atSelect.push_back(seen());
                     });

    const QString ordered = QString::number(low + 1);
    if (entry == TEntry::InCode) {
        Spin(row.Changed)->setValue(typed);
    } else {
        // Ticked and selected at the first key, ordered only once the edit is done.
        Type(Spin(row.Changed), row.Typed);
        EXPECT_TRUE(Checked(row.Tick));
        EXPECT_TRUE(Checked(row.Select));
        EXPECT_NE(Spin(row.High)->text(), ordered) << "ordered before the edit is done";
        EndEdit(Spin(row.Changed), entry == TEntry::TypedEnter ? TDone::Enter : TDone::Tab);
    }

    EXPECT_EQ(Spin(row.Low)->value(), low);
    EXPECT_EQ(Spin(row.High)->text(), ordered);
    if (row.Changed != NameOf(row.Low) && row.Changed != NameOf(row.High)) {
        EXPECT_EQ(Spin(row.Changed)->value(), typed);
    }
    EXPECT_TRUE(Checked(row.Tick));
    EXPECT_TRUE(Checked(row.Select));
    EXPECT_FALSE(Checked(row.Fixed));
    ExpectOthersUntouched(row.Tick, row.Fixed);
    ASSERT_EQ(atTick.size(), 1U);
    ASSERT_EQ(atSelect.size(), 1U);
    EXPECT_FALSE(atTick[0].SelectDone) << "tick comes before select";
    EXPECT_TRUE(atSelect[0].TickDone);
    EXPECT_NE(atTick[0].High, ordered) << "order comes last";
    EXPECT_NE(atSelect[0].High, ordered) << "order comes last";
}

INSTANTIATE_TEST_SUITE_P(EveryRangeField, RangeRuleTest,
                         ::testing::Combine(::testing::ValuesIn(kRangeRows),
                                            ::testing::Values(TEntry::TypedEnter, TEntry::TypedTab,
                                                              TEntry::InCode)),
                         [](const ::testing::TestParamInfo<std::tuple<TRangeRow, TEntry>>& info) {
                             return std::string(std::get<0>(info.param).Changed) +
                                    NameOf(std::get<1>(info.param));
                         });

// ---------------------------------------------------------------------------------------------
// The count rules: tick the kind, whatever the change, and leave the range choice alone.

struct TCountRow {
    const char* Count;
    const char* Tick;
};

void PrintTo(const TCountRow& row, std::ostream* os) {
    *os << row.Count;
}

class CountRuleTest : public SettingsTest, public ::testing::WithParamInterface<TCountRow> {};

TEST_P(CountRuleTest, TicksTheKindEvenWhenTheValueStaysTheSame) {
    const TCountRow& row = GetParam();
    TSpinEdit* count = Spin(row.Count);
    count->setFocus();
    QTest::keyClick(count, Qt::Key_Home);
    QTest::keyClick(count, '+');
    EXPECT_EQ(count->text(), QStringLiteral("+10"));
    EXPECT_EQ(count->value(), 10);
    EXPECT_TRUE(Checked(row.Tick));
    ExpectOthersUntouched(row.Tick, "");

    // Unticked by the user, a count cleared with Backspace ticks it again.
    Find<QCheckBox>(row.Tick)->setChecked(false);
    Type(count, "\b");
    EXPECT_TRUE(count->text().isEmpty());
    EXPECT_TRUE(Checked(row.Tick));
    ExpectOthersUntouched(row.Tick, "");
}

INSTANTIATE_TEST_SUITE_P(
    EveryCount, CountRuleTest,
    ::testing::Values(TCountRow{Role::Additions.Count, Role::Additions.Tick},
                      TCountRow{Role::Soustractions.Count, Role::Soustractions.Tick},
                      TCountRow{Role::Multiplications.Count, Role::Multiplications.Tick},
                      TCountRow{Role::Diviseurs.Count, Role::Diviseurs.Tick}),
    [](const ::testing::TestParamInfo<TCountRow>& info) { return std::string(info.param.Count); });

// ---------------------------------------------------------------------------------------------
// Typing: the field keeps what is typed, key by key; once the edit is done (Enter, Tab) the
// pair is put in order if it needs to be.

struct TTypingRow {
    const char* Name;
    const char* Prepare; // set in code first, with PrepareValue
    std::int32_t PrepareValue;
    const char* Field;
    const char* Keys;
    std::vector<const char*> AfterEachKey;
    const char* Done; // the field's text once its edit is done
    const char* Partner;
    const char* PartnerDone;
};

const TTypingRow kTypingRows[] = {
    // Ordering at the first key made 60 of a typed 20.
    {"TwentyIntoHighAboveFive",
     Role::Additions.Low,
     5,
     Role::Additions.High,
     "20",
     {"2", "20"},
     "20",
     Role::Additions.Low,
     "5"},
    // ... and 620 of a cleared field.
    {"ClearedThenTwentyIntoHigh",
     Role::Additions.Low,
     5,
     Role::Additions.High,
     "\b20",
     {"", "2", "20"},
     "20",
     Role::Additions.Low,
     "5"},
    {"TwoIntoHighAboveFive",
     Role::Additions.Low,
     5,
     Role::Additions.High,
     "2",
     {"2"},
     "6",
     Role::Additions.Low,
     "5"},
    {"FifteenIntoHigh",
     nullptr,
     0,
     Role::Additions.High,
     "15",
     {"1", "15"},
     "15",
     Role::Additions.Low,
     "2"},
    {"FifteenIntoLow",
     nullptr,
     0,
     Role::Additions.Low,
     "15",
     {"1", "15"},
     "15",
     Role::Additions.High,
     "16"},
    // The empty text reads 0.
    {"ClearedHigh", nullptr, 0, Role::Additions.High, "\b", {""}, "3", Role::Additions.Low, "2"},
    {"ClearedHighLowZero",
     Role::Soustractions.Low,
     0,
     Role::Soustractions.High,
     "\b",
     {""},
     "1",
     Role::Soustractions.Low,
     "0"},
    {"ClearedHighLowNegative",
     Role::Soustractions.Low,
     -1,
     Role::Soustractions.High,
     "\b",
     {""},
     "",
     Role::Soustractions.Low,
     "-1"},
    // A lone "-" reads 0 as well.
    {"MinusIntoHigh",
     nullptr,
     0,
     Role::Multiplications.High,
     "-",
     {"-"},
     "3",
     Role::Multiplications.Low,
     "2"},
    {"MinusIntoLow",
     nullptr,
     0,
     Role::Multiplications.Low,
     "-",
     {"-"},
     "-",
     Role::Multiplications.High,
     "9"},
    // Letters are not typed.
    {"LettersIgnored",
     nullptr,
     0,
     Role::Additions.Low,
     "1a2",
     {"1", "1", "12"},
     "12",
     Role::Additions.High,
     "13"},
};

class TypingTest : public SettingsTest,
                   public ::testing::WithParamInterface<std::tuple<TTypingRow, TDone>> {};

TEST_P(TypingTest, FieldKeepsWhatIsTypedUntilTheEditIsDone) {
    const auto& [row, done] = GetParam();
    if (row.Prepare)
        Spin(row.Prepare)->setValue(row.PrepareValue);
    const QString partnerBefore = Spin(row.Partner)->text();
    QStringList expected;
    for (const char* text : row.AfterEachKey)
        expected << QString::fromLatin1(text);
    EXPECT_EQ(Type(Spin(row.Field), row.Keys), expected);
    EXPECT_EQ(Spin(row.Partner)->text(), partnerBefore);

    EndEdit(Spin(row.Field), done);
    EXPECT_EQ(Spin(row.Field)->text(), QString::fromLatin1(row.Done));
    EXPECT_EQ(Spin(row.Partner)->text(), QString::fromLatin1(row.PartnerDone));
    if (done == TDone::Tab) {
        EXPECT_FALSE(Spin(row.Field)->hasFocus());
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, TypingTest,
                         ::testing::Combine(::testing::ValuesIn(kTypingRows),
                                            ::testing::Values(TDone::Enter, TDone::Tab)),
                         [](const ::testing::TestParamInfo<std::tuple<TTypingRow, TDone>>& info) {
                             return std::string(std::get<0>(info.param).Name) +
                                    NameOf(std::get<1>(info.param));
                         });

// ---------------------------------------------------------------------------------------------

TEST_F(SettingsTest, NothingRunsUnlessATextChanges) {
    // Loading the design ran no reaction: the counts read 10, yet no kind is ticked.
    for (const char* count : {Role::Additions.Count, Role::Soustractions.Count,
                              Role::Multiplications.Count, Role::Diviseurs.Count})
        EXPECT_EQ(Spin(count)->value(), 10) << count;
    ExpectOthersUntouched("", "");

    for (const char* name : kSpinEdits)
        Spin(name)->setValue(Spin(name)->value());
    ExpectOthersUntouched("", "");

    // The same value in another text is a change.
    Spin(Role::Additions.High)->setText(QStringLiteral("09"));
    EXPECT_TRUE(Checked(Role::Additions.Tick));
    EXPECT_TRUE(Checked(Role::Additions.Custom));
    EXPECT_EQ(Spin(Role::Additions.High)->text(), QStringLiteral("09"));
}

TEST_F(SettingsTest, PassingThroughAFieldOrdersNothing) {
    // An inverted divisor range is left as it is until one of its fields is edited.
    Spin(Role::Diviseurs.Low)->setValue(12);
    ASSERT_EQ(Spin(Role::Diviseurs.High)->value(), 9);
    for (const char* field : {Role::Diviseurs.High, Role::Quotients.High, Role::Diviseurs.Low}) {
        Spin(field)->setFocus();
        QTest::keyClick(Spin(field), Qt::Key_Return);
        QTest::keyClick(Spin(field), Qt::Key_Tab);
        EXPECT_FALSE(Spin(field)->hasFocus()) << field;
    }
    EXPECT_EQ(Spin(Role::Diviseurs.High)->value(), 9);
    EXPECT_EQ(Spin(Role::Quotients.High)->value(), 9);
    // Typing the same text again is an edit: done, it orders.
    Type(Spin(Role::Diviseurs.High), "9");
    EXPECT_EQ(Spin(Role::Diviseurs.High)->value(), 9);
    EndEdit(Spin(Role::Diviseurs.High), TDone::Enter);
    EXPECT_EQ(Spin(Role::Diviseurs.High)->value(), 13);
}

// A command reached by a key does not move the focus: "Créer" ends the open edit itself before
// it reads the settings.
TEST_F(SettingsTest, CreerByAShortcutOrdersTheOpenEditFirst) {
    QAction create(form.get());
    create.setShortcut(Qt::Key_F9);
    form->addAction(&create);
    QObject::connect(&create, &QAction::triggered, Find<QPushButton>(Role::Creer),
                     &QPushButton::click);
    Find<QCheckBox>(Role::Additions.Tick)->setChecked(true);
    Spin(Role::Additions.Low)->setValue(5);
    TSpinEdit* high = Spin(Role::Additions.High);
    Type(high, "2");
    ASSERT_EQ(high->text(), QStringLiteral("2"));

    QTest::keyClick(high, Qt::Key_F9);
    EXPECT_TRUE(high->hasFocus());
    EXPECT_EQ(high->text(), QStringLiteral("6"));
    ASSERT_EQ(form->ExerciseSet().EndPos, 11);
    for (int pos = 1; pos < form->ExerciseSet().EndPos; ++pos) {
        const TOperation& op = form->ExerciseSet().Operations[static_cast<std::size_t>(pos)];
        for (const std::int64_t operand : {op.Operand1, std::int64_t{op.Operand2}})
            EXPECT_TRUE(operand == 5 || operand == 6) << "exercise " << pos << ": " << operand;
    }
}

// ---------------------------------------------------------------------------------------------
// The wheel steps a field only when it has the focus.

namespace {

// A wheel turned over a widget, delivered as the window system's are (spontaneous): Qt then
// gives the focus to a widget that takes it by wheel and hands the event up to the parents.
void Wheel(QWidget* over, int notches) {
    const QPointF at = QRectF(over->rect()).center();
    QWheelEvent wheel(at, over->mapToGlobal(at), {}, {0, 120 * notches}, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    QApplication::sendEvent(over, &wheel);
}

} // namespace

TEST_F(SettingsTest, WheelOverAFieldWithoutTheFocusChangesNothing) {
    Find<QWidget>(Role::Creer)->setFocus();
    for (const char* name : kSpinEdits) {
        TSpinEdit* field = Spin(name);
        const QString before = field->text();
        Wheel(field->findChild<QLineEdit*>(), 1); // what lies under the pointer
        Wheel(field, -2);                         // its arrows
        EXPECT_EQ(field->text(), before) << name;
        EXPECT_FALSE(field->hasFocus()) << name;
    }
    ExpectOthersUntouched("", "");

    // With the focus, a notch is a step: done at once, so it orders at once.
    Spin(Role::Additions.Low)->setValue(8);
    Find<QCheckBox>(Role::Additions.Tick)->setChecked(false);
    TSpinEdit* high = Spin(Role::Additions.High);
    high->setFocus();
    Wheel(high->findChild<QLineEdit*>(), 1);
    EXPECT_EQ(high->value(), 10);
    EXPECT_TRUE(Checked(Role::Additions.Tick));
    Wheel(high->findChild<QLineEdit*>(), -1);
    EXPECT_EQ(high->value(), 9);
    Wheel(high->findChild<QLineEdit*>(), -1);
    EXPECT_EQ(high->value(), 9) << "8, then put above the low value";
    TSpinEdit* count = Spin(Role::Soustractions.Count);
    count->setFocus();
    Wheel(count, 1);
    EXPECT_EQ(count->value(), 11);
    EXPECT_TRUE(Checked(Role::Soustractions.Tick));
}

// ---------------------------------------------------------------------------------------------
// The settings from the keyboard alone: Tab between controls, Space ticks and selects, typing
// fills a field, Space or Enter on "Créer" makes the set.

TEST_F(SettingsTest, ASetIsMadeFromTheKeyboardAlone) {
    const auto tabTo = [&](const char* name) {
        QWidget* target = Find<QWidget>(name);
        for (int press = 0; press < 60 && !target->hasFocus(); ++press)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        return target->hasFocus();
    };
    const auto key = [](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); };
    const auto type = [](const char* text) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(text));
    };
    form->setFocus();

    // Subtractions: tick with Space; the count is the next stop.
    ASSERT_TRUE(tabTo(Role::Soustractions.Tick));
    key(Qt::Key_Space);
    EXPECT_TRUE(Checked(Role::Soustractions.Tick));
    key(Qt::Key_Tab);
    ASSERT_TRUE(Spin(Role::Soustractions.Count)->hasFocus());
    type("4");
    // Its custom range: Down selects "de" (the radio buttons' own key), then low and high.
    key(Qt::Key_Tab);
    ASSERT_TRUE(Find<QWidget>(Role::Soustractions.Fixed)->hasFocus());
    key(Qt::Key_Down);
    EXPECT_TRUE(Checked(Role::Soustractions.Custom));
    EXPECT_FALSE(Find<QCheckBox>(Role::Solution)->isChecked());
    ASSERT_TRUE(tabTo(Role::Soustractions.Low));
    type("30");
    key(Qt::Key_Tab);
    ASSERT_TRUE(Spin(Role::Soustractions.High)->hasFocus());
    EXPECT_EQ(Spin(Role::Soustractions.High)->text(), QStringLiteral("31"));
    type("40");
    ASSERT_TRUE(tabTo(Role::Creer));
    key(Qt::Key_Space);
    ASSERT_EQ(form->ExerciseSet().EndPos, 5);
    for (int pos = 1; pos < 5; ++pos) {
        const TOperation& op = form->ExerciseSet().Operations[static_cast<std::size_t>(pos)];
        EXPECT_EQ(op.Kind, TKind::Subtraction) << pos;
        EXPECT_TRUE(op.Operand1 >= 30 && op.Operand1 <= 40) << pos << ": " << op.Operand1;
    }
    EXPECT_EQ(Text(Role::Etape), QStringLiteral("1"));
    // The focus has left "Créer", so Space steps the new set.
    key(Qt::Key_Space);
    EXPECT_EQ(Text(Role::Etape), QStringLiteral("2"));

    // Enter on "Créer" makes a set as well.
    ASSERT_TRUE(tabTo(Role::Soustractions.Count));
    type("6");
    ASSERT_TRUE(tabTo(Role::Creer));
    key(Qt::Key_Return);
    EXPECT_EQ(form->ExerciseSet().EndPos, 7);
    EXPECT_EQ(Text(Role::Etape), QStringLiteral("1"));
    EXPECT_EQ(Text(Role::Total), QStringLiteral("6"));
}

// ---------------------------------------------------------------------------------------------
// The division groups share two reactions, so one change may order the other group's pair.

struct TChainStep {
    const char* Field;
    const char* Keys;   // typed and ended with Enter when given, else
    std::int32_t Value; // set in code
};

struct TChainRow {
    const char* Name;
    std::vector<TChainStep> Steps;
    std::int32_t Divisors[2];  // SpinEdit7, SpinEdit8 at the end
    std::int32_t Quotients[2]; // SpinEdit13, SpinEdit14 at the end
};

const TChainRow kChainRows[] = {
    {"DivisorLowAboveHighWithQuotientsInOrder",
     {{Role::Diviseurs.Low, nullptr, 12}},
     {12, 9},
     {2, 9}},
    // Ordering the quotients changes SpinEdit14, whose reaction orders the divisors.
    {"DivisorLowAboveHighWithQuotientsInverted",
     {{Role::Quotients.High, "1", 0}, {Role::Diviseurs.Low, nullptr, 12}},
     {12, 13},
     {2, 3}},
    // Typed, the chain runs once the number is whole, as for a value set in code.
    {"DivisorLowTypedAboveHighWithQuotientsInverted",
     {{Role::Quotients.High, "1", 0}, {Role::Diviseurs.Low, "12", 0}},
     {12, 13},
     {2, 3}},
    {"QuotientLowRaisedWithDivisorsInverted",
     {{Role::Diviseurs.Low, nullptr, 12}, {Role::Quotients.Low, "9", 0}},
     {12, 13},
     {9, 10}},
    {"QuotientHighLoweredToItsLow",
     {{Role::Diviseurs.Low, nullptr, 12}, {Role::Quotients.High, "2", 0}},
     {12, 13},
     {2, 2}},
    {"QuotientHighLoweredBelowItsLow", {{Role::Quotients.High, "1", 0}}, {2, 9}, {2, 1}},
};

class DivisionChainTest : public SettingsTest, public ::testing::WithParamInterface<TChainRow> {};

TEST_P(DivisionChainTest, OrdersWhatItsReactionsReach) {
    const TChainRow& row = GetParam();
    for (const TChainStep& step : row.Steps) {
        if (step.Keys)
            Enter(Spin(step.Field), step.Keys);
        else
            Spin(step.Field)->setValue(step.Value);
    }
    EXPECT_EQ(Spin(Role::Diviseurs.Low)->value(), row.Divisors[0]);
    EXPECT_EQ(Spin(Role::Diviseurs.High)->value(), row.Divisors[1]);
    EXPECT_EQ(Spin(Role::Quotients.Low)->value(), row.Quotients[0]);
    EXPECT_EQ(Spin(Role::Quotients.High)->value(), row.Quotients[1]);
    // Quotient changes too select the divisors' custom range, never the quotients'.
    EXPECT_TRUE(Checked(Role::Diviseurs.Tick));
    EXPECT_TRUE(Checked(Role::Diviseurs.Custom));
    EXPECT_FALSE(Checked(Role::Quotients.Custom));
    ExpectOthersUntouched(Role::Diviseurs.Tick, Role::Diviseurs.Fixed);
}

INSTANTIATE_TEST_SUITE_P(Divisions, DivisionChainTest, ::testing::ValuesIn(kChainRows),
                         [](const ::testing::TestParamInfo<TChainRow>& info) {
                             return std::string(info.param.Name);
                         });

// ---------------------------------------------------------------------------------------------

TEST_F(SettingsTest, UpAndDownKeysStepByOneAndRunTheRule) {
    const struct {
        const char* Field;
        const char* Low; // the pair the field belongs to, or none for a count
        const char* High;
        Qt::Key Key;
        const char* Tick;
    } rows[] = {
        {Role::Additions.High, Role::Additions.Low, Role::Additions.High, Qt::Key_Down,
         Role::Additions.Tick},
        {Role::Soustractions.Low, Role::Soustractions.Low, Role::Soustractions.High, Qt::Key_Up,
         Role::Soustractions.Tick},
        {Role::Diviseurs.Count, nullptr, nullptr, Qt::Key_Up, Role::Diviseurs.Tick},
        {Role::Multiplications.Count, nullptr, nullptr, Qt::Key_Down, Role::Multiplications.Tick},
    };
    for (const auto& row : rows) {
        TSpinEdit* field = Spin(row.Field);
        field->setFocus();
        for (int press = 0; press < 9; ++press) {
            const std::int32_t stepped = field->value() + (row.Key == Qt::Key_Up ? 1 : -1);
            std::int32_t low = row.Low ? Spin(row.Low)->value() : 0;
            std::int32_t high = row.High ? Spin(row.High)->value() : 0;
            if (row.Low && row.Field == NameOf(row.Low))
                low = stepped;
            else
                high = stepped;
            if (row.Low && high <= low)
                high = low + 1;
            QTest::keyClick(field, row.Key);
            if (row.Low) {
                EXPECT_EQ(Spin(row.Low)->value(), low) << row.Field << " press " << press;
                EXPECT_EQ(Spin(row.High)->value(), high) << row.Field << " press " << press;
            } else {
                EXPECT_EQ(field->value(), stepped) << row.Field << " press " << press;
            }
            EXPECT_TRUE(Checked(row.Tick)) << row.Field;
        }
    }
}

TEST_F(SettingsTest, OrderingWrapsAtTheLargestValueWithoutHanging) {
    const struct {
        const char* Low;
        const char* High;
        std::int32_t HighAfterItsWrap;
    } pairs[] = {
        {Role::Additions.Low, Role::Additions.High, 3},
        // The quotients' high field orders the divisors, not its own pair.
        {Role::Quotients.Low, Role::Quotients.High, Int32Min},
    };
    for (const auto& [low, high, highAfterItsWrap] : pairs) {
        // Nothing lies above the largest value: its successor wraps to the smallest.
        Enter(Spin(low), "2147483647");
        EXPECT_EQ(Spin(low)->value(), Int32Max) << low;
        EXPECT_EQ(Spin(high)->value(), Int32Min) << high;

        QTest::keyClick(Spin(low), Qt::Key_Up);
        EXPECT_EQ(Spin(low)->value(), Int32Min) << low;
        EXPECT_EQ(Spin(high)->value(), Int32Min + 1) << high;

        Spin(low)->setValue(2);
        Spin(high)->setValue(Int32Max);
        QTest::keyClick(Spin(high), Qt::Key_Up); // wraps to the smallest, below the low value
        EXPECT_EQ(Spin(high)->value(), highAfterItsWrap) << high;
    }
}
