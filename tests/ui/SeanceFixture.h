#pragma once

#include "CoreText.h"
#include "CorrectionGrid.h"
#include "CountdownBar.h"
#include "FormFixture.h"
#include "ManualClock.h"
#include "PresenterConsole.h"
#include "Projection.h"
#include "QuestionSources.h"
#include "SeanceDialog.h"
#include "SeanceRun.h"
#include "SeanceScreens.h"

#include <QComboBox>
#include <QImage>
#include <QScreen>
#include <QSettings>
#include <QSpinBox>
#include <QTimer>

#include <functional>

// A question of the séance as its windows show it.
struct TShownQuestion {
    QString Question;
    QString Answer;
    QString Corrected;
};

// What the voice is given for an addition of the set.
inline QString SaidQuestion(const TOperation& op) {
    return QStringLiteral("%1 plus %2").arg(op.Operand1).arg(op.Operand2);
}

// A window with a set or a file, and a séance started from its dialog on a clock the test moves.
class SeanceTest : public FormTest {
protected:
    void SetUp() override {
        // Settings of the test's own: the defaults of a first run, whatever runs beside it.
        ASSERT_TRUE(settingsDir.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
        services.Clock = &clock;
        FormTest::SetUp();
    }

    // Additions from the fixed range 1..10.
    void CreateAdditions(int count) {
        Find<TSpinEdit>(Role::Additions.Count)->setValue(count);
        Click(Role::Creer);
    }

    // F6, then the dialog as choose leaves it, then its button.
    void Launch(const std::function<void(TSeanceDialog&)>& choose = {},
                const char* button = Role::Seance::Commencer) {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = dynamic_cast<TSeanceDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            seen = true;
            if (choose)
                choose(*dialog);
            dialog->findChild<QPushButton*>(QString::fromLatin1(button))->click();
        });
        QTest::keyClick(form.get(), Qt::Key_F6);
        EXPECT_TRUE(seen) << "F6 opens the dialog";
        QApplication::processEvents();
    }
    void LaunchWith(int seconds, bool answers = false, bool correction = true) {
        Launch([=](TSeanceDialog& d) {
            d.Seconds->setValue(seconds);
            d.AnswerAfter->setChecked(answers);
            d.Correction->setChecked(correction);
        });
    }

    TSeanceRun* Run() const { return form->Seance(); }
    TSeanceScreens* Screens() const { return form->SeanceScreens(); }
    TProjection* Projection() const { return Screens()->Projection(); }
    // A label of the projection or the console.
    QString Shown(QWidget* window, const char* name) const {
        auto* label = window->findChild<QLabel*>(QString::fromLatin1(name));
        EXPECT_NE(label, nullptr) << name;
        return label ? label->text() : QString();
    }
    QString Question() const { return Shown(Projection(), Role::Seance::ProjectionQuestion); }
    QString TimeLeft() const {
        return Projection()->findChild<QWidget*>(Role::Seance::ProjectionBarre)->accessibleName();
    }
    // Something drawn, and all of it inside the part of the screen that every projector shows.
    static bool InkOnlyInside(const QImage& image, const QRect& safe) {
        const QRgb white = qRgb(255, 255, 255);
        bool inked = false;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const bool blank = (image.pixel(x, y) | 0xff000000) == white;
                if (!safe.contains(x, y) && !blank)
                    return false;
                inked = inked || !blank;
            }
        return inked;
    }
    // Time passes; the timer's wake-up sees it.
    void Wait(std::chrono::nanoseconds by) {
        clock.Advance(by);
        Run()->Tick();
    }
    // A key as the user presses it in one of the séance's windows.
    void Press(QWidget* window, int key) {
        QTest::keyClick(window, static_cast<Qt::Key>(key), Qt::NoModifier);
    }

    std::vector<TShownQuestion> SetItems() const {
        std::vector<TShownQuestion> shown;
        for (const TQuestion& q : QuestionsOfSet(form->ExerciseSet()))
            shown.push_back({CoreText(q.Shown), CoreText(q.ShownAnswer), CoreText(q.Corrected)});
        return shown;
    }

    TManualQuestionClock clock;
    QTemporaryDir settingsDir;
};
