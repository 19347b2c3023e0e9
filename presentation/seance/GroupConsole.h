#pragma once

#include "DisplayProfile.h"
#include "GroupSeance.h"

#include <QWidget>

#include <array>

class QLabel;
class QPushButton;
class TAdaptedLabel;

// The teacher's screen for a séance of two groups: a column for each group (its name, its
// position and time left, its question with its answer, its next one) and the buttons that
// drive both, reached with the mouse or with Tab and Enter.
class TGroupConsole : public QWidget {
public:
    explicit TGroupConsole(const QFont& face);

    void SetName(int group, const QString& name);
    void Show(int group, const QString& question, const QString& answer, const QString& next,
              const QString& position);
    void SetTimeLeft(int group, const QString& text);
    // With the class's devices: "Réponses : 17 sur 24" of the group's question.
    void SetClass(int group, const QString& count);
    void SetPaused(bool paused);
    // Each group's question as the class sees it: in the projection's face, spacing and digit
    // colours.
    void SetProfile(const TDisplayProfile& profile);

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
    struct TColumn {
        QLabel* Name;
        QLabel* Position;
        QLabel* Time;
        TAdaptedLabel* Question;
        QLabel* Answer;
        QLabel* Next;
        QLabel* Class;
    };
    void Refit();
    void SetCaption(QLabel* label, const QString& text);

    QFont usual_;
    TDisplayProfile profile_;
    std::array<TColumn, kSeanceGroups> columns_{};
};
