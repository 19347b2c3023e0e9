#include "PracticeWindow.h"
#include "CoreText.h"

#include "CaptionFitting.h"
#include "CountdownBar.h"
#include "ErrorReport.h"
#include "FrameTick.h"
#include "RefitOnResize.h"
#include "ResultsFile.h"
#include "Voice.h"

#include <QCloseEvent>
#include <QDateTime>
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
                                 const QFont& face, const TSeanceClock& clock,
                                 TRandomSource& random)
    : material_(std::move(material)), setup_(std::move(setup)), clock_(clock), random_(random) {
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
    RepeatButton->setVisible(setup_.Voice != nullptr);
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
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, Guard([this] { Tick(); }));

    resize(900, 650);
    Start(InOrder(static_cast<std::int32_t>(material_.Questions.size())));
}

TPracticeWindow::~TPracticeWindow() {
    if (setup_.Voice)
        setup_.Voice->Stop(); // what it would run afterwards is this window's
}

void TPracticeWindow::Start(std::vector<std::int32_t> order) {
    round_ = std::make_unique<TPracticeRound>(material_.Questions, std::move(order),
                                              setup_.SecondsPerQuestion, clock_,
                                              setup_.Voice != nullptr);
    Feedback->clear();
    Pages->setCurrentIndex(0);
    if (round_->Finished())
        ShowEnd();
    else
        ShowQuestion();
}

void TPracticeWindow::ShowQuestion() {
    correcting_ = false;
    Position->setText(
        QStringLiteral("Question %1 sur %2").arg(round_->Position() + 1).arg(round_->Count()));
    Question->setText(CoreText(round_->Current().Question));
    FitCaptionFont(Question);
    Typed->clear();
    Typed->hide();
    Continue->hide();
    Answer->clear();
    // A file's line may ask for a word ("Capitale ?@Paris"): then the field takes any text.
    Answer->setValidator(round_->Current().Expected.Number ? digits_ : nullptr);
    Answer->setReadOnly(false);
    Answer->setFocus();
    Bar->setVisible(round_->Remaining().has_value());
    ShowTime();
    ScheduleTick();
    SayQuestion();
}

void TPracticeWindow::Say(const QString& text, std::function<void()> said) {
    if (!setup_.Voice)
        return;
    const std::int64_t say = ++says_;
    setup_.Voice->Say(text, [this, say, said = std::move(said)] {
        if (say == says_ && said)
            said();
    });
}

void TPracticeWindow::SayQuestion() {
    const TSeanceItem& item = material_.Shown[static_cast<std::size_t>(round_->CurrentIndex())];
    Say(item.Spoken, [this] {
        if (correcting_ || Pages->currentIndex() != 0 || round_->Finished())
            return;
        round_->Said();
        ShowTime();
        ScheduleTick();
    });
}

void TPracticeWindow::Repeat() {
    if (!setup_.Voice || Pages->currentIndex() != 0)
        return;
    if (correcting_)
        Say(correction_);
    else if (!round_->Finished())
        SayQuestion();
}

void TPracticeWindow::ShowCorrection(const TPracticeAnswer& answer) {
    correcting_ = true;
    timer_.stop();
    const TSeanceItem& item = material_.Shown[static_cast<std::size_t>(answer.Question)];
    const QString corrected = CorrectedText(item);
    const QString verdict =
        answer.TimedOut ? QStringLiteral("Temps écoulé : ") : QStringLiteral("Non : ");
    Feedback->setText(verdict + corrected);
    correction_ = verdict + item.SpokenAnswer;
    Say(correction_);
    Typed->setText(answer.Typed.empty() ? QString() : CoreText(answer.Typed));
    Typed->setVisible(!answer.Typed.empty());
    Typed->setAccessibleName(QStringLiteral("Réponse donnée : ") + Typed->text());
    Continue->show();
    Answer->clear();
    Answer->setReadOnly(true); // Enter goes on; nothing typed now is taken for the next one
    Answer->setFocus();
    Bar->hide();
}

void TPracticeWindow::Enter() {
    if (Pages->currentIndex() != 0)
        return;
    if (correcting_) {
        Feedback->clear();
        if (round_->Finished()) {
            ShowEnd();
            return;
        }
        round_->RestartTime();
        ShowQuestion();
        return;
    }
    const TPracticeAnswer& answer = round_->Answer(Answer->text().toStdString());
    if (!answer.Right) {
        ShowCorrection(answer);
        return;
    }
    Feedback->setText(QStringLiteral("Juste !"));
    if (round_->Finished())
        ShowEnd();
    else
        ShowQuestion();
}

void TPracticeWindow::ShowEnd() {
    timer_.stop();
    if (setup_.Voice) {
        ++says_;
        setup_.Voice->Stop();
    }
    correcting_ = false;
    Record();
    Result->setText(
        QStringLiteral("Résultat : %1 sur %2").arg(round_->RightCount()).arg(round_->Count()));
    Duration->setText(CoreText(DurationText(round_->Seconds())));
    QStringList missed;
    for (const std::int32_t index : round_->Missed())
        missed << CorrectedText(material_.Shown[static_cast<std::size_t>(index)]);
    QString text =
        missed.isEmpty() ? QString() : QStringLiteral("À revoir :\n") + missed.join('\n');
    if (material_.Skipped > 0)
        text +=
            (text.isEmpty() ? QString() : QStringLiteral("\n\n")) +
            QStringLiteral("%1 ligne(s) sans réponse laissée(s) de côté").arg(material_.Skipped);
    for (const QString& note : material_.Notes)
        text += (text.isEmpty() ? QString() : QStringLiteral("\n\n")) + note;
    Missed->setText(text);
    RedoButton->setEnabled(!round_->Missed().empty());
    Pages->setCurrentIndex(1);
    (RedoButton->isEnabled() ? RedoButton : CloseButton)->setFocus();
}

void TPracticeWindow::Record() {
    if (round_->Count() == 0)
        return;
    const TRoundResult result{RoundDate(QDateTime::currentDateTime()),
                              setup_.Name.toStdString(),
                              setup_.Source.toStdString(),
                              round_->Count(),
                              round_->RightCount(),
                              round_->Seconds(),
                              round_->PerOperation()};
    Guarded([&] { AppendRoundResult(setup_.ResultsPath, result); });
}

void TPracticeWindow::Redo() {
    if (round_->Missed().empty())
        return;
    Start(Shuffled(round_->Missed(), random_));
}

// A preset is a recipe, not a list: the whole round again is a new draw of it.
void TPracticeWindow::Restart() {
    if (setup_.Draw)
        material_ = setup_.Draw(random_);
    Start(InOrder(static_cast<std::int32_t>(material_.Questions.size())));
}

void TPracticeWindow::ShowTime() {
    const auto left = round_->Remaining();
    if (!left)
        return;
    const auto whole = std::chrono::seconds(setup_.SecondsPerQuestion);
    Bar->SetFraction(double(left->count()) /
                     double(std::chrono::duration_cast<TSeanceClock::TTime>(whole).count()));
}

void TPracticeWindow::ScheduleTick() {
    const auto deadline = round_->Deadline();
    if (!deadline || correcting_ || Pages->currentIndex() != 0) {
        timer_.stop();
        return;
    }
    StartFrameTick(timer_, *deadline, clock_.Now());
}

void TPracticeWindow::Tick() {
    if (correcting_ || Pages->currentIndex() != 0)
        return;
    if (round_->Update()) {
        ShowCorrection(round_->Answers().back());
        return;
    }
    ShowTime();
    ScheduleTick();
}

bool TPracticeWindow::eventFilter(QObject* watched, QEvent* event) {
    // The answer's field takes digits only: R there is the pupil asking to hear it again.
    if (watched == Answer && event->type() == QEvent::KeyPress && setup_.Voice &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_R) {
        Repeat();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TPracticeWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_R && setup_.Voice) {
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
    if (Pages->currentIndex() == 0 && !ConfirmStop()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}
