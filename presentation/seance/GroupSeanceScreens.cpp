/*
 * Puts a run on the class's screen and, when the teacher's window is on another one, on a console
 * there. The run's notifications are drawn on both from its current state; keys and console
 * buttons go back to the run, whose changes return the same way. With a class session, Begin holds
 * the run on the join screen until Next starts it. After each change a timer prepares what each
 * half will show next. Once the séance has ended, ended_ keeps late events from drawing or driving
 * anything.
 */
#include "GroupSeanceScreens.h"
#include "CoreText.h"

#include "ClassSession.h"
#include "CountdownBar.h"
#include "GroupConsole.h"
#include "GroupHalf.h"
#include "GroupProjection.h"
#include "JoinScreen.h"
#include "SeanceKeys.h"
#include "SeanceRun.h"
#include "SeanceScreens.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

// The run is kept by reference and must outlive this object, whose destructor still calls it.
// Observing comes last, when the halves are filled and the windows placed, so that no notification
// meets a half-built projection.
TGroupSeanceScreens::TGroupSeanceScreens(TGroupSeanceRun& run, QScreen* projectionScreen,
                                         QWidget* window, const QFont& face,
                                         const TDisplayProfile& profile)
    : run_(run), window_(window), face_(face), profile_(profile) {
    projection_ = std::make_unique<TGroupProjection>(face_);
    if (!profile_.IsDefault())
        projection_->SetProfile(profile_);
    for (int g = 0; g < kSeanceGroups; ++g) {
        TGroupHalf* half = projection_->Half(g);
        half->SetName(CoreText(run_.Group(g).Name));
        half->SetAnswerRoom(run_.State().Settings().ShowAnswerAfter);
        // The entries never change during a run: given once, laid out when first needed.
        QStringList entries;
        for (const TQuestion& question : run_.Group(g).Questions)
            entries << CoreText(question.Corrected);
        half->SetCorrection(entries);
    }
    prepare_.setSingleShot(true);
    // Zero means as soon as the waiting events are handled. Being single-shot, several changes in
    // a row lead to one preparation.
    prepare_.setInterval(0);
    connect(&prepare_, &QTimer::timeout, this, [this] { PrepareNext(); });
    PlaceWindows(projectionScreen ? projectionScreen : DefaultProjectionScreen(window));
    connect(qApp, &QGuiApplication::screenRemoved, this,
            [this](QScreen* screen) { ScreenRemoved(screen); });
    // On the application, since the focus may be on any child of either window; Ours sorts out the
    // rest.
    qApp->installEventFilter(this);
    run_.AddObserver(this);
}

TGroupSeanceScreens::~TGroupSeanceScreens() {
    run_.RemoveObserver(this);
    qApp->removeEventFilter(this);
}

void TGroupSeanceScreens::PlaceWindows(QScreen* projectionScreen) {
    // The teacher's screen: where the window is, or the primary one without a window. It decides
    // whether there is a console.
    QScreen* own = window_ ? window_->screen() : QGuiApplication::primaryScreen();
    projection_->PlaceOn(projectionScreen);
    // Called again when a screen goes, so each case compares with what exists: a console already
    // there is kept, and one that would share the projection's screen is closed.
    if (projectionScreen != own && !console_) {
        console_ = std::make_unique<TGroupConsole>(face_);
        if (!profile_.IsDefault())
            console_->SetProfile(profile_);
        for (int g = 0; g < kSeanceGroups; ++g)
            console_->SetName(g, CoreText(run_.Group(g).Name));
        // Suivante goes through this class's Next, not the run's, because on the join screen it
        // has to start the séance.
        WireConsoleButtons(*console_, run_, this, joining_, [this] { Next(); });
        console_->Repeat->setVisible(run_.ReadsAloud());
        // The geometry first: it puts the window on the teacher's screen, where it is then
        // maximized.
        console_->setGeometry(own->availableGeometry());
        console_->showMaximized();
    } else if (projectionScreen == own && console_) {
        console_.reset();
    }
    // Keys go to the console when there is one, else to the projection.
    QWidget* keys = console_ ? static_cast<QWidget*>(console_.get()) : projection_.get();
    keys->raise();
    keys->activateWindow();
}

void TGroupSeanceScreens::ScreenRemoved(QScreen* screen) {
    // The loss of a screen without the projection changes nothing here.
    if (ended_ || !projection_ || projection_->screen() != screen)
        return;
    QScreen* own = window_ ? window_->screen() : nullptr;
    if (QScreen* remaining = ScreenAfterRemoval(QGuiApplication::screens(), screen, own))
        PlaceWindows(remaining);
    // Drawn anew because the console may have come or gone: a new one is still empty, and without
    // one the halves must show the pause themselves.
    if (joining_)
        ShowJoin();
    else
        SeanceChanged(run_);
}

void TGroupSeanceScreens::Begin(TClassSession* session) {
    class_ = session;
    // While this is true the run has not started, so no question's time passes as pupils join. The
    // session is not owned and must last as long as it can be drawn.
    joining_ = session != nullptr;
    if (joining_)
        ShowJoin();
    else
        run_.Start();
}

void TGroupSeanceScreens::Next() {
    if (!joining_) {
        run_.Next();
        return;
    }
    // Start instead of Next, which would move past the first questions before the class saw them.
    // The run's notification then replaces the join page.
    joining_ = false;
    run_.Start();
}

void TGroupSeanceScreens::ShowJoin() {
    projection_->ShowJoin(*class_);
    if (console_) {
        const TClassroom& room = class_->Class();
        console_->Show(0, QStringLiteral("Code : %1").arg(QString::fromStdString(room.Code())), {},
                       {}, PupilCountText(room.Pupils().size()));
        // The code and the total stand in the first column; the second is blanked, and each column
        // then gets its own group's count.
        console_->Show(1, {}, {}, {}, {});
        for (int g = 0; g < kSeanceGroups; ++g)
            console_->SetClass(g, PupilCountText(static_cast<std::size_t>(room.PupilsOf(g))));
    }
}

void TGroupSeanceScreens::ClassChanged() {
    if (ended_ || !class_)
        return;
    if (joining_)
        ShowJoin();
    else
        ShowClass();
}

// On the console, each group's column says how many of its pupils have answered its question.
void TGroupSeanceScreens::ShowClass() {
    if (!class_ || !console_)
        return;
    const TClassroom& room = class_->Class();
    // Outside the questions, or for a group that has ended, an empty text clears the count left
    // from its last question.
    const bool questions = run_.State().View().Screen == TSeanceScreen::Question;
    for (int g = 0; g < kSeanceGroups; ++g)
        console_->SetClass(g, questions && run_.Current(g) ? AnswerCountText(room, g) : QString());
}

// Redraws everything from the run's state and relies on nothing drawn before, which is why
// ScreenRemoved can call it too.
void TGroupSeanceScreens::SeanceChanged(const TGroupSeanceRun& run) {
    const TGroupSeance& seance = run.State();
    const TGroupSeanceView& view = seance.View();
    projection_->SetBlack(view.Black);
    if (console_) {
        console_->Black->setChecked(view.Black);
        console_->SetPaused(view.Paused);
    }
    // The time first: each half paints its bar with the question that comes with it.
    ShowTime();
    for (int g = 0; g < kSeanceGroups; ++g) {
        TGroupHalf* half = projection_->Half(g);
        // Without a console the class's screen is the only one that can tell the teacher.
        half->SetPaused(view.Paused && !console_);
        // What a case leaves empty is blanked on the console: on the correction no answer, next
        // question or position remains.
        QString shown;
        QString answer;
        QString next;
        QString position;
        switch (view.Screen) {
        case TSeanceScreen::Question:
            if (const TQuestion* question = run.Current(g)) {
                const TSeanceView& its = seance.Group(g).View();
                const std::size_t count = run.Group(g).Questions.size();
                shown = CoreText(question->Shown);
                answer = CoreText(question->ShownAnswer);
                // Index counts from 0: the first of 10 questions reads "1 / 10" here and "Question
                // 1 sur 10" on the console.
                half->ShowQuestion(shown, answer, its.AnswerShown,
                                   QStringLiteral("%1 / %2").arg(its.Index + 1).arg(count));
                const TQuestion* following = run.Following(g);
                next = following ? CoreText(following->Shown) : QString();
                position = QStringLiteral("Question %1 sur %2").arg(its.Index + 1).arg(count);
            } else {
                half->ShowEnded();
                shown = QStringLiteral("Terminé");
            }
            break;
        case TSeanceScreen::Correction:
            half->ShowCorrection();
            shown = QStringLiteral("Correction");
            break;
        case TSeanceScreen::End:
            // The halves are left as they are, since the end page takes their place below.
            shown = QStringLiteral("Fin");
            break;
        }
        if (console_)
            console_->Show(g, shown, answer, next, position);
    }
    if (view.Screen == TSeanceScreen::End)
        projection_->ShowEnd();
    else
        projection_->ShowHalves(); // both halves painted at once
    ShowClass();
    // Last, so that the new step is on its way to the screen before work on the following one
    // begins.
    prepare_.start();
}

void TGroupSeanceScreens::PrepareNext() {
    if (ended_)
        return;
    const TGroupSeance& seance = run_.State();
    if (seance.View().Screen != TSeanceScreen::Question)
        return;
    const TGroupSeanceSettings& settings = seance.Settings();
    // Follows the order of a group's steps. With answers shown, question 3 prepares its answer,
    // and the answer prepares question 4; without them, question 3 prepares question 4 directly.
    for (int g = 0; g < kSeanceGroups; ++g) {
        TGroupHalf* half = projection_->Half(g);
        const TQuestion* current = run_.Current(g);
        if (!current) {
            // Ended: the correction comes when the other group ends.
            if (settings.CorrectionAtEnd)
                half->PrepareCorrection();
            continue;
        }
        if (settings.ShowAnswerAfter && !seance.Group(g).View().AnswerShown) {
            half->PrepareAnswer(CoreText(current->ShownAnswer));
        } else if (const TQuestion* next = run_.Following(g)) {
            half->PrepareQuestion(CoreText(next->Shown));
        } else {
            // Its last step: then "Terminé", or the correction if the other has ended by then.
            half->PrepareEnded();
            // Both are prepared, as which one comes depends on the other group.
            if (settings.CorrectionAtEnd)
                half->PrepareCorrection();
        }
    }
}

void TGroupSeanceScreens::SeanceTimeChanged(const TGroupSeanceRun&) {
    ShowTime();
}

void TGroupSeanceScreens::ShowTime() {
    for (int g = 0; g < kSeanceGroups; ++g) {
        // Worked out once per group, so the projection and the console agree.
        const TTimeLeft left = TimeLeftOf(run_.State().Group(g));
        projection_->Half(g)->SetTimeLeft(left.Fraction, left.Text);
        if (console_)
            console_->SetTimeLeft(g, left.Text);
    }
}

// The class sees each half's bar; the teacher's console shows each group's seconds.
TCountdownShown TGroupSeanceScreens::CountdownShown() const {
    // The wider bar decides, as it moves a pixel sooner: over 10 seconds, 500 pixels change every
    // 20 ms and 400 every 25.
    int pixels = 0;
    for (int g = 0; g < kSeanceGroups; ++g)
        pixels = std::max(pixels, projection_->Half(g)->Bar()->width());
    // Without a console no wake is asked for the seconds.
    return {pixels, console_ != nullptr};
}

void TGroupSeanceScreens::SeanceEnded(const TGroupSeanceRun&) {
    // First, so that a key, a pupil's answer or a lost screen arriving from now on is ignored. The
    // windows are hidden here and destroyed with this object.
    ended_ = true;
    prepare_.stop();
    qApp->removeEventFilter(this);
    if (console_)
        console_->hide();
    projection_->hide();
    // A QPointer: null if the window was destroyed during the séance.
    if (window_) {
        window_->raise();
        window_->activateWindow();
    }
}

bool TGroupSeanceScreens::Ours(QObject* object) const {
    // Qt also sends a key press to the QWindow behind a widget; that one is not a widget and is
    // left to pass on.
    if (!object || !object->isWidgetType())
        return false;
    const QWidget* top = static_cast<QWidget*>(object)->window();
    return top == projection_.get() || (console_ && top == console_.get());
}

bool TGroupSeanceScreens::eventFilter(QObject* watched, QEvent* event) {
    // The filter sees the application's events of every kind, so the cheap tests come before the
    // search for the window.
    if (ended_ || event->type() != QEvent::KeyPress || !Ours(watched))
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    // True keeps the key from the widget that has the focus; false lets it through. The join
    // screen has its own keys, as the run is not started yet.
    return joining_ ? DriveJoinScreenByKey(key, run_, [this] { Next(); })
                    : DriveSeanceByKey(key, run_);
}
