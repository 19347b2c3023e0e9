/*
 * Shows a running séance on one or two screens: the projection for the class and, when that is on
 * another screen than the window, a console for the teacher. The constructor builds and places
 * them and registers as the run's observer; Begin then shows the join screen or starts the run,
 * whose notifications drive the drawing from there. Keys caught by an application-wide filter and
 * the console's buttons go back to the run, which closes the loop. Once SeanceEnded has set
 * ended_, late keys, class changes, screen removals and preparations are ignored.
 */
#include "SeanceScreens.h"
#include "CoreText.h"

#include "ClassSession.h"
#include "CountdownBar.h"
#include "JoinScreen.h"
#include "PresenterConsole.h"
#include "Projection.h"
#include "SeanceKeys.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>

// Takes the first listed screen that is not the window's, or the primary's when there is no
// window. With a single screen it returns that one, and PlaceWindows then makes no console.
QScreen* DefaultProjectionScreen(const QWidget* window) {
    QScreen* own = window ? window->screen() : QGuiApplication::primaryScreen();
    for (QScreen* screen : QGuiApplication::screens())
        if (screen != own)
            return screen;
    return own;
}

TSeanceScreens::TSeanceScreens(TSeanceRun& run, QScreen* projectionScreen, QWidget* window,
                               const QFont& face, const TDisplayProfile& profile)
    : run_(run), window_(window), face_(face), profile_(profile) {
    projection_ = std::make_unique<TProjection>(face_);
    if (!profile_.IsDefault())
        projection_->SetProfile(profile_);
    projection_->SetAnswerRoom(run_.State().Settings().ShowAnswerAfter);
    // The entries never change during a run: given once, laid out when first needed.
    QStringList entries;
    for (const TQuestion& question : run_.Questions())
        entries << CoreText(question.Corrected);
    projection_->SetCorrection(entries);
    // A single shot of 0 ms fires once the pending events are handled, so preparing never delays
    // the drawing of the current step. Starting it again before it fires merges several changes
    // into one preparation.
    prepare_.setSingleShot(true);
    prepare_.setInterval(0);
    connect(&prepare_, &QTimer::timeout, this, [this] { PrepareNext(); });
    PlaceWindows(projectionScreen ? projectionScreen : DefaultProjectionScreen(window));
    connect(qApp, &QGuiApplication::screenRemoved, this,
            [this](QScreen* screen) { ScreenRemoved(screen); });
    qApp->installEventFilter(this);
    // Registered last, when the projection exists, because SeanceChanged uses projection_ without
    // testing it. The destructor unregisters, or the run would keep a dangling pointer.
    run_.AddObserver(this);
}

TSeanceScreens::~TSeanceScreens() {
    run_.RemoveObserver(this);
    qApp->removeEventFilter(this);
}

// Keeps one rule: there is a console exactly when the projection is on another screen than the
// window. It is called again when a screen goes, so it can create the console, drop it, or leave
// an existing one as it is.
void TSeanceScreens::PlaceWindows(QScreen* projectionScreen) {
    QScreen* own = window_ ? window_->screen() : QGuiApplication::primaryScreen();
    projection_->PlaceOn(projectionScreen);
    if (projectionScreen != own && !console_) {
        console_ = std::make_unique<TPresenterConsole>(face_);
        if (!profile_.IsDefault())
            console_->SetProfile(profile_);
        WireConsoleButtons(*console_, run_, this, joining_, [this] { Next(); });
        console_->Repeat->setVisible(run_.ReadsAloud());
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

void TSeanceScreens::Begin(TClassSession* session) {
    class_ = session;
    joining_ = session != nullptr;
    if (joining_)
        ShowJoin();
    else
        run_.Start();
}

// On the join screen the first step starts the run instead of advancing it, so question 1 is not
// skipped. joining_ falls before Start, so that a pupil's answer from then on updates the count
// and does not bring the join screen back.
void TSeanceScreens::Next() {
    if (!joining_) {
        run_.Next();
        return;
    }
    joining_ = false;
    run_.Start();
}

void TSeanceScreens::ShowJoin() {
    projection_->ShowJoin(*class_);
    if (console_) {
        const TClassroom& room = class_->Class();
        console_->Show(QStringLiteral("Code : %1").arg(QString::fromStdString(room.Code())), {}, {},
                       PupilCountText(room.Pupils().size()));
        console_->SetClass({}, {});
    }
}

void TSeanceScreens::ClassChanged() {
    if (ended_ || !class_)
        return;
    if (joining_)
        ShowJoin();
    else
        ShowClass();
}

// During a question: how many have answered, and who not yet on the console; alone, the
// projection shows the count small in its corner.
void TSeanceScreens::ShowClass() {
    if (!class_)
        return;
    const bool question = run_.State().View().Screen == TSeanceScreen::Question;
    const TClassroom& room = class_->Class();
    const QString count = question ? AnswerCountText(room) : QString();
    if (console_) {
        console_->SetClass(count, question ? NamesText(room.NotAnswered()) : QString());
        // Cleared rather than left alone: a count drawn while there was no console would otherwise
        // stay in the corner.
        projection_->SetClassCount({});
    } else {
        projection_->SetClassCount(count);
    }
}

void TSeanceScreens::ScreenRemoved(QScreen* screen) {
    if (ended_ || !projection_ || projection_->screen() != screen)
        return;
    QScreen* own = window_ ? window_->screen() : nullptr;
    if (QScreen* remaining = ScreenAfterRemoval(QGuiApplication::screens(), screen, own))
        PlaceWindows(remaining);
    // Everything is drawn again, since losing the console moves the pause sign and the answer
    // count to the projection.
    if (joining_)
        ShowJoin();
    else
        SeanceChanged(run_);
}

void TSeanceScreens::SeanceChanged(const TSeanceRun& run) {
    const TSeanceView& view = run.State().View();
    projection_->SetBlack(view.Black);
    // Without a console the class's screen is the only one that can tell the teacher.
    projection_->SetPaused(view.Paused && !console_);
    if (console_) {
        console_->Black->setChecked(view.Black);
        console_->SetPaused(view.Paused);
    }
    // The time first: the projection paints its bar with the question that comes with it.
    ShowTime();
    const std::size_t count = run.Questions().size();
    switch (view.Screen) {
    case TSeanceScreen::Question: {
        // The Question screen requires a current question: the pointer is not tested. View's Index
        // counts from 0, so Index 0 of 10 questions reads "1 / 10".
        const TQuestion& question = *run.Current();
        const QString shown = CoreText(question.Shown);
        const QString answer = CoreText(question.ShownAnswer);
        projection_->ShowQuestion(shown, answer, view.AnswerShown,
                                  QStringLiteral("%1 / %2").arg(view.Index + 1).arg(count));
        if (console_) {
            const TQuestion* next = run.Following();
            console_->Show(shown, answer, next ? CoreText(next->Shown) : QString(),
                           QStringLiteral("Question %1 sur %2").arg(view.Index + 1).arg(count));
        }
        break;
    }
    case TSeanceScreen::Correction:
        projection_->ShowCorrection();
        if (console_)
            console_->Show(QStringLiteral("Correction"), {}, {}, {});
        break;
    case TSeanceScreen::End:
        projection_->ShowEnd();
        if (console_)
            console_->Show(QStringLiteral("Fin"), {}, {}, {});
        break;
    }
    ShowClass();
    prepare_.start();
}

// Follows the order in which the run will show things: the answer if it is still to come, else the
// next question, else the correction. On the last question with its answer already shown,
// Following() is null and the correction is prepared, if the settings ask for one.
void TSeanceScreens::PrepareNext() {
    if (ended_)
        return;
    const TSeance& seance = run_.State();
    const TQuestion* current = run_.Current();
    if (!current)
        return;
    if (seance.Settings().ShowAnswerAfter && !seance.View().AnswerShown)
        projection_->PrepareAnswer(CoreText(current->ShownAnswer));
    else if (const TQuestion* next = run_.Following())
        projection_->PrepareQuestion(CoreText(next->Shown));
    else if (seance.Settings().CorrectionAtEnd)
        projection_->PrepareCorrection();
}

void TSeanceScreens::SeanceTimeChanged(const TSeanceRun&) {
    ShowTime();
}

void TSeanceScreens::ShowTime() {
    const TTimeLeft left = TimeLeftOf(run_.State());
    projection_->SetTimeLeft(left.Fraction, left.Text);
    if (console_)
        console_->SetTimeLeft(left.Text);
}

// The class sees the bar; the teacher's console shows the seconds ("0:07"). Without a console
// the bar's name for a screen reader follows the bar, not every second.
TCountdownShown TSeanceScreens::CountdownShown() const {
    return {projection_->Bar()->width(), console_ != nullptr};
}

void TSeanceScreens::SeanceEnded(const TSeanceRun&) {
    ended_ = true;
    // A preparation still pending would draw for windows that are about to be hidden.
    prepare_.stop();
    qApp->removeEventFilter(this);
    if (console_)
        console_->hide();
    projection_->hide();
    if (window_) {
        window_->raise();
        window_->activateWindow();
    }
}

// Keys arrive at the focused child, so its top-level window is what gets compared. Qt also passes
// a key press through the QWindow, which is no widget: refusing it keeps one press from acting
// twice and makes the cast valid.
bool TSeanceScreens::Ours(QObject* object) const {
    if (!object || !object->isWidgetType())
        return false;
    const QWidget* top = static_cast<QWidget*>(object)->window();
    return top == projection_.get() || (console_ && top == console_.get());
}

bool TSeanceScreens::eventFilter(QObject* watched, QEvent* event) {
    if (ended_ || event->type() != QEvent::KeyPress || !Ours(watched))
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    // True consumes the key, so the focused button does not react to it as well.
    return joining_ ? DriveJoinScreenByKey(key, run_, [this] { Next(); })
                    : DriveSeanceByKey(key, run_);
}
