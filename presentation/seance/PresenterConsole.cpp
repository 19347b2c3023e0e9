#include "PresenterConsole.h"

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

TPresenterConsole::TPresenterConsole(const QFont& face) : usual_(face) {
    setObjectName(QStringLiteral("SeanceConsole"));
    setWindowTitle(QStringLiteral("Séance de calcul mental — console"));
    auto* grid = new QGridLayout(this);
    position_ = ConsoleLabel(QStringLiteral("ConsolePosition"), face, Qt::AlignLeft, this);
    time_ = ConsoleLabel(QStringLiteral("ConsoleTemps"), face, Qt::AlignRight, this);
    question_ =
        ConsoleLabel<TAdaptedLabel>(QStringLiteral("ConsoleQuestion"), face, Qt::AlignLeft, this);
    // The answer and the next question stacked too, as the question they go with.
    answer_ =
        ConsoleLabel<TStackedCaption>(QStringLiteral("ConsoleReponse"), face, Qt::AlignLeft, this);
    next_ =
        ConsoleLabel<TStackedCaption>(QStringLiteral("ConsoleSuivante"), face, Qt::AlignLeft, this);
    grid->addWidget(position_, 0, 0);
    grid->addWidget(time_, 0, 1);
    grid->addWidget(question_, 1, 0, 1, 2);
    grid->addWidget(answer_, 2, 0, 1, 2);
    grid->addWidget(next_, 3, 0, 1, 2);
    classCount_ = ConsoleLabel(QStringLiteral("ConsoleReponses"), face, Qt::AlignLeft, this);
    missing_ = new QLabel(this);
    missing_->setObjectName(QStringLiteral("ConsoleSansReponse"));
    missing_->setTextFormat(Qt::PlainText);
    missing_->setWordWrap(true);
    missing_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    missing_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    grid->addWidget(classCount_, 4, 0);
    grid->addWidget(missing_, 4, 1);
    QHBoxLayout* buttons = ConsoleButtons(*this);
    grid->addLayout(buttons, 5, 0, 1, 2);
    // Shares of the height: the question first, then the answer and the time, the next one
    // smaller; the time on a row of its own, so that it never runs into the question.
    for (auto [row, share] : {std::pair{0, 3}, {1, 4}, {2, 3}, {3, 2}})
        grid->setRowStretch(row, share);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    const int margin = 24;
    grid->setContentsMargins(margin, margin, margin, margin);
    grid->setSpacing(margin);
    Next->setFocus();
}

void TPresenterConsole::Show(const QString& question, const QString& answer, const QString& next,
                             const QString& position) {
    SetCaption(question_, AdaptedCaption(question, profile_));
    question_->setAccessibleName(question);
    SetCaption(answer_, answer.isEmpty() ? QString() : QStringLiteral("Réponse\u202F: ") + answer);
    answer_->setAccessibleName(answer);
    SetCaption(next_, next.isEmpty() ? QString() : QStringLiteral("Ensuite\u202F: ") + next);
    SetCaption(position_, position);
    FitToQuestion();
}

// A short answer in its own row would be fitted larger than the question it answers: never
// larger than the question, so that the question stays what the eye finds first.
void TPresenterConsole::FitToQuestion() {
    if (question_->text().isEmpty())
        return;
    const int most = question_->font().pointSize();
    for (TStackedCaption* label : {answer_, next_}) {
        if (label->text().isEmpty())
            continue;
        label->Fit();
        if (label->font().pointSize() > most) {
            QFont font = label->font();
            font.setPointSize(most);
            label->setFont(font);
        }
    }
}

void TPresenterConsole::SetClass(const QString& count, const QString& missing) {
    // The row takes a share of the height only while there is a class to follow.
    if (auto* grid = static_cast<QGridLayout*>(layout()))
        grid->setRowStretch(4, count.isEmpty() ? 0 : 2);
    missing_->setText(missing.isEmpty() ? QString() : QStringLiteral("Sans réponse : ") + missing);
    SetCaption(classCount_, count);
}

void TPresenterConsole::SetTimeLeft(const QString& text) {
    SetCaption(time_, text);
}

// A caption is fitted when its text changes; its cell changes only with the console's size,
// and then Refit fits them all. A key that leaves a caption as it was costs nothing.
void TPresenterConsole::SetCaption(QLabel* label, const QString& text) {
    if (label->text() == text)
        return;
    label->setText(text);
    if (QLayout* grid = layout())
        grid->activate(); // a layout still pending first: the caption fits the cell it gets
    FitCaptionFont(label);
}

void TPresenterConsole::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Refit();
}

void TPresenterConsole::Refit() {
    // Buttons that a hand finds at a glance, whatever the screen; sized first, as their row
    // takes its height from them.
    QFont buttonFont = font();
    buttonFont.setPointSize(std::max(10, height() / 80));
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setFont(buttonFont);
    if (QLayout* grid = layout())
        grid->activate();
    for (QLabel* label : {static_cast<QLabel*>(question_), static_cast<QLabel*>(answer_),
                          static_cast<QLabel*>(next_), time_, position_, classCount_})
        FitCaptionFont(label);
    FitToQuestion();
    QFont small = font();
    small.setPixelSize(std::max(10, height() / 45));
    missing_->setFont(small);
}

void TPresenterConsole::SetProfile(const TDisplayProfile& profile) {
    profile_ = profile;
    ShowConsoleQuestionIn(question_, usual_, profile);
    FitToQuestion();
}

void TPresenterConsole::SetPaused(bool paused) {
    Pause->setText(paused ? QStringLiteral("Reprendre") : QStringLiteral("Pause"));
}
