#include "PresenterConsole.h"

#include "AdaptedLabel.h"
#include "AdaptedText.h"
#include "CaptionFitting.h"
#include "StackedCaption.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <utility>

namespace {

// Its type is fitted to its cell, so the cell, not the text, decides its size.
template <class TLabel = QLabel>
TLabel* Label(const QString& name, const QFont& face, Qt::Alignment alignment, QWidget* parent) {
    auto* label = new TLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setFont(face);
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    return label;
}

QPushButton* Button(const QString& name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // Tab reaches it and Enter presses it; Space and the arrows stay the séance's keys (the run
    // takes them before any button does). A click leaves the focus where it was.
    button->setFocusPolicy(Qt::TabFocus);
    button->setAutoDefault(true);
    return button;
}

} // namespace

TPresenterConsole::TPresenterConsole(const QFont& face) : usual_(face) {
    setObjectName(QStringLiteral("SeanceConsole"));
    setWindowTitle(QStringLiteral("Séance de calcul mental — console"));
    auto* grid = new QGridLayout(this);
    position_ = Label(QStringLiteral("ConsolePosition"), face, Qt::AlignLeft, this);
    time_ = Label(QStringLiteral("ConsoleTemps"), face, Qt::AlignRight, this);
    question_ = Label<TAdaptedLabel>(QStringLiteral("ConsoleQuestion"), face, Qt::AlignLeft, this);
    // The answer and the next question stacked too, as the question they go with.
    answer_ = Label<TStackedCaption>(QStringLiteral("ConsoleReponse"), face, Qt::AlignLeft, this);
    next_ = Label<TStackedCaption>(QStringLiteral("ConsoleSuivante"), face, Qt::AlignLeft, this);
    grid->addWidget(position_, 0, 0);
    grid->addWidget(time_, 0, 1);
    grid->addWidget(question_, 1, 0, 1, 2);
    grid->addWidget(answer_, 2, 0, 1, 2);
    grid->addWidget(next_, 3, 0, 1, 2);
    classCount_ = Label(QStringLiteral("ConsoleReponses"), face, Qt::AlignLeft, this);
    missing_ = new QLabel(this);
    missing_->setObjectName(QStringLiteral("ConsoleSansReponse"));
    missing_->setTextFormat(Qt::PlainText);
    missing_->setWordWrap(true);
    missing_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    missing_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    grid->addWidget(classCount_, 4, 0);
    grid->addWidget(missing_, 4, 1);
    auto* buttons = new QHBoxLayout;
    Previous = Button(QStringLiteral("ConsolePrecedente"), QStringLiteral("Précédente"), this);
    Pause = Button(QStringLiteral("ConsolePause"), QStringLiteral("Pause"), this);
    Next = Button(QStringLiteral("ConsoleSuivant"), QStringLiteral("Suivante"), this);
    Black = Button(QStringLiteral("ConsoleEcranNoir"), QStringLiteral("Écran noir"), this);
    Black->setCheckable(true);
    Correction = Button(QStringLiteral("ConsoleCorrection"), QStringLiteral("Correction"), this);
    Repeat = Button(QStringLiteral("ConsoleRepeter"), QStringLiteral("Répéter"), this);
    Repeat->hide();
    End = Button(QStringLiteral("ConsoleTerminer"), QStringLiteral("Terminer"), this);
    for (QPushButton* button : {Previous, Pause, Next, Black, Correction, Repeat, End})
        buttons->addWidget(button);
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
    question_->setFont(AdaptedFont(usual_, profile));
    question_->SetProfile(profile);
    FitCaptionFont(question_);
    FitToQuestion();
}

void TPresenterConsole::SetPaused(bool paused) {
    Pause->setText(paused ? QStringLiteral("Reprendre") : QStringLiteral("Pause"));
}
