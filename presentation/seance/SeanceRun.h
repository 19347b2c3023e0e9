#pragma once

#include "Seance.h"
#include "SeanceItems.h"

#include <QFont>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <QList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QScreen;
class TPresenterConsole;
class TProjection;
class TVoice;

// One séance from "Commencer" to its end: the projection on its screen, the console on the
// window's screen when that is another one, the keys of both, and the time. It reads its
// questions once and touches nothing of the window. With a voice, each question and each answer
// shown is said, and its time starts once it has been said.
class TSeanceRun : public QObject {
public:
    TSeanceRun(std::vector<TSeanceItem> items, const TSeanceSettings& settings,
               QScreen* projectionScreen, QWidget* window, const QFont& face,
               const TSeanceClock& clock, std::function<void()> ended, TVoice* voice = nullptr);
    ~TSeanceRun() override;

    // What the timer runs: the deadline decides whether the view moves on.
    void Tick();
    void Next();
    void Previous();
    void TogglePause();
    void ToggleBlack();
    void ShowCorrection();
    // R, "Répéter": the sentence on screen once more.
    void Repeat();
    // Closes both windows and gives the window back its focus; ended runs afterwards (later).
    void End();

    [[nodiscard]] const TSeance& State() const noexcept { return seance_; }
    [[nodiscard]] TProjection* Projection() const noexcept { return projection_.get(); }
    [[nodiscard]] TPresenterConsole* Console() const noexcept { return console_.get(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Render();
    void Say();
    void ShowTime();
    void ScheduleTick();
    void PlaceWindows(QScreen* projectionScreen);
    void ScreenRemoved(QScreen* screen);
    [[nodiscard]] bool Ours(QObject* object) const;

    std::vector<TSeanceItem> items_;
    const TSeanceClock& clock_;
    TSeance seance_;
    QPointer<QWidget> window_;
    QFont face_;
    std::function<void()> ended_;
    std::unique_ptr<TProjection> projection_;
    std::unique_ptr<TPresenterConsole> console_;
    QTimer timer_;
    bool ending_ = false;
    TVoice* voice_;
    std::int64_t saidStep_ = -1;            // the séance's step last said
    std::optional<TSeanceScreen> rendered_; // the screen the projection shows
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
