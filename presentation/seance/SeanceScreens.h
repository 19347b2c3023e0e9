#pragma once

#include "DisplayProfile.h"
#include "SeanceRun.h"

#include <QFont>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>

class QScreen;
class QWidget;
class TClassSession;
class TPresenterConsole;
class TProjection;

// The séance as the room sees it: the projection on its screen, the console on the window's
// screen when that is another one. It draws the run and gives it the keys and the console's
// buttons; when the séance ends it closes both and gives the window back its focus.
class TSeanceScreens : public QObject, public TSeanceObserver {
public:
    // profile: the projection's "Affichage adapté", which the console's question follows.
    TSeanceScreens(TSeanceRun& run, QScreen* projectionScreen, QWidget* window, const QFont& face,
                   const TDisplayProfile& profile = {});
    ~TSeanceScreens() override;

    // The séance's first screen: its first question, or with the class's devices the join
    // screen, which Suivante leaves for the first question.
    void Begin(TClassSession* session = nullptr);
    // A pupil joined or answered.
    void ClassChanged();
    [[nodiscard]] bool Joining() const noexcept { return joining_; }

    [[nodiscard]] TProjection* Projection() const noexcept { return projection_.get(); }
    [[nodiscard]] TPresenterConsole* Console() const noexcept { return console_.get(); }

    void SeanceChanged(const TSeanceRun& run) override;
    void SeanceTimeChanged(const TSeanceRun& run) override;
    void SeanceEnded(const TSeanceRun& run) override;
    [[nodiscard]] TCountdownShown CountdownShown() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PlaceWindows(QScreen* projectionScreen);
    void ScreenRemoved(QScreen* screen);
    void ShowTime();
    // Draws ahead what the séance's next step will show, once the event loop is idle.
    void PrepareNext();
    [[nodiscard]] bool Ours(QObject* object) const;
    void Next();
    void ShowJoin();
    void ShowClass();

    TSeanceRun& run_;
    QPointer<QWidget> window_;
    QFont face_;
    TDisplayProfile profile_;
    std::unique_ptr<TProjection> projection_;
    std::unique_ptr<TPresenterConsole> console_;
    QTimer prepare_;
    bool ended_ = false;
    TClassSession* class_ = nullptr;
    bool joining_ = false;
};

// The screen the dialog offers first: another than the window's when there is one.
[[nodiscard]] QScreen* DefaultProjectionScreen(const QWidget* window);

// Where the projection goes when its screen is removed: another remaining screen than the
// window's when there is one (the console stays), else the window's; none when nothing remains.
// Qt may still list the removed screen while it tells of its removal. Only compares pointers,
// so that it can be tried on any list.
template <class Screen>
[[nodiscard]] Screen* ScreenAfterRemoval(const QList<Screen*>& screens, const Screen* removed,
                                         const Screen* own) {
    Screen* chosen = nullptr;
    for (Screen* candidate : screens)
        if (candidate != removed && (!chosen || chosen == own))
            chosen = candidate;
    return chosen;
}
