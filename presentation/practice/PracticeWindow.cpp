#include "PracticeWindow.h"
#include "CoreText.h"

#include "CaptionFitting.h"
#include "CountdownBar.h"
#include "ErrorReport.h"
#include "RefitOnResize.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QLabel* PlainLabel(const QString& name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText); // file text is never markup
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QPushButton* Button(const QString& name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

} // namespace

TPracticeWindow::TPracticeWindow(TPracticeMaterial material, TPracticeSetup setup,
                                 const QFont& face, const TQuestionClock& clock,
                                 TRandomSource& random)
    : run_(std::move(material), std::move(setup), clock, random) {
    setObjectName(QStringLiteral("Entrainement"));
    setWindowTitle(QStringLiteral("Entraînement"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    ConfirmStop = [this] {
        return QMessageBox::question(this, QStringLiteral("Entraînement"),
                                     QStringLiteral("Arrêter l'entraînement ?")) ==
               QMessageBox::Yes;
    };

    Pages = new QStackedWidget(this);
    auto* questionPage = new QWidget(Pages);
    Position = PlainLabel(QStringLiteral("EntrainementPosition"), questionPage);
    Feedback = PlainLabel(QStringLiteral("EntrainementVerdict"), questionPage);
    // The verdict and the answer are read from a step back: larger than the window's text.
    QFont verdict = Feedback->font();
    verdict.setPointSizeF(verdict.pointSizeF() * 1.8);
    verdict.setBold(true);
    Feedback->setFont(verdict);
    Question = PlainLabel(QStringLiteral("EntrainementQuestion"), questionPage);
    Question->setFont(face);
    Question->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    RefitOnResize(Question);
    Typed = PlainLabel(QStringLiteral("EntrainementSaisie"), questionPage);
    QFont struck = Typed->font();
    struck.setStrikeOut(true);
    struck.setPointSizeF(struck.pointSizeF() * 1.8);
    Typed->setFont(struck);
    Answer = new QLineEdit(questionPage);
    Answer->setObjectName(QStringLiteral("EntrainementReponse"));
    Answer->setAccessibleName(QStringLiteral("Réponse"));
    Answer->setAlignment(Qt::AlignCenter);
    QFont typed = Answer->font();
    typed.setPointSizeF(typed.pointSizeF() * 2.5);
    Answer->setFont(typed);
    Answer->setMaximumWidth(QFontMetrics(typed).horizontalAdvance(QStringLiteral("-2147483648")) *
                            2);
    digits_ =
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]*")), Answer);
    Continue =
        Button(QStringLiteral("EntrainementContinuer"), QStringLiteral("Continuer"), questionPage);
    RepeatButton =
        Button(QStringLiteral("EntrainementRepeter"), QStringLiteral("Répéter"), questionPage);
    RepeatButton->setVisible(run_.ReadsAloud());
    Answer->installEventFilter(this);
    Bar = new TCountdownBar(questionPage);
    Bar->setObjectName(QStringLiteral("EntrainementTemps"));
    auto* questionColumn = new QVBoxLayout(questionPage);
    questionColumn->addWidget(Position);
    questionColumn->addWidget(Feedback);
    questionColumn->addWidget(Question, 1);
    questionColumn->addWidget(Typed);
    questionColumn->addWidget(Answer, 0, Qt::AlignHCenter);
    questionColumn->addWidget(Continue, 0, Qt::AlignCenter);
    questionColumn->addWidget(RepeatButton, 0, Qt::AlignCenter);
    questionColumn->addWidget(Bar);

    auto* endPage = new QWidget(Pages);
    Result = PlainLabel(QStringLiteral("EntrainementResultat"), endPage);
    QFont large = Result->font();
    large.setPointSize(large.pointSize() * 2);
    Result->setFont(large);
    Duration = PlainLabel(QStringLiteral("EntrainementDuree"), endPage);
    Missed = PlainLabel(QStringLiteral("EntrainementErreurs"), endPage);
    Missed->setFont(face);
    RedoButton = Button(QStringLiteral("EntrainementRefaire"),
                        QStringLiteral("Refaire les erreurs"), endPage);
    RestartButton =
        Button(QStringLiteral("EntrainementRecommencer"), QStringLiteral("Recommencer"), endPage);
    CloseButton = Button(QStringLiteral("EntrainementFermer"), QStringLiteral("Fermer"), endPage);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(RedoButton);
    buttons->addWidget(RestartButton);
    buttons->addWidget(CloseButton);
    auto* endColumn = new QVBoxLayout(endPage);
    endColumn->addWidget(Result);
    endColumn->addWidget(Duration);
    endColumn->addWidget(Missed, 1);
    endColumn->addLayout(buttons);

    Pages->addWidget(questionPage);
    Pages->addWidget(endPage);
    auto* column = new QVBoxLayout(this);
    column->addWidget(Pages);

    connect(Answer, &QLineEdit::returnPressed, this, Guard([this] { Enter(); }));
    connect(Continue, &QPushButton::clicked, this, Guard([this] { Enter(); }));
    connect(RepeatButton, &QPushButton::clicked, this, Guard([this] { Repeat(); }));
    connect(RedoButton, &QPushButton::clicked, this, Guard([this] { Redo(); }));
    connect(RestartButton, &QPushButton::clicked, this, Guard([this] { Restart(); }));
    connect(CloseButton, &QPushButton::clicked, this, &QWidget::close);

    resize(900, 650);
    run_.AddObserver(this);
    run_.Start();
}

TPracticeWindow::~TPracticeWindow() {
    run_.RemoveObserver(this);
}

void TPracticeWindow::Tick() {
    run_.Tick();
}
void TPracticeWindow::Enter() {
    run_.Enter(Answer->text());
}
void TPracticeWindow::Redo() {
    run_.Redo();
}
void TPracticeWindow::Restart() {
    run_.Restart();
}
void TPracticeWindow::Repeat() {
    run_.Repeat();
}

void TPracticeWindow::PracticeChanged(const TPracticeRun& run) {
    switch (run.Flow().Stage()) {
    case TPracticeStage::Question:
        ShowQuestion();
        break;
    case TPracticeStage::Correction:
        ShowCorrection();
        break;
    case TPracticeStage::End:
        ShowEnd();
        break;
    }
}

void TPracticeWindow::PracticeTimeChanged(const TPracticeRun&) {
    ShowTime();
}

void TPracticeWindow::ShowQuestion() {
    const TPracticeFlow& flow = run_.Flow();
    const TPracticeRound& round = flow.Round();
    Pages->setCurrentIndex(0);
    Feedback->setText(flow.JustRight() ? QStringLiteral("Juste !") : QString());
    Position->setText(
        QStringLiteral("Question %1 sur %2").arg(round.Position() + 1).arg(round.Count()));
    Question->setText(CoreText(flow.Current().Shown));
    FitCaptionFont(Question);
    Typed->clear();
    Typed->hide();
    Continue->hide();
    Answer->clear();
    // A file's line may ask for a word ("Capitale ?@Paris"): then the field takes any text.
    Answer->setValidator(flow.Current().Expected.Number ? digits_ : nullptr);
    Answer->setReadOnly(false);
    Answer->setFocus();
    Bar->setVisible(round.Remaining().has_value());
    ShowTime();
}

void TPracticeWindow::ShowCorrection() {
    const TPracticeFlow& flow = run_.Flow();
    const TPracticeAnswer& answer = flow.Corrected();
    Pages->setCurrentIndex(0);
    Feedback->setText(CoreText(flow.Verdict() + flow.Current().Corrected));
    Typed->setText(answer.Typed.empty() ? QString() : CoreText(answer.Typed));
    Typed->setVisible(!answer.Typed.empty());
    Typed->setAccessibleName(QStringLiteral("Réponse donnée : ") + Typed->text());
    Continue->show();
    Answer->clear();
    Answer->setReadOnly(true); // Enter goes on; nothing typed now is taken for the next one
    Answer->setFocus();
    Bar->hide();
}

void TPracticeWindow::ShowEnd() {
    const TPracticeFlow& flow = run_.Flow();
    const TPracticeRound& round = flow.Round();
    Feedback->clear();
    Result->setText(
        QStringLiteral("Résultat : %1 sur %2").arg(round.RightCount()).arg(round.Count()));
    Duration->setText(CoreText(DurationText(round.Seconds())));
    QStringList missed;
    for (const std::int32_t index : round.Missed())
        missed << CoreText(flow.Material().Questions[static_cast<std::size_t>(index)].Corrected);
    QString text =
        missed.isEmpty() ? QString() : QStringLiteral("À revoir :\n") + missed.join('\n');
    const int skipped = flow.Material().Skipped;
    if (skipped > 0)
        text += (text.isEmpty() ? QString() : QStringLiteral("\n\n")) +
                QStringLiteral("%1 ligne(s) sans réponse laissée(s) de côté").arg(skipped);
    for (const std::string& note : flow.Material().Notes)
        text += (text.isEmpty() ? QString() : QStringLiteral("\n\n")) + CoreText(note);
    Missed->setText(text);
    RedoButton->setEnabled(!round.Missed().empty());
    Pages->setCurrentIndex(1);
    (RedoButton->isEnabled() ? RedoButton : CloseButton)->setFocus();
}

void TPracticeWindow::ShowTime() {
    if (const std::optional<double> left = run_.TimeLeft())
        Bar->SetFraction(*left);
}

bool TPracticeWindow::eventFilter(QObject* watched, QEvent* event) {
    // The answer's field takes digits only: R there is the pupil asking to hear it again.
    if (watched == Answer && event->type() == QEvent::KeyPress && run_.ReadsAloud() &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_R) {
        Repeat();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TPracticeWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_R && run_.ReadsAloud()) {
        Repeat();
        return;
    }
    if (event->key() != Qt::Key_Escape) {
        QWidget::keyPressEvent(event);
        return;
    }
    close(); // asks during a round
}

void TPracticeWindow::closeEvent(QCloseEvent* event) {
    // A round in progress stops only if the pupil says so; a stopped round is not recorded.
    if (run_.Flow().Stage() != TPracticeStage::End && !ConfirmStop()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}
