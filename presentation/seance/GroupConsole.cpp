/*
 * Lays out the teacher's two columns of captions above one row of buttons, and keeps each
 * caption's type fitted to its room. The setters pass their texts through SetCaption, which fits
 * one label when its text changes, while a resize goes through Refit, which fits them all. The
 * display profile is kept so that questions shown later are drawn with it too.
 */
#include "GroupConsole.h"

#include "AdaptedLabel.h"
#include "AdaptedText.h"
#include "CaptionFitting.h"
#include "SeanceParts.h"
#include "StackedCaption.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <utility>

namespace {

// A caption of the group's column: "ConsoleGroupe1Question".
template <class TLabel = QLabel>
TLabel* Label(int group, const char* part, const QFont& face, Qt::Alignment alignment,
              QWidget* parent) {
    return ConsoleLabel<TLabel>(
        QStringLiteral("ConsoleGroupe%1%2").arg(group + 1).arg(QLatin1String(part)), face,
        alignment, parent);
}

} // namespace

TGroupConsole::TGroupConsole(const QFont& face) : usual_(face) {
    setObjectName(QStringLiteral("SeanceConsole"));
    setWindowTitle(QStringLiteral("Séance de calcul mental — console"));
    auto* grid = new QGridLayout(this);
    for (int g = 0; g < kSeanceGroups; ++g) {
        TColumn& column = columns_[std::size_t(g)];
        QFont bold = face;
        bold.setBold(true);
        column.Name = Label(g, "Nom", bold, Qt::AlignLeft, this);
        column.Position = Label(g, "Position", face, Qt::AlignLeft, this);
        column.Time = Label(g, "Temps", face, Qt::AlignRight, this);
        // Fractions stacked, as the projection shows them.
        column.Question = Label<TAdaptedLabel>(g, "Question", face, Qt::AlignLeft, this);
        column.Answer = Label<TStackedCaption>(g, "Reponse", face, Qt::AlignLeft, this);
        column.Next = Label<TStackedCaption>(g, "Suivante", face, Qt::AlignLeft, this);
        column.Class = Label(g, "Classe", face, Qt::AlignLeft, this);
        // Each group owns two grid columns: group 0 has 0 and 1, group 1 has 2 and 3. Position and
        // time share a row, split 3 to 2 by the stretches below; the other captions span both
        // columns.
        const int left = 2 * g;
        grid->addWidget(column.Name, 0, left, 1, 2);
        grid->addWidget(column.Position, 1, left);
        grid->addWidget(column.Time, 1, left + 1);
        grid->addWidget(column.Question, 2, left, 1, 2);
        grid->addWidget(column.Answer, 3, left, 1, 2);
        grid->addWidget(column.Next, 4, left, 1, 2);
        grid->addWidget(column.Class, 5, left, 1, 2);
        grid->setColumnStretch(left, 3);
        grid->setColumnStretch(left + 1, 2);
    }
    // This has to come before Next is given the focus below, since the constructor assigns none of
    // the button pointers itself.
    QHBoxLayout* buttons = ConsoleButtons(*this);
    grid->addLayout(buttons, 6, 0, 1, 2 * kSeanceGroups);
    // Shares of the height: the question first, then the name, the time and the answer, the
    // next one smaller.
    for (auto [row, share] : {std::pair{0, 2}, {1, 2}, {2, 4}, {3, 3}, {4, 2}, {5, 1}})
        grid->setRowStretch(row, share);
    const int margin = 24;
    grid->setContentsMargins(margin, margin, margin, margin);
    grid->setSpacing(margin);
    Next->setFocus();
}

// As in the other setters that take a group, at() throws std::out_of_range for a group outside the
// array.
void TGroupConsole::SetName(int group, const QString& name) {
    SetCaption(columns_.at(std::size_t(group)).Name, name);
}

void TGroupConsole::Show(int group, const QString& question, const QString& answer,
                         const QString& next, const QString& position) {
    const TColumn& column = columns_.at(std::size_t(group));
    SetCaption(column.Question, AdaptedCaption(question, profile_));
    // The caption may differ from the plain question once adapted to the profile, so a screen
    // reader is given the question itself.
    column.Question->setAccessibleName(question);
    // An empty answer or next question clears its caption, prefix included, so nothing stays from
    // the step before.
    SetCaption(column.Answer,
               answer.isEmpty() ? QString() : QStringLiteral("Réponse\u202F: ") + answer);
    column.Answer->setAccessibleName(answer);
    SetCaption(column.Next, next.isEmpty() ? QString() : QStringLiteral("Ensuite\u202F: ") + next);
    SetCaption(column.Position, position);
}

void TGroupConsole::SetTimeLeft(int group, const QString& text) {
    SetCaption(columns_.at(std::size_t(group)).Time, text);
}

void TGroupConsole::SetClass(int group, const QString& count) {
    SetCaption(columns_.at(std::size_t(group)).Class, count);
}

void TGroupConsole::SetProfile(const TDisplayProfile& profile) {
    // Kept for the next Show, which adapts its question with it; the loop deals with the questions
    // already on the screen, starting from the usual face and not from the last profile's.
    profile_ = profile;
    for (const TColumn& column : columns_)
        ShowConsoleQuestionIn(column.Question, usual_, profile);
}

// Changes only the button's wording; the console itself holds no paused state.
void TGroupConsole::SetPaused(bool paused) {
    Pause->setText(paused ? QStringLiteral("Reprendre") : QStringLiteral("Pause"));
}

// Fitted when its text changes; on a new size Refit fits them all.
void TGroupConsole::SetCaption(QLabel* label, const QString& text) {
    // A caller may repeat the same text freely: nothing is laid out or fitted again until it
    // differs.
    if (label->text() == text)
        return;
    label->setText(text);
    // Settles any pending layout first, so that the label is fitted at its present size and not at
    // an outdated one.
    if (QLayout* grid = layout())
        grid->activate();
    FitCaptionFont(label);
}

void TGroupConsole::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Refit();
}

void TGroupConsole::Refit() {
    QFont buttonFont = font();
    // A height of 1080 gives 13 points; 720 would give 9 and is raised to 10.
    buttonFont.setPointSize(std::max(10, height() / 80));
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setFont(buttonFont);
    // New button fonts change the height their row asks for, and so the room left to the captions;
    // the grid is settled before they are fitted.
    if (QLayout* grid = layout())
        grid->activate();
    for (const TColumn& column : columns_)
        for (QLabel* label :
             {column.Name, column.Position, column.Time, static_cast<QLabel*>(column.Question),
              column.Answer, column.Next, column.Class})
            FitCaptionFont(label);
}
