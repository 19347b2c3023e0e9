// The random use run on the creation tab: "Créer" and the settings it reads, the spin fields,
// and what the commands do to the set on display.

#include "RandomUse.h"
#include "Roles.h"

#include "ExerciseText.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <set>
#include <tuple>

namespace {

// When low is above high the range wraps around: it then holds what is at or above low together
// with what is at or below high. With 5 and 3, both 7 and 2 are inside but 4 is not.
bool InRange(std::int32_t x, std::int32_t low, std::int32_t high) {
    return low <= high ? (x >= low && x <= high) : (x >= low || x <= high);
}

} // namespace

// Moves the model, not the window; CheckCreationTab compares the two afterwards. The set is read
// live, so the prediction belongs before the command acts: once Back has stepped from 3 to 2, its
// test of NextPos would fail and leave next at 3. next is the position after the exercise on
// display: with ten exercises EndPos is 11 and next runs from 2 to 11.
void RandomUseTest::ExpectCreationCommand(TCommand command) {
    const TExerciseSet& set = form->ExerciseSet();
    switch (command) {
    case TCommand::Forward:
        if (!Find<QPushButton>(Role::Avancer)->isEnabled())
            return;
        totalShown = true;
        if (set.EndPos > 1 && next < set.EndPos)
            ++next;
        return;
    case TCommand::Back:
        // NextPos 2 means that the first exercise is on display: there is nothing before it, and
        // even totalShown is left as it was.
        if (set.NextPos > 2) {
            totalShown = true;
            if (set.EndPos > 1)
                --next;
        }
        return;
    case TCommand::Restart:
        totalShown = true;
        if (set.EndPos > 1)
            next = 2;
        return;
    case TCommand::Answer:
        solution = !solution;
        totalShown = true;
        return;
    case TCommand::Slideshow:
        slideshowPressed = kCreationTab;
        // The old value of settingsHidden decides, so it is flipped last. Hiding the settings
        // expects a maximised window; showing them again records the window's state of the moment
        // instead.
        if (!settingsHidden)
            expectMaximised = true;
        else
            stateBefore = form->windowState();
        settingsHidden = !settingsHidden;
        return;
    }
}

void RandomUseTest::CheckCreationTab() {
    const TExerciseSet& set = form->ExerciseSet();
    Holds(set.EndPos >= 0 && set.EndPos <= MaxExercises + 1,
          "EndPos " + std::to_string(set.EndPos) + " outside 0..101");
    const QString total = Text(Role::Total);
    // "Créer" leaves EndPos at one more than the count, so 1 is an empty set and 11 a set of ten.
    // While EndPos is 0 the total is blank until totalShown is set; then max turns the -1 into the
    // 0 expected on screen.
    if (totalShown || set.EndPos != 0)
        Same(total, QString::number(std::max(set.EndPos - 1, 0)), "Label14 (total)");
    else
        Same(total, QString(), "Label14 before the Avancer action ever ran");

    Same(Find<QCheckBox>(Role::Solution)->isChecked(), solution, "CheckBox5 checked");
    if (set.EndPos > 1) {
        // A non-empty set always has an exercise on display, the one before NextPos.
        Same(set.NextPos, next, "NextPos");
        Holds(set.NextPos >= 2 && set.NextPos <= set.EndPos,
              "NextPos " + std::to_string(set.NextPos) + " outside 2.." +
                  std::to_string(set.EndPos));
        // Holds records a failure and goes on, so the range is tested again before it serves as an
        // index. The exercise on display is at NextPos - 1: NextPos 2 shows exercise 1.
        if (set.NextPos >= 2 && set.NextPos <= set.EndPos) {
            const TOperation& op = set.Operations[static_cast<std::size_t>(set.NextPos - 1)];
            // step and display are members, so they keep these values for a later check made when
            // the set is empty.
            step = QString::number(set.NextPos - 1);
            display = ShownText(op, solution);
            Same(Text(Role::Resultat), solution ? QString::number(op.Solution) : QString(),
                 "Label6 (solution)");
        }
    }
    // Without an exercise of the set on display, the last one shown stays.
    Same(Text(Role::Etape), step, "Label11 (step)");
    Same(Text(Role::Exercice), display, "Label15 (display)");
}

// Reads what the press is about to change, presses the button, then works out from the widgets
// what the set must be. The draws themselves are not predicted: operands are checked against their
// ranges, and solutions against their operands.
void RandomUseTest::Create() {
    struct TKindRow {
        QCheckBox* Box;
        TSpinEdit* Count;
        QRadioButton* Custom;
        TSpinEdit* Low;
        TSpinEdit* High;
    };
    // The order matters: row i is the kind whose number is i + 1, and the same index serves
    // perKind, ranges and made below.
    const TKindRow kinds[] = {
        {Find<QCheckBox>(Role::Additions.Tick), Find<TSpinEdit>(Role::Additions.Count),
         Find<QRadioButton>(Role::Additions.Custom), Find<TSpinEdit>(Role::Additions.Low),
         Find<TSpinEdit>(Role::Additions.High)},
        {Find<QCheckBox>(Role::Soustractions.Tick), Find<TSpinEdit>(Role::Soustractions.Count),
         Find<QRadioButton>(Role::Soustractions.Custom), Find<TSpinEdit>(Role::Soustractions.Low),
         Find<TSpinEdit>(Role::Soustractions.High)},
        {Find<QCheckBox>(Role::Multiplications.Tick), Find<TSpinEdit>(Role::Multiplications.Count),
         Find<QRadioButton>(Role::Multiplications.Custom),
         Find<TSpinEdit>(Role::Multiplications.Low), Find<TSpinEdit>(Role::Multiplications.High)},
        {Find<QCheckBox>(Role::Diviseurs.Tick), Find<TSpinEdit>(Role::Diviseurs.Count),
         Find<QRadioButton>(Role::Diviseurs.Custom), Find<TSpinEdit>(Role::Diviseurs.Low),
         Find<TSpinEdit>(Role::Diviseurs.High)},
    };
    const auto range = [](QRadioButton* custom, TSpinEdit* low, TSpinEdit* high) {
        return custom->isChecked() ? std::pair(low->value(), high->value()) : std::pair(1, 10);
    };
    bool none = true;
    for (const TKindRow& k : kinds)
        none = none && !k.Box->isChecked();

    // Clearing a checked box re-shows the exercise on display without its solution, on the
    // old set; with an empty new set it stays there.
    const TExerciseSet& set = form->ExerciseSet();
    // set refers to the live set, so the exercise on display has to be read before the press draws
    // new ones.
    if (solution && set.EndPos > 1)
        display = ShownText(set.Operations[static_cast<std::size_t>(set.NextPos - 1)], false);
    solution = false;
    totalShown = true;
    // The kinds whose fields' edits "Créer" finished first: ordering a range ticks its kind.
    std::set<int> finished;
    // The lambdas write to the local finished, and no receiver object ends their connections. Each
    // connection is therefore kept and cut after the press; a later signal would otherwise write
    // to a set that is gone.
    std::vector<QMetaObject::Connection> watching;
    const auto watch = [&](TSpinEdit* field, int kind) {
        watching.push_back(QObject::connect(field, &TSpinEdit::editingDone,
                                            [&finished, kind] { finished.insert(kind); }));
    };
    for (int i = 0; i < 4; ++i)
        for (TSpinEdit* field : {kinds[i].Low, kinds[i].High, kinds[i].Count})
            watch(field, i);
    watch(Find<TSpinEdit>(Role::Quotients.Low), 3);
    watch(Find<TSpinEdit>(Role::Quotients.High), 3);
    Activate(Find<QPushButton>(Role::Creer));
    for (const QMetaObject::Connection& c : watching)
        QObject::disconnect(c);

    // The settings as "Créer" read them: a typed edit still open was done first, and its
    // pair put in order; the set must have been drawn from that.
    std::vector<std::int32_t> perKind;
    std::vector<std::pair<std::int32_t, std::int32_t>> ranges;
    // The places left: the kinds take theirs in order, and a later one gets what remains. If
    // MaxExercises is 100, counts of 60, 30, 50 and 20 become 60, 30, 10 and 0.
    std::int64_t room = MaxExercises;
    for (int i = 0; i < 4; ++i) {
        const bool ticked = kinds[i].Box->isChecked();
        const std::int64_t count = ticked ? std::max(kinds[i].Count->value(), 0) : 0;
        perKind.push_back(static_cast<std::int32_t>(std::min(count, room)));
        room -= perKind.back();
        ranges.push_back(range(kinds[i].Custom, kinds[i].Low, kinds[i].High));
    }
    const auto quotients =
        range(Find<QRadioButton>(Role::Quotients.Custom), Find<TSpinEdit>(Role::Quotients.Low),
              Find<TSpinEdit>(Role::Quotients.High));
    const bool shuffled = Find<QCheckBox>(Role::Melanger)->isChecked();
    const bool noDuplicates = Find<QCheckBox>(Role::SansDoublon)->isChecked();

    const std::int32_t expected = perKind[0] + perKind[1] + perKind[2] + perKind[3];
    Same(set.EndPos, expected + 1, "EndPos after Créer");
    // With none ticked, "Créer" ticks "Additions"; unless an edit it finished first ticked the
    // kind of its field.
    std::set<int> tickedAfter;
    for (int i = 0; i < 4; ++i)
        if (kinds[i].Box->isChecked())
            tickedAfter.insert(i);
    // Applies when nothing was ticked before the press. Either Additions alone is ticked now, or
    // each ticked kind had a field whose edit ended during the press. The empty case is tested
    // apart, because an empty set is included in any other.
    Holds(!none || tickedAfter == std::set<int>{0} ||
              (!tickedAfter.empty() && std::ranges::includes(finished, tickedAfter)),
          "Créer with no kind ticks Additions");
    Holds(Find<QPushButton>(Role::Avancer)->isEnabled(), "Avancer enabled by Créer");
    if (expected > 0)
        next = 2;
    // In kind order; shuffled, each kind keeps its count and each exercise its kind's ranges.
    std::vector<std::int32_t> kindsInOrder;
    for (int i = 0; i < 4; ++i)
        kindsInOrder.insert(kindsInOrder.end(),
                            static_cast<std::size_t>(perKind[static_cast<std::size_t>(i)]), i + 1);
    std::vector<std::int32_t> made(4, 0);
    // Bounded by both counts, as EndPos may differ from what was expected: the failure recorded
    // above does not stop the method.
    for (std::int32_t pos = 1; pos <= expected && pos < set.EndPos; ++pos) {
        const TOperation& op = set.Operations[static_cast<std::size_t>(pos)];
        const std::string where = "exercise " + std::to_string(pos);
        const auto kind = static_cast<std::int32_t>(op.Kind);
        if (!shuffled)
            Same(kind, kindsInOrder[static_cast<std::size_t>(pos - 1)], (where + " kind").c_str());
        if (kind < 1 || kind > 4) {
            Holds(false, where + " has kind " + std::to_string(kind));
            continue;
        }
        ++made[static_cast<std::size_t>(kind - 1)];
        const auto [low, high] = ranges[static_cast<std::size_t>(kind - 1)];
        bool ok = false;
        switch (op.Kind) {
        case TKind::Addition:
            // Worked out in 64 bits, since the sum of two 32-bit values may not fit in 32.
            ok = op.Solution == std::int64_t{op.Operand1} + op.Operand2;
            break;
        case TKind::Subtraction:
            ok = op.Operand1 >= op.Operand2 &&
                 op.Solution == std::int64_t{op.Operand1} - op.Operand2;
            break;
        case TKind::Multiplication:
            ok = op.Solution == std::int64_t{op.Operand1} * op.Operand2;
            break;
        case TKind::Division:
            // A division is checked from its quotient and divisor: for 12 by 4, the solution 3
            // must lie in the quotient range and 4 in the divisor range, while the dividend 12 is
            // just their product and has no range. A quotient of 1 also passes when the range
            // holds 0.
            ok = op.Solution != 0 && op.Operand1 == op.Solution * op.Operand2 &&
                 (InRange(op.Solution, quotients.first, quotients.second) ||
                  (op.Solution == 1 && InRange(0, quotients.first, quotients.second)));
            break;
        }
        const bool divisorOnly = op.Kind == TKind::Division;
        // A drawn divisor of 0 becomes 1, as a quotient of 0 does.
        ok = ok &&
             (InRange(op.Operand2, low, high) ||
              (divisorOnly && op.Operand2 == 1 && InRange(0, low, high))) &&
             (divisorOnly || InRange(op.Operand1, low, high));
        Holds(ok, where + " does not follow its kind and ranges: " + std::to_string(op.Operand1) +
                      " " + std::to_string(kind) + " " + std::to_string(op.Operand2) + " = " +
                      std::to_string(op.Solution));
    }
    // The order of a shuffled set was not compared, so these counts are what shows that each kind
    // kept its share.
    for (std::size_t i = 0; i < 4; ++i)
        Same(made[i], perKind[i], ("exercises of kind " + std::to_string(i + 1)).c_str());
    // "sans doublon": a repeat only when the status bar says there are too few different ones.
    std::set<std::tuple<std::int64_t, TKind, std::int32_t>> different;
    // The order of the operands matters: 2+3, 3+2 and 2+3 leave two entries for three exercises,
    // so repeats is true. The solution is left out of the key, since it follows from the rest.
    for (std::int32_t pos = 1; pos <= expected && pos < set.EndPos; ++pos) {
        const TOperation& op = set.Operations[static_cast<std::size_t>(pos)];
        different.emplace(op.Operand1, op.Kind, op.Operand2);
    }
    const bool repeats = different.size() < static_cast<std::size_t>(expected);
    const QString note = Text(Role::NoteRepetes);
    if (noDuplicates)
        Holds(repeats == !note.isEmpty(),
              "repeats " + std::to_string(repeats) + " with the note " + Shown(note));
    else
        Same(note, QString(), "Label20 (repeats) without sans doublon");
    if (expected > 0)
        Same(Text(Role::Etape), QStringLiteral("1"), "step after Créer");
}

// Types into one visible field and predicts nothing: Create reads the values when it next runs. No
// step here is meant to end the edit, so "Créer" may meet one still open. With no field on screen,
// false makes Act draw another action.
bool RandomUseTest::TypeInSpinEdit() {
    std::vector<TSpinEdit*> fields;
    for (TSpinEdit* s : form->findChildren<TSpinEdit*>())
        if (OnScreen(s))
            fields.push_back(s);
    if (fields.empty())
        return false;
    // Pick draws an index, so the order of the list must be fixed for a seed to lead to the same
    // field.
    std::sort(fields.begin(), fields.end(),
              [](auto* a, auto* b) { return a->objectName() < b->objectName(); });
    TSpinEdit* field = Pick(fields);
    QLineEdit* edit = field->findChild<QLineEdit*>();
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(Uniform(0, edit->width()), 5));
    std::string what = "type in " + Str(field->objectName()) + ":";
    for (int n = Uniform(1, 3); n > 0; --n) {
        switch (Uniform(0, 5)) {
        case 0:
        case 1: {
            const QString typed = TypedText("0123456789--++abzXY .,", 8);
            what += " keys " + Shown(typed);
            QTest::keyClicks(field, typed);
            break;
        }
        case 2:
            what += " clear";
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(field, Qt::Key_Backspace);
            break;
        case 3: {
            // The limits of a 32-bit integer, one step beyond each, a number too long even for 64
            // bits, and forms with a sign, leading zeros, an exponent or a leading space.
            static const std::vector<QString> pasted = {QStringLiteral("2147483648"),
                                                        QStringLiteral("2147483647"),
                                                        QStringLiteral("-2147483648"),
                                                        QStringLiteral("-2147483649"),
                                                        QStringLiteral("99999999999999999999"),
                                                        QStringLiteral("+7"),
                                                        QStringLiteral("007"),
                                                        QStringLiteral("1e3"),
                                                        QStringLiteral(" 12"),
                                                        QStringLiteral("100"),
                                                        QStringLiteral("-1"),
                                                        QStringLiteral("0")};
            const QString text = Pick(pasted);
            const bool replace = Chance(0.7);
            what += std::string(replace ? " paste over " : " paste ") + Shown(text);
            if (replace)
                QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
            break;
        }
        case 4: {
            const bool up = Chance(0.5);
            const int times = Uniform(1, 4);
            what += std::string(up ? " Up" : " Down") + " x" + std::to_string(times);
            for (int i = 0; i < times; ++i)
                QTest::keyClick(field, up ? Qt::Key_Up : Qt::Key_Down);
            break;
        }
        default: {
            static const std::vector<Qt::Key> keys = {Qt::Key_Backspace, Qt::Key_Delete,
                                                      Qt::Key_Home, Qt::Key_End};
            const Qt::Key key = Pick(keys);
            what += " " + KeyName(key);
            QTest::keyClick(field, key);
            break;
        }
        }
    }
    // Logged after the keys, so that the trail also gives the text that the field ended with.
    Log(what + " -> " + Shown(field->text()));
    return true;
}

bool RandomUseTest::ShowCreationTab() {
    Log("Création exercice › Opérations entiers");
    Find<QAction>(Role::Operations)->trigger();
    tab = kCreationTab;
    return true;
}

// Expected to reset the settings and not the exercises: the model's solution, next and display are
// left as they are, so CheckCreationTab also notices a reset that touches the set.
bool RandomUseTest::ResetSettings() {
    Log("Création exercice › Réglages par défaut");
    Find<QAction>(Role::ReglagesDefaut)->trigger();
    tab = kCreationTab;
    for (const Role::TKindNames& kind : Role::Kinds) {
        // The text is compared rather than the value, so that what the field shows is what counts.
        Holds(!Find<QCheckBox>(kind.Tick)->isChecked() &&
                  Find<QRadioButton>(kind.Fixed)->isChecked() &&
                  Find<TSpinEdit>(kind.Count)->text() == u"10",
              std::string(kind.Tick) + " back to its default");
    }
    Holds(!Find<QCheckBox>(Role::Melanger)->isChecked(), "mélanger cleared by the defaults");
    Holds(Find<QCheckBox>(Role::SansDoublon)->isChecked(), "sans doublon ticked by the defaults");
    return true;
}

// Gives false when the button cannot be reached, and Act then draws another action.
bool RandomUseTest::CreateSet() {
    return ClickIfOnScreen(Find<QPushButton>(Role::Creer));
}
