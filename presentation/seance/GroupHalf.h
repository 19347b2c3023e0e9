#pragma once

#include "DisplayProfile.h"

#include <QFont>
#include <QWidget>

class QLabel;
class TCorrectionGrid;
class TCountdownBar;
class TPreparedCaption;

// One group's half of the projection of a séance of two: the group's name along its top, with
// the position on the right and "Pause" on the left; its question (over its answer when the
// séance shows answers) as large as fits the half; its countdown bar along its bottom;
// "Terminé" once the group has ended; its correction grid below its name.
class TGroupHalf : public QWidget {
public:
    // group: 0 or 1, for the names of its parts ("ProjectionGroupe1Question").
    TGroupHalf(int group, const QFont& face, QWidget* parent);

    void SetName(const QString& name);
    // The class's "Affichage adapté", as the projection of one group takes it: the question,
    // answer, "Terminé" and correction in its face, spacing and contrast (the ground is the
    // projection's), the question's and answer's digits in its colours; the name in its face.
    void SetProfile(const TDisplayProfile& profile);
    // As TProjection::SetAnswerRoom: the question keeps the upper part from the start.
    void SetAnswerRoom(bool answerRoom);
    void SetCorrection(const QStringList& entries);
    void ShowQuestion(const QString& question, const QString& answer, bool answerShown,
                      const QString& position);
    void ShowEnded();
    void ShowCorrection();
    void SetPaused(bool paused);
    // The bar's length, painted at once, and its text for a screen reader.
    void SetTimeLeft(double fraction, const QString& text);
    // Draws ahead what the group's next step shows.
    void PrepareQuestion(const QString& question);
    void PrepareAnswer(const QString& answer);
    void PrepareEnded();
    void PrepareCorrection();

    [[nodiscard]] TPreparedCaption* Name() const noexcept { return name_; }
    [[nodiscard]] TPreparedCaption* Question() const noexcept { return question_; }
    [[nodiscard]] TPreparedCaption* Answer() const noexcept { return answer_; }
    [[nodiscard]] TPreparedCaption* Ended() const noexcept { return ended_; }
    [[nodiscard]] TCountdownBar* Bar() const noexcept { return bar_; }
    [[nodiscard]] TCorrectionGrid* Correction() const noexcept { return grid_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    enum class TShown { Question, Ended, Correction };
    void Show(TShown shown);
    void Refit();
    void PlaceCorners();

    QFont usual_; // the face without a profile
    QFont face_;
    bool answerRoom_ = false;
    TShown shown_ = TShown::Question;
    bool paused_ = false;
    TPreparedCaption* name_;
    TPreparedCaption* question_;
    TPreparedCaption* answer_;
    TPreparedCaption* ended_;
    QLabel* position_;
    QLabel* pause_;
    TCountdownBar* bar_;
    TCorrectionGrid* grid_;
};
