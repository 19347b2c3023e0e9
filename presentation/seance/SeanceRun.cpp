#include "SeanceRun.h"
#include "CoreText.h"

#include "FrameTick.h"
#include "PresenterConsole.h"
#include "Projection.h"
#include "Voice.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

QString Position(std::int32_t index, std::size_t count) {
    return QStringLiteral("%1 / %2").arg(index + 1).arg(count);
}

} // namespace

QScreen* DefaultProjectionScreen(const QWidget* window) {
    QScreen* own = window ? window->screen() : QGuiApplication::primaryScreen();
    for (QScreen* screen : QGuiApplication::screens())
        if (screen != own)
            return screen;
    return own;
}

TSeanceRun::TSeanceRun(std::vector<TSeanceItem> items, const TSeanceSettings& settings,
                       QScreen* projectionScreen, QWidget* window, const QFont& face,
                       const TSeanceClock& clock, std::function<void()> ended, TVoice* voice)
    : items_(std::move(items)), clock_(clock),
      seance_({static_cast<std::int32_t>(items_.size()), settings.SecondsPerQuestion,
               settings.ShowAnswerAfter, settings.CorrectionAtEnd, voice != nullptr},
              clock),
      window_(window), face_(face), ended_(std::move(ended)), voice_(voice) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
    projection_ = std::make_unique<TProjection>(face_);
    PlaceWindows(projectionScreen ? projectionScreen : DefaultProjectionScreen(window));
    connect(qApp, &QGuiApplication::screenRemoved, this,
            [this](QScreen* screen) { ScreenRemoved(screen); });
    qApp->installEventFilter(this);
    Render();
}

TSeanceRun::~TSeanceRun() {
    qApp->removeEventFilter(this);
    if (voice_)
        voice_->Stop(); // what it would run afterwards is this run's
}

void TSeanceRun::PlaceWindows(QScreen* projectionScreen) {
    QScreen* own = window_ ? window_->screen() : QGuiApplication::primaryScreen();
    projection_->PlaceOn(projectionScreen);
    if (projectionScreen != own && !console_) {
        console_ = std::make_unique<TPresenterConsole>(face_);
        connect(console_->Previous, &QPushButton::clicked, this, [this] { Previous(); });
        connect(console_->Pause, &QPushButton::clicked, this, [this] { TogglePause(); });
        connect(console_->Next, &QPushButton::clicked, this, [this] { Next(); });
        connect(console_->Black, &QPushButton::clicked, this, [this] { ToggleBlack(); });
        connect(console_->Correction, &QPushButton::clicked, this, [this] { ShowCorrection(); });
        connect(console_->End, &QPushButton::clicked, this, [this] { End(); });
        connect(console_->Repeat, &QPushButton::clicked, this, [this] { Repeat(); });
        console_->Repeat->setVisible(voice_ != nullptr);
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

void TSeanceRun::ScreenRemoved(QScreen* screen) {
    if (!projection_ || projection_->screen() != screen)
        return;
    QScreen* own = window_ ? window_->screen() : nullptr;
    if (QScreen* remaining = ScreenAfterRemoval(QGuiApplication::screens(), screen, own))
        PlaceWindows(remaining);
    Render();
}

void TSeanceRun::Render() {
    const TSeanceView& view = seance_.View();
    projection_->SetBlack(view.Black);
    if (console_) {
        console_->Black->setChecked(view.Black);
        console_->SetPaused(view.Paused);
    }
    switch (view.Screen) {
    case TSeanceScreen::Question: {
        const TSeanceItem& item = items_[static_cast<std::size_t>(view.Index)];
        projection_->ShowQuestion(item.Question, item.Answer, view.AnswerShown,
                                  Position(view.Index, items_.size()));
        if (console_) {
            const auto next = static_cast<std::size_t>(view.Index) + 1;
            console_->Show(
                item.Question, item.Answer,
                next < items_.size() ? items_[next].Question : QString(),
                QStringLiteral("Question %1 sur %2").arg(view.Index + 1).arg(items_.size()));
        }
        if (voice_ && seance_.Step() != saidStep_)
            Say();
        break;
    }
    case TSeanceScreen::Correction: {
        // The entries never change during a run: they are laid out once, on the way in, not
        // again at every key that leaves the correction on screen.
        if (rendered_ != TSeanceScreen::Correction) {
            QStringList entries;
            for (const TSeanceItem& item : items_)
                entries << CorrectedText(item);
            projection_->ShowCorrection(entries);
        }
        if (voice_)
            voice_->Stop();
        if (console_)
            console_->Show(QStringLiteral("Correction"), {}, {}, {});
        break;
    }
    case TSeanceScreen::End:
        projection_->ShowEnd();
        if (voice_)
            voice_->Stop();
        if (console_)
            console_->Show(QStringLiteral("Fin"), {}, {}, {});
        break;
    }
    rendered_ = view.Screen;
    ShowTime();
    ScheduleTick();
}

void TSeanceRun::Say() {
    const TSeanceView& view = seance_.View();
    if (!voice_ || view.Screen != TSeanceScreen::Question)
        return;
    const TSeanceItem& item = items_[static_cast<std::size_t>(view.Index)];
    const std::int64_t step = seance_.Step();
    saidStep_ = step;
    voice_->Say(view.AnswerShown ? item.SpokenAnswer : item.Spoken, [this, step] {
        if (ending_ || seance_.Step() != step)
            return;
        seance_.Said();
        Render();
    });
}

void TSeanceRun::Repeat() {
    Say();
}

void TSeanceRun::ShowTime() {
    const std::optional<TSeance::TTime> left = seance_.Remaining();
    const double fraction = left ? double(left->count()) / double(seance_.StepTime().count()) : 0.0;
    const QString text = left ? CoreText(ClockText(ShownSeconds(*left))) : QString();
    projection_->SetTimeLeft(fraction, text);
    if (console_)
        console_->SetTimeLeft(text);
}

void TSeanceRun::ScheduleTick() {
    const std::optional<TSeance::TTime> deadline = seance_.Deadline();
    if (!deadline) {
        timer_.stop();
        return;
    }
    StartFrameTick(timer_, *deadline, clock_.Now());
}

void TSeanceRun::Tick() {
    if (seance_.Update())
        Render();
    else {
        ShowTime();
        ScheduleTick();
    }
}

void TSeanceRun::Next() {
    seance_.Next();
    Render();
}
void TSeanceRun::Previous() {
    seance_.Previous();
    Render();
}
void TSeanceRun::TogglePause() {
    seance_.TogglePause();
    Render();
}
void TSeanceRun::ToggleBlack() {
    seance_.ToggleBlack();
    Render();
}
void TSeanceRun::ShowCorrection() {
    seance_.ShowCorrection();
    Render();
}

void TSeanceRun::End() {
    if (ending_)
        return;
    ending_ = true;
    timer_.stop();
    if (voice_)
        voice_->Stop();
    qApp->removeEventFilter(this);
    if (console_)
        console_->hide();
    projection_->hide();
    if (window_) {
        window_->raise();
        window_->activateWindow();
    }
    // The owner deletes this run; not from inside one of its own handlers.
    QMetaObject::invokeMethod(
        this, [this] { ended_(); }, Qt::QueuedConnection);
}

bool TSeanceRun::Ours(QObject* object) const {
    if (!object || !object->isWidgetType())
        return false;
    const QWidget* top = static_cast<QWidget*>(object)->window();
    return top == projection_.get() || (console_ && top == console_.get());
}

bool TSeanceRun::eventFilter(QObject* watched, QEvent* event) {
    if (ending_ || event->type() != QEvent::KeyPress || !Ours(watched))
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_PageDown:
    case Qt::Key_Right:
    case Qt::Key_Space:
        Next();
        return true;
    case Qt::Key_PageUp:
    case Qt::Key_Left:
        Previous();
        return true;
    case Qt::Key_P:
        TogglePause();
        return true;
    case Qt::Key_B:
    case Qt::Key_Period:
        ToggleBlack();
        return true;
    case Qt::Key_C:
        ShowCorrection();
        return true;
    case Qt::Key_R:
        Repeat();
        return true;
    case Qt::Key_Escape:
        End();
        return true;
    default:
        return false;
    }
}
