/*
 * Drives the practice dialog, the practice window and the progress window from the main form, as a
 * pupil or a teacher would, and checks their labels, focus, sizes, spoken sentences and results
 * file. HOME points at a temporary folder during each test, so the rounds go to a file of the
 * test's own. Start() answers the modal dialog from a timer, then the helpers type into the window
 * that it opened; time passes by clock.Advance(), and Window()->Tick() makes the window notice it.
 * The progress tests mostly write a fixture over that same results file before the window opens,
 * then read its table model and chart series.
 */
#include "CountdownBar.h"
#include "ElidingComboBox.h"
#include "PracticeDialog.h"
#include "PracticeWindow.h"
#include "PresetFiles.h"
#include "ProgressWindow.h"
#include "ResultsFile.h"
#include "ScriptedDialogs.h"
#include "ScriptedRandom.h"
#include "SeanceFixture.h"
#include "ShippedPresets.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QMessageBox>
#include <QRadioButton>
#include <QScatterSeries>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QTableView>

#include <algorithm>

#include <sys/stat.h>

namespace {

using namespace std::chrono_literals;

// A classroom's 1366×768 screen, less a title bar and a panel.
const QSize kSmallScreen(1366, 768 - 40);
// The least room a pupil's button keeps from the window's edges.
constexpr int kEdgeMargin = 12;

// Where a control is, in its window's coordinates.
QRect InWindow(const QWidget* control) {
    // mapTo() turns the control's own origin into window coordinates, so controls nested in
    // different parents can be compared with each other and with the window's rect().
    return {control->mapTo(control->window(), QPoint()), control->size()};
}
// Typed key by key, letters beyond ASCII too.
void TypeText(QWidget* widget, const QString& text) {
    // Qt's key codes for Latin letters are the code points of their capitals: "é" is sent as key
    // 0xC9 with the text "é". The text keeps the case asked for, whatever the key, and it is the
    // text that a line edit inserts.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, static_cast<Qt::Key>(c.toUpper().unicode()),
                            QString(c), Qt::NoModifier);
}
// Both dimensions must pass, and a size equal to the room still fits.
bool Fits(QSize size, QSize room) {
    return size.width() <= room.width() && size.height() <= room.height();
}

// The results go to a data folder under a home of the test's own.
class PracticeTest : public SeanceTest {
protected:
    // HOME is changed before the base SetUp(), so that whatever the base builds already sees the
    // temporary home. The former value is kept first, for TearDown() to put back.
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        oldHome = qgetenv("HOME");
        qputenv("HOME", home.path().toLocal8Bit());
        SeanceTest::SetUp();
    }
    // The reverse order of SetUp(): the base is torn down while HOME is still the temporary
    // folder, so anything written on the way out lands there and not in the real home.
    void TearDown() override {
        SeanceTest::TearDown();
        qputenv("HOME", oldHome);
    }

    // F7, then the dialog as choose leaves it, then "Commencer".
    void Start(const std::function<void(TPracticeDialog&)>& choose = {}) {
        // A test may call this several times. The window of an earlier round is closed first, and
        // since closing during a round asks for confirmation, the question is replaced by a yes. A
        // round stopped this way is not recorded, which the tests that count rounds rely on.
        const bool again = Window() != nullptr;
        if (again) {
            Window()->ConfirmStop = [] { return true; };
            Window()->close();
        }
        // Set inside the timer's lambda and read after the dialog has gone. An ASSERT in the
        // lambda leaves only the lambda, so this flag is what tells Start() that the right dialog
        // came.
        bool seen = false;
        // The timer is set before the command is given, because the command does not return until
        // the modal dialog closes: the lambda runs inside the dialog's own event loop. That also
        // keeps the captured references valid while it runs.
        QTimer::singleShot(0, [&] {
            auto* dialog = dynamic_cast<TPracticeDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            seen = true;
            // An empty function leaves the dialog as it opened, with whatever source, name and
            // time it proposes.
            if (choose)
                choose(*dialog);
            dialog->findChild<QPushButton*>(Role::Entrainement::Commencer)->click();
        });
        // The window is active again only once the platform says so; the menu works at once.
        if (again)
            form->findChild<QAction*>(Role::SEntrainer)->trigger();
        else
            QTest::keyClick(form.get(), Qt::Key_F7);
        ASSERT_TRUE(seen) << "F7 opens the dialog";
        ASSERT_NE(Window(), nullptr);
        // Lets the pending layout, show and focus events through before a test looks at sizes or
        // at the focus.
        QApplication::processEvents();
    }
    // Sets the name and the time, and leaves the source of the questions as the dialog proposes
    // it. Zero seconds means no time limit, so it is written even when the caller gives none: the
    // dialog remembers the time of the round before.
    void StartAs(const QString& name, int seconds = 0) {
        Start([&](TPracticeDialog& d) {
            d.Names->setEditText(name);
            d.Seconds->setValue(seconds);
        });
    }

    // Asked of the form at each call and not kept, so the helpers follow the practice window that
    // the form has now. Start() takes null to mean that there is no earlier window to close.
    TPracticeWindow* Window() const { return form->Practice(); }
    // Searches the whole tree of the window's children by type and object name. The name is
    // printed when nothing matches, which tells a missing control from one that holds the wrong
    // text.
    template <class T> T* Control(const char* name) const {
        auto* control = Window()->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    QString Label(const char* name) const { return Control<QLabel>(name)->text(); }
    // "À revoir": the corrected questions of the end screen's list.
    QStringList Missed() const {
        // The items keep the list's order, so a comparison with the expected lines checks their
        // order as well.
        QStringList items;
        auto* list = Control<QListWidget>(Role::Entrainement::Erreurs);
        for (int i = 0; i < list->count(); ++i)
            items << list->item(i)->text();
        return items;
    }

    // Typed key by key into the answer field, then Enter.
    void Type(const QString& answer) {
        // An empty answer sends Enter alone, which is how the tests leave a correction: Type({}).
        // The keys pass through the field's own filter, so what is submitted can differ from what
        // is given here; "a56b" leaves 56 in a number's field.
        auto* field = Control<QLineEdit>(Role::Entrainement::Reponse);
        QTest::keyClicks(field, answer);
        QTest::keyClick(field, Qt::Key_Return);
    }
    // Questions are counted from 0 here, while the exercises of the set are read from index 1:
    // Answer(0) is the solution of Operations[1].
    QString Answer(std::size_t index) const {
        return form->ExerciseSet().Operations[index + 1].Solution == 0
                   ? QStringLiteral("0")
                   : QString::number(form->ExerciseSet().Operations[index + 1].Solution);
    }
    // The text still holds its "?". Tests replace that sign by Answer(index) to get the corrected
    // line that the window should show: "2 + 3 = ?" becomes "2 + 3 = 5".
    QString ShownQuestion(std::size_t index) const {
        return CoreText(QuestionsOfSet(form->ExerciseSet()).at(index).Shown);
    }
    QByteArray Results() const { return ReadAll(ResultsFilePath()); }

    // QTemporaryDir deletes the folder with the fixture object, after TearDown(), so each test
    // starts without results from another one.
    QTemporaryDir home;
    QByteArray oldHome;
    TSettings settings; // the store the window keeps its presets in
};

// The shipped presets are always there to practise: the command never waits for a set or a file.
TEST_F(PracticeTest, WithNothingElseThePresetsArePractised) {
    EXPECT_TRUE(form->findChild<QAction*>(Role::SEntrainer)->isEnabled());
    // With neither a set nor a file, the dialog must fall back on its presets. This one is saved
    // before the dialog opens, so that the list holds it after the shipped ones.
    SavePreset(settings, {"Mes tables", {}});
    const std::vector<TSeriesPreset> shipped = ShippedPresets();
    ASSERT_FALSE(shipped.empty());
    Start([&](TPracticeDialog& d) {
        EXPECT_FALSE(d.FromSet->isEnabled());
        EXPECT_FALSE(d.FromFile->isEnabled());
        auto* fromPreset = d.findChild<QRadioButton*>(Role::Entrainement::Prereglage);
        EXPECT_TRUE(fromPreset->isChecked());
        // Each round draws the preset afresh, as its caption says.
        EXPECT_EQ(fromPreset->text(), QStringLiteral("Un préréglage (nouveau tirage)\u202F:"));
        auto* presets = d.findChild<QComboBox*>(Role::Entrainement::Prereglages);
        // The shipped presets fill the indexes from 0 to size - 1, in the order ShippedPresets()
        // gives them, and the one saved above takes the index after them.
        ASSERT_EQ(presets->count(), static_cast<int>(shipped.size()) + 1);
        for (std::size_t i = 0; i < shipped.size(); ++i)
            EXPECT_EQ(presets->itemText(static_cast<int>(i)),
                      QString::fromStdString(shipped[i].Name));
        EXPECT_EQ(presets->itemText(presets->count() - 1), "Mes tables") << "the user's own last";
        EXPECT_EQ(presets->currentIndex(), 0);
    });
    // "Commencer" was clicked with index 0 chosen. The number of questions belongs to the preset,
    // so the test reads it from the round and checks only that the label agrees with it.
    EXPECT_GT(Window()->Round().Count(), 0) << "the first shipped preset's series";
    EXPECT_EQ(Label(Role::Entrainement::Position),
              QStringLiteral("Question 1 sur %1").arg(Window()->Round().Count()));
    // The command was enabled without a set; having one must not change that.
    CreateAdditions(3);
    EXPECT_TRUE(form->findChild<QAction*>(Role::SEntrainer)->isEnabled());
}

// Doubles of 30..40 listed in order then drawn without replacement, and one missing second
// term of a sum of 2..3: every draw of the scripted source is known.
class PresetPracticeTest : public PracticeTest {
protected:
    // The scripted source goes into the services before the base SetUp(), so that it is in place
    // for whatever the base builds from them.
    void SetUp() override {
        services.Random = &random;
        PracticeTest::SetUp();
        TSeriesSettings s;
        // From 30 to 40 there are eleven candidates. The first draw picks among eleven and the
        // second among the ten left, so a scripted 5 after a 3 means the sixth of a list that no
        // longer holds 33.
        s.Doubles.Count = 2;
        s.Doubles.Halves = false;
        s.Doubles.Low = 30;
        s.Doubles.High = 40;
        s.Missing.Count = 1;
        // The first flag of Operations alone is on, which gives sums, and the second of Hidden
        // alone, which hides the second term. MissingTerm() reads the question by that form and
        // fails on another.
        s.Missing.Operations = {true, false, false, false};
        s.Missing.Hidden = {false, true, false};
        s.Missing.Low = 2;
        s.Missing.High = 3;
        // Unshuffled, the two doubles come first and the missing term last, so each test knows
        // which question it is answering.
        s.Options.Shuffle = false;
        SavePreset(settings, {kPreset, s});
    }
    // The radio button is checked explicitly, since one test has a set open as well, and the
    // questions must come from the preset whatever source the dialog proposes.
    void StartPreset() {
        Start([](TPracticeDialog& d) {
            d.Names->setEditText(QStringLiteral("Léa"));
            auto* presets = d.findChild<QComboBox*>(Role::Entrainement::Prereglages);
            presets->setCurrentIndex(presets->findText(QString::fromUtf8(kPreset)));
            d.findChild<QRadioButton*>(Role::Entrainement::Prereglage)->setChecked(true);
        });
    }
    // "a+?=c": its hidden term, and its result.
    std::pair<QString, QString> MissingTerm() const {
        // The scripted values name the two doubles, so the sum is read from the label and not
        // assumed. "2 + ? = 5" gives 5 - 2 = 3 as the hidden term and 5 as the result. Both terms
        // lie in 2..3, so the result lies in 4..6 and can't equal the hidden term: typing it is
        // wrong whatever was drawn.
        const QString question = Label(Role::Entrainement::Question);
        const QRegularExpressionMatch m =
            QRegularExpression(u"^([23])\u2009\\+\u2009\\?\u2009=\u2009([4-6])$"_qs)
                .match(question);
        EXPECT_TRUE(m.hasMatch()) << question.toStdString();
        return {QString::number(m.captured(2).toInt() - m.captured(1).toInt()), m.captured(2)};
    }

    static constexpr const char* kPreset = "Doubles de 30 à 40";
    TScriptedRandom random;
};

TEST_F(PresetPracticeTest, EachRoundDrawsTheSeriesAfreshInItsOwnWording) {
    random.Values = {3, 5}; // the 4th double, then the 6th of the ten left: 33, then 36
    StartPreset();
    EXPECT_EQ(Label(Role::Entrainement::Position), "Question 1 sur 3");
    EXPECT_EQ(Label(Role::Entrainement::Question), u"Double de 33\u2009=\u2009?"_qs);
    Type("66");
    EXPECT_EQ(Label(Role::Entrainement::Verdict), "Juste\u202F!");
    EXPECT_EQ(Label(Role::Entrainement::Question), u"Double de 36\u2009=\u2009?"_qs);
    // Twice 36 is 72, so this is the one mistake of the round. The verdict repeats the exercise in
    // its own wording with the result in place of the "?", and the empty answer after it leaves
    // the correction.
    Type("70");
    EXPECT_EQ(Label(Role::Entrainement::Verdict), u"Non\u202F: Double de 36\u2009=\u200972"_qs);
    Type({});
    const auto [hidden, result] = MissingTerm();
    Type(hidden);
    EXPECT_EQ(Label(Role::Entrainement::Resultat), "Résultat\u202F: 2 sur 3");
    EXPECT_EQ(Missed(), QStringList{u"Double de 36\u2009=\u200972"_qs});
    // Three questions, two right, and 0 seconds because the test's clock was not moved. The
    // apostrophe before "+ 2/3" keeps a spreadsheet from reading the field as a formula.
    EXPECT_TRUE(Results().endsWith(";Léa;Doubles de 30 à 40;3;2;0;'+ 2/3\r\n"))
        << Results().toStdString();

    // The mistakes are those of this draw.
    QTest::mouseClick(Control<QPushButton>(Role::Entrainement::Refaire), Qt::LeftButton);
    // Only the missed question comes back, with the same number: redoing the mistakes asks what
    // was missed and does not draw the preset again.
    EXPECT_EQ(Label(Role::Entrainement::Position), "Question 1 sur 1");
    EXPECT_EQ(Label(Role::Entrainement::Question), u"Double de 36\u2009=\u2009?"_qs);
    Type("72");
    EXPECT_EQ(Label(Role::Entrainement::Resultat), "Résultat\u202F: 1 sur 1");

    // "Recommencer" draws again: the 1st double, then the 1st of the ten left.
    random.Values = {0, 0};
    QTest::mouseClick(Control<QPushButton>(Role::Entrainement::Recommencer), Qt::LeftButton);
    EXPECT_EQ(Label(Role::Entrainement::Position), "Question 1 sur 3");
    EXPECT_EQ(Label(Role::Entrainement::Question), u"Double de 30\u2009=\u2009?"_qs);
    Type("60");
    EXPECT_EQ(Label(Role::Entrainement::Question), u"Double de 31\u2009=\u2009?"_qs);
    Type("62");
    const auto [hiddenAgain, resultAgain] = MissingTerm();
    Type(resultAgain); // the result is not the hidden term
    EXPECT_EQ(Label(Role::Entrainement::Verdict),
              "Non\u202F: " + Label(Role::Entrainement::Question).replace('?', hiddenAgain));
    Type({});
    EXPECT_EQ(Label(Role::Entrainement::Resultat), "Résultat\u202F: 2 sur 3");
    // The file holds the rounds in the order they ended: the first pass, its redo, then the fresh
    // draw. Both mentions of the preset are its bare name, as the reader gives the redo mark
    // apart, in Redo.
    const auto table = ReadRoundResults(ResultsFilePath());
    ASSERT_EQ(table.Rounds.size(), 3U);
    EXPECT_EQ(table.Rounds[2].Source, kPreset);
    EXPECT_TRUE(table.Rounds[1].Redo);
    EXPECT_EQ(table.Rounds[1].Source, kPreset);
    EXPECT_FALSE(table.Rounds[2].Redo) << "a fresh draw is a first pass";
    // The file has "'+ 2/3"; the reader takes off the guarding apostrophe.
    EXPECT_EQ(table.Rounds[2].PerOperation, "+ 2/3") << "a double is a sum";
}

// Read aloud, a series' exercise is said in its own wording.
TEST_F(PresetPracticeTest, ReadAloudSaysTheSeriesWording) {
    // The same draws as in the test above, so the first question is the double of 33.
    random.Values = {3, 5};
    Start([](TPracticeDialog& d) {
        auto* presets = d.findChild<QComboBox*>(Role::Entrainement::Prereglages);
        presets->setCurrentIndex(presets->findText(QString::fromUtf8(kPreset)));
        d.findChild<QRadioButton*>(Role::Entrainement::Prereglage)->setChecked(true);
        d.ReadAloudBox->setChecked(true);
    });
    ASSERT_FALSE(voice.Sentences.isEmpty());
    EXPECT_EQ(voice.Last(), QStringLiteral("Double de 33"));
    // Tells the window that the sentence has been said to its end.
    voice.Finish();
    // The right answer is 66, so the correction is spoken, and it must keep the series' wording
    // too.
    Type("60");
    EXPECT_TRUE(voice.Last().startsWith(QStringLiteral("Non\u202F: Double de 33")))
        << voice.Last().toStdString();
}

// A preset practised last is offered again, the user's own one even under a shipped one's name;
// the set practised last leaves the choice to the tab shown.
TEST_F(PresetPracticeTest, TheChosenPresetIsRemembered) {
    const std::string shippedName = ShippedPresets().front().Name;
    // Two entries of the list now bear the same name. The user's own one has default settings,
    // which ask nothing, and that is how the test tells below which of the two was practised.
    SavePreset(settings, {shippedName, {}});
    // The user's own presets are listed after the shipped ones.
    const auto own = [name = QString::fromStdString(shippedName)](const QComboBox* presets) {
        // No break: the last match wins, and the user's presets come after the shipped ones.
        // findText() would give the first match, the shipped preset.
        int at = -1;
        for (int i = 0; i < presets->count(); ++i)
            if (presets->itemText(i) == name)
                at = i;
        return at;
    };
    CreateAdditions(2);
    StartPreset();
    Start([&](TPracticeDialog& d) {
        auto* presets = d.findChild<QComboBox*>(Role::Entrainement::Prereglages);
        EXPECT_TRUE(d.findChild<QRadioButton*>(Role::Entrainement::Prereglage)->isChecked());
        EXPECT_EQ(presets->currentText(), kPreset);
        EXPECT_EQ(d.Source(), TQuestionSource::Preset);
        // Checks that the two entries are distinct before the test relies on choosing the second.
        ASSERT_GT(own(presets), presets->findText(QString::fromStdString(shippedName)));
        presets->setCurrentIndex(own(presets)); // the user's own "CP..."
        EXPECT_EQ(presets->currentText(), QString::fromStdString(shippedName));
    });
    // A preset without exercises leads straight to the end screen, with a remark and no list of
    // mistakes, instead of an empty question.
    EXPECT_EQ(Label(Role::Entrainement::Resultat), "Résultat\u202F: 0 sur 0")
        << "the own preset asks nothing";
    EXPECT_EQ(Label(Role::Entrainement::Remarques), "Ce préréglage ne demande aucun exercice.");
    EXPECT_FALSE(Control<QListWidget>(Role::Entrainement::Erreurs)->isVisibleTo(Window()));
    Start([&](TPracticeDialog& d) {
        auto* presets = d.findChild<QComboBox*>(Role::Entrainement::Prereglages);
        // The name alone can't tell the two entries apart, so this shows that the choice
        // remembered also says whose preset it was.
        EXPECT_EQ(presets->currentIndex(), own(presets)) << "not the shipped one";
        d.FromSet->setChecked(true);
    });
    EXPECT_EQ(Label(Role::Entrainement::Question), ShownQuestion(0));
    // Two things are remembered apart: the source, now the set, and the entry of the preset list,
    // which stays on the user's own one although it was not used for the last round.
    Start([&](TPracticeDialog& d) {
        EXPECT_TRUE(d.FromSet->isChecked());
        auto* presets = d.findChild<QComboBox*>(Role::Entrainement::Prereglages);
        EXPECT_EQ(presets->currentIndex(), own(presets));
    });
}

// One round with each kind of answer: the first right, the second wrong, the third given up. Hence
// 1 right of 3 and two lines to see again.
TEST_F(PracticeTest, ARoundTypedKeyByKey) {
    CreateAdditions(3);
    StartAs(QStringLiteral("Léa"));
    auto* field = Control<QLineEdit>(Role::Entrainement::Reponse);
    EXPECT_EQ(field->accessibleName(), "Réponse");
    EXPECT_TRUE(field->hasFocus());
    EXPECT_EQ(Label(Role::Entrainement::Position), "Question 1 sur 3");
    EXPECT_EQ(Label(Role::Entrainement::Question), ShownQuestion(0));
    EXPECT_GT(Control<QLabel>(Role::Entrainement::Question)->font().pointSize(), 20);
    EXPECT_FALSE(Control<QWidget>(Role::Entrainement::Temps)->isVisibleTo(Window()));
    EXPECT_FALSE(Control<QLabel>(Role::Entrainement::TempsRestant)->isVisibleTo(Window()))
        << "nothing counts down without a limit";

    // The letter and the plus are dropped, and so is the minus, which comes after a digit. What is
    // left is "12".
    QTest::keyClicks(field, "a+1-2");
    EXPECT_EQ(field->text(), "12") << "digits and a leading minus only";
    field->clear();

    Type(Answer(0));
    EXPECT_EQ(Label(Role::Entrainement::Verdict), "Juste\u202F!");
    EXPECT_EQ(Label(Role::Entrainement::Position), "Question 2 sur 3");
    EXPECT_EQ(Label(Role::Entrainement::Question), ShownQuestion(1));
    EXPECT_TRUE(field->text().isEmpty());

    // One more digit makes the answer wrong whatever the solution: 7 becomes 79.
    Type(Answer(1) + "9");
    EXPECT_EQ(Label(Role::Entrainement::Verdict),
              "Non\u202F: " + ShownQuestion(1).replace(QChar('?'), Answer(1)));
    // The pupil's own entry stays in view, struck out, beside the correction.
    EXPECT_EQ(Label(Role::Entrainement::Saisie), Answer(1) + "9");
    EXPECT_TRUE(Control<QLabel>(Role::Entrainement::Saisie)->font().strikeOut());
    EXPECT_TRUE(Control<QPushButton>(Role::Entrainement::Continuer)->isVisibleTo(Window()));
    EXPECT_EQ(Label(Role::Entrainement::Position), "Question 2 sur 3") << "the question stays";
    // While a correction is shown, Enter in the empty field goes on to the next question; it is
    // not taken for an answer.
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(Label(Role::Entrainement::Position), "Question 3 sur 3");
    EXPECT_TRUE(Label(Role::Entrainement::Verdict).isEmpty());

    // The clock moves just once in this round, so the duration on the end screen, 1 min 12 s, and
    // the 72 of the file both come from here.
    clock.Advance(72s);
    QTest::mouseClick(Control<QPushButton>(Role::Entrainement::JeNeSaisPas), Qt::LeftButton);
    EXPECT_EQ(Label(Role::Entrainement::Verdict),
              "Non\u202F: " + ShownQuestion(2).replace(QChar('?'), Answer(2)));
    QTest::keyClick(field, Qt::Key_Return);

    EXPECT_EQ(Label(Role::Entrainement::Resultat), "Résultat\u202F: 1 sur 3");
    EXPECT_EQ(Label(Role::Entrainement::Duree), "en 1 min 12 s");
    EXPECT_EQ(Label(Role::Entrainement::ARevoir), "À revoir\u202F:");
    EXPECT_EQ(Missed(), QStringList({ShownQuestion(1).replace(QChar('?'), Answer(1)),
                                     ShownQuestion(2).replace(QChar('?'), Answer(2))}));
    EXPECT_TRUE(Control<QPushButton>(Role::Entrainement::Refaire)->isEnabled());

    // The file did not exist before this round. Its first write must put the byte order mark and
    // the header in front, then the round's own line.
    const QByteArray bytes = Results();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"
                                 "date;prénom;source;questions;justes;secondes;par opération\r\n"));
    EXPECT_TRUE(bytes.endsWith(";Léa;série;3;1;72;'+ 1/3\r\n")) << bytes.toStdString();
    // One line end after the header and one after the round: no blank line is left at the end.
    EXPECT_EQ(bytes.count('\n'), 2);
}

// A second Enter lands on the next question's empty field: it waits for an answer. A pupil who
// does not know says so, and is corrected as after a wrong answer.
TEST_F(PracticeTest, ADoubleEnterWaitsForTheAnswerAndJeNeSaisPasIsCorrected) {
    CreateAdditions(2);
    StartAs(QStringLiteral("Léa"));
    auto* field = Control<QLineEdit>(Role::Entrainement::Reponse);
    auto* dontKnow = Control<QPushButton>(Role::Entrainement::JeNeSaisPas);
    auto* continueButton = Control<QPushButton>(Role::Entrainement::Continuer);
    EXPECT_EQ(dontKnow->text(), "Je ne sais pas");
    EXPECT_EQ(dontKnow->accessibleName(), "Je ne sais pas");
    EXPECT_TRUE(dontKnow->isVisibleTo(Window()));
    QTest::keyClicks(field, Answer(0));
    QTest::keyClick(field, Qt::Key_Return);
    // The first Enter answered question 1 and emptied the field. This one finds nothing typed and
    // must be ignored, or a nervous pupil would miss question 2 without seeing it.
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(Label(Role::Entrainement::Position), "Question 2 sur 2");
    EXPECT_EQ(Label(Role::Entrainement::Verdict), "Juste\u202F!");
    EXPECT_EQ(Window()->Round().Answers().size(), 1U) << "the second Enter answered nothing";
    EXPECT_FALSE(Window()->Correcting());

    // Giving up counts as a wrong answer: the same correction, the same place in the list of
    // mistakes. Only the struck-out entry is absent.
    QTest::mouseClick(dontKnow, Qt::LeftButton);
    ASSERT_TRUE(Window()->Correcting());
    EXPECT_EQ(Label(Role::Entrainement::Verdict),
              "Non\u202F: " + ShownQuestion(1).replace(QChar('?'), Answer(1)));
    EXPECT_FALSE(Control<QLabel>(Role::Entrainement::Saisie)->isVisibleTo(Window()))
        << "nothing was typed";
    EXPECT_FALSE(dontKnow->isVisibleTo(Window()));
    EXPECT_TRUE(continueButton->isVisibleTo(Window()));
    // The mouse click went to a button, yet the keyboard must still work from the field.
    EXPECT_TRUE(field->hasFocus()) << "Enter goes on from the correction";
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(Label(Role::Entrainement::Resultat), "Résultat\u202F: 1 sur 2");
    EXPECT_EQ(Missed(), QStringList{ShownQuestion(1).replace(QChar('?'), Answer(1))});
    EXPECT_TRUE(Results().endsWith(";Léa;série;2;1;0;'+ 1/2\r\n")) << Results().toStdString();
}

// The next pupil types over the last one's name: the field opens with it selected, and the round
// is filed under the new name alone.
TEST_F(PracticeTest, TheNextPupilsNameReplacesTheLastOne) {
    CreateAdditions(1);
    // Two rounds are started and neither is finished: each is stopped by the next Start(). Their
    // names are remembered all the same, and the results file gets nothing from them.
    StartAs(QStringLiteral("Noé"));
    StartAs(QStringLiteral("Léa"));
    Start([](TPracticeDialog& d) {
        EXPECT_EQ(d.focusWidget(), d.Names) << "the name is typed first";
        EXPECT_EQ(d.Names->lineEdit()->text(), "Léa");
        EXPECT_EQ(d.Names->lineEdit()->selectedText(), "Léa");
        // Typing over a selection replaces it; if the name were not selected, the field would end
        // up holding both names.
        TypeText(d.Names, QStringLiteral("Zoé"));
        EXPECT_EQ(d.Name(), "Zoé");
    });
    Type(Answer(0));
    ASSERT_EQ(Label(Role::Entrainement::Resultat), "Résultat\u202F: 1 sur 1");
    const auto table = ReadRoundResults(ResultsFilePath());
    ASSERT_EQ(table.Rounds.size(), 1U) << "the rounds stopped before their end are not filed";
    EXPECT_EQ(table.Rounds[0].Name, "Zoé");
    Start([](TPracticeDialog& d) {
        EXPECT_EQ(d.Names->lineEdit()->selectedText(), "Zoé");
        // Noé, Léa and Zoé: a name is remembered when its round starts, not when it ends.
        EXPECT_EQ(d.Names->count(), 3);
    });
}

// A preset's name too long for the closed list ends in "…", whole in its tooltip; one that fits
// is shown whole.
TEST_F(PracticeTest, ALongPresetsNameEndsInAnEllipsis) {
    Start([](TPracticeDialog& d) {
        TElidingComboBox* presets = d.Presets;
        ASSERT_GT(presets->count(), 1);
        int longest = 0;
        // Looks for the longest name by its number of characters, from entry 1 on, as entry 0 is
        // the first candidate.
        for (int i = 1; i < presets->count(); ++i)
            if (presets->itemText(i).size() > presets->itemText(longest).size())
                longest = i;
        presets->setCurrentIndex(longest);
        const QString full = presets->currentText();
        EXPECT_EQ(presets->toolTip(), full);
        // Half the width of the text can't show it whole in any font, so the cut is certain
        // without a size fixed in the test.
        presets->setFixedWidth(presets->fontMetrics().horizontalAdvance(full) / 2);
        const QString cut = presets->ShownText();
        ASSERT_TRUE(cut.endsWith(QStringLiteral("…"))) << cut.toStdString();
        // Takes off the "…" and any blank before it. The rest must be the beginning of the name,
        // which rules out a cut in the middle or at the front.
        EXPECT_TRUE(full.startsWith(cut.chopped(1).trimmed())) << cut.toStdString();
        // setFixedWidth() had set the minimum and the maximum alike. Both are lifted before the
        // list is given its hinted width plus that of the whole name, room enough for the arrow
        // and the margins.
        presets->setMinimumWidth(0);
        presets->setMaximumWidth(QWIDGETSIZE_MAX);
        presets->setFixedWidth(presets->sizeHint().width() +
                               presets->fontMetrics().horizontalAdvance(full));
        EXPECT_EQ(presets->ShownText(), full);
        d.FromSet->setChecked(true);
    });
}

// A name typed over the one selected, accented letters and all, whether the keyboard gives
// "é" as a key or through its input method (a dead key then "e"): the list's completion of a
// name already given ("Léa" after its "L") never eats the letters typed after it.
TEST_F(PracticeTest, ANameTypedOverTheSelectedOneKeepsItsAccents) {
    CreateAdditions(1);
    StartAs(QStringLiteral("Léa"));
    StartAs(QStringLiteral("Noé"));
    // The same name by both roads: key events carrying "é", then an input method's composition.
    for (const bool composed : {false, true}) {
        Start([composed](TPracticeDialog& d) {
            QLineEdit* field = d.Names->lineEdit();
            EXPECT_EQ(field->selectedText(), field->text());
            field->selectAll();
            // "L" begins a name already in the list, so the completion may add the rest of "Léa"
            // as a selection. The letters that follow must take the place of that proposal.
            TypeText(d.Names, QStringLiteral("L"));
            if (composed) {
                // A preedit text: the accent is shown in the field but isn't part of its text yet.
                // The next event has an empty preedit, which clears it, and commits "é" in its
                // place.
                QInputMethodEvent dead(QStringLiteral("\u00B4"), {});
                QApplication::sendEvent(field, &dead);
                QInputMethodEvent accent;
                accent.setCommitString(QStringLiteral("é"));
                QApplication::sendEvent(field, &accent);
            } else {
                TypeText(d.Names, QStringLiteral("é"));
            }
            TypeText(d.Names, QStringLiteral("a"));
            EXPECT_EQ(d.Name(), "Léa") << composed;
        });
        // The right answer ends the round of one question, so the name can be checked in the file
        // too, as the last line.
        Type(Answer(0));
        ASSERT_EQ(Label(Role::Entrainement::Resultat), "Résultat\u202F: 1 sur 1");
        const auto table = ReadRoundResults(ResultsFilePath());
        ASSERT_FALSE(table.Rounds.empty());
        EXPECT_EQ(table.Rounds.back().Name, "Léa") << composed;
        // Makes "Noé" the last name again, so that the second turn also types "L" over another
        // pupil's name. This round is stopped by the next Start() and is not filed.
        StartAs(QStringLiteral("Noé"));
    }
}

// Many mistakes: the end keeps the window's size, the score large, "À revoir" a list in reading
// type that scrolls, and the buttons below it in reach; the window fits a small screen.
TEST_F(PracticeTest, TheEndOfARoundWithManyMistakesKeepsTheWindowsSize) {
    CreateAdditions(40);
    StartAs(QStringLiteral("Tom"));
    QApplication::processEvents();
    // The size before any answer, the reference for the end screen and for the redo.
    const QSize opened = Window()->size();
    EXPECT_TRUE(Fits(opened, kSmallScreen)) << opened.width() << "×" << opened.height();
    const QRect screen = Window()->screen()->availableGeometry();
    // The frame includes the title bar and borders, so this compares what the window really takes
    // with the screen of the machine running the test, besides the classroom's size above.
    EXPECT_TRUE(Fits(Window()->frameGeometry().size(), screen.size()))
        << Window()->frameGeometry().width() << "×" << Window()->frameGeometry().height() << " on "
        << screen.width() << "×" << screen.height();
    auto* field = Control<QLineEdit>(Role::Entrainement::Reponse);
    QStringList corrected;
    for (std::size_t i = 0; i < 40; ++i) {
        // The corrected line is noted while its question is at hand; the list must later give the
        // same forty lines in the same order.
        corrected << ShownQuestion(i).replace(QChar('?'), Answer(i));
        QTest::mouseClick(Control<QPushButton>(Role::Entrainement::JeNeSaisPas), Qt::LeftButton);
        QTest::keyClick(field, Qt::Key_Return);
    }
    ASSERT_EQ(Label(Role::Entrainement::Resultat), "Résultat\u202F: 0 sur 40");
    QApplication::processEvents();
    EXPECT_EQ(Window()->size(), opened);
    // A layout can't shrink below this hint. If the forty lines counted in it, the window would be
    // forced to grow.
    EXPECT_TRUE(Fits(Window()->minimumSizeHint(), kSmallScreen));

    auto* list = Control<QListWidget>(Role::Entrainement::Erreurs);
    EXPECT_EQ(Missed(), corrected);
    EXPECT_EQ(list->accessibleName(), "À revoir");
    EXPECT_LE(list->font().pointSizeF(), 20.0) << "reading type, not the display's";
    EXPECT_GT(Control<QLabel>(Role::Entrainement::Resultat)->font().pointSizeF(),
              list->font().pointSizeF() * 1.5)
        << "the score large";
    // A scroll bar with a maximum of 0 has nothing to scroll, which would mean that the list had
    // taken the height of all its lines.
    EXPECT_GT(list->verticalScrollBar()->maximum(), 0) << "forty lines scroll";
    const QRect listArea = InWindow(list);
    EXPECT_TRUE(Window()->rect().contains(listArea));
    for (const char* name : {Role::Entrainement::Refaire, Role::Entrainement::Recommencer,
                             Role::Entrainement::Fermer}) {
        auto* button = Control<QPushButton>(name);
        EXPECT_TRUE(button->isVisible()) << name;
        EXPECT_TRUE(Window()->rect().contains(InWindow(button))) << name;
        // In window coordinates y grows downwards, so a top beyond the list's bottom is below it.
        // With the check before it, the button is neither covered by the list nor pushed out of
        // the window.
        EXPECT_GT(InWindow(button).top(), listArea.bottom()) << name << " below the list";
    }

    QTest::mouseClick(Control<QPushButton>(Role::Entrainement::Refaire), Qt::LeftButton);
    EXPECT_EQ(Label(Role::Entrainement::Position), "Question 1 sur 40");
    QApplication::processEvents();
    EXPECT_EQ(Window()->size(), opened);
    // The redo is still under way when the test ends. Without this, closing the window would put
    // up a question that nobody answers.
    Window()->ConfirmStop = [] { return true; };
}

// A long line corrected wraps within the window; "Continuer" keeps its margin from the edges, at
// the window's size as at its smallest.
TEST_F(PracticeTest, ALongCorrectionWrapsAndContinueKeepsItsMargin) {
    // One long sentence with its answer after the "@". The text is far wider than a line of the
    // window in display type, so the correction has to wrap.
    form->OpenExerciseFile(Write("pattes.zfo",
                                 "Combien de pattes ont ensemble trois araignées, deux "
                                 "fourmis, un scarabée et quatre oiseaux du jardin "
                                 "derrière l'école ?@44\r\n"));
    StartAs(QStringLiteral("Zoé"));
    QApplication::processEvents();
    const QSize opened = Window()->size();
    // The file's answer is 44, so this brings up the correction, the longest text the window has
    // to show here.
    Type("40");
    ASSERT_TRUE(Window()->Correcting());
    QApplication::processEvents();
    EXPECT_EQ(Window()->size(), opened);
    EXPECT_TRUE(Fits(Window()->minimumSizeHint(), kSmallScreen));
    auto* verdict = Control<QLabel>(Role::Entrainement::Verdict);
    EXPECT_TRUE(Window()->rect().contains(InWindow(verdict)));
    auto* continueButton = Control<QPushButton>(Role::Entrainement::Continuer);
    // The size as opened, then the least that the layout allows, where a button is first squeezed
    // against the edge.
    for (const QSize size : {opened, Window()->minimumSizeHint()}) {
        Window()->resize(size);
        QApplication::processEvents();
        const QRect area = InWindow(continueButton);
        // adjusted() moves each side inwards by 12 pixels; the button must lie wholly within what
        // is left.
        EXPECT_TRUE(Window()
                        ->rect()
                        .adjusted(kEdgeMargin, kEdgeMargin, -kEdgeMargin, -kEdgeMargin)
                        .contains(area))
            << size.width() << "×" << size.height() << ": " << area.x() << "," << area.y() << " "
            << area.width() << "×" << area.height();
    }
}

// Escape then Enter keeps the round: the question's default answer is "Non".
TEST_F(PracticeTest, EscapeThenEnterKeepsTheRound) {
    CreateAdditions(2);
    StartAs(QStringLiteral("Léa"));
    auto* field = Control<QLineEdit>(Role::Entrainement::Reponse);
    bool asked = false;
    // Set before Escape is pressed: the message box runs its own event loop inside the key event,
    // and the timer fires there.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        asked = true;
        EXPECT_EQ(box->objectName(), Role::Entrainement::Arreter);
        EXPECT_EQ(box->text(), "Arrêter l’entraînement\u202F?");
        // Enter presses the default button. If it were "Oui", Escape followed by a hasty Enter
        // would lose the round.
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
        QTest::keyClick(box, Qt::Key_Return);
    });
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_TRUE(asked);
    EXPECT_TRUE(Window()->isVisible());
    // An answer is still taken and leads to the next question, so the refused stop left the
    // round's state as it was.
    Type(Answer(0));
    EXPECT_EQ(Label(Role::Entrainement::Position), "Question 2 sur 2") << "the round goes on";

    // The flag is cleared so that the second box has to prove that it came too. This time "Oui" is
    // clicked.
    asked = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        asked = true;
        box->button(QMessageBox::Yes)->click();
    });
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_TRUE(asked);
    EXPECT_FALSE(Window()->isVisible());
    // One question had been answered, but the round was stopped: nothing at all is written, not
    // even the header.
    EXPECT_FALSE(QFile::exists(ResultsFilePath()));
}

TEST_F(PracticeTest, RedoTheMistakesUntilNoneIsMissed) {
    CreateAdditions(4);
    StartAs(QStringLiteral("Tom"));
    for (std::size_t i = 0; i < 4; ++i) {
        // Questions 0 and 2 are answered right, 1 and 3 wrong. "-1" can be typed, since a leading
        // minus is allowed, and the test counts on no addition having it as its solution.
        Type(i % 2 == 0 ? Answer(i) : QStringLiteral("-1"));
        // A wrong answer stops on its correction, where the empty answer goes on; after a right
        // one the next question is already there.
        if (Window()->Correcting())
            Type({});
    }
    ASSERT_EQ(Label(Role::Entrainement::Resultat), "Résultat\u202F: 2 sur 4");
    QTest::mouseClick(Control<QPushButton>(Role::Entrainement::Refaire), Qt::LeftButton);
    EXPECT_EQ(Label(Role::Entrainement::Position), "Question 1 sur 2");
    const QStringList redo{ShownQuestion(1), ShownQuestion(3)};
    // The redo holds questions 1 and 3 in an order that the test does not presume. It looks at
    // which came first and answers accordingly.
    EXPECT_TRUE(redo.contains(Label(Role::Entrainement::Question)));
    const QString first = Label(Role::Entrainement::Question);
    const std::size_t firstIndex = first == ShownQuestion(1) ? 1 : 3;
    // The first is now answered right and the second missed again, which leaves one mistake for
    // the next redo.
    Type(Answer(firstIndex));
    Type("-1");
    Type({});
    EXPECT_EQ(Label(Role::Entrainement::Resultat), "Résultat\u202F: 1 sur 2");
    QTest::mouseClick(Control<QPushButton>(Role::Entrainement::Refaire), Qt::LeftButton);
    EXPECT_EQ(Label(Role::Entrainement::Position), "Question 1 sur 1");
    // The question still missed is the other one of 1 and 3: 4 - 1 = 3 and 4 - 3 = 1.
    Type(Answer(4 - firstIndex));
    EXPECT_EQ(Label(Role::Entrainement::Resultat), "Résultat\u202F: 1 sur 1");
    // Without a mistake there is nothing to redo.
    EXPECT_FALSE(Control<QPushButton>(Role::Entrainement::Refaire)->isEnabled());
    EXPECT_EQ(Results().count('\n'), 4) << "the header and one line per round";
    const auto table = ReadRoundResults(ResultsFilePath());
    ASSERT_EQ(table.Rounds.size(), 3U);
    EXPECT_EQ(table.Rounds[0].Questions, 4);
    EXPECT_EQ(table.Rounds[1].Questions, 2);
    EXPECT_EQ(table.Rounds[2].Right, 1);
    // The two rounds of "Refaire les erreurs" say so; the first pass does not.
    EXPECT_FALSE(table.Rounds[0].Redo);
    EXPECT_TRUE(table.Rounds[1].Redo);
    EXPECT_TRUE(table.Rounds[2].Redo);
    EXPECT_EQ(table.Rounds[1].Source, "série");
    // In the file a redo is told by a suffix to its source. The reader turns it back into the Redo
    // flag and the bare "série" checked just above.
    EXPECT_TRUE(Results().endsWith(";Tom;série (refaire les erreurs);1;1;0;'+ 1/1\r\n"))
        << Results().toStdString();

    // Goes back to the whole set and not to the last redo: four questions, the first of the set at
    // the front.
    QTest::mouseClick(Control<QPushButton>(Role::Entrainement::Recommencer), Qt::LeftButton);
    EXPECT_EQ(Label(Role::Entrainement::Position), "Question 1 sur 4");
    EXPECT_EQ(Label(Role::Entrainement::Question), ShownQuestion(0));
    for (std::size_t i = 0; i < 4; ++i)
        Type(Answer(i));
    ASSERT_EQ(Label(Role::Entrainement::Resultat), "Résultat\u202F: 4 sur 4");
    const auto again = ReadRoundResults(ResultsFilePath());
    ASSERT_EQ(again.Rounds.size(), 4U);
    EXPECT_FALSE(again.Rounds[3].Redo) << "\"Recommencer\" is a first pass again";
}

TEST_F(PracticeTest, ATimedOutQuestionCountsWrong) {
    CreateAdditions(2);
    // An empty name and five seconds a question. The round is filed without a name, hence the two
    // semicolons in a row at the end of this test.
    StartAs({}, 5);
    auto* bar = Control<TCountdownBar>(Role::Entrainement::Temps);
    auto* left = Control<QLabel>(Role::Entrainement::TempsRestant);
    EXPECT_TRUE(bar->isVisibleTo(Window()));
    EXPECT_GT(bar->height(), 0) << "a bar the pupil sees";
    EXPECT_TRUE(Window()->rect().contains(InWindow(bar)));
    EXPECT_TRUE(left->isVisibleTo(Window()));
    EXPECT_EQ(left->accessibleName(), "Temps restant");
    EXPECT_EQ(left->text(), "0:05");
    // Half of the five seconds. The bar shows the exact fraction, 0.5, while the label rounds 2.5
    // s up to 3, so that it does not reach 0:00 before the time is really out.
    clock.Advance(2500ms);
    Window()->Tick();
    EXPECT_DOUBLE_EQ(bar->Fraction(), 0.5);
    EXPECT_EQ(left->text(), "0:03") << "whole seconds rounded up, as the séance shows them";
    EXPECT_EQ(bar->accessibleName(), "0:03");
    // Exactly five seconds in all: the limit itself already counts as out of time.
    clock.Advance(2500ms);
    Window()->Tick();
    EXPECT_TRUE(Label(Role::Entrainement::Verdict).startsWith("Temps écoulé\u202F: "));
    EXPECT_FALSE(bar->isVisibleTo(Window()));
    EXPECT_FALSE(left->isVisibleTo(Window())) << "no time runs on a correction";
    clock.Advance(60s); // reading the correction takes no time of the next question
    // Leaves the correction. The next question starts with its full five seconds, although a
    // minute has gone by since the last one ended.
    Type({});
    EXPECT_EQ(Label(Role::Entrainement::Position), "Question 2 sur 2");
    EXPECT_TRUE(left->isVisibleTo(Window()));
    EXPECT_EQ(left->text(), "0:05");
    // One second is left, so the question must still be open.
    clock.Advance(4s);
    Window()->Tick();
    EXPECT_FALSE(Window()->Correcting());
    EXPECT_EQ(left->text(), "0:01");
    Type(Answer(1));
    EXPECT_EQ(Label(Role::Entrainement::Resultat), "Résultat\u202F: 1 sur 2");
    // The round's duration counts everything, the reading included: 5 s timed out, 60 s on the
    // correction and 4 s on the second question make 69.
    EXPECT_TRUE(Results().endsWith(";;série;2;1;69;'+ 1/2\r\n")) << Results().toStdString();
}

// A number is typed as digits only; a line asking for a word takes any text, compared exactly.
TEST_F(PracticeTest, FileLinesCompareAsTheirAnswersAndLinesWithoutOneAreSkipped) {
    // Five lines, of which "sans réponse" has no "@" and so no answer: four questions are asked
    // and the end screen mentions the line left out. Two lines are sums or products and take
    // digits; the two others ask for words.
    const QString path = Write("capitales.zfo", "7x8=?@?=56\r\nCapitale ?@Paris\r\nsans réponse\r\n"
                                                "Fleuve ?@la Loire\r\n3+4=?@?=7\r\n");
    form->OpenExerciseFile(path);
    // The name holds the separator of the file and its quote, the two characters that force a
    // field to be quoted.
    StartAs(QStringLiteral("Zoé; \"Zo\""));
    EXPECT_EQ(Label(Role::Entrainement::Question), u"7\u2009×\u20098\u2009=\u2009?"_qs);
    // The letters don't enter a number's field, so 56 is submitted and is right.
    Type("a56b");
    EXPECT_EQ(Label(Role::Entrainement::Question), "Capitale ?") << "the letters were not taken";
    // Two blanks and Enter in a word's field are like an empty answer: the question stays and the
    // verdict is still that of the one before.
    Type("  ");
    EXPECT_EQ(Label(Role::Entrainement::Verdict), "Juste\u202F!") << "blanks are no answer";
    Control<QLineEdit>(Role::Entrainement::Reponse)->clear();
    // The case differs from "Paris", and words are compared exactly.
    Type("paris");
    EXPECT_EQ(Label(Role::Entrainement::Verdict), "Non\u202F: Capitale Paris");
    Type({});
    EXPECT_EQ(Label(Role::Entrainement::Question), "Fleuve ?");
    Type("la Loire");
    EXPECT_EQ(Label(Role::Entrainement::Question), u"3\u2009+\u20094\u2009=\u2009?"_qs);
    Type("8a");
    EXPECT_EQ(Control<QLineEdit>(Role::Entrainement::Reponse)->text(), QString()) << "correcting";
    EXPECT_EQ(Label(Role::Entrainement::Verdict), u"Non\u202F: 3\u2009+\u20094\u2009=\u20097"_qs);
    Type({});
    EXPECT_EQ(Label(Role::Entrainement::Resultat), "Résultat\u202F: 2 sur 4");
    EXPECT_EQ(Label(Role::Entrainement::Remarques), "1 ligne(s) sans réponse laissée(s) de côté");
    // Shows the two mistakes in the order asked, each in its corrected form.
    EXPECT_EQ(Missed(), QStringList({"Capitale Paris", u"3\u2009+\u20094\u2009=\u20097"_qs}));
    // The name is quoted as a whole with its inner quotes doubled. The tally counts the sum apart
    // from the product, and "?" gathers the lines that ask for words: "Paris" missed and "la
    // Loire" right make 1/2.
    EXPECT_TRUE(
        Results().endsWith(";\"Zoé; \"\"Zo\"\"\";capitales.zfo;4;2;0;'+ 0/1 x 1/1 ? 1/2\r\n"))
        << Results().toStdString();
}

// A line separator inside a file's line (the memo's stand-in for a paragraph mark) keeps the
// line whole: one question, not a line without an answer and a question cut short.
TEST_F(PracticeTest, ALineSeparatorInsideALineKeepsItOneQuestion) {
    form->OpenExerciseFile(
        Write("sauts.zfo", u"7x8=?@?=56\r\nPattes\u2029d'une araignée ?@8\r\n"_qs.toUtf8()));
    StartAs(QStringLiteral("Zoé"));
    // Cut at the separator, the second line would have given "Pattes", without an answer, and a
    // question beginning in the middle. Two questions and no remark show that it was not.
    EXPECT_EQ(Label(Role::Entrainement::Position), "Question 1 sur 2");
    Type("56");
    // The file's U+2029 is shown as U+2028, which breaks the line inside the label without
    // starting another paragraph.
    EXPECT_EQ(Label(Role::Entrainement::Question), u"Pattes\u2028d'une araignée ?"_qs);
    Type("8");
    EXPECT_EQ(Label(Role::Entrainement::Resultat), "Résultat\u202F: 2 sur 2");
    EXPECT_FALSE(Control<QLabel>(Role::Entrainement::Remarques)->isVisibleTo(Window()));
    EXPECT_FALSE(Control<QListWidget>(Role::Entrainement::Erreurs)->isVisibleTo(Window()))
        << "nothing to see again";
}

// Escape and the window's close button ask during a round; a finished round closes at once.
TEST_F(PracticeTest, EscapeOrClosingAsksAndAStoppedRoundIsNotRecorded) {
    CreateAdditions(2);
    StartAs(QStringLiteral("Léa"));
    int asked = 0;
    // Refuses the first two requests and agrees to the third, so the counter shows both that each
    // attempt asks and that it asks once.
    Window()->ConfirmStop = [&] { return ++asked == 3; };
    QTest::keyClick(Control<QLineEdit>(Role::Entrainement::Reponse), Qt::Key_Escape);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(Window()->isVisible());
    EXPECT_FALSE(Window()->close()) << "the title bar's button, refused";
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(Window()->isVisible());
    Type(Answer(0));
    QTest::keyClick(Control<QLineEdit>(Role::Entrainement::Reponse), Qt::Key_Escape);
    EXPECT_EQ(asked, 3);
    EXPECT_FALSE(Window()->isVisible());
    // The first question was answered before the stop, and still no file is made.
    EXPECT_FALSE(QFile::exists(ResultsFilePath()));

    StartAs(QStringLiteral("Léa"));
    // Would agree if asked, and would count it. The counter staying at 3 after close() proves that
    // no question was put.
    Window()->ConfirmStop = [&] { return ++asked > 0; };
    Type(Answer(0));
    Type(Answer(1));
    EXPECT_TRUE(Window()->close());
    EXPECT_EQ(asked, 3) << "nothing to ask once the round is over";
    EXPECT_TRUE(QFile::exists(ResultsFilePath()));
}

// Closing the program closes the practice window with it, asking first during a round.
TEST_F(PracticeTest, ClosingTheProgramAsksDuringARoundAndClosesThePracticeWindow) {
    CreateAdditions(2);
    StartAs(QStringLiteral("Léa"));
    bool stop = false;
    int asked = 0;
    Window()->ConfirmStop = [&] {
        ++asked;
        return stop;
    };
    // close() returns false when the closing is refused. A no to the practice window's question
    // must hold back the main window too, and leave both open.
    EXPECT_FALSE(form->close());
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(Window()->isVisible());
    stop = true;
    EXPECT_TRUE(form->close());
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(Window()->isVisible());
    EXPECT_FALSE(QFile::exists(ResultsFilePath()));
}

TEST_F(PracticeTest, TheDialogRemembersTheNamesAndTheTime) {
    CreateAdditions(1);
    StartAs(QStringLiteral("Léa"), 30);
    StartAs(QStringLiteral("Tom"), 0);
    // The names are listed with the latest first, Tom then Léa, and the time is that of the last
    // round: 0, not the 30 seconds before it.
    Start([](TPracticeDialog& d) {
        EXPECT_EQ(d.Name(), "Tom");
        EXPECT_EQ(d.Names->count(), 2);
        EXPECT_EQ(d.Names->itemText(1), "Léa");
        EXPECT_EQ(d.SecondsPerQuestion(), 0);
        EXPECT_TRUE(d.FromSet->isChecked());
        EXPECT_FALSE(d.FromFile->isEnabled());
    });
}

// The round is not recorded, and says so; it is kept, past its window, and written before the
// next round once the file can be written.
TEST_F(PracticeTest, AFailedRecordIsReportedAndWrittenBeforeTheNextRound) {
    CreateAdditions(1);
    StartAs(QStringLiteral("Léa"));
    const QString results = ResultsFilePath();
    // A folder that bears the results file's name makes the write fail whatever rights the test
    // runs with; taking rights away would not stop an administrator's account.
    ASSERT_TRUE(QDir().mkpath(results + "/blocked")); // a folder where the file goes
    Type(Answer(0));
    EXPECT_EQ(Label(Role::Entrainement::Resultat), "Résultat\u202F: 1 sur 1");
    // The message names the file and the cause, and tells that the round is kept for the next
    // time.
    EXPECT_EQ(report.Shown, QStringList{"La série n'a pas été enregistrée dans " + results +
                                        "\u202F: c'est un dossier. Elle sera enregistrée à la fin "
                                        "de la prochaine série."});
    ASSERT_TRUE(QDir(results).removeRecursively());
    // Start() closes the window of Léa's round before it opens Tom's, so the unsaved round has to
    // live somewhere other than in that window.
    StartAs(QStringLiteral("Tom"));
    Type(Answer(0));
    EXPECT_EQ(report.Shown.size(), 1) << "nothing more to report";
    // Léa's round comes first: the waiting one is written ahead of the new one, which keeps the
    // file in the order of play.
    const auto table = ReadRoundResults(results);
    ASSERT_EQ(table.Rounds.size(), 2U);
    EXPECT_EQ(table.Rounds[0].Name, "Léa");
    EXPECT_EQ(table.Rounds[1].Name, "Tom");
}

// A named pipe that nobody reads where the results go: the round ends at once, and says that it
// was not recorded and why.
TEST_F(PracticeTest, ANamedPipeForTheResultsIsRefusedAtTheRoundsEnd) {
    CreateAdditions(1);
    StartAs(QStringLiteral("Léa"));
    const QString results = ResultsFilePath();
    // Opening a named pipe to write blocks until somebody opens it to read. The kind of file has
    // to be known before it is opened that way, or the window would hang at the end of the round.
    ASSERT_EQ(::mkfifo(QFile::encodeName(results).constData(), 0644), 0);
    Type(Answer(0));
    EXPECT_EQ(Label(Role::Entrainement::Resultat), "Résultat\u202F: 1 sur 1");
    EXPECT_EQ(report.Shown, QStringList{"La série n'a pas été enregistrée dans " + results +
                                        "\u202F: ce n'est pas un fichier ordinaire. Elle sera "
                                        "enregistrée à la fin de la prochaine série."});
}

// Read aloud: the question when it appears, the correction after a wrong answer, R again; the
// time starts once the question has been said.
TEST_F(PracticeTest, ReadAloudSaysTheQuestionsAndTheCorrections) {
    CreateAdditions(2);
    Start([](TPracticeDialog& d) {
        d.Names->setEditText(QStringLiteral("Léa"));
        d.Seconds->setValue(5);
        d.ReadAloudBox->setChecked(true);
    });
    // The first exercise of the set, at index 1; its terms give the sentence that the voice should
    // say.
    const TOperation& first = form->ExerciseSet().Operations[1];
    const QString said = QStringLiteral("%1 plus %2").arg(first.Operand1).arg(first.Operand2);
    ASSERT_EQ(voice.Sentences, QStringList{said});
    EXPECT_TRUE(Control<QPushButton>(Role::Entrainement::Repeter)->isVisibleTo(Window()));
    // An hour goes by while the sentence is still being said. The limit of five seconds must not
    // have started.
    clock.Advance(1h);
    Window()->Tick();
    EXPECT_TRUE(Window()->Round().Answers().empty()) << "no time runs before it is said";
    voice.Finish();
    // In a number's field R is a command: it repeats the sentence and leaves no letter behind.
    QTest::keyClick(Control<QLineEdit>(Role::Entrainement::Reponse), Qt::Key_R);
    EXPECT_EQ(voice.Sentences, QStringList({said, said}));
    EXPECT_TRUE(Control<QLineEdit>(Role::Entrainement::Reponse)->text().isEmpty());
    // One too many, so the correction is spoken: the same sentence after "Non", completed by the
    // result.
    Type(QString::number(first.Solution + 1));
    EXPECT_EQ(voice.Last(), QStringLiteral("Non\u202F: ") + said +
                                QStringLiteral(" égale %1").arg(first.Solution));
    Control<QPushButton>(Role::Entrainement::Repeter)->click();
    // The question twice, then the correction twice: the button repeats what was said last, not
    // the question.
    EXPECT_EQ(voice.Sentences.size(), 4) << "the correction once more";
    QTest::keyClick(Control<QLineEdit>(Role::Entrainement::Reponse), Qt::Key_Return);
    const TOperation& second = form->ExerciseSet().Operations[2];
    EXPECT_EQ(voice.Last(), QStringLiteral("%1 plus %2").arg(second.Operand1).arg(second.Operand2));
    // The second question is being said, so its time is still whole. It starts with Finish()
    // below, and five seconds later the question, the last one, is timed out.
    EXPECT_EQ(Window()->Round().Remaining(), 5s);
    voice.Finish();
    clock.Advance(5s);
    Window()->Tick();
    EXPECT_TRUE(Window()->Round().Finished()) << "the time ran once said";
}

// Reading aloud chosen with a voice is kept while there is none to read with, for when it is back.
TEST_F(PracticeTest, ReadAloudIsKeptWhileThereIsNoVoice) {
    CreateAdditions(2);
    Start([](TPracticeDialog& d) { d.ReadAloudBox->setChecked(true); });
    // The box opens unchecked without a voice, and the round is started that way. That must not
    // overwrite the wish stored by the round before, which the third dialog shows again.
    voice.Present = false;
    Start([](TPracticeDialog& d) { EXPECT_FALSE(d.ReadAloudBox->isChecked()); });
    voice.Present = true;
    bool kept = false;
    Start([&](TPracticeDialog& d) { kept = d.ReadAloudBox->isChecked(); });
    EXPECT_TRUE(kept);
}

TEST_F(PracticeTest, SilentUnlessAskedFor) {
    CreateAdditions(1);
    StartAs(QStringLiteral("Léa"), 5);
    EXPECT_TRUE(voice.Sentences.isEmpty());
    EXPECT_FALSE(Control<QPushButton>(Role::Entrainement::Repeter)->isVisibleTo(Window()));
    // Nothing is to be said, so the time runs as soon as the question appears and there is no
    // sentence to wait for.
    clock.Advance(5s);
    Window()->Tick();
    EXPECT_TRUE(Window()->Round().Finished());
}

// Read aloud, R is a letter in a word's field ("Paris") and asks to hear again only in a number's
// field; Ctrl+R and "Répéter" ask it wherever the focus is.
TEST_F(PracticeTest, RRepeatsOnlyInANumbersField) {
    form->OpenExerciseFile(Write("capitales.zfo", "Capitale ?@Paris\r\n7x8=?@?=56\r\n"));
    Start([](TPracticeDialog& d) {
        d.Names->setEditText(QStringLiteral("Zoé"));
        d.ReadAloudBox->setChecked(true);
    });
    // A window's shortcut works only while the window is active, which the platform might not have
    // made it yet.
    QApplication::setActiveWindow(Window()); // Ctrl+R is the window's
    voice.Finish();
    ASSERT_EQ(voice.Sentences.size(), 1);
    const QString capital = voice.Sentences.front();
    auto* field = Control<QLineEdit>(Role::Entrainement::Reponse);
    // The capital R is in the middle of the word on purpose: it must be typed like the other
    // letters and make nothing be said.
    QTest::keyClicks(field, QStringLiteral("PaRis"));
    EXPECT_EQ(field->text(), "PaRis");
    EXPECT_EQ(voice.Sentences.size(), 1) << "a letter of the answer";
    // With Ctrl the command works in a word's field too, and what was typed so far stays.
    QTest::keyClick(field, Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(voice.Sentences, QStringList({capital, capital}));
    EXPECT_EQ(field->text(), "PaRis");
    field->clear();
    Type(QStringLiteral("Paris"));
    EXPECT_EQ(Label(Role::Entrainement::Verdict), "Juste\u202F!");

    // The right answer led to the second question, whose sentence is the third one said:
    // "Capitale" twice, then the product.
    const QString product = voice.Last();
    QTest::keyClick(field, Qt::Key_R);
    EXPECT_EQ(voice.Sentences.size(), 4) << "R in a number's field";
    EXPECT_EQ(voice.Last(), product);
    EXPECT_TRUE(field->text().isEmpty());
    auto* repeat = Control<QPushButton>(Role::Entrainement::Repeter);
    // With the focus on the button, R alone does nothing, while Ctrl+R and a click each add a
    // sentence: five, then six.
    repeat->setFocus();
    QTest::keyClick(repeat, Qt::Key_R);
    EXPECT_EQ(voice.Sentences.size(), 4) << "R is no command away from the field";
    QTest::keyClick(repeat, Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(voice.Sentences.size(), 5);
    QTest::mouseClick(repeat, Qt::LeftButton);
    EXPECT_EQ(voice.Sentences.size(), 6);
    EXPECT_EQ(voice.Last(), product);
}

// Without the voice, Ctrl+R says nothing and R is typed as any letter would be.
TEST_F(PracticeTest, WithoutTheVoiceCtrlRSaysNothing) {
    form->OpenExerciseFile(Write("capitales.zfo", "Capitale ?@Rome\r\n"));
    StartAs(QStringLiteral("Zoé"));
    QApplication::setActiveWindow(Window());
    auto* field = Control<QLineEdit>(Role::Entrainement::Reponse);
    // Without reading aloud Ctrl+R says nothing, and it must not leave a letter in the field
    // either: the answer reads "Rome" and not "rRome".
    QTest::keyClick(field, Qt::Key_R, Qt::ControlModifier);
    QTest::keyClicks(field, QStringLiteral("Rome"));
    EXPECT_TRUE(voice.Sentences.isEmpty());
    EXPECT_EQ(field->text(), "Rome");
}

// The dialog fits a small classroom screen, whatever the length of a preset's name.
TEST_F(PracticeTest, TheDialogFitsASmallScreen) {
    // A list that took the width of its longest entry would stretch the dialog far beyond the
    // screen with this name.
    SavePreset(settings, {"CE2, période 3 : tables de multiplication de 2 à 9 dans le désordre, "
                          "puis divisions exactes par 2, 3, 4 et 5, puis compléments à 100 par "
                          "dizaines et par unités, pour le groupe des rapides du mardi matin",
                          {}});
    CreateAdditions(1);
    Start([](TPracticeDialog& d) {
        EXPECT_TRUE(Fits(d.minimumSizeHint(), kSmallScreen))
            << d.minimumSizeHint().width() << "×" << d.minimumSizeHint().height();
        EXPECT_TRUE(Fits(d.size(), kSmallScreen)) << d.width() << "×" << d.height();
        auto* presets = d.findChild<QComboBox*>(Role::Entrainement::Prereglages);
        // The list is mapped into the dialog's coordinates; it must lie inside and not be cut off
        // at an edge.
        EXPECT_TRUE(d.rect().contains(QRect(presets->mapTo(&d, QPoint()), presets->size())));
    });
}

// Two pupils over two days, and a line broken by hand between them.
const QByteArray kResults = "\xEF\xBB\xBF"
                            "date;prénom;source;questions;justes;secondes;par opération\r\n"
                            "2026-03-02T09:15:00+01:00;Léa;série;10;8;60;+ 8/10\r\n"
                            "2026-03-02T09:20:00+01:00;Tom;tables.zfo;10;5;100;x 5/10\r\n"
                            "2026-03-02T09:2\r\n"
                            "2026-03-04T10:00:00+01:00;Léa;série;4;4;12;+ 4/4\r\n"
                            "2026-03-04T10:05:00+01:00;Léa;série;6;3;42;+ 3/6\r\n";

// Adds a fixture for the results file and readers for the progress window's parts. It builds on
// the practice tests because some of its tests play a round, or make a set, before they look at
// the progress.
class ProgressTest : public PracticeTest {
protected:
    // Writes the fixture, then opens the window by the menu. A test that wants other rounds must
    // set the fixture before this call; an empty one leaves the results file as it is, absent or
    // written by a round just played.
    TProgressWindow* Open() {
        if (!fixture.isEmpty()) {
            EXPECT_TRUE(WriteFile(ResultsFilePath(), fixture));
        }
        form->findChild<QAction*>(Role::ProgresMenu)->trigger();
        auto* window = dynamic_cast<TProgressWindow*>(form->Progress());
        EXPECT_NE(window, nullptr);
        if (window) {
            EXPECT_TRUE(window->isVisible());
            // The scripted dialogs take the place of the file dialog, so that an export is
            // answered without a window and its requests can be checked.
            window->ExportDialog.SetBackend(&exportDialogs);
        }
        return window;
    }
    // Does for the progress window what Control() does for the practice window.
    template <class T> T* Of(TProgressWindow* window, const char* name) const {
        auto* part = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(part, nullptr) << name;
        return part;
    }
    // The text as displayed, read from the model, so the row need not be in view.
    static QString Cell(QTableView* table, int row, int column) {
        return table->model()->index(row, column).data().toString();
    }
    // Looks a series up by its name, which is also what the legend would show. The cast holds
    // because both kinds drawn here, lines and scatter marks, are XY series.
    static QXYSeries* Series(TProgressWindow* window, const QString& name) {
        for (QAbstractSeries* series : window->Chart->chart()->series())
            if (series->name() == name)
                return static_cast<QXYSeries*>(series);
        ADD_FAILURE() << "no series " << name.toStdString();
        return nullptr;
    }
    // The chart's series by name, as (day, value) points.
    static QList<QPointF> Points(TProgressWindow* window, const QString& name) {
        // A missing series has been reported by Series(); the empty list then lets the test go on
        // to its next checks.
        QXYSeries* series = Series(window, name);
        return series ? series->points() : QList<QPointF>();
    }
    static QStringList SeriesNames(TProgressWindow* window) {
        QStringList names;
        for (QAbstractSeries* series : window->Chart->chart()->series())
            names << series->name();
        return names;
    }
    // The days' axis: a label on each day it names.
    static QCategoryAxis* DaysAxis(TProgressWindow* window) {
        // The chart is expected to have one horizontal axis. Null stands for none, or for one that
        // isn't made of named days, so callers check it.
        const auto axes = window->Chart->chart()->axes(Qt::Horizontal);
        EXPECT_EQ(axes.size(), 1);
        return axes.isEmpty() ? nullptr : qobject_cast<QCategoryAxis*>(axes.front());
    }
    // The chart's x of a day: days since 1970-01-01, counted by QDate.
    static double Day(const QDate& date) { return double(date.toJulianDay() - 2440588); }
    // QDate counts Julian days, and 2440588 is that of 1970-01-01: "1970-01-02" gives 1. Adding
    // the same number turns a point's x back into a date, which the label tests do.
    static double Day(const char* iso) {
        return Day(QDate::fromString(QString::fromLatin1(iso), Qt::ISODate));
    }

    // Each test works on its own copy and may replace or clear it before Open().
    QByteArray fixture = kResults;
    TScriptedDialogs exportDialogs;
};

TEST_F(ProgressTest, ChartAndTableOfAFixtureFile) {
    TProgressWindow* window = Open();
    ASSERT_NE(window, nullptr);
    auto* names = Of<QComboBox>(window, Role::Progres::Prenom);
    ASSERT_EQ(names->count(), 3);
    EXPECT_EQ(names->itemText(0), "Tous");
    EXPECT_EQ(names->itemText(1), "Léa");
    EXPECT_EQ(names->itemText(2), "Tom");
    EXPECT_EQ(names->currentIndex(), 0) << "nobody practised yet: all of them";
    // The fixture has five lines after its header. "2026-03-02T09:2" breaks off in the middle of
    // the date, so four rounds are left, on 2 and 4 March.
    EXPECT_EQ(Of<QLabel>(window, Role::Progres::Resume)->text(),
              "4 série(s) sur 2 jour(s) · 1 ligne(s) illisible(s) du fichier laissée(s) de côté");

    auto* table = Of<QTableView>(window, Role::Progres::Tableau);
    ASSERT_EQ(table->model()->rowCount(), 4);
    // The file goes from the oldest to the newest, the table the other way round.
    EXPECT_EQ(Cell(table, 0, 0), "04/03/2026 10:05") << "newest first";
    EXPECT_EQ(Cell(table, 3, 0), "02/03/2026 09:15");
    EXPECT_EQ(Cell(table, 2, 1), "Tom");
    EXPECT_EQ(Cell(table, 2, 2), "tables.zfo");
    EXPECT_EQ(Cell(table, 2, 5), "50 %");
    // The file has 100 seconds; the table shows them as minutes and seconds.
    EXPECT_EQ(Cell(table, 2, 6), "1 min 40 s");
    EXPECT_EQ(Cell(table, 2, 7), "x 5/10");

    // All of them: a line of score a pupil. Léa: 8 of 10 on day one, 7 of 10 on day two.
    EXPECT_EQ(Points(window, "Léa"),
              (QList<QPointF>{{Day("2026-03-02"), 80.0}, {Day("2026-03-04"), 70.0}}));
    EXPECT_EQ(Points(window, "Tom"), (QList<QPointF>{{Day("2026-03-02"), 50.0}}));

    // Léa alone: her score, and her median time: 6 s a question, then 3 and 7 s.
    const QString score = QStringLiteral("Score (% de justes)");
    const QString time = QStringLiteral("Secondes par question (médiane)");
    names->setCurrentIndex(1);
    // A day's score puts its rounds together: on 4 March 4 of 4 and 3 of 6 make 7 of 10, 70 %. The
    // mean of the two percentages would be 75.
    EXPECT_EQ(Points(window, score),
              (QList<QPointF>{{Day("2026-03-02"), 80.0}, {Day("2026-03-04"), 70.0}}));
    // The time of a round is its seconds over its questions: 60/10 = 6 on the first day, then 12/4
    // = 3 and 42/6 = 7, whose median is 5.
    EXPECT_EQ(Points(window, time),
              (QList<QPointF>{{Day("2026-03-02"), 6.0}, {Day("2026-03-04"), 5.0}}));

    // Tom has a single round: the table shrinks to it, and 100 seconds for ten questions give 10.
    names->setCurrentIndex(2);
    ASSERT_EQ(table->model()->rowCount(), 1);
    EXPECT_EQ(Cell(table, 0, 1), "Tom");
    EXPECT_EQ(Points(window, score), (QList<QPointF>{{Day("2026-03-02"), 50.0}}));
    EXPECT_EQ(Points(window, time), (QList<QPointF>{{Day("2026-03-02"), 10.0}}));
}

// The chart's titles, labels and legend are laid out before its first paint: painted once, and
// what that paint left is the whole chart, as a full repaint draws it. Another pupil, one paint.
TEST_F(ProgressTest, TheChartIsPaintedOnceAndWhole) {
    ASSERT_TRUE(WriteFile(ResultsFilePath(), fixture));
    // Built directly and not by the menu, so that the paint counter can be put in place before the
    // window is shown for the first time.
    TProgressWindow window{TResultsFile(ResultsFilePath()), QString()};
    // Counts the paint events that reach the object it filters. It returns false, so the events go
    // on and the chart is painted as usual.
    struct TPaints : QObject {
        int Count = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            Count += event->type() == QEvent::Paint ? 1 : 0;

            return false;
        }
    } paints;
    // A graphics view draws its scene on its viewport, so that is where its paint events arrive.
    window.Chart->viewport()->installEventFilter(&paints);
    window.show();
    // Several turns of the event loop, so that a layout done late, and the second paint it would
    // cause, falls within the count.
    for (int i = 0; i < 10; ++i)
        QApplication::processEvents();
    EXPECT_EQ(paints.Count, 1);
    QScreen* screen = window.screen();
    const QImage first = screen->grabWindow(window.winId()).toImage();
    // repaint() paints at once. If the first paint had left out a title or part of the legend, the
    // two grabs would differ.
    window.Chart->viewport()->repaint();
    EXPECT_EQ(screen->grabWindow(window.winId()).toImage(), first)
        << "the first paint drew the chart whole";

    // The forced repaint was counted too, so the count starts afresh for the change of pupil.
    paints.Count = 0;
    window.Names->setCurrentIndex(2);
    for (int i = 0; i < 10; ++i)
        QApplication::processEvents();
    EXPECT_EQ(paints.Count, 1);
}

// A window that goes while shown, another pupil just chosen, lays out the header of its table
// of many rows on the way: the rounds it counts are gone by then, and it must not read them.
TEST_F(ProgressTest, AShownWindowGoesCleanly) {
    fixture = "date;prénom;source;questions;justes;secondes;par opération\n";
    // One round a day for 4,000 days, so the table has thousands of rows when it is destroyed.
    for (int day = 0; day < 4000; ++day)
        fixture += QDate(2010, 1, 1).addDays(day).toString(Qt::ISODate).toUtf8() +
                   "T09:00:00+02:00;Léa;série;100;5;300;\n";
    ASSERT_TRUE(WriteFile(ResultsFilePath(), fixture));
    // The window has a parent and a unique_ptr. Deleting it here takes it out of the parent's
    // children, so the form does not delete it again.
    auto window =
        std::make_unique<TProgressWindow>(TResultsFile(ResultsFilePath()), QString(), form.get());
    window->show();
    // No events are processed between this change and the destruction, so the table still has its
    // layout to do when the window goes.
    window->Names->setCurrentIndex(1);
    ASSERT_EQ(window->Table->model()->rowCount(), 4000);
    window.reset();
    SUCCEED() << "the sanitizers saw no read of rounds already gone";
}

// "Progrès…" over a named pipe that nobody writes: refused at once, the file named.
TEST_F(ProgressTest, ANamedPipeForTheResultsIsRefused) {
    // Cleared so that no ordinary file is written where the pipe goes. The menu is used directly,
    // since Open() expects a window and here none must come.
    fixture.clear();
    const QString results = ResultsFilePath();
    // Opening a pipe to read blocks until somebody opens it to write, and this runs in the
    // window's own thread: the refusal has to come before the open.
    ASSERT_EQ(::mkfifo(QFile::encodeName(results).constData(), 0644), 0);
    form->findChild<QAction*>(Role::ProgresMenu)->trigger();
    EXPECT_EQ(form->Progress(), nullptr);
    EXPECT_EQ(report.Shown, QStringList{"Impossible d'ouvrir le fichier " + results +
                                        "\u202F: ce n'est pas un fichier ordinaire."});
}

// A file of an earlier version, with names a spreadsheet would take for formulas, dates that are
// no day, and a round written since: names and counts show as typed, the dates are counted
// apart, and the export guards every such field.
TEST_F(ProgressTest, FormulaNamesShowAsTypedAndImpossibleDatesAreCounted) {
    // "=1+1" is written bare, while "'@Tom" and "'- 3/5" carry the guarding apostrophe. The reader
    // must take both forms, and the table must show neither with an apostrophe.
    fixture = "\xEF\xBB\xBF"
              "date;prénom;source;questions;justes;secondes;par opération\r\n"
              "2026-03-02T09:15:00+01:00;=1+1;série;10;8;60;+ 8/10\r\n"
              "9999-99-99T09:00:00+01:00;Léa;série;10;8;60;+ 8/10\r\n"
              "2026-02-30T09:00:00+01:00;Léa;série;10;8;60;x 8/10\r\n"
              "2026-03-03T09:15:00+01:00;'@Tom;série;5;3;30;'- 3/5\r\n"
              "2026-03-0\r\n";
    TProgressWindow* window = Open();
    ASSERT_NE(window, nullptr);
    auto* names = Of<QComboBox>(window, Role::Progres::Prenom);
    ASSERT_EQ(names->count(), 3);
    const QStringList listed{names->itemText(1), names->itemText(2)};
    // Compared as a set: how a list sorts "=" against "@" is not what this test is about.
    EXPECT_EQ(QSet<QString>(listed.begin(), listed.end()), (QSet<QString>{"=1+1", "@Tom"}));
    // Two counts: the date cut short makes one unreadable line, and month 99 and 30 February make
    // two whole lines with an impossible date. The last two are Léa's, and so her name is missing
    // from the list.
    EXPECT_EQ(Of<QLabel>(window, Role::Progres::Resume)->text(),
              "2 série(s) sur 2 jour(s) · 1 ligne(s) illisible(s) du fichier laissée(s) de côté · "
              "2 ligne(s) à la date impossible laissée(s) de côté");
    auto* table = Of<QTableView>(window, Role::Progres::Tableau);
    ASSERT_EQ(table->model()->rowCount(), 2);
    EXPECT_EQ(Cell(table, 0, 1), "@Tom");
    EXPECT_EQ(Cell(table, 0, 7), "- 3/5");
    EXPECT_EQ(Cell(table, 1, 1), "=1+1");
    EXPECT_EQ(Cell(table, 1, 7), "+ 8/10");

    const QString target = dir.filePath("classe.csv");
    exportDialogs.Answers = {target};
    QTest::mouseClick(Of<QPushButton>(window, Role::Progres::Exporter), Qt::LeftButton);
    // Every field that begins like a formula is guarded on the way out, also those that the file
    // had bare: "=1+1" and "+ 8/10". The one already guarded gets no second apostrophe.
    EXPECT_EQ(ReadAll(target), "\xEF\xBB\xBF"
                               "date;prénom;source;questions;justes;secondes;par opération\r\n"
                               "2026-03-03T09:15:00+01:00;'@Tom;série;5;3;30;'- 3/5\r\n"
                               "2026-03-02T09:15:00+01:00;'=1+1;série;10;8;60;'+ 8/10\r\n");
}

// 1,500 names: the 1,000 that played last are listed, and the others are summed under "Autres",
// last in the list, with their rounds and their line on the chart of all.
TEST_F(ProgressTest, PastAThousandNamesTheRestAreUnderAutres) {
    fixture = "date;prénom;source;questions;justes;secondes;par opération\n";
    // All the rounds have the same time, so their place in the file decides which is the more
    // recent: pupils 10500 to 11499 are the last thousand, 10000 to 10499 the rest.
    for (int pupil = 0; pupil < 1500; ++pupil)
        fixture += "2026-03-02T09:00:00+01:00;élève " + QByteArray::number(10000 + pupil) +
                   ";série;10;" + QByteArray::number(pupil % 11) + ";60;x 5/10\n";
    TProgressWindow* window = Open();
    ASSERT_NE(window, nullptr);
    auto* names = Of<QComboBox>(window, Role::Progres::Prenom);
    // "Tous", the thousand names, then "Autres".
    ASSERT_EQ(names->count(), 1 + 1000 + 1);
    EXPECT_EQ(names->itemText(1), "élève 10500") << "the first of those listed";
    EXPECT_EQ(names->itemText(1000), "élève 11499");
    EXPECT_EQ(names->itemText(1001), "Autres");
    EXPECT_TRUE(SeriesNames(window).contains("Autres"));
    names->setCurrentIndex(1001);
    // One round for each of the 500 names summed up here, newest first, hence 10499 at the top.
    // The rows keep the pupils' own names.
    EXPECT_EQ(Of<QTableView>(window, Role::Progres::Tableau)->model()->rowCount(), 500);
    EXPECT_EQ(Cell(Of<QTableView>(window, Role::Progres::Tableau), 0, 1), "élève 10499");
    EXPECT_EQ(Of<QLabel>(window, Role::Progres::Resume)->text(),
              "500 série(s) sur 1 jour(s) · les prénoms au-delà des 1\u202F000 plus récents");
}

TEST_F(ProgressTest, ClosingTheProgramClosesIt) {
    TProgressWindow* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(form->close());
    EXPECT_FALSE(window->isVisible());
}

TEST_F(ProgressTest, WithoutResultsNothingToShowOrExport) {
    // No fixture and no round played: there is no results file, which counts as no results and not
    // as an error.
    fixture.clear();
    TProgressWindow* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Of<QComboBox>(window, Role::Progres::Prenom)->count(), 1);
    EXPECT_EQ(Of<QTableView>(window, Role::Progres::Tableau)->model()->rowCount(), 0);
    EXPECT_EQ(Of<QLabel>(window, Role::Progres::Resume)->text(),
              "Aucune série terminée pour l'instant.");
    EXPECT_FALSE(Of<QPushButton>(window, Role::Progres::Exporter)->isEnabled());
    EXPECT_TRUE(window->Chart->chart()->series().isEmpty());
    // The axis still needs a day to show when the chart has no series.
    QCategoryAxis* days = DaysAxis(window);
    ASSERT_NE(days, nullptr);
    EXPECT_EQ(days->categoriesLabels(), QStringList{QDate::currentDate().toString("dd/MM")})
        << "today, for want of a day";
}

TEST_F(ProgressTest, ExportWritesTheRoundsShownAndAsksBeforeReplacing) {
    TProgressWindow* window = Open();
    ASSERT_NE(window, nullptr);
    Of<QComboBox>(window, Role::Progres::Prenom)->setCurrentIndex(1); // Léa
    const QString target = dir.filePath("léa.csv");
    // Léa's three rounds in the table's order, newest first, with the guard before each "+" that
    // the fixture does not have.
    const QByteArray expected = "\xEF\xBB\xBF"
                                "date;prénom;source;questions;justes;secondes;par opération\r\n"
                                "2026-03-04T10:05:00+01:00;Léa;série;6;3;42;'+ 3/6\r\n"
                                "2026-03-04T10:00:00+01:00;Léa;série;4;4;12;'+ 4/4\r\n"
                                "2026-03-02T09:15:00+01:00;Léa;série;10;8;60;'+ 8/10\r\n";
    auto* exportButton = Of<QPushButton>(window, Role::Progres::Exporter);
    // The dialog's own question, asked once: the scripted dialog answers it as Qt's would.
    exportDialogs.Answers = {target, target, target, std::nullopt};
    // Answers for the exports that meet an existing file: the second export is refused and the
    // third agreed to. The first finds no file and uses up none, and the fourth is cancelled
    // before any question.
    exportDialogs.Confirmations = {false, true};
    QTest::mouseClick(exportButton, Qt::LeftButton);
    EXPECT_TRUE(exportDialogs.Asked.empty()) << "a new file is not asked about";
    EXPECT_EQ(ReadAll(target), expected);
    ASSERT_EQ(exportDialogs.Requests.size(), 1U);
    EXPECT_TRUE(exportDialogs.Requests[0].Save);
    // The question about replacing is left to the dialog. If the window asked as well, the user
    // would have to answer twice.
    EXPECT_TRUE(exportDialogs.Requests[0].ConfirmOverwrite);
    EXPECT_EQ(exportDialogs.Requests[0].DefaultExt, "csv");
    EXPECT_EQ(exportDialogs.Requests[0].Title, "Exporter les résultats");

    // A content unlike the export, so that a refusal that wrote all the same would show.
    ASSERT_TRUE(WriteFile(target, "old"));
    QTest::mouseClick(exportButton, Qt::LeftButton);
    EXPECT_EQ(exportDialogs.Asked, std::vector<QString>{target});
    EXPECT_EQ(ReadAll(target), "old") << "not replaced when the answer is no";
    QTest::mouseClick(exportButton, Qt::LeftButton);
    EXPECT_EQ(exportDialogs.Asked.size(), 2U);
    EXPECT_EQ(ReadAll(target), expected);
    QTest::mouseClick(exportButton, Qt::LeftButton); // cancelled
    EXPECT_EQ(exportDialogs.Asked.size(), 2U);
    EXPECT_EQ(ReadAll(ResultsFilePath()), kResults) << "the pupils' file is never rewritten";
    EXPECT_TRUE(report.Shown.empty());

    // The folder "none" does not exist, so the file can't be made there.
    exportDialogs.Answers = {dir.filePath("none/x.csv")};
    QTest::mouseClick(exportButton, Qt::LeftButton);
    EXPECT_EQ(report.Shown.size(), 1) << "a failed export is reported";
}

// A name ending in ".xlsx" gives the teacher's workbook, every pupil shown; the pupils' file
// stays as it was.
TEST_F(ProgressTest, ExportWritesAWorkbookForAnXlsxName) {
    TProgressWindow* window = Open();
    ASSERT_NE(window, nullptr);
    // The extension of the chosen name decides the format; nothing else differs from the CSV
    // export.
    const QString target = dir.filePath("classe.xlsx");
    exportDialogs.Answers = {target};
    QTest::mouseClick(Of<QPushButton>(window, Role::Progres::Exporter), Qt::LeftButton);
    EXPECT_TRUE(report.Shown.empty());
    const QByteArray book = ReadAll(target);
    // A workbook of this kind is a ZIP archive, and those begin with the letters "PK".
    EXPECT_TRUE(book.startsWith("PK")) << "a zipped workbook, not a CSV table";
    EXPECT_EQ(ReadAll(ResultsFilePath()), kResults);
    EXPECT_TRUE(exportDialogs.Requests.back().Filter.contains(QStringLiteral("*.xlsx")));
}

TEST_F(ProgressTest, ARoundJustPlayedShowsForItsPupil) {
    // The fixture is cleared, or Open() would write it over the round that this test is about to
    // play.
    fixture.clear();
    CreateAdditions(2);
    StartAs(QStringLiteral("Zoé"));
    Type(Answer(0));
    Type("-1");
    Type({});
    ASSERT_EQ(Label(Role::Entrainement::Resultat), "Résultat\u202F: 1 sur 2");
    TProgressWindow* window = Open();
    ASSERT_NE(window, nullptr);
    // "Tous" is at index 0, but the window opens on the pupil who practised last, who is the one
    // likely to look.
    EXPECT_EQ(Of<QComboBox>(window, Role::Progres::Prenom)->currentText(), "Zoé")
        << "the last pupil first";
    auto* table = Of<QTableView>(window, Role::Progres::Tableau);
    ASSERT_EQ(table->model()->rowCount(), 1);
    // Column 4 holds the right answers and column 5 the score: 1 of 2, so 50 %.
    EXPECT_EQ(Cell(table, 0, 4), "1");
    EXPECT_EQ(Cell(table, 0, 5), "50 %");
    ASSERT_EQ(Points(window, "Score (% de justes)").size(), 1);
    EXPECT_EQ(Points(window, "Score (% de justes)")[0].y(), 50.0);
}

// Each day's point stands on its day's label: the label's value is the point's, and it names
// that day. Half a day on each side keeps the first and last points off the frame.
TEST_F(ProgressTest, EachPointStandsOnItsDaysLabel) {
    TProgressWindow* window = Open();
    ASSERT_NE(window, nullptr);
    Of<QComboBox>(window, Role::Progres::Prenom)->setCurrentIndex(1); // Léa
    QCategoryAxis* days = DaysAxis(window);
    ASSERT_NE(days, nullptr);
    EXPECT_EQ(days->labelsPosition(), QCategoryAxis::AxisLabelsPositionOnValue);
    // 3 March has a label though nobody played that day: the axis goes by the calendar, so the gap
    // between two points shows the real time between them.
    EXPECT_EQ(days->categoriesLabels(), (QStringList{"02/03", "03/03", "04/03"}));
    EXPECT_EQ(days->min(), Day("2026-03-02") - 0.5);
    EXPECT_EQ(days->max(), Day("2026-03-04") + 0.5);
    auto* time = Series(window, "Secondes par question (médiane)");
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->pen().style(), Qt::DashLine);
    EXPECT_TRUE(time->pointsVisible());
    for (const QString& name :
         {QStringLiteral("Score (% de justes)"), QStringLiteral("Secondes par question (médiane)")})
        for (const QPointF& point : Points(window, name)) {
            // Goes from the point back to its date: x counts days from 1970-01-01, and the Julian
            // day of that date is added again.
            const QString label =
                QDate::fromJulianDay(qint64(point.x()) + 2440588).toString("dd/MM");
            ASSERT_TRUE(days->categoriesLabels().contains(label)) << label.toStdString();
            // With labels placed on values, a category's label stands at its end value, so that
            // value has to be the point's x and not the middle of a range.
            EXPECT_EQ(days->endValue(label), point.x()) << label.toStdString();
        }
}

// Beyond ten thousand rounds the table gets the newest first and older ones as it is scrolled
// down to them; "Exporter…" writes them all.
TEST_F(ProgressTest, TheTableGetsOlderRowsAsItIsScrolled) {
    fixture = "date;prénom;source;questions;justes;secondes;par opération\n";
    // The same time for all the rounds, but the seconds are the line's number, so each row can be
    // recognised by its duration.
    for (int i = 0; i < 10500; ++i)
        fixture += "2026-03-02T09:15:00+01:00;Léa;série;10;" + QByteArray::number(i % 11) + ";" +
                   QByteArray::number(i) + ";\n";
    TProgressWindow* window = Open();
    ASSERT_NE(window, nullptr);
    auto* table = Of<QTableView>(window, Role::Progres::Tableau);
    ASSERT_EQ(table->model()->rowCount(), 10000);
    // 174 × 60 + 59 = 10,499, the number of the file's last line.
    EXPECT_EQ(Cell(table, 0, 6), "174 min 59 s") << "the newest: 10,499 s";
    // The table has to be laid out before its scroll bar has a range to go to the end of.
    QApplication::processEvents();
    // Reaching the end of the scroll bar makes the view ask its model for more rows, and the 500
    // older ones are added.
    table->verticalScrollBar()->setValue(table->verticalScrollBar()->maximum());
    ASSERT_EQ(table->model()->rowCount(), 10500);
    EXPECT_EQ(Cell(table, 10499, 6), "0 s") << "the oldest";
    EXPECT_FALSE(table->model()->canFetchMore({}));

    const QString target = dir.filePath("tous.csv");
    exportDialogs.Answers = {target};
    QTest::mouseClick(Of<QPushButton>(window, Role::Progres::Exporter), Qt::LeftButton);
    // All 10,500 rounds are in the file. The export must take them from the rounds themselves and
    // not from the rows that the table has loaded.
    EXPECT_EQ(ParseRoundResults(ReadAll(target)).Rounds.size(), 10500U);
}

// One length of history and the axis expected for it; Shape is a date format of QDate.
struct TSpanCase {
    int Days;          // from 1 September 2025, one round a day
    int Labels;        // how many the axis shows
    const char* Shape; // of a label
};

// Joins the fixture of the progress tests with a parameter, so each case opens its own window on
// its own file.
class ProgressSpanTest : public ProgressTest, public testing::WithParamInterface<TSpanCase> {};

// However many days, at most ten labels, the first day among them, a whole number of days
// apart, each on the day it names; past a year the year is named too.
TEST_P(ProgressSpanTest, LabelsStandOnWholeDays) {
    const QDate start(2025, 9, 1);
    fixture = "date;prénom;source;questions;justes;secondes;par opération\n";
    for (int day = 0; day < GetParam().Days; ++day)
        fixture += start.addDays(day).toString(Qt::ISODate).toUtf8() +
                   "T09:00:00+02:00;Léa;série;10;" + QByteArray::number(day % 11) + ";30;\n";
    TProgressWindow* window = Open();
    ASSERT_NE(window, nullptr);
    QCategoryAxis* days = DaysAxis(window);
    ASSERT_NE(days, nullptr);
    const QStringList labels = days->categoriesLabels();
    ASSERT_EQ(labels.size(), GetParam().Labels);
    // The first day has a label of its own, and the steps below are counted from it.
    EXPECT_EQ(days->endValue(labels.front()), Day(start));
    // The distance between the first two labels, which all the others must keep. With 11 days and
    // six labels, a step of 2 puts them on days 0, 2, 4, 6, 8 and 10. A single label has no step,
    // and 1 stands in unused.
    const double step = labels.size() > 1 ? days->endValue(labels[1]) - Day(start) : 1;
    for (int i = 0; i < labels.size(); ++i) {
        const double value = days->endValue(labels[i]);
        EXPECT_EQ(value, Day(start) + i * step);
        EXPECT_EQ(labels[i],
                  QDate::fromJulianDay(qint64(value) + 2440588).toString(GetParam().Shape));
    }
    // The axis goes on to the last day played even where no label falls on it, with the usual half
    // day beyond.
    EXPECT_EQ(days->max(), Day(start.addDays(GetParam().Days - 1)) + 0.5);
}

// The lengths stand on both sides of the changes: 10 days get a label each and 11 no longer do;
// 364 days are named without the year and 400 with it.
INSTANTIATE_TEST_SUITE_P(Spans, ProgressSpanTest,
                         testing::Values(TSpanCase{1, 1, "dd/MM"}, TSpanCase{7, 7, "dd/MM"},
                                         TSpanCase{10, 10, "dd/MM"}, TSpanCase{11, 6, "dd/MM"},
                                         TSpanCase{60, 10, "dd/MM"}, TSpanCase{364, 10, "dd/MM"},
                                         TSpanCase{400, 10, "dd/MM/yyyy"}),
                         [](const testing::TestParamInfo<TSpanCase>& info) {
                             // Gives names such as "11Days", since googletest accepts letters,
                             // digits and underscores in the name of a case.
                             return std::to_string(info.param.Days) + "Days";
                         });

// A first pass of 60 % and its mistakes redone: the day stays at 60 %, the redo rounds are a
// lighter mark of their own (4 right of 5), and their rows say what they were.
TEST_F(ProgressTest, RedoRoundsStandApartFromTheDaysScore) {
    fixture = "\xEF\xBB\xBF"
              "date;prénom;source;questions;justes;secondes;par opération\r\n"
              "2026-03-02T09:15:00+01:00;Léa;tables.zfo;10;6;60;x 6/10\r\n"
              "2026-03-02T09:17:00+01:00;Léa;tables.zfo (refaire les erreurs);4;3;40;x 3/4\r\n"
              "2026-03-02T09:18:00+01:00;Léa;tables.zfo (refaire les erreurs);1;1;9;x 1/1\r\n"
              "2026-03-03T09:15:00+01:00;Tom;série;10;9;30;+ 9/10\r\n";
    TProgressWindow* window = Open();
    ASSERT_NE(window, nullptr);
    auto* names = Of<QComboBox>(window, Role::Progres::Prenom);
    names->setCurrentIndex(1); // Léa
    const QString redoName = QStringLiteral("Refaire les erreurs (% de justes)");
    // Six of ten at the first pass. With the redo rounds mixed in it would be 10 of 15, about 67
    // %, and a pupil's day would look better for having made mistakes.
    EXPECT_EQ(Points(window, "Score (% de justes)"), (QList<QPointF>{{Day("2026-03-02"), 60.0}}));
    EXPECT_EQ(Points(window, "Secondes par question (médiane)"),
              (QList<QPointF>{{Day("2026-03-02"), 6.0}}))
        << "the redo rounds' time is not the day's";
    // The two redo rounds are put together: 3 + 1 right of 4 + 1, so 80 %.
    EXPECT_EQ(Points(window, redoName), (QList<QPointF>{{Day("2026-03-02"), 80.0}}));
    auto* redo = qobject_cast<QScatterSeries*>(Series(window, redoName));
    ASSERT_NE(redo, nullptr) << "marks, not a line";
    auto* score = Series(window, "Score (% de justes)");
    ASSERT_NE(score, nullptr);
    EXPECT_GT(redo->color().lightness(), score->pen().color().lightness());
    // The redo rounds stay out of the day's score but count among the rounds played.
    EXPECT_EQ(Of<QLabel>(window, Role::Progres::Resume)->text(), "3 série(s) sur 1 jour(s)");

    auto* table = Of<QTableView>(window, Role::Progres::Tableau);
    ASSERT_EQ(table->model()->rowCount(), 3);
    EXPECT_EQ(Cell(table, 0, 2), "tables.zfo (refaire les erreurs)");
    EXPECT_EQ(Cell(table, 2, 2), "tables.zfo");
    // Asks the model for the font of a row's first cell; a redo round's row is in italics.
    const auto italic = [&](int row) {
        return table->model()->index(row, 0).data(Qt::FontRole).value<QFont>().italic();
    };
    EXPECT_TRUE(italic(0));
    EXPECT_TRUE(italic(1));
    EXPECT_FALSE(italic(2));
    // The score of a redo round, in column 5, has a colour of its own, while a first pass leaves
    // that role unset and takes the table's usual one.
    EXPECT_TRUE(table->model()->index(1, 5).data(Qt::ForegroundRole).isValid());
    EXPECT_FALSE(table->model()->index(2, 5).data(Qt::ForegroundRole).isValid());

    // All of them: Léa's redo marks beside her line, out of the legend, which names the pupils.
    names->setCurrentIndex(0);
    EXPECT_EQ(Points(window, "Léa"), (QList<QPointF>{{Day("2026-03-02"), 60.0}}));
    EXPECT_EQ(Points(window, "Léa (refaire les erreurs)"),
              (QList<QPointF>{{Day("2026-03-02"), 80.0}}));
    QApplication::processEvents(); // the legend as shown
    QStringList legend;
    // Each series has a marker in the legend; the one of the redo marks is there but hidden, so
    // only the visible ones are gathered.
    for (QLegendMarker* marker : window->Chart->chart()->legend()->markers())
        if (marker->isVisible())
            legend << marker->label();
    EXPECT_EQ(legend, (QStringList{"Léa", "Tom"}));
}

// "Tous": a line of score a pupil, in the list's order, each its own colour, and a legend of
// their names; no time line (one a pupil would hide the scores).
TEST_F(ProgressTest, AllPupilsDrawALineEachWithALegendOfNames) {
    // Four pupils, one without a name, written in another order than the list's, so that the order
    // of the lines can't come from the file.
    fixture = "date;prénom;source;questions;justes;secondes;par opération\n"
              "2026-03-02T09:15:00+01:00;Zoé;série;10;7;60;+ 7/10\n"
              "2026-03-02T09:16:00+01:00;;série;10;2;60;+ 2/10\n"
              "2026-03-02T09:20:00+01:00;Léa;série;10;8;60;+ 8/10\n"
              "2026-03-03T09:20:00+01:00;Zoé;série;10;9;60;+ 9/10\n"
              "2026-03-03T09:25:00+01:00;Tom;série;4;1;60;+ 1/4\n";
    TProgressWindow* window = Open();
    ASSERT_NE(window, nullptr);
    Of<QComboBox>(window, Role::Progres::Prenom)->setCurrentIndex(0);
    const QStringList pupils{"(sans prénom)", "Léa", "Tom", "Zoé"};
    EXPECT_EQ(SeriesNames(window), pupils);
    EXPECT_EQ(Points(window, "Zoé"),
              (QList<QPointF>{{Day("2026-03-02"), 70.0}, {Day("2026-03-03"), 90.0}}));
    EXPECT_EQ(Points(window, "Tom"), (QList<QPointF>{{Day("2026-03-03"), 25.0}}));
    EXPECT_EQ(Points(window, "(sans prénom)"), (QList<QPointF>{{Day("2026-03-02"), 20.0}}));
    QApplication::processEvents(); // the legend as shown
    QStringList legend;
    QSet<QRgb> colors;
    for (QLegendMarker* marker : window->Chart->chart()->legend()->markers()) {
        EXPECT_TRUE(marker->isVisible());
        legend << marker->label();
    }
    // The colours go into a set, where two pupils with the same one would count once and the size
    // would fall short.
    for (const QString& pupil : pupils)
        colors.insert(Series(window, pupil)->pen().color().rgb());
    EXPECT_EQ(legend, pupils);
    EXPECT_EQ(colors.size(), pupils.size()) << "a colour a pupil";
    EXPECT_EQ(window->Chart->chart()->axes(Qt::Vertical).size(), 1) << "the score's only";
    EXPECT_EQ(Of<QLabel>(window, Role::Progres::Resume)->text(), "5 série(s) sur 2 jour(s)");

    // "Tous" is 0, and the round without a name has an entry of its own at 1, so Zoé is at 4. With
    // one pupil chosen the second vertical axis, for the seconds, comes back.
    Of<QComboBox>(window, Role::Progres::Prenom)->setCurrentIndex(4); // Zoé
    EXPECT_EQ(window->Chart->chart()->axes(Qt::Vertical).size(), 2) << "score and seconds";
    EXPECT_EQ(Of<QLabel>(window, Role::Progres::Resume)->text(), "2 série(s) sur 2 jour(s)");
}

// Four thousand days on a chart some hundreds of pixels wide: each span of days keeps its
// lowest and highest points, so the line keeps its extremes with a fraction of the points.
TEST_F(ProgressTest, ManyDaysKeepTheirExtremesWithFewerPoints) {
    const QDate start(2010, 1, 1);
    fixture = "date;prénom;source;questions;justes;secondes;par opération\n";
    for (int day = 0; day < 4000; ++day) {
        const QByteArray date = start.addDays(day).toString(Qt::ISODate).toUtf8();
        // The scores run from 20 to 80 % but for two days: 0 on day 1234 and 100 on day 2345. A
        // thinning that averaged, or took every nth day, would lose those two.
        fixture += date + "T09:00:00+02:00;Léa;série;100;" +
                   QByteArray::number(day == 1234   ? 0
                                      : day == 2345 ? 100
                                                    : 20 + day % 61) +
                   ";300;\n";
        // Every other day its mistakes redone: 1 to 4 right of 5, none on one day, all on another.
        if (day % 2 == 0)
            fixture += date + "T09:10:00+02:00;Léa;série (refaire les erreurs);5;" +
                       QByteArray::number(day == 3000  ? 0
                                          : day == 700 ? 5
                                                       : 1 + day % 4) +
                       ";30;\n";
    }
    TProgressWindow* window = Open();
    ASSERT_NE(window, nullptr);
    Of<QComboBox>(window, Role::Progres::Prenom)->setCurrentIndex(1);
    auto* score = Series(window, "Score (% de justes)");
    ASSERT_NE(score, nullptr);
    const QList<QPointF> points = score->points();
    // Far fewer than the 4,000 days, but not so few that the line would lose its shape.
    EXPECT_LE(points.size(), 1000);
    EXPECT_GE(points.size(), 250);
    EXPECT_TRUE(points.contains(QPointF(Day(start.addDays(1234)), 0.0)));
    EXPECT_TRUE(points.contains(QPointF(Day(start.addDays(2345)), 100.0)));
    // Where a span keeps its lowest and its highest point, the two must go in by date; highest
    // first would draw the line backwards.
    EXPECT_TRUE(std::is_sorted(points.begin(), points.end(),
                               [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); }));
    // The first and the last day are kept too, so the line spans the whole period.
    EXPECT_EQ(points.front().x(), Day(start));
    EXPECT_EQ(points.back().x(), Day(start.addDays(3999)));
    EXPECT_FALSE(score->pointsVisible()) << "no marker on points a pixel apart";
    auto* time = Series(window, "Secondes par question (médiane)");
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->pen().style(), Qt::SolidLine) << "nor dashes";
    const QList<QPointF> marks = Points(window, "Refaire les erreurs (% de justes)");
    // There are 2,000 days with a redo, and a mark takes more width than a point of the line, so
    // fewer of them have room.
    EXPECT_LE(marks.size(), 300) << "marks nine pixels wide are fewer still";
    EXPECT_GE(marks.size(), 75);
    // Days 3000 and 700 are both even, so each has its redo round, and theirs are the two
    // extremes, 0 and 5 right of 5.
    EXPECT_TRUE(marks.contains(QPointF(Day(start.addDays(3000)), 0.0)));
    EXPECT_TRUE(marks.contains(QPointF(Day(start.addDays(700)), 100.0)));
    // 4,000 first passes and 2,000 redo rounds: the summary counts the rounds of the file,
    // whatever the chart left out.
    EXPECT_EQ(Of<QLabel>(window, Role::Progres::Resume)->text(), "6000 série(s) sur 4000 jour(s)");
}

} // namespace
