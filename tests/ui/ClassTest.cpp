/*
 * Drives the class features through the dialogs themselves: the class list, practice and belt
 * tests, each pupil's display, the ladder editor and the printings. These dialogs are modal, so a
 * helper first sets a timer that finds the active modal widget and acts on it, then triggers what
 * opens the dialog and blocks until it closes; the timer must come first. ClassTest holds these
 * helpers, a data home and a calendar, and the later fixtures add their own starting state. A test
 * mostly writes a class with MakeClass, acts through OnClassList or Practise, then reads the files
 * back. File dialogs, questions and error reports go through the scripted objects of the base
 * fixture.
 */
#include "AdaptedDisplayDialog.h"
#include "BeltColours.h"
#include "ChosenClass.h"
#include "ClassFiles.h"
#include "ClassListDialog.h"
#include "ClassPrinting.h"
#include "ClassReviewDialog.h"
#include "LadderDialog.h"
#include "LadderFiles.h"
#include "ManualDayClock.h"
#include "Pixels.h"
#include "PracticeDialog.h"
#include "PracticeWindow.h"
#include "ProfileChoice.h"
#include "Progress.h"
#include "ResultsFile.h"
#include "ReviewFile.h"
#include "ScratchDataHome.h"
#include "ScriptedRandom.h"
#include "SeanceFixture.h"
#include "SeriesDialog.h"
#include "ShippedLadders.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFontInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPrintDialog>
#include <QRadioButton>
#include <QTableWidget>

#include <functional>
#include <optional>

namespace {

using namespace std::chrono_literals;

// Days are plain integers, so kMonday - 1 is the day before, Sunday 01/03/2026, and the tests
// count back from here.
const std::int32_t kMonday = *DayNumber("2026-03-02");

// Typed key by key, letters beyond ASCII too.
void TypeText(QWidget* widget, const QString& text) {
    // The line edit inserts the text of the event; the key code goes with it. Qt's codes for Latin
    // letters are those of the capitals, hence toUpper: "é" is sent with the code of "É", which is
    // Qt::Key_Eacute.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, static_cast<Qt::Key>(c.toUpper().unicode()),
                            QString(c), Qt::NoModifier);
}

// A class of the data folder under a home of the test's own, on a calendar the test turns.
class ClassTest : public SeanceTest {
protected:
    void SetUp() override {
        // The calendar is put into services before the base SetUp runs, so that what is set up
        // there from services already sees the test's day.
        ASSERT_TRUE(home.IsValid());
        services.Days = &days;
        SeanceTest::SetUp();
    }

    // Gives back the path of the file written. The class made last is the one chosen, which
    // ClassManagingTest relies on when it makes two.
    static QString MakeClass(const TClassList& list) { return MakeChosenClass(list); }
    static TClassList Ce2(std::initializer_list<const char*> names) {
        return ClassOf("CE2 A", "Tables de multiplication", names);
    }

    // "Ma classe…", what act does there, then "Fermer".
    void OnClassList(const std::function<void(TClassListDialog&)>& act) {
        // The timer fires inside the dialog's own event loop, and trigger() returns only once the
        // dialog is closed. So the lambda may use seen and act by reference, and the test's checks
        // inside act run before this function goes on.
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = dynamic_cast<TClassListDialog*>(QApplication::activeModalWidget());
            if (!dialog) {
                ADD_FAILURE() << "no class list";
                return;
            }
            seen = true;
            act(*dialog);
            // The dialog is closed here whatever act did; left open, it would keep trigger() from
            // returning.
            dialog->findChild<QPushButton*>(Role::Classe::Fermer)->click();
        });
        form->findChild<QAction*>(Role::MaClasse)->trigger();
        ASSERT_TRUE(seen) << "the menu opens the class list";
    }
    static QStringList Column(const TClassListDialog& dialog, int column) {
        QStringList cells;
        const auto* table = dialog.findChild<QTableWidget*>(Role::Classe::Eleves);
        // A cell without an item gives an empty string, so the list has one entry per row and its
        // index is the row's.
        for (int row = 0; row < table->rowCount(); ++row)
            cells << (table->item(row, column) ? table->item(row, column)->text() : QString());
        return cells;
    }

    // F7, what choose does with the dialog, then "Commencer".
    void Practise(const std::function<void(TPracticeDialog&)>& choose) {
        // A round left open by an earlier call is closed first. Its question about stopping is
        // answered yes beforehand, or close() would wait for an answer.
        if (Window()) {
            Window()->ConfirmStop = [] { return true; };
            Window()->close();
        }
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = dynamic_cast<TPracticeDialog*>(QApplication::activeModalWidget());
            if (!dialog) {
                ADD_FAILURE() << "no practice dialog";
                return;
            }
            seen = true;
            choose(*dialog);
            // Start stays disabled while something is missing, such as a pupil's name. The dialog
            // is then rejected, because a click on a disabled button does nothing and the modal
            // loop would not end.
            auto* start = dialog->findChild<QPushButton*>(Role::Entrainement::Commencer);
            if (start->isEnabled())
                start->click();
            else
                dialog->reject();
        });
        form->findChild<QAction*>(Role::SEntrainer)->trigger();
        ASSERT_TRUE(seen);
        QApplication::processEvents();
    }
    // The pupil's name, clicked on its button.
    static void Pick(TPracticeDialog& dialog, const QString& name) {
        // Looked up by accessible name, which stays "Lina" when the button's text becomes "✓ Lina"
        // once it is picked.
        for (QAbstractButton* button : dialog.PupilButtons->buttons())
            if (button->accessibleName() == name) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        ADD_FAILURE() << "no button " << name.toStdString();
    }
    static void SitBelt(TPracticeDialog& dialog) {
        auto* belt = dialog.findChild<QRadioButton*>(Role::Entrainement::Ceinture);
        // The belt can be chosen only after a pupil, so Pick comes before this call. A failed
        // ASSERT here leaves this helper alone, not the test that called it.
        ASSERT_TRUE(belt->isEnabled());
        belt->setChecked(true);
    }

    // The next question box answered by its button of that text, or by the key "Escape" or
    // "Return"; its text kept in asked.
    static void AnswerBox(const QString& how, QString& asked,
                          const char* question = Role::Classe::Suppression) {
        // This returns before the box exists, so the call goes just before the click that opens
        // it. For the same reason how is copied into the lambda, while asked is held by reference
        // and must live in the caller until the box has been answered.
        QTimer::singleShot(0, [how, &asked, question] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                ADD_FAILURE() << "no question";
                return;
            }
            EXPECT_EQ(box->objectName(), question);
            asked = box->text();
            // A key goes to the box as a whole: Return presses its default button and Escape its
            // cancel button. The tests use them to check that neither does what the box asks
            // about.
            if (how == "Escape" || how == "Return") {
                QTest::keyClick(box, how == "Escape" ? Qt::Key_Escape : Qt::Key_Return);
                return;
            }
            for (QAbstractButton* button : box->buttons())
                if (button->text() == how)
                    button->click();
        });
    }

    TPracticeWindow* Window() const { return form->Practice(); }
    QString Label(const char* name) const {
        return Window()->findChild<QLabel*>(QString::fromLatin1(name))->text();
    }
    // The question on screen answered key by key, right or wrong.
    void Answer(bool right) {
        const TPracticeFlow& flow = Window()->Run().Flow();
        const QString expected = QString::fromStdString(flow.Current().Expected.Text);
        auto* field = Window()->findChild<QLineEdit*>(Role::Entrainement::Reponse);
        // A wrong answer is the right one with a digit added, 56 becoming 561, so it can never
        // happen to be right.
        QTest::keyClicks(field, right ? expected : expected + QStringLiteral("1"));
        QTest::keyClick(field, Qt::Key_Return);
    }
    // The end of a belt's test: the belt's band, its name written on its colour; once obtained,
    // the score and what comes next (nothing for either: not shown).
    void ExpectBeltEnd(const char* belt, const std::optional<QString>& score,
                       const std::optional<QString>& next) const {
        auto* band = Window()->findChild<QLabel*>(Role::Entrainement::CeintureBande);
        ASSERT_NE(band, nullptr);
        EXPECT_TRUE(band->isVisible());
        EXPECT_EQ(band->text(), QStringLiteral("Ceinture ") + QString::fromUtf8(belt));
        const QImage picture = Picture(band);
        const QColor colour = BeltColour(belt);
        const TRgb rgb{std::uint8_t(colour.red()), std::uint8_t(colour.green()),
                       std::uint8_t(colour.blue())};
        // Counted on the drawn pixels: more than half of the band must be exactly the belt's
        // colour, the rest being left for the letters and edges.
        EXPECT_GT(Count(picture, rgb), picture.width() * picture.height() / 2) << "its colour";
        EXPECT_NE(band->palette().color(QPalette::WindowText), colour) << "its name readable";
        // An empty optional asks for the label to be hidden, not to be empty: the end of a test
        // not passed shows neither a score nor a next belt.
        for (const auto& [name, text] : {std::pair{Role::Entrainement::Score, score},
                                         std::pair{Role::Entrainement::CeintureSuivante, next}}) {
            auto* label = Window()->findChild<QLabel*>(QString::fromLatin1(name));
            ASSERT_NE(label, nullptr) << name;
            EXPECT_EQ(label->isVisible(), text.has_value()) << name;
            if (text) {
                EXPECT_EQ(label->text(), *text) << name;
            }
        }
    }
    QByteArray LastResult() const {
        // The file's last line break is trimmed first, or split would end with an empty piece and
        // that would be returned. The second trim takes off a carriage return. An empty file gives
        // an empty line, on which the callers' contains() fails.
        const QList<QByteArray> lines = ReadAll(ResultsFilePath()).trimmed().split('\n');
        return lines.back().trimmed();
    }

    TScratchDataHome home;
    // services.Days points to this object, so days.Advance changes the date that the dialogs see
    // in the middle of a test.
    TManualDayClock days{kMonday};
    TSettings settings;
};

// A spreadsheet's export: a byte-order mark, quoted fields, names written in Windows-1252 by
// another tool; each a class of its own, the list showing prénom and nom.
TEST_F(ClassTest, AClassIsImportedFromASpreadsheetsExport) {
    // Semicolons, doubled quotes inside a quoted name, a separator inside quotes, and a last row
    // with nothing in it, which is the one line counted as ignored.
    const QString utf8 = Write("ce2.csv", "\xEF\xBB\xBF\"Nom\";\"Prénom\";\"Classe\"\r\n"
                                          "\"Martin\";\"Tom\";\"CE2\"\r\n"
                                          "\"De la Tour; dite \"\"Lili\"\"\";\"Lina\";\"CE2\"\r\n"
                                          ";;\r\n");
    // Here the comma separates and the prénom comes first. Byte 9C is "œ" in Windows-1252 but a
    // control character in Latin-1, so "Lœuvre" tells the two apart. The literal is cut after \xef
    // because the "c" that follows would be read as another digit of the escape.
    const QString windows = Write("cm1.csv", "Pr\xe9nom,Nom\r\n\"Zo\xe9\",\"L\x9c"
                                             "uvre\"\r\n"
                                             "A\xef"
                                             "cha,\r\n");
    dialogs.Answers = {utf8};
    OnClassList([&](TClassListDialog& d) {
        EXPECT_EQ(d.Classes->count(), 1) << "no class yet";
        EXPECT_EQ(d.Classes->currentText(), "Aucune classe");
        QTest::mouseClick(d.ImportButton, Qt::LeftButton);
        EXPECT_EQ(d.Classes->currentText(), "ce2") << "a class made for the list, by its file";
        // The list stands in parentheses because the macro would take the comma between its braces
        // for one between its own arguments; a list of one name does not need them.
        EXPECT_EQ(Column(d, 0), (QStringList{"Lina", "Tom"}));
        EXPECT_EQ(Column(d, 1), (QStringList{"De la Tour dite \"Lili\"", "Martin"}))
            << "a name is kept without the list's separator";
        EXPECT_EQ(d.Note->text(),
                  "« ce2.csv »\u202F: 2 élèves ajoutés, 1 ligne sans prénom ignorée");
        // With a class already shown, the import goes into it: the pupils of cm1.csv join "CM1",
        // and no class named after that file is made.
        d.NewClassName->setText("CM1");
        QTest::mouseClick(d.NewClassButton, Qt::LeftButton);
        EXPECT_EQ(d.Classes->currentText(), "CM1");
        dialogs.Answers = {windows};
        QTest::mouseClick(d.ImportButton, Qt::LeftButton);
        EXPECT_EQ(Column(d, 0), (QStringList{"Aïcha", "Zoé"}));
        EXPECT_EQ(Column(d, 1), (QStringList{"", "Lœuvre"}));
        EXPECT_EQ(d.Classes->count(), 3) << "both, after \"Aucune classe\"";
    });
    const std::vector<TClassFile> files = ClassFiles();
    ASSERT_EQ(files.size(), 2U);
    EXPECT_EQ(files[0].List.Name, "ce2");
    // The pupils are kept in the order of their names, although both exports had them the other
    // way round: Lina comes before Tom, Aïcha before Zoé.
    ASSERT_EQ(files[0].List.Pupils.size(), 2U);
    EXPECT_EQ(files[0].List.Pupils[0].LastName, "De la Tour dite \"Lili\"");
    EXPECT_EQ(files[1].List.Pupils[1].FirstName, "Zoé");
    EXPECT_EQ(settings.ChosenClass(), "CM1") << "the class shown last stays chosen";
}

// Two ways to add a pupil, the Return key and the button, then a removal, all in one opening of
// the dialog. The file is read again at the end, since the table alone would not show that
// anything was saved.
TEST_F(ClassTest, PupilsAreAddedAndRemovedByHand) {
    MakeClass(Ce2({"Tom"}));
    OnClassList([&](TClassListDialog& d) {
        TypeText(d.FirstName, "Zoé");
        TypeText(d.LastName, "Durand");
        QTest::keyClick(d.LastName, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible()) << "Enter adds the pupil, and the list stays open for more";
        // Typed without emptying the field: adding Zoé must have cleared it, or the next pupil
        // would be called "ZoéAli".
        TypeText(d.FirstName, "Ali");
        QTest::mouseClick(d.AddButton, Qt::LeftButton);
        EXPECT_EQ(Column(d, 0), (QStringList{"Ali", "Tom", "Zoé"})) << "in the French order";
        // Each column as wide as its names at once: none is cut ("ZoéDura").
        for (const int column : {0, 1})
            for (int row = 0; row < d.Pupils->rowCount(); ++row) {
                const QString name = d.Pupils->item(row, column)->text();
                EXPECT_GT(d.Pupils->columnWidth(column),
                          d.Pupils->fontMetrics().horizontalAdvance(name))
                    << name.toStdString();
            }
        // Row 1 is Tom in the sorted table. With one pupil selected the question names him;
        // RemovingPupilsAsksFirst covers the wording for several.
        d.Pupils->selectRow(1);
        QString asked;
        AnswerBox("Retirer", asked, Role::Classe::Retrait);
        QTest::mouseClick(d.RemoveButton, Qt::LeftButton);
        EXPECT_EQ(asked, "Retirer Tom de la classe\u202F?\n\nSes résultats dans resultats.csv et "
                         "son fichier de révisions sont gardés.");
        EXPECT_EQ(Column(d, 0), (QStringList{"Ali", "Zoé"}));
    });
    const TClassFile file = ReadClassFile(ClassFiles().front().Path);
    ASSERT_EQ(file.List.Pupils.size(), 2U);
    EXPECT_EQ(file.List.Pupils[1].LastName, "Durand");
}

// A CP pupil cannot type a name: with a class chosen, its names are buttons, and a round is a
// pupil's.
TEST_F(ClassTest, TheClassNamesAreLargeButtons) {
    MakeClass(Ce2({"Zoé", "Tom", "Lina"}));
    Practise([&](TPracticeDialog& d) {
        EXPECT_FALSE(d.Names->isVisible()) << "nothing to type";
        QStringList names;
        for (QAbstractButton* button : d.PupilButtons->buttons()) {
            names << button->text();
            EXPECT_GE(button->height(), 40) << "large enough for a young pupil";
            EXPECT_FALSE(button->objectName().isEmpty());
        }
        EXPECT_EQ(names, (QStringList{"Lina", "Tom", "Zoé"}));
        auto* start = d.findChild<QPushButton*>(Role::Entrainement::Commencer);
        EXPECT_FALSE(start->isEnabled()) << "waits for a name";
        Pick(d, "Tom");
        EXPECT_TRUE(start->isEnabled());
        Pick(d, "Lina");
        EXPECT_EQ(d.Name(), "Lina") << "one name at a time";
        // The picked name stands out: marked, bold, in the selection's colours and framed.
        QAbstractButton* lina = d.PupilButtons->button(0);
        QAbstractButton* tom = d.PupilButtons->button(1);
        ASSERT_TRUE(lina->isChecked());
        EXPECT_FALSE(tom->isChecked());
        EXPECT_EQ(lina->text(), "✓ Lina");
        EXPECT_EQ(lina->accessibleName(), "Lina");
        EXPECT_EQ(tom->text(), "Tom") << "no longer marked";
        EXPECT_TRUE(lina->font().bold());
        EXPECT_FALSE(tom->font().bold());
        // The colours are read from the buttons as drawn, not from their palettes. The highlight
        // must cover over a third of the picked button and not one pixel of the other.
        const QImage picked = Picture(lina);
        const QImage other = Picture(tom);
        const QColor selection = d.palette().color(QPalette::Highlight);
        const TRgb highlight{std::uint8_t(selection.red()), std::uint8_t(selection.green()),
                             std::uint8_t(selection.blue())};
        EXPECT_GT(Count(picked, highlight), picked.width() * picked.height() / 3)
            << "its ground the selection's";
        EXPECT_EQ(Count(other, highlight), 0);
        // A point one pixel below the top edge, at mid-width: the frame must make the two buttons
        // differ here too, not only on the left side checked next.
        const QPoint inside(picked.width() / 2, 1);
        EXPECT_EQ(picked.pixel(2, picked.height() / 2), d.palette().color(QPalette::Text).rgb())
            << "framed in the text's colour";
        EXPECT_NE(picked.pixel(inside), other.pixel(inside));
    });
    ASSERT_NE(Window(), nullptr);
    // Goes by the stage and not by a number of questions, so the test does not depend on how long
    // the default round is.
    while (Window()->Run().Flow().Stage() != TPracticeStage::End)
        Answer(true);
    EXPECT_TRUE(LastResult().contains(";Lina;")) << LastResult().toStdString();
}

// Blanche typed key by key: 18 right of 20 passes, the class file gets the belt, the results the
// round, and the pupil's next belt is offered.
TEST_F(ClassTest, ABeltPassedMovesThePupilUpAndWritesTheRound) {
    const QString path = MakeClass(Ce2({"Tom", "Lina"}));
    Practise([&](TPracticeDialog& d) {
        auto* belt = d.findChild<QRadioButton*>(Role::Entrainement::Ceinture);
        EXPECT_FALSE(belt->isEnabled()) << "a pupil first";
        Pick(d, "Tom");
        EXPECT_EQ(belt->text(), "Passer ma ceinture (blanche)");
        SitBelt(d);
    });
    ASSERT_NE(Window(), nullptr);
    const TPracticeRound& round = Window()->Round();
    ASSERT_EQ(round.Count(), 20);
    EXPECT_EQ(round.QuestionTime(), 180s) << "the belt's one time for the whole test";
    EXPECT_EQ(Label(Role::Entrainement::TempsRestant), "3:00");
    for (int i = 0; i < 20; ++i) {
        // Two wrong answers out of twenty leave 18, exactly the pass mark, so one more mistake
        // would fail the test. They fall in the middle, where a correction could show.
        Answer(i != 4 && i != 11);
        if (i == 4) {
            EXPECT_EQ(Window()->Run().Flow().Stage(), TPracticeStage::Question)
                << "no correction before the end";
            EXPECT_TRUE(Label(Role::Entrainement::Verdict).isEmpty());
        }
    }
    ASSERT_EQ(Window()->Run().Flow().Stage(), TPracticeStage::End);
    EXPECT_EQ(Label(Role::Entrainement::Resultat), "Ceinture blanche obtenue\u202F!");
    ExpectBeltEnd("blanche", "18 sur 20", "Prochaine ceinture\u202F: jaune");
    EXPECT_FALSE(Window()->findChild<QPushButton*>(Role::Entrainement::Refaire)->isVisible());
    // In a result line the number of questions comes before the number right: 20, then 18.
    EXPECT_TRUE(LastResult().contains(";Tom;ceinture blanche;20;18;"))
        << LastResult().toStdString();
    const TClassFile file = ReadClassFile(path);
    ASSERT_TRUE(file.Usable()) << file.Problem.toStdString();
    const TPupil* tom = FindPupil(file.List, "Tom");
    ASSERT_NE(tom, nullptr);
    // The last field says whether the certificate has been printed. A belt just passed starts with
    // false, which is what makes "Diplômes" print it later.
    EXPECT_EQ(tom->Passes, (std::vector<TBeltPass>{{"blanche", kMonday, false}}));
    // The last test is kept as the day, the belt, the right answers and the questions, 18 coming
    // before 20 here, unlike in the result line.
    EXPECT_EQ(tom->LastTest, (TBeltTest{kMonday, "blanche", 18, 20}));
    EXPECT_TRUE(FindPupil(file.List, "Lina")->Passes.empty());
    // The class is read again for this second dialog, so the offer of the yellow belt shows that
    // the pass was saved and not only displayed.
    Practise([&](TPracticeDialog& d) {
        Pick(d, "Tom");
        EXPECT_EQ(d.findChild<QRadioButton*>(Role::Entrainement::Ceinture)->text(),
                  "Passer ma ceinture (jaune)");
        d.reject();
    });
}

// The ladder's last belt obtained: nothing after it.
TEST_F(ClassTest, TheLastBeltObtainedSaysEveryBeltIsObtained) {
    const std::vector<TLadder> ladders = ShippedLadders();
    const auto ladder = std::ranges::find_if(
        ladders, [](const TLadder& each) { return each.Name == "Tables de multiplication"; });
    ASSERT_NE(ladder, ladders.end());
    ASSERT_GE(ladder->Belts.size(), 2U);
    TClassList list = Ce2({"Tom"});
    // Every belt but the last is given as passed the day before. The bound is written i + 1 < size
    // so that nothing is subtracted from an unsigned size.
    for (std::size_t i = 0; i + 1 < ladder->Belts.size(); ++i)
        list.Pupils[0].Passes.push_back({ladder->Belts[i].Name, kMonday - 1, true});
    MakeClass(list);
    const TBelt& last = ladder->Belts.back();
    Practise([&](TPracticeDialog& d) {
        Pick(d, "Tom");
        EXPECT_EQ(d.FromBelt->text(), CoreText(SitBeltText(last)));
        SitBelt(d);
    });
    ASSERT_NE(Window(), nullptr);
    while (Window()->Run().Flow().Stage() != TPracticeStage::End)
        Answer(true);
    // QString::arg replaces both %1 with the same number, so a test without a mistake reads "20
    // sur 20" when the belt has 20 questions.
    ExpectBeltEnd(last.Name.c_str(), QStringLiteral("%1 sur %1").arg(last.Questions),
                  QStringLiteral("Toutes les ceintures obtenues"));
}

// One countdown for the whole test: when it runs out, every question left is wrong.
TEST_F(ClassTest, ABeltNotPassedSaysHowManyItNeeds) {
    const QString path = MakeClass(Ce2({"Tom"}));
    Practise([&](TPracticeDialog& d) {
        Pick(d, "Tom");
        SitBelt(d);
    });
    ASSERT_NE(Window(), nullptr);
    // Sixteen answers at 10 s each use 160 of the 180 s, hence "0:20" left. A countdown started
    // again for each question would show more.
    for (int i = 0; i < 16; ++i) {
        clock.Advance(10s);
        Answer(true);
    }
    EXPECT_EQ(Label(Role::Entrainement::TempsRestant), "0:20") << "counted from the start";
    // The last 20 s bring the countdown to zero, and Tick makes the window notice it without
    // waiting for its own timer. The four questions not reached count as wrong: 16 of 20, under
    // the 18 needed.
    clock.Advance(20s);
    Window()->Tick();
    ASSERT_EQ(Window()->Run().Flow().Stage(), TPracticeStage::End);
    EXPECT_EQ(Label(Role::Entrainement::Resultat), "Pas encore\u202F: 16 sur 20 (il en faut 18)");
    ExpectBeltEnd("blanche", std::nullopt, std::nullopt);
    EXPECT_TRUE(LastResult().contains(";Tom;ceinture blanche;20;16;"));
    const TClassFile file = ReadClassFile(path);
    // A test not passed leaves no belt but is still written as the last test, so the class list
    // can show it.
    EXPECT_TRUE(file.List.Pupils[0].Passes.empty());
    EXPECT_EQ(file.List.Pupils[0].LastTest, (TBeltTest{kMonday, "blanche", 16, 20}));
}

// A class's file that does not read whole is reported by name and never written over.
TEST_F(ClassTest, ADamagedClassFileIsReportedAndKept) {
    ASSERT_TRUE(QDir().mkpath(ClassFolder()));
    const QString path = ClassFolder() + "/CE2 B.zcl";
    // The fourth line is at fault: the day of a belt is the word "mardi" and not a date. The lines
    // before it are well formed, so the message must give the line as well as the file.
    const QByteArray bytes = "Zifrano classe 1\nnom=CE2 B\neleve=Tom\nceinture=jaune;mardi;1\n";
    ASSERT_TRUE(WriteFile(path, bytes));
    // Chosen by its name directly in the settings, because MakeClass would write a file that reads
    // whole.
    settings.SetChosenClass("CE2 B");
    OnClassList([&](TClassListDialog& d) {
        EXPECT_TRUE(d.Problem->isVisible());
        EXPECT_TRUE(d.Problem->text().contains("« CE2 B.zcl »")) << d.Problem->text().toStdString();
        EXPECT_TRUE(d.Problem->text().contains("ligne 4"));
        EXPECT_FALSE(d.AddButton->isEnabled());
        EXPECT_FALSE(d.ImportButton->isEnabled());
        EXPECT_FALSE(d.RenameButton->isEnabled()) << "its file is not written";
        EXPECT_TRUE(d.RemoveClassButton->isEnabled()) << "its file set aside as it is";
        EXPECT_EQ(d.Pupils->rowCount(), 0);
        d.FirstName->setText("Lina");
        d.AddPupil(); // called as a stray Enter would: nothing of it is written
    });
    EXPECT_EQ(ReadAll(path), bytes);
    Practise([&](TPracticeDialog& d) {
        EXPECT_EQ(d.PupilButtons, nullptr) << "a class that cannot be read offers no names";
        d.reject();
    });
}

// Each pupil's row: the belt as a mark of its colour with the colour's name, the last test, and
// the facts due today.
TEST_F(ClassTest, TheListShowsEachPupilsBeltLastTestAndFactsDue) {
    TClassList list = Ce2({"Tom", "Lina"});
    TPupil& lina = *FindPupil(list, "Lina");
    lina.Passes = {{"blanche", kMonday - 7, true}, {"jaune", kMonday - 1, false}};
    lina.LastTest = TBeltTest{kMonday - 1, "jaune", 19, 20};
    MakeClass(list);
    // Both facts missed the day before are due on Monday, which gives Tom's 2. Lina has no answers
    // at all, and her row shows 0.
    AppendReviewAnswers(ReviewFilePath("Tom"), {{kMonday - 1, false, "7x8=@56"},
                                                {kMonday - 1, false, "6x7=@42"},
                                                {kMonday, false, "9x9=@81"}});
    OnClassList([&](TClassListDialog& d) {
        EXPECT_EQ(Column(d, 0), (QStringList{"Lina", "Tom"}));
        // The column gives the belt the pupil sits next, not the last one obtained: Lina has
        // blanche and jaune, so orange; Tom has none, so blanche.
        EXPECT_EQ(Column(d, 2), (QStringList{"orange", "blanche"}));
        const QTableWidgetItem* belt = d.Pupils->item(0, 2);
        EXPECT_FALSE(belt->icon().isNull()) << "its coloured mark beside its name";
        // The pixel at the centre of a 16-pixel icon lies inside the mark, away from any softened
        // edge, so its colour can be compared exactly.
        EXPECT_EQ(belt->icon().pixmap(16).toImage().pixelColor(8, 8), QColor(0xf2, 0x8c, 0x00));
        EXPECT_EQ(Column(d, 3), (QStringList{"jaune\u202F: 19 sur 20, le 01/03/2026", "—"}));
        EXPECT_EQ(Column(d, 4), (QStringList{"0", "2"})) << "the fact missed today is due tomorrow";
    });
}

// The facts due come first, in a new order, then the round; what the pupil answers goes back to
// their boxes.
TEST_F(ClassTest, TheReviewsOfTheDayComeFirst) {
    MakeClass(Ce2({"Tom"}));
    const QString reviews = ReviewFilePath("Tom");
    // One fact was missed yesterday and the other three days ago. Both are due by Monday: a fact
    // whose day has passed stays due until it is answered.
    AppendReviewAnswers(reviews,
                        {{kMonday - 1, false, "7x8=@56"}, {kMonday - 3, false, "6x7=@42"}});
    Practise([&](TPracticeDialog& d) {
        auto* box = d.findChild<QCheckBox*>(Role::Entrainement::Revisions);
        EXPECT_FALSE(box->isVisible());
        Pick(d, "Tom");
        EXPECT_TRUE(box->isVisible());
        EXPECT_EQ(box->text(), "Révisions du jour (2)");
        EXPECT_TRUE(box->isChecked());
        d.FromPreset->setChecked(true);
    });
    ASSERT_NE(Window(), nullptr);
    const std::vector<TQuestion>& questions = Window()->Run().Flow().Material().Questions;
    ASSERT_GT(questions.size(), 2U);
    QStringList first{QString::fromStdString(FactOfQuestion(questions[0])),
                      QString::fromStdString(FactOfQuestion(questions[1]))};
    // The two facts come in a new order, so they are sorted before being compared; what matters is
    // that they fill the first two places.
    first.sort();
    EXPECT_EQ(first, (QStringList{"6x7=@42", "7x8=@56"}));
    // The preset's questions follow the two facts, so the round is answered to its end. Enter
    // leaves a correction when one is on screen, or the next answer would not reach a question.
    while (Window()->Run().Flow().Stage() != TPracticeStage::End) {
        Answer(true);
        if (Window()->Correcting())
            Window()->Enter();
    }
    TReviewReading reading = ReadReviewFile(reviews);
    EXPECT_EQ(reading.Boxes.Find("7x8=@56")->Box, 2) << "right on its day: the next box";
    // Answered today, neither fact is due today any more, so a second round on the same day would
    // not begin with them.
    EXPECT_EQ(reading.Boxes.DueCount(kMonday), 0U);
    days.Advance(3);
    Practise([&](TPracticeDialog& d) {
        Pick(d, "Tom");
        EXPECT_EQ(d.findChild<QCheckBox*>(Role::Entrainement::Revisions)->text(),
                  "Révisions du jour (2)")
            << "three days later, both are due again";
        d.reject();
    });
}

} // namespace

namespace {

// Two classes, "CE2 A" chosen; "CE2-CM1" has the file a "CE2/CM1" would first take.
class ClassManagingTest : public ClassTest {
protected:
    // The order matters: "CE2 A" is made last and is therefore the class chosen. The bytes of both
    // files are kept so that the tests can show a file unchanged to the last byte, which comparing
    // the pupils would not.
    void SetUp() override {
        ClassTest::SetUp();
        TClassList other{"CE2-CM1", "Tables de multiplication", {}};
        AddPupil(other, "Zoé", "");
        otherPath = MakeClass(other);
        otherBytes = ReadAll(otherPath);
        path = MakeClass(Ce2({"Tom", "Lina"}));
        bytes = ReadAll(path);
    }
    // The classes listed after "Aucune classe", which stands first.
    static QStringList Listed(const TClassListDialog& d) {
        // Checked at every call, so each test that lists the classes also checks that the first
        // entry is still the one for no class.
        EXPECT_EQ(d.Classes->itemText(0), "Aucune classe");
        QStringList names;
        for (int i = 1; i < d.Classes->count(); ++i)
            names << d.Classes->itemText(i);
        return names;
    }
    static QStringList FilesIn(const QString& folder) {
        // Sorted by character code to match the lists written in the tests: "CE2 A (2).zcl" comes
        // before "CE2 A.zcl", a space being below a full stop. A folder that does not exist gives
        // an empty list, which suits the removed classes' folder before the first removal.
        QStringList names = QDir(folder).entryList(QDir::Files);
        names.sort();
        return names;
    }
    QString otherPath;
    QByteArray otherBytes;
    QString path;
    QByteArray bytes;
};

// "Retirer" asks first, and only its own button takes the pupils out: Enter and Escape keep
// them, as "Annuler" does.
TEST_F(ClassManagingTest, RemovingPupilsAsksFirst) {
    OnClassList([&](TClassListDialog& d) {
        d.Pupils->selectAll();
        QString asked;
        // The three ways to refuse are tried one after the other on the same selection. Each must
        // leave both pupils there and still selected, as the next question again speaks of 2.
        for (const char* answer : {"Annuler", "Escape", "Return"}) {
            AnswerBox(QString::fromUtf8(answer), asked, Role::Classe::Retrait);
            QTest::mouseClick(d.RemoveButton, Qt::LeftButton);
            EXPECT_EQ(asked, "Retirer ces 2 élèves de la classe\u202F?\n\nLeurs résultats dans "
                             "resultats.csv et leurs fichiers de révisions sont gardés.");
            EXPECT_EQ(Column(d, 0), (QStringList{"Lina", "Tom"})) << answer;
        }
        AnswerBox("Retirer", asked, Role::Classe::Retrait);
        QTest::mouseClick(d.RemoveButton, Qt::LeftButton);
        EXPECT_EQ(d.Pupils->rowCount(), 0);
    });
    EXPECT_TRUE(ReadClassFile(path).List.Pupils.empty());
}

// "Aucune classe" unchooses the class: practice asks for a prénom typed again, until a class is
// chosen once more.
TEST_F(ClassManagingTest, AucuneClasseBringsBackThePrenomTyped) {
    OnClassList([&](TClassListDialog& d) {
        EXPECT_EQ(d.Classes->currentText(), "CE2 A");
        // Entry 0 shows no class: Shown() is null and the table is empty, while the class's file
        // stays where it is.
        d.Classes->setCurrentIndex(0);
        EXPECT_EQ(d.Shown(), nullptr);
        EXPECT_EQ(d.Pupils->rowCount(), 0);
    });
    EXPECT_TRUE(settings.ChosenClass().isEmpty());
    Practise([](TPracticeDialog& d) {
        EXPECT_EQ(d.PupilButtons, nullptr);
        // isVisibleTo asks whether the field would show when the dialog does, so the answer does
        // not depend on the dialog being on screen yet.
        EXPECT_TRUE(d.Names->isVisibleTo(&d)) << "the prénom is typed";
        d.reject();
    });
    OnClassList([&](TClassListDialog& d) {
        EXPECT_EQ(d.Classes->currentText(), "Aucune classe") << "kept";
        d.Classes->setCurrentIndex(d.Classes->findText("CE2 A"));
    });
    EXPECT_EQ(settings.ChosenClass(), "CE2 A");
    Practise([](TPracticeDialog& d) {
        ASSERT_NE(d.PupilButtons, nullptr);
        EXPECT_EQ(d.PupilButtons->buttons().size(), 2);
        d.reject();
    });
    EXPECT_EQ(ReadAll(path), bytes) << "choosing changes no class";
}

// One renaming and what must follow from it. When the name is refused, cancelled or unchanged,
// Shown and File are those of the class as it was; an empty Refusal means that nothing may be
// reported.
struct TRenameCase {
    const char* Name;
    std::optional<QString> Typed; // nothing: "Annuler"
    QString Shown;                // the class's name after
    QString File;                 // its file after, in the classes' folder
    QString Refusal;              // what the teacher is told
};

// GoogleTest finds this by the type of its argument and prints the case's name when a test fails,
// instead of the bytes of the struct. It has to stand in the same namespace as the type.
void PrintTo(const TRenameCase& c, std::ostream* out) {
    *out << c.Name;
}

class ClassRenameTest : public ClassManagingTest,
                        public testing::WithParamInterface<TRenameCase> {};

// The class takes the name typed, in the file of that name, and stays chosen; another class's
// name, or none, is refused and changes nothing.
TEST_P(ClassRenameTest, TheClassTakesANameOfItsOwn) {
    const TRenameCase& c = GetParam();
    OnClassList([&](TClassListDialog& d) {
        bool asked = false;
        // Set before the click, as in OnClassList: the name dialog opens over the class list and
        // is then the active modal widget. Closing it lets the click return.
        QTimer::singleShot(0, [&] {
            auto* ask = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            if (!ask) {
                ADD_FAILURE() << "no name asked";
                return;
            }
            asked = true;
            EXPECT_EQ(ask->objectName(), Role::Classe::RenommerNom);
            EXPECT_EQ(ask->textValue(), "CE2 A") << "the name as it is, to be edited";
            if (!c.Typed) {
                ask->reject();
                return;
            }
            ask->setTextValue(*c.Typed);
            ask->accept();
        });
        QTest::mouseClick(d.findChild<QPushButton*>(Role::Classe::Renommer), Qt::LeftButton);
        EXPECT_TRUE(asked);
        EXPECT_EQ(d.Classes->currentText(), c.Shown);
        EXPECT_EQ(Column(d, 0), (QStringList{"Lina", "Tom"}));
        EXPECT_EQ(Listed(d).size(), 2);
    });
    // The report must be exactly this one message or nothing at all, so a needless warning on a
    // good name fails as well.
    EXPECT_EQ(report.Shown, c.Refusal.isEmpty() ? QStringList() : QStringList{c.Refusal});
    EXPECT_EQ(settings.ChosenClass(), c.Shown) << "chosen under its name";
    QStringList files{"CE2-CM1.zcl", c.File};
    files.sort();
    EXPECT_EQ(FilesIn(ClassFolder()), files);
    EXPECT_EQ(ReadAll(otherPath), otherBytes) << "never another class's file";
    const TClassFile file = ReadClassFile(ClassFolder() + "/" + c.File);
    // Only the name may differ: the rest of the class, its pupils and their belts, must come
    // through the renaming as it was.
    TClassList expected = Ce2({"Tom", "Lina"});
    expected.Name = c.Shown.toStdString();
    EXPECT_EQ(file.List, expected);
    // Refused, cancelled or typed again with spaces around it, the name has not changed, and then
    // the file must be the same byte for byte.
    if (c.Shown == "CE2 A") {
        EXPECT_EQ(ReadAll(path), bytes);
    }
}

// Names are compared without regard to case and without the spaces around them: "ce2-cm1" is
// another class's name, while "ce2 a" is the class's own and only changes its letters. "CE2/CM1"
// is a name of its own, but its file would be CE2-CM1.zcl, which is taken, hence the " (2)".
INSTANTIATE_TEST_SUITE_P(
    Names, ClassRenameTest,
    testing::Values(
        TRenameCase{"Renamed", "CE2 B", "CE2 B", "CE2 B.zcl", ""},
        TRenameCase{"ItsOwnNameInSmallLetters", "ce2 a", "ce2 a", "ce2 a.zcl", ""},
        // A "/" is written "-" in the file's name, as for a new class: that file is another's.
        TRenameCase{"BesideAnotherClassesFile", "CE2/CM1", "CE2/CM1", "CE2-CM1 (2).zcl", ""},
        TRenameCase{"AnotherClassesName", "ce2-cm1", "CE2 A", "CE2 A.zcl",
                    "Il y a déjà une classe « CE2-CM1 »."},
        TRenameCase{"Empty", " \t ", "CE2 A", "CE2 A.zcl", "La classe doit avoir un nom."},
        TRenameCase{"TheSameName", " CE2 A ", "CE2 A", "CE2 A.zcl", ""},
        TRenameCase{"Cancelled", std::nullopt, "CE2 A", "CE2 A.zcl", ""}),
    [](const testing::TestParamInfo<TRenameCase>& info) { return std::string(info.param.Name); });

// One answer to the question and whether the class is then gone; each check below chooses its
// expected value from Removed.
struct TRemoveCase {
    const char* Name;
    const char* Answer; // a button's text, or the key "Escape" or "Return"
    bool Removed;
};

void PrintTo(const TRemoveCase& c, std::ostream* out) {
    *out << c.Name;
}

class ClassRemoveTest : public ClassManagingTest,
                        public testing::WithParamInterface<TRemoveCase> {};

// Confirmed, the class leaves the list and the other is chosen; its file is set aside whole, to
// be brought back by hand. Anything else keeps it: Enter too.
TEST_P(ClassRemoveTest, TheClassLeavesTheListOnceConfirmed) {
    const TRemoveCase& c = GetParam();
    OnClassList([&](TClassListDialog& d) {
        QString asked;
        // Set before the click that asks. The box expected is the one for removing a class, which
        // is AnswerBox's default, where removing pupils names its own.
        AnswerBox(QString::fromUtf8(c.Answer), asked);
        QTest::mouseClick(d.findChild<QPushButton*>(Role::Classe::Supprimer), Qt::LeftButton);
        EXPECT_TRUE(asked.startsWith("Supprimer la classe « CE2 A »\u202F?"))
            << asked.toStdString();
        EXPECT_TRUE(asked.contains("résultats de ses élèves dans resultats.csv sont gardés"))
            << asked.toStdString();
        EXPECT_EQ(Listed(d),
                  c.Removed ? QStringList{"CE2-CM1"} : (QStringList{"CE2 A", "CE2-CM1"}));
        EXPECT_EQ(Column(d, 0), c.Removed ? QStringList{"Zoé"} : (QStringList{"Lina", "Tom"}))
            << "the dialog shows the class chosen";
        EXPECT_EQ(d.Note->isVisible(), c.Removed);
        if (c.Removed) {
            // The note must give the full path in the folder of removed classes, since that is
            // where the teacher would look for the file.
            EXPECT_TRUE(d.Note->text().contains(SetAsideFolder() + "/CE2 A.zcl"))
                << d.Note->text().toStdString();
        }
    });
    EXPECT_EQ(settings.ChosenClass(), c.Removed ? "CE2-CM1" : "CE2 A");
    EXPECT_EQ(FilesIn(ClassFolder()),
              c.Removed ? QStringList{"CE2-CM1.zcl"} : (QStringList{"CE2 A.zcl", "CE2-CM1.zcl"}));
    // The same bytes are looked for in the one place or the other: a removal moves the file and
    // writes nothing into it.
    EXPECT_EQ(ReadAll(c.Removed ? SetAsideFolder() + "/CE2 A.zcl" : path), bytes);
    EXPECT_EQ(FilesIn(SetAsideFolder()), c.Removed ? QStringList{"CE2 A.zcl"} : QStringList());
    EXPECT_EQ(ReadAll(otherPath), otherBytes);
    EXPECT_TRUE(report.Shown.isEmpty()) << report.Shown.join('\n').toStdString();
}

// Escape and Return are sent as keys and the other two as clicks on the buttons. "Return" expects
// the class to stay, so the default button must not be the one that removes.
INSTANTIATE_TEST_SUITE_P(Answers, ClassRemoveTest,
                         testing::Values(TRemoveCase{"Supprimer", "Supprimer", true},
                                         TRemoveCase{"Annuler", "Annuler", false},
                                         TRemoveCase{"Escape", "Escape", false},
                                         TRemoveCase{"Enter", "Return", false}),
                         [](const testing::TestParamInfo<TRemoveCase>& info) {
                             return std::string(info.param.Name);
                         });

// The last class removed leaves none chosen; a class removed twice under one name is kept twice.
TEST_F(ClassManagingTest, RemovingEveryClassLeavesNoneChosenAndEveryFileKept) {
    OnClassList([&](TClassListDialog& d) {
        auto* remove = d.findChild<QPushButton*>(Role::Classe::Supprimer);
        QString asked;
        // Each removal chooses the class that is left, so the same button can be pressed twice
        // without choosing anything between.
        for (int i = 0; i < 2; ++i) {
            AnswerBox("Supprimer", asked);
            QTest::mouseClick(remove, Qt::LeftButton);
        }
        EXPECT_EQ(Listed(d), QStringList());
        EXPECT_FALSE(remove->isEnabled()) << "nothing left to remove";
        EXPECT_FALSE(d.findChild<QPushButton*>(Role::Classe::Renommer)->isEnabled());
        EXPECT_EQ(d.Pupils->rowCount(), 0);
        // A new class under the name of one already removed: its file finds "CE2 A.zcl" taken in
        // the folder of removed classes and goes there as "CE2 A (2).zcl", leaving the first as it
        // was.
        d.NewClassName->setText("CE2 A");
        QTest::mouseClick(d.NewClassButton, Qt::LeftButton);
        AnswerBox("Supprimer", asked);
        QTest::mouseClick(remove, Qt::LeftButton);
    });
    EXPECT_TRUE(settings.ChosenClass().isEmpty());
    EXPECT_TRUE(FilesIn(ClassFolder()).isEmpty());
    EXPECT_EQ(FilesIn(SetAsideFolder()),
              (QStringList{"CE2 A (2).zcl", "CE2 A.zcl", "CE2-CM1.zcl"}));
    EXPECT_EQ(ReadAll(SetAsideFolder() + "/CE2 A.zcl"), bytes) << "the first one, as it was";
    Practise([&](TPracticeDialog& d) {
        EXPECT_EQ(d.PupilButtons, nullptr) << "no class chosen";
        d.reject();
    });
}

// A new class may not take the name of one already listed: they would be told apart by nothing.
TEST_F(ClassManagingTest, ANewClassOfAListedNameIsRefused) {
    OnClassList([&](TClassListDialog& d) {
        // Differs from the listed name only by its letters' case. The message gives the name as
        // the list writes it, not as it was typed.
        d.NewClassName->setText("Ce2 a");
        QTest::mouseClick(d.NewClassButton, Qt::LeftButton);
        EXPECT_EQ(Listed(d), (QStringList{"CE2 A", "CE2-CM1"}));
    });
    EXPECT_EQ(report.Shown, QStringList{"Il y a déjà une classe « CE2 A »."});
    EXPECT_EQ(FilesIn(ClassFolder()), (QStringList{"CE2 A.zcl", "CE2-CM1.zcl"}));
}

} // namespace

namespace {

// A pupil's "Affichage adapté", kept with the class and brought to their rounds.
class PupilDisplayTest : public ClassTest {
protected:
    // Lina's: a face the package installs, more time, the questions read aloud.
    static TDisplayProfile Lina() {
        // Used both as the profile to save and as the one expected back, so every choice here
        // differs from the default and a lost one would show.
        TDisplayProfile profile;
        profile.Family = "OpenDyslexic";
        profile.Digits = TDigitColours::UnitsTens;
        profile.Time = TProfileTime::OneAndHalf;
        profile.ReadAloud = true;
        return profile;
    }
    // Tom and Lina, Lina with her profile.
    QString MakeClassWithLina() {
        TClassList list = Ce2({"Tom", "Lina"});
        FindPupil(list, "Lina")->Profile = Lina();
        return MakeClass(list);
    }

    // The dialog "Affichage adapté" that open opens, as choose leaves it, then OK (or Annuler
    // when choose says no).
    static void OnProfile(const std::function<void()>& open,
                          const std::function<bool(TAdaptedDisplayDialog&)>& choose) {
        // The dialog opens from the class list and from the practice dialog, so the caller gives
        // the step that opens it. It is then a second modal dialog over the first, and open()
        // returns once it is closed.
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = dynamic_cast<TAdaptedDisplayDialog*>(QApplication::activeModalWidget());
            if (!dialog) {
                ADD_FAILURE() << "no \"Affichage adapté\"";
                return;
            }
            seen = true;
            if (choose(*dialog))
                dialog->findChild<QPushButton*>(Role::Affichage::Ok)->click();
            else
                dialog->reject();
        });
        open();
        EXPECT_TRUE(seen);
    }
    static void SelectText(QComboBox* box, const char* text) {
        // findText gives -1 for a text that is not offered, and the box would then be left with
        // nothing selected. The ASSERT stops here and names the text.
        const int index = box->findText(QString::fromUtf8(text));
        ASSERT_GE(index, 0) << text;
        box->setCurrentIndex(index);
    }
    QString Summary(const TPracticeDialog& d) const { return d.Profile->Summary->text(); }
};

// Chosen for the selected pupil in "Ma classe", shown on their row, kept in the class's file.
TEST_F(PupilDisplayTest, APupilsDisplayIsChosenInTheClassListAndKept) {
    const QString path = MakeClass(Ce2({"Tom", "Lina"}));
    OnClassList([&](TClassListDialog& d) {
        auto* button = d.findChild<QPushButton*>(Role::Affichage::Eleve);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), "Affichage adapté…");
        EXPECT_FALSE(button->isEnabled()) << "no pupil selected";
        // Two pupils selected disable the button again, since there would be no telling whose
        // profile it opens.
        d.Pupils->selectAll();
        EXPECT_FALSE(button->isEnabled()) << "a profile is one pupil's";
        d.Pupils->selectRow(0);
        ASSERT_TRUE(button->isEnabled());
        EXPECT_EQ(Column(d, 0).front(), "Lina");
        // The choices are made by the words shown in the dialog, then compared with Lina(), so
        // this also checks that each label stands for the right value.
        OnProfile([&] { QTest::mouseClick(button, Qt::LeftButton); },
                  [](TAdaptedDisplayDialog& profile) {
                      EXPECT_TRUE(profile.windowTitle().contains("Lina"));
                      EXPECT_EQ(profile.Profile(), TDisplayProfile{});
                      SelectText(profile.Face, "OpenDyslexic");
                      SelectText(profile.Digits, "Unités et dizaines");
                      SelectText(profile.Time, "× 1,5");
                      profile.ReadAloud->setChecked(true);
                      return true;
                  });
        EXPECT_EQ(Column(d, 5), (QStringList{ProfileSummary(Lina()), "—"}))
            << "said in words on her row";
        EXPECT_EQ(d.Pupils->item(0, 5)->toolTip(), ProfileSummary(Lina()));
        EXPECT_TRUE(button->isEnabled()) << "Lina still selected";
    });
    const TClassFile file = ReadClassFile(path);
    ASSERT_TRUE(file.Usable()) << file.Problem.toStdString();
    EXPECT_EQ(FindPupil(file.List, "Lina")->Profile, Lina());
    EXPECT_TRUE(FindPupil(file.List, "Tom")->Profile.IsDefault());
    const QByteArray kept = ReadAll(path);
    EXPECT_EQ(kept.count("affichage="), 1) << "Tom's usual display writes nothing";

    OnClassList([&](TClassListDialog& d) {
        EXPECT_EQ(Column(d, 5).front(), ProfileSummary(Lina())) << "read back";
        d.Pupils->selectRow(0);
        // Opened a second time on the profile read from the file. The time is changed and the
        // dialog cancelled, and neither the row nor the file may take the change.
        OnProfile([&] { QTest::mouseClick(d.ProfileButton, Qt::LeftButton); },
                  [](TAdaptedDisplayDialog& profile) {
                      EXPECT_EQ(profile.Profile(), Lina()) << "hers, to change";
                      SelectText(profile.Time, "× 2");
                      return false;
                  });
        EXPECT_EQ(Column(d, 5).front(), ProfileSummary(Lina())) << "Annuler changes nothing";
    });
    EXPECT_EQ(ReadAll(path), kept);
}

// Her name picked, the practice dialog shows her profile and the round runs with it: her face,
// her time on the seconds chosen, read aloud, after her facts due today. The next pupil has
// their own, and the practice's own is left as it was.
TEST_F(PupilDisplayTest, APickedPupilsRoundIsShownAsTheirProfileSays) {
    MakeClassWithLina();
    // Missed the day before, so due on Monday: the round must begin with it, and the first
    // question on screen is known.
    AppendReviewAnswers(ReviewFilePath("Lina"), {{kMonday - 1, false, "7x8=@56"}});
    Practise([&](TPracticeDialog& d) {
        EXPECT_EQ(Summary(d), "Par défaut");
        EXPECT_FALSE(d.ReadAloudBox->isChecked());
        // Lina, Tom, then Lina again: both the profile and the reading aloud must follow each
        // pick, in both directions.
        Pick(d, "Lina");
        EXPECT_EQ(Summary(d), ProfileSummary(Lina()));
        EXPECT_EQ(d.ChosenProfile(), Lina());
        EXPECT_TRUE(d.ReadAloudBox->isChecked()) << "her profile reads aloud";
        Pick(d, "Tom");
        EXPECT_EQ(Summary(d), "Par défaut") << "Tom's, not hers";
        EXPECT_FALSE(d.ReadAloudBox->isChecked());
        Pick(d, "Lina");
        EXPECT_TRUE(d.findChild<QCheckBox*>(Role::Entrainement::Revisions)->isChecked());
        d.FromPreset->setChecked(true);
        d.Seconds->setValue(8);
    });
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(Window()->Profile(), Lina());
    EXPECT_EQ(QFontInfo(Window()->Question->font()).family(), "OpenDyslexic");
    EXPECT_EQ(FactOfQuestion(Window()->Run().Flow().Current()), "7x8=@56") << "her reviews first";
    // The profile multiplies the seconds chosen in the dialog: 8 × 1,5 = 12.
    EXPECT_EQ(Window()->Round().QuestionTime(), 12s) << "8 s at × 1,5";
    EXPECT_EQ(Label(Role::Entrainement::TempsRestant), "0:12");
    ASSERT_FALSE(voice.Sentences.isEmpty()) << "read aloud";
    // The countdown waits while the question is being said. Finish ends the sentence, and the 10 s
    // that follow leave 2 of the 12; with the usual 8 s the question would already be over.
    voice.Finish(); // her time starts once the question is said
    clock.Advance(10s);
    Window()->Tick();
    EXPECT_EQ(Label(Role::Entrainement::TempsRestant), "0:02") << "past the usual 8 s";
    EXPECT_EQ(Window()->Run().Flow().Stage(), TPracticeStage::Question);
    // A new TSettings reads what was stored when the round began: the profile and the voice of the
    // pupil must not have become the practice's own.
    const TPracticeChoices kept = TSettings().Practice();
    EXPECT_EQ(kept.Profile, TDisplayProfile{}) << "hers is kept with the class";
    EXPECT_FALSE(kept.ReadAloud);

    Practise([&](TPracticeDialog& d) {
        Pick(d, "Tom");
        EXPECT_EQ(Summary(d), "Par défaut");
        EXPECT_FALSE(d.ReadAloudBox->isChecked()) << "Lina's voice is not the next pupil's";
        d.reject();
    });
}

// Changed in the practice dialog while she is picked, the profile is this round's; hers stays as
// the class list keeps it.
TEST_F(PupilDisplayTest, ADisplayChangedForARoundIsThatRoundsOnly) {
    const QString path = MakeClassWithLina();
    const QByteArray kept = ReadAll(path);
    // Starts from Lina's profile and changes the time alone, so the summary expected differs from
    // hers by that one choice.
    TDisplayProfile longer = Lina();
    longer.Time = TProfileTime::Double;
    Practise([&](TPracticeDialog& d) {
        Pick(d, "Lina");
        OnProfile([&] { d.Profile->Button->click(); },
                  [](TAdaptedDisplayDialog& profile) {
                      EXPECT_EQ(profile.Profile(), Lina());
                      SelectText(profile.Time, "× 2");
                      return true;
                  });
        EXPECT_EQ(Summary(d), ProfileSummary(longer));
        d.FromPreset->setChecked(true);
        d.Seconds->setValue(8);
    });
    ASSERT_NE(Window(), nullptr);
    // Twice the 8 s chosen, and not twice the 12 s of her usual profile: the factor replaces hers
    // and is not added to it.
    EXPECT_EQ(Window()->Round().QuestionTime(), 16s);
    EXPECT_EQ(ReadAll(path), kept);
    // Opened again, the practice dialog takes her profile from the class once more, and the longer
    // time is gone.
    Practise([&](TPracticeDialog& d) {
        Pick(d, "Lina");
        EXPECT_EQ(d.ChosenProfile(), Lina()) << "her own again";
        d.reject();
    });
}

// Her belt's test in her profile: the whole test's time at × 1,5, her face, read aloud.
TEST_F(PupilDisplayTest, ABeltTestIsSatInThePupilsProfile) {
    const QString path = MakeClassWithLina();
    Practise([&](TPracticeDialog& d) {
        Pick(d, "Lina");
        SitBelt(d);
    });
    ASSERT_NE(Window(), nullptr);
    // The belt's 180 s for the whole test become 270 s, shown as "4:30".
    EXPECT_EQ(Window()->Round().QuestionTime(), 270s) << "3 min at × 1,5";
    EXPECT_EQ(Label(Role::Entrainement::TempsRestant), "4:30");
    EXPECT_EQ(QFontInfo(Window()->Question->font()).family(), "OpenDyslexic");
    ASSERT_FALSE(voice.Sentences.isEmpty()) << "read aloud";
    voice.Finish();
    // Twenty answers at 12 s take 240 s, more than the usual 180 and less than her 270. After ten
    // of them 120 s are used, which leaves the 150 s shown as "2:30".
    for (int i = 0; i < 20; ++i) {
        clock.Advance(12s); // 4 min in all: past the usual 3
        Answer(true);
        if (i == 9) {
            EXPECT_EQ(Label(Role::Entrainement::TempsRestant), "2:30");
        }
    }
    ASSERT_EQ(Window()->Run().Flow().Stage(), TPracticeStage::End);
    EXPECT_EQ(Label(Role::Entrainement::Resultat), "Ceinture blanche obtenue\u202F!");
    ExpectBeltEnd("blanche", "20 sur 20", "Prochaine ceinture\u202F: jaune");
    const TClassFile file = ReadClassFile(path);
    EXPECT_EQ(FindPupil(file.List, "Lina")->Passes.size(), 1U);
    // Passing the belt writes the whole class file again, so a profile left out of that save would
    // be lost here.
    EXPECT_EQ(FindPupil(file.List, "Lina")->Profile, Lina()) << "kept by the belt's save";
}

} // namespace

namespace {

// The ladder editor, over a class's ladder.
class LadderEditorTest : public ClassTest {
protected:
    void OnLadders(const std::function<void(TLadderDialog&)>& act) {
        // The editor opens from the class list, so two modal dialogs are open while act runs. The
        // inner timer is set inside the outer dialog's loop, and the click on the ladders button
        // returns once the editor is closed.
        OnClassList([&](TClassListDialog& list) {
            bool seen = false;
            QTimer::singleShot(0, [&] {
                auto* dialog = dynamic_cast<TLadderDialog*>(QApplication::activeModalWidget());
                if (!dialog) {
                    ADD_FAILURE() << "no ladder editor";
                    return;
                }
                seen = true;
                act(*dialog);
                // act may have closed the editor already, as LadderCloseTest does; its close
                // button is pressed only if it is still on screen.
                if (dialog->isVisible())
                    dialog->findChild<QPushButton*>("EchelleFermer")->click();
            });
            QTest::mouseClick(list.LaddersButton, Qt::LeftButton);
            EXPECT_TRUE(seen);
        });
    }
    static void SelectBelt(TLadderDialog& d, const QString& name) {
        // An exact match that must be found once: a belt missing or listed twice stops here
        // instead of editing the wrong one.
        const QList<QListWidgetItem*> found = d.Belts->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        d.Belts->setCurrentItem(found.front());
    }
};

// The black belt removed while a pupil sits it: the pupil holds every belt left.
TEST_F(LadderEditorTest, AShippedLadderEditedTakesItsPlace) {
    // Tom holds the first six of seven belts, so "noire" is the one he sits when the editor takes
    // it away.
    TClassList list = Ce2({"Tom"});
    for (const char* belt : {"blanche", "jaune", "orange", "verte", "bleue", "marron"})
        list.Pupils[0].Passes.push_back({belt, kMonday, true});
    MakeClass(list);
    OnLadders([&](TLadderDialog& d) {
        EXPECT_EQ(d.Ladders->currentText(), "Tables de multiplication");
        EXPECT_EQ(d.Belts->count(), 7);
        SelectBelt(d, "noire");
        QTest::mouseClick(d.findChild<QPushButton*>("EchelleRetirer"), Qt::LeftButton);
        SelectBelt(d, "blanche");
        // Lowering the questions to 10 pulls the pass mark down with it. The order matters: 9 is
        // set afterwards, once the limit has moved.
        d.Questions->setValue(10);
        EXPECT_EQ(d.PassMark->value(), 10) << "never more than the questions";
        d.PassMark->setValue(9);
        // Replaces the series dialog with a function that edits the series in place; returning
        // true stands for accepting it. The index into Tables is the table itself, so Tables[1] is
        // the table of 1. The first line clears the others.
        d.EditSeries = [](TSeriesSettings& series) {
            series.Tables.Tables = {};
            series.Tables.Tables[1] = true;
            series.Tables.Count = 10;
            return true;
        };
        QTest::mouseClick(d.SeriesButton, Qt::LeftButton);
        EXPECT_EQ(d.Series->text(), "Tables de multiplication de 1 (10)");
        QTest::mouseClick(d.SaveButton, Qt::LeftButton);
        EXPECT_TRUE(d.RestoreButton->isEnabled());
    });
    // Read again through Ladders(): the edited ladder stands in the first place under the shipped
    // name, not beside the shipped one.
    const std::vector<TLadder> ladders = Ladders();
    ASSERT_EQ(ladders[0].Name, "Tables de multiplication");
    ASSERT_EQ(ladders[0].Belts.size(), 6U);
    EXPECT_EQ(ladders[0].Belts[0].Questions, 10);
    EXPECT_EQ(ladders[0].Belts[0].PassMark, 9);
    EXPECT_FALSE(ladders[0].Belts[0].Series.Tables.Tables[2]);
    OnClassList([&](TClassListDialog& d) {
        EXPECT_EQ(Column(d, 2), (QStringList{"marron (toutes obtenues)"}));
    });
    Practise([&](TPracticeDialog& d) {
        Pick(d, "Tom");
        auto* belt = d.findChild<QRadioButton*>(Role::Entrainement::Ceinture);
        EXPECT_EQ(belt->text(), "Toutes les ceintures obtenues");
        EXPECT_FALSE(belt->isEnabled());
        d.reject();
    });
    // Restoring gives up the class's own version; the comparison with ShippedLadders() covers the
    // whole ladder, with its seventh belt back.
    OnLadders([&](TLadderDialog& d) { QTest::mouseClick(d.RestoreButton, Qt::LeftButton); });
    EXPECT_EQ(Ladders()[0], ShippedLadders()[0]) << "the shipped one is back";
}

// The series of a belt is chosen in the series dialog itself.
TEST_F(LadderEditorTest, ABeltsSeriesIsChosenInTheSeriesDialog) {
    MakeClass(Ce2({"Tom"}));
    OnLadders([&](TLadderDialog& d) {
        SelectBelt(d, "orange");
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* series = dynamic_cast<TSeriesDialog*>(QApplication::activeModalWidget());
            if (!series)
                return;
            seen = true;
            auto* take = series->findChild<QPushButton*>("CreerSerie");
            EXPECT_EQ(take->text(), "Prendre cette série");
            // Only the table of 7 is ticked. The table of 3, found set below, was not touched
            // here, so the dialog's other choices come through with it. Belts[2] is orange, after
            // blanche and jaune.
            series->findChild<QCheckBox*>("tables.tables.7")->setChecked(true);
            take->click();
        });
        QTest::mouseClick(d.SeriesButton, Qt::LeftButton);
        EXPECT_TRUE(seen);
        EXPECT_TRUE(d.Edited().Belts[2].Series.Tables.Tables[3]);
        EXPECT_TRUE(d.Edited().Belts[2].Series.Tables.Tables[7]);
    });
}

TEST_F(LadderEditorTest, ALadderIsPassedOnAsAFile) {
    MakeClass(Ce2({"Tom"}));
    const QString exported = Path("tables.zfc");
    // The line "couleur" is the setting that is not known. The 12 questions are kept as written,
    // so they are not the value brought back within its limits. One line left out does not prevent
    // the rest from being read.
    const QString received = Write("recu.zfc", "Zifrano échelle 1\nnom=De Mme Roy\n"
                                               "ceinture=rose\nquestions=12\ncouleur=rose\n");
    OnLadders([&](TLadderDialog& d) {
        dialogs.Answers = {exported};
        QTest::mouseClick(d.findChild<QPushButton*>("EchelleExporter"), Qt::LeftButton);
        dialogs.Answers = {received};
        QTest::mouseClick(d.findChild<QPushButton*>("EchelleImporter"), Qt::LeftButton);
        EXPECT_EQ(d.Note->text(), "« recu.zfc » importé\u202F: 1 réglage inconnu ou illisible "
                                  "ignoré, 1 valeur ramenée dans ses limites");
        EXPECT_EQ(d.Name->text(), "De Mme Roy");
        QTest::mouseClick(d.SaveButton, Qt::LeftButton);
    });
    // The exported file is read back and compared with the shipped ladder, so writing and reading
    // must agree on every setting.
    EXPECT_EQ(ReadLadderFile(exported).Ladder, ShippedLadders()[0]);
    ASSERT_NE(FindLadder(Ladders(), "De Mme Roy"), nullptr);
    EXPECT_EQ(FindLadder(Ladders(), "De Mme Roy")->Belts[0].Questions, 12);
}

// What the editor holds before it closes.
enum class TLadderEdit { None, Undone, Seconds, NoName };
// How it is closed.
enum class TClosing { Fermer, Escape, WindowButton };

// What is done to the editor, the answer ready for its question, then the three outcomes: whether
// it asks, whether it closes, and whether the edit is on disk.
struct TLadderCloseCase {
    const char* Name;
    TLadderEdit Edit;
    TClosing Closing;
    TUnsavedAnswer Answer;
    bool Asked;
    bool Closes;
    bool Saved;
};

void PrintTo(const TLadderCloseCase& c, std::ostream* out) {
    *out << c.Name;
}

class LadderCloseTest : public LadderEditorTest,
                        public testing::WithParamInterface<TLadderCloseCase> {};

// Edits not saved are asked about however the editor is closed; "Annuler" keeps it open with
// them, and a save that fails too. An edit undone is no edit.
TEST_P(LadderCloseTest, AsksBeforeTheEditsAreLost) {
    const TLadderCloseCase& c = GetParam();
    MakeClass(Ce2({"Tom"}));
    OnLadders([&](TLadderDialog& d) {
        SelectBelt(d, "blanche");
        // The starting value that the edits below are measured against: 120 is the edit, and 180
        // set again is the edit undone.
        ASSERT_EQ(d.Seconds->value(), 180);
        if (c.Edit != TLadderEdit::None)
            d.Seconds->setValue(120);
        if (c.Edit == TLadderEdit::Undone)
            d.Seconds->setValue(180);
        // This case changes the seconds as well, by the first condition above. The name is emptied
        // on top of that, so the save is refused and the 120 must still be in the editor.
        if (c.Edit == TLadderEdit::NoName) {
            d.Name->selectAll();
            QTest::keyClick(d.Name, Qt::Key_Delete);
        }
        question.Answers = {c.Answer};
        switch (c.Closing) {
        case TClosing::Fermer:
            QTest::mouseClick(d.findChild<QPushButton*>("EchelleFermer"), Qt::LeftButton);
            break;
        case TClosing::Escape:
            QTest::keyClick(&d, Qt::Key_Escape);
            break;
        case TClosing::WindowButton:
            d.close();
            break;
        }
        // Compared as a whole list, so asking twice fails too. The question names the ladder as it
        // was opened, even when the name field has just been emptied.
        EXPECT_EQ(question.Asked,
                  c.Asked ? std::vector<QString>{"Enregistrer les modifications de l'échelle "
                                                 "« Tables de multiplication »\u202F?"}
                          : std::vector<QString>{});
        EXPECT_EQ(d.isVisible(), !c.Closes);
        if (!c.Closes) {
            EXPECT_EQ(d.Edited().Belts[0].Seconds, 120) << "the edits are still there";
        }
    }); // still open: closed without saving
    // When the editor stayed open, OnLadders has closed it since. The ladder read back must still
    // have its 180 s unless the answer was to save.
    EXPECT_EQ(Ladders()[0].Belts[0].Seconds, c.Saved ? 120 : 180);
    // Saving a shipped ladder makes it the user's own. Without a save no such version may exist,
    // so closing alone must write nothing.
    EXPECT_EQ(IsOwnLadder("Tables de multiplication"), c.Saved);
    EXPECT_EQ(report.Shown, c.Edit == TLadderEdit::NoName
                                ? QStringList{"L'échelle doit avoir un nom."}
                                : QStringList());
}

// The two cases without edits have "Cancel" ready: were the editor to ask all the same, it would
// stay open and fail on Closes as well as on Asked.
INSTANTIATE_TEST_SUITE_P(
    Answers, LadderCloseTest,
    testing::Values(TLadderCloseCase{"NothingChanged", TLadderEdit::None, TClosing::Fermer,
                                     TUnsavedAnswer::Cancel, false, true, false},
                    TLadderCloseCase{"AnEditUndone", TLadderEdit::Undone, TClosing::Escape,
                                     TUnsavedAnswer::Cancel, false, true, false},
                    TLadderCloseCase{"Enregistrer", TLadderEdit::Seconds, TClosing::Fermer,
                                     TUnsavedAnswer::Save, true, true, true},
                    TLadderCloseCase{"NePasEnregistrer", TLadderEdit::Seconds, TClosing::Fermer,
                                     TUnsavedAnswer::Discard, true, true, false},
                    TLadderCloseCase{"Annuler", TLadderEdit::Seconds, TClosing::Fermer,
                                     TUnsavedAnswer::Cancel, true, false, false},
                    TLadderCloseCase{"EscapeThenAnnuler", TLadderEdit::Seconds, TClosing::Escape,
                                     TUnsavedAnswer::Cancel, true, false, false},
                    TLadderCloseCase{"WindowButtonThenEnregistrer", TLadderEdit::Seconds,
                                     TClosing::WindowButton, TUnsavedAnswer::Save, true, true,
                                     true},
                    TLadderCloseCase{"ASaveRefused", TLadderEdit::NoName, TClosing::Fermer,
                                     TUnsavedAnswer::Save, true, false, false}),
    [](const testing::TestParamInfo<TLadderCloseCase>& info) {
        return std::string(info.param.Name);
    });

// Another ladder chosen with edits on screen asks too: "Annuler" stays on the one edited,
// "Enregistrer" saves it and shows the one chosen.
TEST_F(LadderEditorTest, ChoosingAnotherLadderAsksFirst) {
    MakeClass(Ce2({"Tom"}));
    OnLadders([&](TLadderDialog& d) {
        SelectBelt(d, "blanche");
        d.Seconds->setValue(120);
        // Read before the change, as the name to find both in the list and in the editor after the
        // switch.
        const QString other = d.Ladders->itemText(1);
        // One answer for each attempt, in order: the first choice of ladder is cancelled and goes
        // back to entry 0, the second saves and goes through.
        question.Answers = {TUnsavedAnswer::Cancel, TUnsavedAnswer::Save};
        d.Ladders->setCurrentIndex(1);
        EXPECT_EQ(d.Ladders->currentIndex(), 0);
        EXPECT_EQ(d.Edited().Belts[0].Seconds, 120);
        d.Ladders->setCurrentIndex(1);
        EXPECT_EQ(d.Ladders->currentText(), other);
        EXPECT_EQ(CoreText(d.Edited().Name), other);
        EXPECT_EQ(question.Asked.size(), 2U);
        EXPECT_FALSE(d.Unsaved());
    });
    EXPECT_EQ(question.Asked.size(), 2U) << "nothing left to ask on closing";
    EXPECT_EQ(Ladders()[0].Belts[0].Seconds, 120);
}

} // namespace

namespace {

// The class's printings, each through Qt's print dialog into a PDF file.
class ClassPrintingTest : public ClassTest {
protected:
    // The next print dialog prints to pdf; counts the print dialogs answered.
    void AnswerPrints(const QString& pdf) {
        // A repeating timer, since the print dialog opens later, after the click on a button, and
        // a test may print more than once. It belongs to the form and stops with it.
        auto* timer = new QTimer(form.get());
        QObject::connect(timer, &QTimer::timeout, [this, pdf] {
            auto* print = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            // The field named "filename" is the one in Qt's own print dialog. While another dialog
            // is active, or one without that field, nothing is done and the next tick tries again.
            auto* file = print ? print->findChild<QLineEdit*>(QStringLiteral("filename")) : nullptr;
            if (!file)
                return;
            file->setText(pdf);
            ++printed;
            print->accept();
        });
        timer->start(10);
    }
    int printed = 0;
};

TEST_F(ClassPrintingTest, CertificatesArePrintedOnceForEachBeltObtained) {
    TClassList list = Ce2({"Tom", "Lina"});
    // Tom's white belt is already printed, so of the three belts two are left to print: his yellow
    // and Lina's white. Both go out in a single print dialog.
    FindPupil(list, "Tom")->Passes = {{"blanche", kMonday - 7, true}, {"jaune", kMonday, false}};
    FindPupil(list, "Lina")->Passes = {{"blanche", kMonday, false}};
    const QString path = MakeClass(list);
    const QString pdf = Path("diplomes.pdf");
    AnswerPrints(pdf);
    OnClassList([&](TClassListDialog& d) {
        QTest::mouseClick(d.DiplomasButton, Qt::LeftButton);
        EXPECT_EQ(printed, 1);
        EXPECT_EQ(d.Note->text(), "2 diplômes imprimés");
        // The second click must not open a print dialog at all: the first one marked the belts as
        // printed, which the file read back below confirms for each pass.
        QTest::mouseClick(d.DiplomasButton, Qt::LeftButton);
        EXPECT_EQ(printed, 1) << "nothing obtained since";
        EXPECT_TRUE(d.Note->text().startsWith("Aucun diplôme à imprimer"));
    });
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    const TClassFile file = ReadClassFile(path);
    for (const TPupil& pupil : file.List.Pupils)
        for (const TBeltPass& pass : pupil.Passes)
            EXPECT_TRUE(pass.Printed) << pupil.FirstName << ", " << pass.Belt;
}

TEST_F(ClassPrintingTest, EachPupilsBeltIsPrintedForAClassWithoutDevices) {
    TClassList list = Ce2({"Tom", "Lina"});
    // Lina has the white belt and Tom none, so the two sheets must be for different belts: jaune
    // for her, blanche for him.
    FindPupil(list, "Lina")->Passes = {{"blanche", kMonday, false}};
    MakeClass(list);
    const QString pdf = Path("ceintures.pdf");
    AnswerPrints(pdf);
    OnClassList([&](TClassListDialog& d) {
        QTest::mouseClick(d.BeltSheetsButton, Qt::LeftButton);
        EXPECT_EQ(printed, 1);
    });
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    const std::vector<TLadder> ladders = ShippedLadders();
    TScriptedRandom random;
    // The PDF is only checked for not being empty. What the sheets say is checked by building them
    // here from the same class and ladder, with a scripted random.
    const std::vector<TWorksheetSheet> sheets =
        BeltSheets(ClassFiles().front().List, ladders[0], random);
    ASSERT_EQ(sheets.size(), 2U);
    EXPECT_EQ(sheets[0].Name, "Lina");
    EXPECT_EQ(sheets[0].Title, "Ceinture jaune\u202F: 20 questions en 3 min, 18 pour réussir");
    EXPECT_EQ(sheets[1].Title, "Ceinture blanche\u202F: 20 questions en 3 min, 18 pour réussir");
    EXPECT_EQ(sheets[1].Questions.size(), 20U);
}

// The last weeks' answers of the class by table, the pupils who miss most named; older ones
// left out.
TEST_F(ClassPrintingTest, WhatTheClassMustReviewIsShownAndExported) {
    MakeClass(Ce2({"Tom", "Lina"}));
    // The answer to 2x3 is 40 days old and must give no line for the tables of 2 or 3. Of 7x8
    // there remain three wrong answers from Tom and one right from Lina: 1 of 4, the 25 %.
    AppendReviewAnswers(ReviewFilePath("Tom"), {{kMonday - 40, false, "2x3=@6"},
                                                {kMonday - 2, false, "7x8=@56"},
                                                {kMonday - 1, false, "7x8=@56"},
                                                {kMonday, false, "7x8=@56"}});
    AppendReviewAnswers(ReviewFilePath("Lina"), {{kMonday, true, "7x8=@56"}});
    const QString csv = Path("a revoir.csv");
    OnClassList([&](TClassListDialog& d) {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* report = dynamic_cast<TClassReviewDialog*>(QApplication::activeModalWidget());
            if (!report)
                return;
            seen = true;
            // 7x8 counts for both of its tables, so the same four answers give the line of 7 and
            // the line of 8. Lina, who missed nothing, is not named.
            EXPECT_EQ(report->Lines(),
                      (QStringList{"× 7\u202F: 25\u202F% — Tom", "× 8\u202F: 25\u202F% — Tom"}));
            dialogs.Answers = {csv};
            QTest::mouseClick(report->ExportButton, Qt::LeftButton);
            report->reject();
        });
        QTest::mouseClick(d.ReviewButton, Qt::LeftButton);
        EXPECT_TRUE(seen);
    });
    // Compared byte for byte: the byte-order mark, the semicolons and the line ends are part of
    // what is checked. Each row gives the answers, the right ones, the percentage and the names:
    // 4, 1, 25, Tom.
    EXPECT_EQ(ReadAll(csv), "\xEF\xBB\xBF"
                            "calcul;réponses;justes;réussite (%);élèves qui se trompent le plus\r\n"
                            "× 7;4;1;25;Tom\r\n"
                            "× 8;4;1;25;Tom\r\n");
}

} // namespace
