/*
 * Checks that the exercise, question and answer labels get the right font size whenever the window
 * or a side panel changes the room they have. The helpers load content that is limited by its
 * width, change the window's state or size, then compare each label's font with what
 * LinearFittingSize gives for that same label. A second check measures how the question and answer
 * areas share the height of the display. Pending events have to run between a change and its
 * measurement, because Qt delivers layout and resize work through the event loop.
 */
#include "FormFixture.h"
#include "LinearFitting.h"
#include "Roles.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QTabWidget>

#include <iterator>
#include <map>
#include <set>
#include <vector>

namespace {

QString SizeText(QSize size) {
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

} // namespace

class SlideshowTest : public FormTest {
protected:
    // One addition of two seven-digit numbers: its width, not its height, limits its size.
    void CreateWideExercise() {
        // A count of one with both bounds at seven digits gives a fixed text length: 7 digits,
        // "+", 7 digits and "=" make the 16 characters asserted below.
        Find<TSpinEdit>(Role::Additions.Count)->setValue(1);
        Find<TSpinEdit>(Role::Additions.Low)->setValue(1000000);
        Find<TSpinEdit>(Role::Additions.High)->setValue(9999999);
        Click(Role::Creer);
        ASSERT_EQ(Text(Role::Exercice).size(), 16) << Text(Role::Exercice).toStdString();
    }

    // A file whose question and answer are both limited by their width, opened with its answer.
    void OpenWideLine() {
        // The path is queued before the action is triggered, because the open dialog takes its
        // answer from this list.
        dialogs.Answers.push_back(
            Write("large.zfo", "123456789+987654321=?@?=1111111110\r\n1+1=?@?=2\r\n"));
        Find<QAction>(Role::Ouvrir)->trigger();
        Click(Role::VoirSolution);
        QApplication::processEvents();
        ASSERT_EQ(Text(Role::Reponse), QStringLiteral("?=1111111110"));
    }

    // Leaves the maximised state before resizing, so that the size applies to a normal window,
    // then runs the pending events so that callers measure the new layout.
    void RestoreTo(QSize size) {
        form->setWindowState(Qt::WindowNoState);
        form->resize(size);
        QApplication::processEvents();
    }

    // The label's font is what the fitting gives at the size it has on screen now.
    void ExpectFitted(const char* name, const QString& after) {
        // Runs what is still pending first, so that the label's size and its font belong to the
        // same layout when they are compared.
        QApplication::processEvents();
        const QLabel* label = Find<QLabel>(name);
        EXPECT_EQ(label->font().pointSize(), LinearFittingSize(label))
            << name << " at " << SizeText(label->size()).toStdString() << ", "
            << after.toStdString();
    }

    // Checks that the two areas cover the display with no gap or overlap. The halving rounds down
    // and the answer takes the remainder: a display 501 high gives a question of 250 at y 0 and an
    // answer of 251 at y 250.
    void ExpectHalved(const QString& after) {
        const QWidget* display = Find<QWidget>(Role::ZoneAffichage);
        const QWidget* question = Find<QWidget>(Role::ZoneQuestion);
        const QWidget* answer = Find<QWidget>("panel15");
        EXPECT_EQ(question->height(), display->height() / 2) << after.toStdString();
        EXPECT_EQ(question->y(), 0) << after.toStdString();
        EXPECT_EQ(answer->y(), question->height()) << after.toStdString();
        EXPECT_EQ(answer->height(), display->height() - question->height()) << after.toStdString();
        EXPECT_EQ(answer->width(), display->width()) << after.toStdString();
    }
};

TEST_F(SlideshowTest, CreationTabDiaporamaHidesThenShowsTheSettingsAndRefitsTheDisplay) {
    CreateWideExercise();
    auto* settings = Find<QWidget>(Role::Reglages);
    auto* display = Find<QLabel>(Role::Exercice);
    // The first press must start from a window that is not maximised, otherwise it would not test
    // the change of state.
    ASSERT_FALSE(form->windowState() & Qt::WindowMaximized);

    // From a restored window: the fitting measures the display at its maximised size.
    Click(Role::Diaporama);
    EXPECT_TRUE(form->windowState() & Qt::WindowMaximized);
    EXPECT_TRUE(settings->isHidden());
    ExpectFitted(Role::Exercice, "first press");
    // This size and the one taken after the second press are the references that the later rounds
    // must reproduce exactly.
    const int hidden = display->font().pointSize();

    Click(Role::Diaporama);
    EXPECT_TRUE(form->windowState() & Qt::WindowMaximized) << "showing the settings keeps it";
    EXPECT_FALSE(settings->isHidden());
    ExpectFitted(Role::Exercice, "second press");
    const int shown = display->font().pointSize();
    // With the settings visible the display has less width, and this exercise is limited by its
    // width, so its font must be smaller.
    EXPECT_LT(shown, hidden);

    // Already maximised: the display grows without the settings and shrinks back exactly.
    for (int round = 0; round < 2; ++round) {
        // Each round is one hide and one show, so it ends where it began. The second round would
        // reveal a size that drifts from one toggle to the next.
        Click(Role::Diaporama);
        EXPECT_TRUE(settings->isHidden());
        EXPECT_EQ(display->font().pointSize(), hidden) << round;
        ExpectFitted(Role::Exercice, "hidden again");
        Click(Role::Diaporama);
        EXPECT_FALSE(settings->isHidden());
        EXPECT_EQ(display->font().pointSize(), shown) << round;
        ExpectFitted(Role::Exercice, "shown again");
    }
    EXPECT_TRUE(report.Shown.isEmpty());
}

TEST_F(SlideshowTest, FileTabDiaporamaMaximisesEveryTimeTogglesTheMemoAndRefitsBothAreas) {
    OpenWideLine();
    auto* memoPanel = Find<QWidget>(Role::FichierReglages);
    auto* question = Find<QLabel>(Role::Question);
    auto* answer = Find<QLabel>(Role::Reponse);
    // Five sizes mean five presses, so the memo is alternately hidden and shown and both
    // directions are tried from a restored window.
    for (const QSize restored : {QSize(1280, 800), QSize(1000, 700), QSize(1500, 950),
                                 QSize(900, 601), QSize(1280, 800)}) {
        const QString context = "restored to " + SizeText(restored);
        RestoreTo(restored);
        ASSERT_FALSE(form->windowState() & Qt::WindowMaximized);
        // Read before the press, as the expected value afterwards: a memo that was shown (true)
        // must then be hidden (true), and the reverse.
        const bool memoShown = !memoPanel->isHidden();
        const int questionBefore = question->font().pointSize();
        const int answerBefore = answer->font().pointSize();

        Click(Role::FichierDiaporama);

        EXPECT_TRUE(form->windowState() & Qt::WindowMaximized) << context.toStdString();
        EXPECT_EQ(memoPanel->isHidden(), memoShown) << context.toStdString();
        ExpectFitted(Role::Question, context);
        ExpectFitted(Role::Reponse, context);
        // The areas changed width, so a font left as it was would not fit them.
        EXPECT_NE(question->font().pointSize(), questionBefore) << context.toStdString();
        EXPECT_NE(answer->font().pointSize(), answerBefore) << context.toStdString();
        ExpectHalved(context);
    }
    EXPECT_EQ(Text(Role::Question), QStringLiteral("123456789+987654321=?"));
    // The file has two lines, so an index still at 0 shows that the presses did not move the
    // viewer on.
    EXPECT_EQ(form->ViewerState().LineIndex, 0);
    EXPECT_TRUE(report.Shown.isEmpty());
}

TEST_F(SlideshowTest, TheQuestionAreaIsHalfTheDisplayAtEveryWindowSize) {
    // The file page has to be the current one, since a tab widget lays out only the page it shows.
    Find<QTabWidget>(Role::Onglets)->setCurrentWidget(Find<QWidget>(Role::OngletFichier));
    // Collects the display heights modulo 2. Both 0 and 1 must turn up by the end, or the rounding
    // of an odd height would have gone untested.
    std::set<int> parities;
    for (const QSize size :
         {QSize(1280, 800), QSize(1280, 801), QSize(1000, 661), QSize(1600, 1003), QSize(700, 500),
          QSize(700, 499), QSize(400, 200), QSize(1280, 800)}) {
        RestoreTo(size);
        ExpectHalved("window " + SizeText(size));
        parities.insert(Find<QWidget>(Role::ZoneAffichage)->height() % 2);
    }
    EXPECT_EQ(parities.size(), 2u) << "odd and even display heights";

    Click(Role::FichierDiaporama); // maximised, the memo hidden
    ExpectHalved("slideshow");
    Click(Role::FichierDiaporama);
    ExpectHalved("slideshow left");
}

// Whatever changes a display's size refits it: a resize of the window, un-maximising, leaving
// the slideshow and then restoring the window; on both tabs, each display every time.
TEST_F(SlideshowTest, EveryChangeOfSizeRefitsTheDisplays) {
    // Both tabs get their content before the loop, which then only switches pages.
    CreateWideExercise();
    OpenWideLine();
    auto* pages = Find<QTabWidget>(Role::Onglets);
    // One row per tab: its page, the button that starts its slideshow, the panel which that button
    // hides, and the labels whose fonts are checked.
    const struct {
        const char* Page;
        const char* Slideshow;
        const char* SidePanel;
        std::vector<const char*> Labels;
    } tabs[] = {
        {Role::OngletCreation, Role::Diaporama, Role::Reglages, {Role::Exercice}},
        {Role::OngletFichier,
         Role::FichierDiaporama,
         Role::FichierReglages,
         {Role::Question, Role::Reponse}},
    };
    for (const auto& tab : tabs) {
        pages->setCurrentWidget(Find<QWidget>(tab.Page));
        QApplication::processEvents();
        const auto expectAllFitted = [&](const QString& after) {
            for (const char* name : tab.Labels)
                ExpectFitted(name, after);
        };
        // The keys compare as pointers, not as text. That works here because each lookup uses the
        // same pointers from tab.Labels.
        std::map<const char*, std::set<int>> widths;
        for (const QSize size : {QSize(1600, 1000), QSize(1000, 661), QSize(1280, 800)}) {
            RestoreTo(size);
            expectAllFitted("resized to " + SizeText(size));
            for (const char* name : tab.Labels)
                widths[name].insert(Find<QLabel>(name)->width());
        }
        // Three different widths for three window sizes prove that every resize reached the label.
        // Had a width been repeated, a font that was never refitted could still pass.
        for (const char* name : tab.Labels)
            EXPECT_EQ(widths[name].size(), 3u) << name << " changed size each time";

        form->setWindowState(Qt::WindowMaximized);
        QApplication::processEvents();
        expectAllFitted("maximised");
        RestoreTo(QSize(1100, 700));
        expectAllFitted("un-maximised");

        Click(tab.Slideshow); // maximised, the side panel hidden
        QTest::keyClick(form.get(), Qt::Key_Escape);
        // If Escape had not left the slideshow, the checks below would measure the wrong layout,
        // so the test stops here.
        ASSERT_FALSE(Find<QWidget>(tab.SidePanel)->isHidden());
        expectAllFitted("slideshow left");
        // This also leaves the window restored for the next tab's round.
        RestoreTo(QSize(1280, 800));
        expectAllFitted("slideshow left, then restored");
    }
    EXPECT_TRUE(report.Shown.isEmpty());
}
