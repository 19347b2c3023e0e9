#include "CountdownBar.h"
#include "PracticeDialog.h"
#include "PracticeWindow.h"
#include "PresetFiles.h"
#include "ProgressWindow.h"
#include "ResultsFile.h"
#include "ScriptedDialogs.h"
#include "ScriptedRandom.h"
#include "SeanceFixture.h"
#include "ShippedPresets.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QLineEdit>
#include <QLineSeries>
#include <QRadioButton>
#include <QTableView>

namespace {

using namespace std::chrono_literals;

// The results go to a data folder under a home of the test's own.
class PracticeTest : public SeanceTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        oldHome = qgetenv("HOME");
        qputenv("HOME", home.path().toLocal8Bit());
        SeanceTest::SetUp();
    }
    void TearDown() override {
        SeanceTest::TearDown();
        qputenv("HOME", oldHome);
    }

    // F7, then the dialog as choose leaves it, then "Commencer".
    void Start(const std::function<void(TPracticeDialog&)>& choose = {}) {
        const bool again = Window() != nullptr;
        if (again) {
            Window()->ConfirmStop = [] { return true; };
            Window()->close();
        }
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = dynamic_cast<TPracticeDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            seen = true;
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
        QApplication::processEvents();
    }
    void StartAs(const QString& name, int seconds = 0) {
        Start([&](TPracticeDialog& d) {
            d.Names->setEditText(name);
            d.Seconds->setValue(seconds);
        });
    }

    TPracticeWindow* Window() const { return form->Practice(); }
    template <class T> T* Control(const char* name) const {
        auto* control = Window()->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    QString Label(const char* name) const { return Control<QLabel>(name)->text(); }

    // Typed key by key into the answer field, then Enter.
    void Type(const QString& answer) {
        auto* field = Control<QLineEdit>(Role::Entrainement::Reponse);
        QTest::keyClicks(field, answer);
        QTest::keyClick(field, Qt::Key_Return);
    }
    QString Answer(std::size_t index) const {
        return form->Exercises.Operations[index + 1].Solution == 0
                   ? QStringLiteral("0")
                   : QString::number(form->Exercises.Operations[index + 1].Solution);
    }
    QString ShownQuestion(std::size_t index) const {
        return CoreText(QuestionsOfSet(form->Exercises).at(index).Shown);
    }
    QByteArray Results() const { return ReadAll(ResultsFilePath()); }

    QTemporaryDir home;
    QByteArray oldHome;
};

// The shipped presets are always there to practise: the command never waits for a set or a file.
TEST_F(PracticeTest, WithNothingElseThePresetsArePractised) {
    EXPECT_TRUE(form->findChild<QAction*>(Role::SEntrainer)->isEnabled());
    SavePreset({"Mes tables", {}});
    const std::vector<TSeriesPreset> shipped = ShippedPresets();
    ASSERT_FALSE(shipped.empty());
    Start([&](TPracticeDialog& d) {
        EXPECT_FALSE(d.FromSet->isEnabled());
        EXPECT_FALSE(d.FromFile->isEnabled());
        auto* fromPreset = d.findChild<QRadioButton*>(Role::Entrainement::Prereglage);
        EXPECT_TRUE(fromPreset->isChecked());
        // Each round draws the preset afresh, as its caption says.
        EXPECT_EQ(fromPreset->text(), QStringLiteral("Un préréglage (nouveau tirage) :"));
        auto* presets = d.findChild<QComboBox*>(Role::Entrainement::Prereglages);
        ASSERT_EQ(presets->count(), static_cast<int>(shipped.size()) + 1);
        for (std::size_t i = 0; i < shipped.size(); ++i)
            EXPECT_EQ(presets->itemText(static_cast<int>(i)),
                      QString::fromStdString(shipped[i].Name));
        EXPECT_EQ(presets->itemText(presets->count() - 1), "Mes tables") << "the user's own last";
        EXPECT_EQ(presets->currentIndex(), 0);
    });
    EXPECT_GT(Window()->Round().Count(), 0) << "the first shipped preset's series";
    EXPECT_EQ(Label(Role::Entrainement::Position),
              QStringLiteral("Question 1 sur %1").arg(Window()->Round().Count()));
    CreateAdditions(3);
    EXPECT_TRUE(form->findChild<QAction*>(Role::SEntrainer)->isEnabled());
}

// Doubles of 30..40 listed in order then drawn without replacement, and one missing second
// term of a sum of 2..3: every draw of the scripted source is known.
class PresetPracticeTest : public PracticeTest {
protected:
    void SetUp() override {
        PracticeTest::SetUp();
        form->SetRandomSource(&random);
        TSeriesSettings s;
        s.Doubles.Count = 2;
        s.Doubles.Halves = false;
        s.Doubles.Low = 30;
        s.Doubles.High = 40;
        s.Missing.Count = 1;
        s.Missing.Operations = {true, false, false, false};
        s.Missing.Hidden = {false, true, false};
        s.Missing.Low = 2;
        s.Missing.High = 3;
        s.Shuffle = false;
        SavePreset({kPreset, s});
    }
    void TearDown() override {
        form->SetRandomSource(nullptr);
        PracticeTest::TearDown();
    }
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
    EXPECT_EQ(Label(Role::Entrainement::Question), "Double de 33=?");
    Type("66");
    EXPECT_EQ(Label(Role::Entrainement::Verdict), "Juste !");
    EXPECT_EQ(Label(Role::Entrainement::Question), "Double de 36=?");
    Type("70");
    EXPECT_EQ(Label(Role::Entrainement::Verdict), "Non : Double de 36=72");
    Type({});
    const auto [hidden, result] = MissingTerm();
    Type(hidden);
    EXPECT_EQ(Label(Role::Entrainement::Resultat), "Résultat : 2 sur 3");
    EXPECT_EQ(Label(Role::Entrainement::Erreurs), "À revoir :\nDouble de 36=72");
    EXPECT_TRUE(Results().endsWith(";Léa;Doubles de 30 à 40;3;2;0;+ 2/3\r\n"))
        << Results().toStdString();

    // The mistakes are those of this draw.
    QTest::mouseClick(Control<QPushButton>(Role::Entrainement::Refaire), Qt::LeftButton);
    EXPECT_EQ(Label(Role::Entrainement::Position), "Question 1 sur 1");
    EXPECT_EQ(Label(Role::Entrainement::Question), "Double de 36=?");
    Type("72");
    EXPECT_EQ(Label(Role::Entrainement::Resultat), "Résultat : 1 sur 1");

    // "Recommencer" draws again: the 1st double, then the 1st of the ten left.
    random.Values = {0, 0};
    QTest::mouseClick(Control<QPushButton>(Role::Entrainement::Recommencer), Qt::LeftButton);
    EXPECT_EQ(Label(Role::Entrainement::Position), "Question 1 sur 3");
    EXPECT_EQ(Label(Role::Entrainement::Question), "Double de 30=?");
    Type("60");
    EXPECT_EQ(Label(Role::Entrainement::Question), "Double de 31=?");
    Type("62");
    const auto [hiddenAgain, resultAgain] = MissingTerm();
    Type(resultAgain); // the result is not the hidden term
    EXPECT_EQ(Label(Role::Entrainement::Verdict),
              "Non : " + Label(Role::Entrainement::Question).replace('?', hiddenAgain));
    Type({});
    EXPECT_EQ(Label(Role::Entrainement::Resultat), "Résultat : 2 sur 3");
    const auto table = ReadRoundResults(ResultsFilePath());
    ASSERT_EQ(table.Rounds.size(), 3U);
    EXPECT_EQ(table.Rounds[2].Source, kPreset);
    EXPECT_EQ(table.Rounds[2].PerOperation, "+ 2/3") << "a double is a sum";
}

// Read aloud, a series' exercise is said in its own wording.
TEST_F(PresetPracticeTest, ReadAloudSaysTheSeriesWording) {
    random.Values = {3, 5};
    Start([](TPracticeDialog& d) {
        auto* presets = d.findChild<QComboBox*>(Role::Entrainement::Prereglages);
        presets->setCurrentIndex(presets->findText(QString::fromUtf8(kPreset)));
        d.findChild<QRadioButton*>(Role::Entrainement::Prereglage)->setChecked(true);
        d.ReadAloudBox->setChecked(true);
    });
    ASSERT_FALSE(voice.Sentences.isEmpty());
    EXPECT_EQ(voice.Last(), QStringLiteral("Double de 33"));
    voice.Finish();
    Type("60");
    EXPECT_TRUE(voice.Last().startsWith(QStringLiteral("Non : Double de 33")))
        << voice.Last().toStdString();
}

// A preset practised last is offered again, the user's own one even under a shipped one's name;
// the set practised last leaves the choice to the tab shown.
TEST_F(PresetPracticeTest, TheChosenPresetIsRemembered) {
    const std::string shippedName = ShippedPresets().front().Name;
    SavePreset({shippedName, {}});
    CreateAdditions(2);
    StartPreset();
    Start([&](TPracticeDialog& d) {
        auto* presets = d.findChild<QComboBox*>(Role::Entrainement::Prereglages);
        EXPECT_TRUE(d.findChild<QRadioButton*>(Role::Entrainement::Prereglage)->isChecked());
        EXPECT_EQ(presets->currentText(), kPreset);
        EXPECT_EQ(d.Source(), TQuestionSource::Preset);
        presets->setCurrentIndex(presets->count() - 1); // the user's own "CP..."
        EXPECT_EQ(presets->currentText(), QString::fromStdString(shippedName));
    });
    EXPECT_EQ(Label(Role::Entrainement::Resultat), "Résultat : 0 sur 0")
        << "the own preset asks nothing";
    EXPECT_EQ(Label(Role::Entrainement::Erreurs), "Ce préréglage ne demande aucun exercice.");
    Start([&](TPracticeDialog& d) {
        auto* presets = d.findChild<QComboBox*>(Role::Entrainement::Prereglages);
        EXPECT_EQ(presets->currentIndex(), presets->count() - 1) << "not the shipped one";
        d.FromSet->setChecked(true);
    });
    EXPECT_EQ(Label(Role::Entrainement::Question), ShownQuestion(0));
    Start([&](TPracticeDialog& d) {
        EXPECT_TRUE(d.FromSet->isChecked());
        EXPECT_EQ(d.findChild<QComboBox*>(Role::Entrainement::Prereglages)->currentIndex(),
                  d.findChild<QComboBox*>(Role::Entrainement::Prereglages)->count() - 1);
    });
}

TEST_F(PracticeTest, ARoundTypedKeyByKey) {
    CreateAdditions(3);
    StartAs(QStringLiteral("Léa"));
    auto* field = Control<QLineEdit>(Role::Entrainement::Reponse);
    EXPECT_EQ(field->accessibleName(), "Réponse");
    EXPECT_TRUE(field->hasFocus());
    EXPECT_EQ(Label(Role::Entrainement::Position), "Question 1 sur 3");
    EXPECT_EQ(Label(Role::Entrainement::Question), ShownQuestion(0));
    EXPECT_GT(Control<QLabel>(Role::Entrainement::Question)->font().pointSize(), 20);

    QTest::keyClicks(field, "a+1-2");
    EXPECT_EQ(field->text(), "12") << "digits and a leading minus only";
    field->clear();

    Type(Answer(0));
    EXPECT_EQ(Label(Role::Entrainement::Verdict), "Juste !");
    EXPECT_EQ(Label(Role::Entrainement::Position), "Question 2 sur 3");
    EXPECT_EQ(Label(Role::Entrainement::Question), ShownQuestion(1));
    EXPECT_TRUE(field->text().isEmpty());

    Type(Answer(1) + "9");
    EXPECT_EQ(Label(Role::Entrainement::Verdict),
              "Non : " + ShownQuestion(1).replace(QChar('?'), Answer(1)));
    EXPECT_EQ(Label(Role::Entrainement::Saisie), Answer(1) + "9");
    EXPECT_TRUE(Control<QLabel>(Role::Entrainement::Saisie)->font().strikeOut());
    EXPECT_TRUE(Control<QPushButton>(Role::Entrainement::Continuer)->isVisibleTo(Window()));
    EXPECT_EQ(Label(Role::Entrainement::Position), "Question 2 sur 3") << "the question stays";
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(Label(Role::Entrainement::Position), "Question 3 sur 3");
    EXPECT_TRUE(Label(Role::Entrainement::Verdict).isEmpty());

    clock.Advance(72s);
    Type({}); // an empty answer is wrong
    EXPECT_TRUE(Label(Role::Entrainement::Verdict).startsWith("Non : "));
    QTest::keyClick(field, Qt::Key_Return);

    EXPECT_EQ(Label(Role::Entrainement::Resultat), "Résultat : 1 sur 3");
    EXPECT_EQ(Label(Role::Entrainement::Duree), "en 1 min 12 s");
    EXPECT_EQ(Label(Role::Entrainement::Erreurs),
              "À revoir :\n" + ShownQuestion(1).replace(QChar('?'), Answer(1)) + "\n" +
                  ShownQuestion(2).replace(QChar('?'), Answer(2)));
    EXPECT_TRUE(Control<QPushButton>(Role::Entrainement::Refaire)->isEnabled());

    const QByteArray bytes = Results();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"
                                 "date;prénom;source;questions;justes;secondes;par opération\r\n"));
    EXPECT_TRUE(bytes.endsWith(";Léa;série;3;1;72;+ 1/3\r\n")) << bytes.toStdString();
    EXPECT_EQ(bytes.count('\n'), 2);
}

TEST_F(PracticeTest, RedoTheMistakesUntilNoneIsMissed) {
    CreateAdditions(4);
    StartAs(QStringLiteral("Tom"));
    for (std::size_t i = 0; i < 4; ++i) {
        Type(i % 2 == 0 ? Answer(i) : QStringLiteral("-1"));
        if (Window()->Correcting())
            Type({});
    }
    ASSERT_EQ(Label(Role::Entrainement::Resultat), "Résultat : 2 sur 4");
    QTest::mouseClick(Control<QPushButton>(Role::Entrainement::Refaire), Qt::LeftButton);
    EXPECT_EQ(Label(Role::Entrainement::Position), "Question 1 sur 2");
    const QStringList redo{ShownQuestion(1), ShownQuestion(3)};
    EXPECT_TRUE(redo.contains(Label(Role::Entrainement::Question)));
    const QString first = Label(Role::Entrainement::Question);
    const std::size_t firstIndex = first == ShownQuestion(1) ? 1 : 3;
    Type(Answer(firstIndex));
    Type("-1");
    Type({});
    EXPECT_EQ(Label(Role::Entrainement::Resultat), "Résultat : 1 sur 2");
    QTest::mouseClick(Control<QPushButton>(Role::Entrainement::Refaire), Qt::LeftButton);
    EXPECT_EQ(Label(Role::Entrainement::Position), "Question 1 sur 1");
    Type(Answer(4 - firstIndex));
    EXPECT_EQ(Label(Role::Entrainement::Resultat), "Résultat : 1 sur 1");
    EXPECT_FALSE(Control<QPushButton>(Role::Entrainement::Refaire)->isEnabled());
    EXPECT_EQ(Results().count('\n'), 4) << "the header and one line per round";
    const auto table = ReadRoundResults(ResultsFilePath());
    ASSERT_EQ(table.Rounds.size(), 3U);
    EXPECT_EQ(table.Rounds[0].Questions, 4);
    EXPECT_EQ(table.Rounds[1].Questions, 2);
    EXPECT_EQ(table.Rounds[2].Right, 1);

    QTest::mouseClick(Control<QPushButton>(Role::Entrainement::Recommencer), Qt::LeftButton);
    EXPECT_EQ(Label(Role::Entrainement::Position), "Question 1 sur 4");
    EXPECT_EQ(Label(Role::Entrainement::Question), ShownQuestion(0));
}

TEST_F(PracticeTest, ATimedOutQuestionCountsWrong) {
    CreateAdditions(2);
    StartAs({}, 5);
    auto* bar = Control<TCountdownBar>(Role::Entrainement::Temps);
    EXPECT_TRUE(bar->isVisibleTo(Window()));
    clock.Advance(2500ms);
    Window()->Tick();
    EXPECT_DOUBLE_EQ(bar->Fraction(), 0.5);
    clock.Advance(2500ms);
    Window()->Tick();
    EXPECT_TRUE(Label(Role::Entrainement::Verdict).startsWith("Temps écoulé : "));
    clock.Advance(60s); // reading the correction takes no time of the next question
    Type({});
    EXPECT_EQ(Label(Role::Entrainement::Position), "Question 2 sur 2");
    clock.Advance(4s);
    Window()->Tick();
    EXPECT_FALSE(Window()->Correcting());
    Type(Answer(1));
    EXPECT_EQ(Label(Role::Entrainement::Resultat), "Résultat : 1 sur 2");
    EXPECT_TRUE(Results().endsWith(";;série;2;1;69;+ 1/2\r\n")) << Results().toStdString();
}

// A number is typed as digits only; a line asking for a word takes any text, compared exactly.
TEST_F(PracticeTest, FileLinesCompareAsTheirAnswersAndLinesWithoutOneAreSkipped) {
    const QString path = Write("capitales.zfo", "7x8=?@?=56\r\nCapitale ?@Paris\r\nsans réponse\r\n"
                                                "Fleuve ?@la Loire\r\n3+4=?@?=7\r\n");
    form->OpenExerciseFile(path);
    StartAs(QStringLiteral("Zoé; \"Zo\""));
    EXPECT_EQ(Label(Role::Entrainement::Question), u"7\u2009×\u20098\u2009=\u2009?"_qs);
    Type("a56b");
    EXPECT_EQ(Label(Role::Entrainement::Question), "Capitale ?") << "the letters were not taken";
    Type("paris");
    EXPECT_EQ(Label(Role::Entrainement::Verdict), "Non : Capitale Paris");
    Type({});
    EXPECT_EQ(Label(Role::Entrainement::Question), "Fleuve ?");
    Type("la Loire");
    EXPECT_EQ(Label(Role::Entrainement::Question), u"3\u2009+\u20094\u2009=\u2009?"_qs);
    Type("8a");
    EXPECT_EQ(Control<QLineEdit>(Role::Entrainement::Reponse)->text(), QString()) << "correcting";
    EXPECT_EQ(Label(Role::Entrainement::Verdict), u"Non : 3\u2009+\u20094\u2009=\u20097"_qs);
    Type({});
    EXPECT_EQ(Label(Role::Entrainement::Resultat), "Résultat : 2 sur 4");
    EXPECT_TRUE(Label(Role::Entrainement::Erreurs).contains("1 ligne(s) sans réponse"));
    EXPECT_TRUE(
        Results().endsWith(";\"Zoé; \"\"Zo\"\"\";capitales.zfo;4;2;0;+ 0/1 x 1/1 ? 1/2\r\n"))
        << Results().toStdString();
}

// A line separator inside a file's line (the memo's stand-in for a paragraph mark) keeps the
// line whole: one question, not a line without an answer and a question cut short.
TEST_F(PracticeTest, ALineSeparatorInsideALineKeepsItOneQuestion) {
    form->OpenExerciseFile(
        Write("sauts.zfo", u"7x8=?@?=56\r\nPattes\u2029d'une araignée ?@8\r\n"_qs.toUtf8()));
    StartAs(QStringLiteral("Zoé"));
    EXPECT_EQ(Label(Role::Entrainement::Position), "Question 1 sur 2");
    Type("56");
    EXPECT_EQ(Label(Role::Entrainement::Question), u"Pattes\u2028d'une araignée ?"_qs);
    Type("8");
    EXPECT_EQ(Label(Role::Entrainement::Resultat), "Résultat : 2 sur 2");
    EXPECT_FALSE(Label(Role::Entrainement::Erreurs).contains("sans réponse"));
}

// Escape and the window's close button ask during a round; a finished round closes at once.
TEST_F(PracticeTest, EscapeOrClosingAsksAndAStoppedRoundIsNotRecorded) {
    CreateAdditions(2);
    StartAs(QStringLiteral("Léa"));
    int asked = 0;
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
    EXPECT_FALSE(QFile::exists(ResultsFilePath()));

    StartAs(QStringLiteral("Léa"));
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
    Start([](TPracticeDialog& d) {
        EXPECT_EQ(d.Name(), "Tom");
        EXPECT_EQ(d.Names->count(), 2);
        EXPECT_EQ(d.Names->itemText(1), "Léa");
        EXPECT_EQ(d.SecondsPerQuestion(), 0);
        EXPECT_TRUE(d.FromSet->isChecked());
        EXPECT_FALSE(d.FromFile->isEnabled());
    });
}

TEST_F(PracticeTest, AFailedRecordIsReportedAndTheRoundStillEnds) {
    CreateAdditions(1);
    StartAs(QStringLiteral("Léa"));
    ASSERT_TRUE(QDir().mkpath(ResultsFilePath() + "/blocked")); // a folder where the file goes
    Type(Answer(0));
    EXPECT_EQ(Label(Role::Entrainement::Resultat), "Résultat : 1 sur 1");
    EXPECT_EQ(report.Shown.size(), 1);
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
    const TOperation& first = form->Exercises.Operations[1];
    const QString said = QStringLiteral("%1 plus %2").arg(first.Operand1).arg(first.Operand2);
    ASSERT_EQ(voice.Sentences, QStringList{said});
    EXPECT_TRUE(Control<QPushButton>(Role::Entrainement::Repeter)->isVisibleTo(Window()));
    clock.Advance(1h);
    Window()->Tick();
    EXPECT_TRUE(Window()->Round().Answers().empty()) << "no time runs before it is said";
    voice.Finish();
    QTest::keyClick(Control<QLineEdit>(Role::Entrainement::Reponse), Qt::Key_R);
    EXPECT_EQ(voice.Sentences, QStringList({said, said}));
    EXPECT_TRUE(Control<QLineEdit>(Role::Entrainement::Reponse)->text().isEmpty());
    Type(QString::number(first.Solution + 1));
    EXPECT_EQ(voice.Last(),
              QStringLiteral("Non : ") + said + QStringLiteral(" égale %1").arg(first.Solution));
    Control<QPushButton>(Role::Entrainement::Repeter)->click();
    EXPECT_EQ(voice.Sentences.size(), 4) << "the correction once more";
    QTest::keyClick(Control<QLineEdit>(Role::Entrainement::Reponse), Qt::Key_Return);
    const TOperation& second = form->Exercises.Operations[2];
    EXPECT_EQ(voice.Last(), QStringLiteral("%1 plus %2").arg(second.Operand1).arg(second.Operand2));
    EXPECT_EQ(Window()->Round().Remaining(), 5s);
    voice.Finish();
    clock.Advance(5s);
    Window()->Tick();
    EXPECT_TRUE(Window()->Round().Finished()) << "the time ran once said";
}

TEST_F(PracticeTest, SilentUnlessAskedFor) {
    CreateAdditions(1);
    StartAs(QStringLiteral("Léa"), 5);
    EXPECT_TRUE(voice.Sentences.isEmpty());
    EXPECT_FALSE(Control<QPushButton>(Role::Entrainement::Repeter)->isVisibleTo(Window()));
    clock.Advance(5s);
    Window()->Tick();
    EXPECT_TRUE(Window()->Round().Finished());
}

// Two pupils over two days, and a line broken by hand between them.
const QByteArray kResults = "\xEF\xBB\xBF"
                            "date;prénom;source;questions;justes;secondes;par opération\r\n"
                            "2026-03-02T09:15:00+01:00;Léa;série;10;8;60;+ 8/10\r\n"
                            "2026-03-02T09:20:00+01:00;Tom;tables.zfo;10;5;100;x 5/10\r\n"
                            "2026-03-02T09:2\r\n"
                            "2026-03-04T10:00:00+01:00;Léa;série;4;4;12;+ 4/4\r\n"
                            "2026-03-04T10:05:00+01:00;Léa;série;6;3;42;+ 3/6\r\n";

class ProgressTest : public PracticeTest {
protected:
    TProgressWindow* Open() {
        if (!fixture.isEmpty()) {
            EXPECT_TRUE(WriteFile(ResultsFilePath(), fixture));
        }
        form->findChild<QAction*>(Role::ProgresMenu)->trigger();
        auto* window = dynamic_cast<TProgressWindow*>(form->Progress());
        EXPECT_NE(window, nullptr);
        if (window) {
            EXPECT_TRUE(window->isVisible());
            window->ExportDialog.SetBackend(&exportDialogs);
        }
        return window;
    }
    template <class T> T* Of(TProgressWindow* window, const char* name) const {
        auto* part = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(part, nullptr) << name;
        return part;
    }
    static QString Cell(QTableView* table, int row, int column) {
        return table->model()->index(row, column).data().toString();
    }
    // The chart's series by name, as (day, value) points.
    static QList<QPointF> Points(TProgressWindow* window, const QString& name) {
        for (QAbstractSeries* series : window->Chart->chart()->series())
            if (series->name() == name)
                return static_cast<QLineSeries*>(series)->points();
        ADD_FAILURE() << "no series " << name.toStdString();
        return {};
    }
    static double Day(const char* iso) {
        return double(QDate::fromString(QString::fromLatin1(iso), Qt::ISODate)
                          .startOfDay()
                          .toMSecsSinceEpoch());
    }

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
    EXPECT_EQ(Of<QLabel>(window, Role::Progres::Resume)->text(),
              "4 série(s) sur 2 jour(s) · 1 ligne(s) illisible(s) du fichier laissée(s) de côté");

    auto* table = Of<QTableView>(window, Role::Progres::Tableau);
    ASSERT_EQ(table->model()->rowCount(), 4);
    EXPECT_EQ(Cell(table, 0, 0), "04/03/2026 10:05") << "newest first";
    EXPECT_EQ(Cell(table, 3, 0), "02/03/2026 09:15");
    EXPECT_EQ(Cell(table, 2, 1), "Tom");
    EXPECT_EQ(Cell(table, 2, 2), "tables.zfo");
    EXPECT_EQ(Cell(table, 2, 5), "50 %");
    EXPECT_EQ(Cell(table, 2, 6), "1 min 40 s");
    EXPECT_EQ(Cell(table, 2, 7), "x 5/10");

    // Day one: 13 right of 20, 6 and 10 s a question; day two: 7 of 10, 3 and 7 s.
    const QString score = QStringLiteral("Score (% de justes)");
    const QString time = QStringLiteral("Secondes par question (médiane)");
    EXPECT_EQ(Points(window, score),
              (QList<QPointF>{{Day("2026-03-02"), 65.0}, {Day("2026-03-04"), 70.0}}));
    EXPECT_EQ(Points(window, time),
              (QList<QPointF>{{Day("2026-03-02"), 8.0}, {Day("2026-03-04"), 5.0}}));

    names->setCurrentIndex(2);
    ASSERT_EQ(table->model()->rowCount(), 1);
    EXPECT_EQ(Cell(table, 0, 1), "Tom");
    EXPECT_EQ(Points(window, score), (QList<QPointF>{{Day("2026-03-02"), 50.0}}));
    EXPECT_EQ(Points(window, time), (QList<QPointF>{{Day("2026-03-02"), 10.0}}));
}

TEST_F(ProgressTest, ClosingTheProgramClosesIt) {
    TProgressWindow* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(form->close());
    EXPECT_FALSE(window->isVisible());
}

TEST_F(ProgressTest, WithoutResultsNothingToShowOrExport) {
    fixture.clear();
    TProgressWindow* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Of<QComboBox>(window, Role::Progres::Prenom)->count(), 1);
    EXPECT_EQ(Of<QTableView>(window, Role::Progres::Tableau)->model()->rowCount(), 0);
    EXPECT_EQ(Of<QLabel>(window, Role::Progres::Resume)->text(),
              "Aucune série terminée pour l'instant.");
    EXPECT_FALSE(Of<QPushButton>(window, Role::Progres::Exporter)->isEnabled());
    EXPECT_TRUE(Points(window, "Score (% de justes)").isEmpty());
}

TEST_F(ProgressTest, ExportWritesTheRoundsShownAndAsksBeforeReplacing) {
    TProgressWindow* window = Open();
    ASSERT_NE(window, nullptr);
    Of<QComboBox>(window, Role::Progres::Prenom)->setCurrentIndex(1); // Léa
    const QString target = dir.filePath("léa.csv");
    const QByteArray expected = "\xEF\xBB\xBF"
                                "date;prénom;source;questions;justes;secondes;par opération\r\n"
                                "2026-03-04T10:05:00+01:00;Léa;série;6;3;42;+ 3/6\r\n"
                                "2026-03-04T10:00:00+01:00;Léa;série;4;4;12;+ 4/4\r\n"
                                "2026-03-02T09:15:00+01:00;Léa;série;10;8;60;+ 8/10\r\n";
    auto* exportButton = Of<QPushButton>(window, Role::Progres::Exporter);
    // The dialog's own question, asked once: the scripted dialog answers it as Qt's would.
    exportDialogs.Answers = {target, target, target, std::nullopt};
    exportDialogs.Confirmations = {false, true};
    QTest::mouseClick(exportButton, Qt::LeftButton);
    EXPECT_TRUE(exportDialogs.Asked.empty()) << "a new file is not asked about";
    EXPECT_EQ(ReadAll(target), expected);
    ASSERT_EQ(exportDialogs.Requests.size(), 1U);
    EXPECT_TRUE(exportDialogs.Requests[0].Save);
    EXPECT_TRUE(exportDialogs.Requests[0].ConfirmOverwrite);
    EXPECT_EQ(exportDialogs.Requests[0].DefaultExt, "csv");
    EXPECT_EQ(exportDialogs.Requests[0].Title, "Exporter les résultats");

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

    exportDialogs.Answers = {dir.filePath("none/x.csv")};
    QTest::mouseClick(exportButton, Qt::LeftButton);
    EXPECT_EQ(report.Shown.size(), 1) << "a failed export is reported";
}

TEST_F(ProgressTest, ARoundJustPlayedShowsForItsPupil) {
    fixture.clear();
    CreateAdditions(2);
    StartAs(QStringLiteral("Zoé"));
    Type(Answer(0));
    Type("-1");
    Type({});
    ASSERT_EQ(Label(Role::Entrainement::Resultat), "Résultat : 1 sur 2");
    TProgressWindow* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Of<QComboBox>(window, Role::Progres::Prenom)->currentText(), "Zoé")
        << "the last pupil first";
    auto* table = Of<QTableView>(window, Role::Progres::Tableau);
    ASSERT_EQ(table->model()->rowCount(), 1);
    EXPECT_EQ(Cell(table, 0, 4), "1");
    EXPECT_EQ(Cell(table, 0, 5), "50 %");
    ASSERT_EQ(Points(window, "Score (% de justes)").size(), 1);
    EXPECT_EQ(Points(window, "Score (% de justes)")[0].y(), 50.0);
}

} // namespace
