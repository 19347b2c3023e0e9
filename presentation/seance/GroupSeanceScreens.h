#pragma once

#include "DisplayProfile.h"
#include "GroupSeanceRun.h"

#include <QFont>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>

class QScreen;
class QWidget;
class TClassSession;
class TGroupConsole;
class TGroupProjection;

// A séance of two groups as the room sees it: the projection of both halves on its screen, the
// console on the window's screen when that is another one. It draws the run and gives it the
// keys and the console's buttons; when the séance ends it closes both and gives the window back
// its focus.
class TGroupSeanceScreens : public QObject, public TGroupSeanceObserver {
public:
    // profile: the projection's "Affichage adapté", which the console's questions follow.
    TGroupSeanceScreens(TGroupSeanceRun& run, QScreen* projectionScreen, QWidget* window,
                        const QFont& face, const TDisplayProfile& profile = {});
    ~TGroupSeanceScreens() override;

    // The séance's first screen: both groups' first questions, or with the class's devices the
    // join screen, which Suivante leaves for them.
    void Begin(TClassSession* session = nullptr);
    // A pupil joined or answered.
    void ClassChanged();
    [[nodiscard]] bool Joining() const noexcept { return joining_; }

    [[nodiscard]] TGroupProjection* Projection() const noexcept { return projection_.get(); }
    [[nodiscard]] TGroupConsole* Console() const noexcept { return console_.get(); }

    void SeanceChanged(const TGroupSeanceRun& run) override;
    void SeanceTimeChanged(const TGroupSeanceRun& run) override;
    void SeanceEnded(const TGroupSeanceRun& run) override;
    [[nodiscard]] TCountdownShown CountdownShown() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PlaceWindows(QScreen* projectionScreen);
    void ScreenRemoved(QScreen* screen);
    void ShowTime();
    // Draws ahead what each group's next step will show, once the event loop is idle.
    void PrepareNext();
    [[nodiscard]] bool Ours(QObject* object) const;
    void Next();
    void ShowJoin();
    void ShowClass();

    TGroupSeanceRun& run_;
    QPointer<QWidget> window_;
    QFont face_;
    TDisplayProfile profile_;
    std::unique_ptr<TGroupProjection> projection_;
    std::unique_ptr<TGroupConsole> console_;
    QTimer prepare_;
    bool ended_ = false;
    TClassSession* class_ = nullptr;
    bool joining_ = false;
};
