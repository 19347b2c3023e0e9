#pragma once

#include "DisplayProfile.h"

#include <QStringList>
#include <QWidget>

#include <vector>

class QLabel;
class TClassSession;
class TCorrectionGrid;
class TJoinScreen;
class TCountdownBar;
class TPreparedCaption;

// The class's window: frameless, full screen on its screen, black on white, the exercise and
// nothing else. Everything it shows stays a twentieth of the width and height clear of the
// edges, which projectors crop.
class TProjection : public QWidget {
public:
    explicit TProjection(const QFont& face);

    // The class's "Affichage adapté": the questions, answers, correction and end in its face,
    // spacing and contrast, the question's and answer's digits in its colours.
    void SetProfile(const TDisplayProfile& profile);
    [[nodiscard]] const TDisplayProfile& Profile() const noexcept { return profile_; }

    // Covers the screen exactly.
    void PlaceOn(QScreen* screen);
    // answerRoom: the séance shows each answer under its question, so the question keeps the
    // upper part from the start and does not move when its answer comes.
    void SetAnswerRoom(bool answerRoom);
    void ShowQuestion(const QString& question, const QString& answer, bool answerShown,
                      const QString& position);
    // The correction's entries, laid out ahead of being shown; they never change in a séance.
    void SetCorrection(const QStringList& entries);
    void ShowCorrection();
    void ShowEnd();
    // Before the first question of a séance with devices: where and how the pupils join.
    void ShowJoin(const TClassSession& session);
    // "Réponses : 17 sur 24", small in the top corner beside the position; empty: none.
    void SetClassCount(const QString& count);
    void SetBlack(bool black);
    // "Pause" in the top left corner, for a teacher without a console.
    void SetPaused(bool paused);
    // The time left: the bar's length, painted at once (in the wake-up that moved it, not in
    // one more), and its text for a screen reader.
    void SetTimeLeft(double fraction, const QString& text);
    // Draws ahead what the next step shows, so that its deadline costs a copy.
    void PrepareQuestion(const QString& question);
    void PrepareAnswer(const QString& answer);
    void PrepareCorrection();

    // The part of the screen that every projector shows.
    [[nodiscard]] QRect SafeArea() const;
    TCountdownBar* Bar() const noexcept { return bar_; }
    TCorrectionGrid* Correction() const noexcept { return grid_; }
    TJoinScreen* Join() const noexcept { return join_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ShowPage(QWidget* page);
    void Refit();
    void PlaceCorner(QLabel* label, bool right);
    void PlaceClassCount();
    // Whatever has changed on the screen, painted now rather than when the event loop comes to
    // it: a deadline counts until the class sees the change.
    void PaintNow();

    QFont usual_; // the face without a profile
    QFont face_;
    TDisplayProfile profile_;
    bool answerRoom_ = false;
    std::vector<QWidget*> pages_;
    QWidget* current_ = nullptr;
    QWidget* beforeBlack_ = nullptr;
    QWidget* questionPage_;
    TPreparedCaption* question_;
    TPreparedCaption* answer_;
    QLabel* position_;
    QLabel* pause_;
    QLabel* classCount_;
    TCountdownBar* bar_;
    TCorrectionGrid* grid_;
    TPreparedCaption* end_;
    TJoinScreen* join_;
    QWidget* black_;
};
