#pragma once

#include "DisplayProfile.h"

#include <QFont>
#include <QWidget>

class QLabel;
class QPushButton;
class TAdaptedLabel;
class TStackedCaption;

// The teacher's screen: the question with its answer, the next one, the time left, and the
// buttons that drive the séance, reached with the mouse or with Tab and Enter.
class TPresenterConsole : public QWidget {
public:
    explicit TPresenterConsole(const QFont& face);

    void Show(const QString& question, const QString& answer, const QString& next,
              const QString& position);
    void SetTimeLeft(const QString& text);
    void SetPaused(bool paused);
    // The question as the class sees it: in the projection's face, spacing and digit colours.
    void SetProfile(const TDisplayProfile& profile);
    // A séance with devices: "Réponses : 17 sur 24" and who has not answered yet; empty: none.
    void SetClass(const QString& count, const QString& missing);

    QPushButton* Previous;
    QPushButton* Pause;
    QPushButton* Next;
    QPushButton* Black;
    QPushButton* Correction;
    QPushButton* Repeat; // shown when the questions are read aloud
    QPushButton* End;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Every caption as large as its cell allows, at whatever size the screen gives.
    void Refit();
    void SetCaption(QLabel* label, const QString& text);
    void FitToQuestion();

    QFont usual_;
    TDisplayProfile profile_;
    TAdaptedLabel* question_;
    TStackedCaption* answer_;
    TStackedCaption* next_;
    QLabel* time_;
    QLabel* position_;
    QLabel* classCount_;
    QLabel* missing_;
};
