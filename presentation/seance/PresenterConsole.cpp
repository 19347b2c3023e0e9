#include "PresenterConsole.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

QLabel* Label(const QString& name, const QFont& face, int points, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    QFont font(face);
    font.setPointSize(points);
    label->setFont(font);
    return label;
}

QPushButton* Button(const QString& name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // The keys belong to the séance: a button with the focus would take Space for itself.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

TPresenterConsole::TPresenterConsole(const QFont& face) {
    setObjectName(QStringLiteral("SeanceConsole"));
    setWindowTitle(QStringLiteral("Séance de calcul mental — console"));
    auto* grid = new QGridLayout(this);
    position_ = Label(QStringLiteral("ConsolePosition"), face, 20, this);
    time_ = Label(QStringLiteral("ConsoleTemps"), face, 72, this);
    question_ = Label(QStringLiteral("ConsoleQuestion"), face, 40, this);
    answer_ = Label(QStringLiteral("ConsoleReponse"), face, 40, this);
    next_ = Label(QStringLiteral("ConsoleSuivante"), face, 24, this);
    grid->addWidget(position_, 0, 0);
    grid->addWidget(time_, 0, 1, Qt::AlignRight);
    grid->addWidget(question_, 1, 0, 1, 2);
    grid->addWidget(answer_, 2, 0, 1, 2);
    grid->addWidget(next_, 3, 0, 1, 2);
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
    grid->addLayout(buttons, 4, 0, 1, 2);
    grid->setRowStretch(1, 1);
}

void TPresenterConsole::Show(const QString& question, const QString& answer, const QString& next,
                             const QString& position) {
    question_->setText(question);
    answer_->setText(answer.isEmpty() ? QString() : QStringLiteral("Réponse : ") + answer);
    answer_->setAccessibleName(answer);
    next_->setText(next.isEmpty() ? QString() : QStringLiteral("Ensuite : ") + next);
    position_->setText(position);
}

void TPresenterConsole::SetTimeLeft(const QString& text) {
    if (time_->text() != text)
        time_->setText(text);
}

void TPresenterConsole::SetPaused(bool paused) {
    Pause->setText(paused ? QStringLiteral("Reprendre") : QStringLiteral("Pause"));
}
