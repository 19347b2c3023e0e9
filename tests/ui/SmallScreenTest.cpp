// The program on a common school laptop's screen, 1366x768: the window and each of its dialogs
// within the screen's available area, every button of theirs on screen and not cut off by the
// panel that holds it; what is long scrolls, the buttons stay in view.

#include "AdaptedDisplayDialog.h"
#include "AdaptedText.h"
#include "FormFixture.h"
#include "Roles.h"
#include "SeriesDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>

#include <functional>
#include <string>

namespace {

class SmallScreenTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        ASSERT_EQ(form->screen()->geometry(), QRect(0, 0, 1366, 768));
        form->setWindowState(Qt::WindowMaximized); // as the program opens it
        Settle();
    }
    static void Settle() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::processEvents();
    }
    QRect Available() const { return form->screen()->availableGeometry(); }

    // Within the screen, and every button that is not scrolled in a scroll area shown whole:
    // inside each widget it is placed in, up to the window.
    void ExpectFits(QWidget* window, const std::string& what) {
        SCOPED_TRACE(what);
        ASSERT_NE(window, nullptr);
        const QRect frame = window->frameGeometry();
        EXPECT_TRUE(Available().contains(frame))
            << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
        int buttons = 0;
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            if (!button->isVisibleTo(window) || button->window() != window || Scrolled(button))
                continue;
            ++buttons;
            const QString name =
                button->objectName().isEmpty() ? button->text() : button->objectName();
            for (QWidget* w = button; w != window; w = w->parentWidget()) {
                const QRect inParent =
                    button->rect().translated(button->mapTo(w->parentWidget(), QPoint(0, 0)));
                EXPECT_TRUE(w->parentWidget()->rect().contains(inParent))
                    << name.toStdString() << " cut off by "
                    << w->parentWidget()->objectName().toStdString();
            }
            EXPECT_TRUE(frame.contains(QRect(button->mapToGlobal(QPoint(0, 0)), button->size())))
                << name.toStdString();
        }
        EXPECT_GT(buttons, 0);
    }
    // Inside a scroll area's content: it is reached by scrolling.
    static bool Scrolled(const QWidget* w) {
        for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (const auto* area = qobject_cast<const QScrollArea*>(p))
                return area->widget() && area->widget()->isAncestorOf(w);
        return false;
    }
    // A dialog run with exec(): checked once it is on screen, then closed.
    void ExpectModalFits(const std::function<void()>& open, const std::string& what) {
        bool seen = false;
        QTimer::singleShot(0, form.get(), [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr) << what;
            seen = true;
            Settle();
            ExpectFits(dialog, what);
            dialog->close();
        });
        open();
        EXPECT_TRUE(seen) << what;
    }
};

TEST_F(SmallScreenTest, TheWindowFitsWithEveryButtonOfBothTabs) {
    ExpectFits(form.get(), "creation tab");
    EXPECT_LE(form->minimumSizeHint().height(), Available().height());
    EXPECT_LE(form->minimumSizeHint().width(), Available().width());
    Find<QTabWidget>(Role::Onglets)->setCurrentWidget(Find<QWidget>(Role::OngletFichier));
    Settle();
    ExpectFits(form.get(), "file tab");
}

// "Série guidée…": its kinds scroll, its presets' row and its buttons stay in view.
TEST_F(SmallScreenTest, TheGuidedSeriesFitsAndScrollsItsKinds) {
    Find<QAction>(Role::SerieGuidee)->trigger();
    auto* dialog = Find<TSeriesDialog>(Role::DialogueSerie);
    Settle();
    ExpectFits(dialog, "Série guidée");
    auto* kinds = dialog->findChild<QScrollArea*>();
    ASSERT_NE(kinds, nullptr);
    EXPECT_TRUE(kinds->isAncestorOf(dialog->findChild<QWidget*>(QStringLiteral("serie.tables"))));
    EXPECT_GT(kinds->widget()->height(), kinds->viewport()->height()) << "the kinds scroll";
    EXPECT_LE(kinds->widget()->width(), kinds->viewport()->width()) << "and only downwards";
}

TEST_F(SmallScreenTest, TheSeanceVoiceAndPracticeDialogsFit) {
    Click(Role::Creer);
    ExpectModalFits([this] { Find<QAction>(Role::LancerSeance)->trigger(); }, "séance");
    ExpectModalFits([this] { Find<QAction>(Role::VoixMenu)->trigger(); }, "voix");
    ExpectModalFits([this] { Find<QAction>(Role::SEntrainer)->trigger(); }, "entraînement");
    ExpectModalFits([this] { Find<QAction>(Role::Raccourcis)->trigger(); }, "raccourcis");
}

// "Affichage adapté", with every installed family in its list of faces.
TEST_F(SmallScreenTest, TheAdaptedDisplayDialogFits) {
    TDisplayProfile profile;
    profile.Family = "OpenDyslexic";
    profile.Spacing = TSpacing::Large;
    TAdaptedDisplayDialog dialog(profile, UsualQuestionFace(), form.get());
    dialog.show();
    Settle();
    ExpectFits(&dialog, "affichage adapté");
}

} // namespace
