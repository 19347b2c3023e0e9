#include "PracticeWindow.h"
#include "CoreText.h"

#include "AdaptedItemDelegate.h"
#include "AdaptedLabel.h"
#include "AdaptedText.h"
#include "BeltColours.h"
#include "CaptionFitting.h"
#include "CountdownBar.h"
#include "ErrorReport.h"
#include "NumberTyping.h"
#include "RefitOnResize.h"
#include "StackedCaption.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Room between the pupil's controls and the window's edge.
constexpr int kPageMargin = 16;
// The countdown bar's thickness: seen from a pupil's seat, thin beside the question.
constexpr int kBarHeight = 10;
// What a window manager's frame and title bar take beyond the window's own size.
constexpr QSize kFrameAllowance(20, 40);

QLabel* PlainLabel(const QString& name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText); // file text is never markup
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// A label of the window's own text, not a file's: it wraps within the window rather than
// widening it.
QLabel* WrappedLabel(const QString& name, QWidget* parent) {
    QLabel* label = PlainLabel(name, parent);
    label->setWordWrap(true);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return label;
}

QPushButton* Button(const QString& name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAccessibleName(caption);
    return button;
}

QFont Scaled(QFont font, double factor, bool bold = false) {
    font.setPointSizeF(font.pointSizeF() * factor);
    font.setBold(bold);
    return font;
}

// Buttons side by side in the middle of their row.
QHBoxLayout* CentredRow(std::initializer_list<QWidget*> buttons) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (QWidget* button : buttons)
        row->addWidget(button);
    row->addStretch(1);
    return row;
}

} // namespace

TPracticeWindow::TPracticeWindow(TPracticeMaterial material, TPracticeSetup setup,
                                 const QFont& face, const TQuestionClock& clock,
                                 TRandomSource& random)
    : run_(std::move(material), std::move(setup), clock, random), face_(face) {
    setObjectName(QStringLiteral("Entrainement"));
    setWindowTitle(QStringLiteral("Entraînement"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    ConfirmStop = [this] { return AskToStop(); };
    // Read from a pupil's seat: larger than the window's own text, far smaller than the question.
    const QFont reading = Scaled(font(), 1.5);

    Pages = new QStackedWidget(this);
    auto* questionPage = new QWidget(Pages);
    Position = PlainLabel(QStringLiteral("EntrainementPosition"), questionPage);
    Feedback = new TAdaptedLabel(questionPage);
    Feedback->setObjectName(QStringLiteral("EntrainementVerdict"));
    Feedback->setWordWrap(true); // a long line of a file, within the window
    Feedback->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The verdict and the answer are read from a step back: larger than the window's text.
    verdictFace_ = Scaled(Feedback->font(), 1.8, true);
    Question = new TAdaptedLabel(questionPage); // fractions stacked, digits coloured
    Question->setObjectName(QStringLiteral("EntrainementQuestion"));
    Question->setFont(face);
    Question->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    RefitOnResize(Question);
    Typed = WrappedLabel(QStringLiteral("EntrainementSaisie"), questionPage);
    struckFace_ = Scaled(Typed->font(), 1.8);
    struckFace_.setStrikeOut(true);
    Answer = new QLineEdit(questionPage);
    Answer->setObjectName(QStringLiteral("EntrainementReponse"));
    Answer->setAccessibleName(QStringLiteral("Réponse"));
    Answer->setAlignment(Qt::AlignCenter);
    typedFace_ = Scaled(Answer->font(), 2.5);
    Answer->setMaximumWidth(
        QFontMetrics(typedFace_).horizontalAdvance(QStringLiteral("-2147483648")) * 2);
    digits_ = new TNumberTyping(Answer);
    Continue =
        Button(QStringLiteral("EntrainementContinuer"), QStringLiteral("Continuer"), questionPage);
    DontKnowButton = Button(QStringLiteral("EntrainementJeNeSaisPas"),
                            QStringLiteral("Je ne sais pas"), questionPage);
    RepeatButton =
        Button(QStringLiteral("EntrainementRepeter"), QStringLiteral("Répéter"), questionPage);
    RepeatButton->setVisible(run_.ReadsAloud());
    for (QPushButton* button : {Continue, DontKnowButton, RepeatButton}) {
        button->setFont(reading);
        button->setAutoDefault(false); // Enter belongs to the answer's field
    }
    RepeatKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_R), this);
    RepeatKey->setObjectName(QStringLiteral("EntrainementRepeterClavier"));
    RepeatKey->setEnabled(run_.ReadsAloud());
    Answer->installEventFilter(this);
    Bar = new TCountdownBar(questionPage);
    Bar->setObjectName(QStringLiteral("EntrainementTemps"));
    Bar->setFixedHeight(kBarHeight);
    TimeText = PlainLabel(QStringLiteral("EntrainementTempsRestant"), questionPage);
    TimeText->setAccessibleName(QStringLiteral("Temps restant"));
    TimeText->setFont(reading);
    auto* timeRow = new QHBoxLayout;
    timeRow->addWidget(Bar, 1, Qt::AlignVCenter);
    timeRow->addWidget(TimeText);
    auto* questionColumn = new QVBoxLayout(questionPage);
    questionColumn->setContentsMargins(kPageMargin, kPageMargin, kPageMargin, kPageMargin);
    questionColumn->addWidget(Position);
    questionColumn->addWidget(Feedback);
    questionColumn->addWidget(Question, 1);
    questionColumn->addWidget(Typed);
    questionColumn->addWidget(Answer, 0, Qt::AlignHCenter);
    questionColumn->addLayout(CentredRow({Continue, DontKnowButton, RepeatButton}));
    questionColumn->addLayout(timeRow);

    // The end keeps the window's size whatever the round was: the score large, the mistakes a
    // list that scrolls, the buttons below it always in reach.
    auto* endPage = new QWidget(Pages);
    Result = PlainLabel(QStringLiteral("EntrainementResultat"), endPage);
    Result->setFont(Scaled(Result->font(), 3, true));
    // A belt's colour is never shown alone: its name is written on its band, framed so that
    // white shows on white.
    BeltBand = PlainLabel(QStringLiteral("EntrainementCeintureBande"), endPage);
    BeltBand->setFont(Scaled(reading, 1.2, true));
    BeltBand->setFrameShape(QFrame::Box);
    BeltBand->setLineWidth(2);
    BeltBand->setMargin(kPageMargin / 2);
    BeltBand->setAutoFillBackground(true);
    BeltBand->hide();
    Score = PlainLabel(QStringLiteral("EntrainementScore"), endPage);
    Score->setFont(Scaled(reading, 1.3, true));
    Score->hide();
    NextBelt = PlainLabel(QStringLiteral("EntrainementCeintureSuivante"), endPage);
    NextBelt->setFont(reading);
    NextBelt->hide();
    Duration = PlainLabel(QStringLiteral("EntrainementDuree"), endPage);
    Duration->setFont(reading);
    // The end's verdict, score and belt in the pupil's face too: their usual faces kept.
    for (QLabel* label : {Result, BeltBand, Score, NextBelt, Duration})
        endFaces_.emplace_back(label, label->font());
    MissedTitle = PlainLabel(QStringLiteral("EntrainementARevoir"), endPage);
    MissedTitle->setText(QStringLiteral("À revoir\u202F:"));
    MissedTitle->setAccessibleName(QStringLiteral("À revoir"));
    MissedTitle->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    MissedTitle->setFont(Scaled(reading, 1, true));
    Missed = new QListWidget(endPage);
    Missed->setObjectName(QStringLiteral("EntrainementErreurs"));
    Missed->setAccessibleName(QStringLiteral("À revoir"));
    missedFace_ = reading;
    missedItems_ = new TAdaptedItemDelegate(Missed);
    Missed->setItemDelegate(missedItems_);
    Missed->setWordWrap(true);
    Missed->setResizeMode(QListView::Adjust); // a long line wraps again at the new width
    Missed->setSelectionMode(QAbstractItemView::NoSelection);
    Missed->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    Missed->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Notes = WrappedLabel(QStringLiteral("EntrainementRemarques"), endPage);
    Notes->setAccessibleName(QStringLiteral("Remarques"));
    Notes->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    RedoButton = Button(QStringLiteral("EntrainementRefaire"),
                        QStringLiteral("Refaire les erreurs"), endPage);
    RestartButton =
        Button(QStringLiteral("EntrainementRecommencer"), QStringLiteral("Recommencer"), endPage);
    CloseButton = Button(QStringLiteral("EntrainementFermer"), QStringLiteral("Fermer"), endPage);
    for (QPushButton* button : {RedoButton, RestartButton, CloseButton})
        button->setFont(reading);
    auto* endColumn = new QVBoxLayout(endPage);
    endColumn->setContentsMargins(kPageMargin, kPageMargin, kPageMargin, kPageMargin);
    endColumn->addWidget(Result);
    endColumn->addWidget(BeltBand, 0, Qt::AlignHCenter);
    endColumn->addWidget(Score);
    endColumn->addWidget(NextBelt);
    endColumn->addWidget(Duration);
    endColumn->addWidget(MissedTitle);
    endColumn->addWidget(Missed, 1);
    endColumn->addWidget(Notes);
    endColumn->addStretch(0);
    endColumn->addLayout(CentredRow({RedoButton, RestartButton, CloseButton}));

    Pages->addWidget(questionPage);
    Pages->addWidget(endPage);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(Pages);

    connect(Answer, &QLineEdit::returnPressed, this, Guard([this] { Enter(); }));
    connect(Continue, &QPushButton::clicked, this, Guard([this] { Enter(); }));
    connect(DontKnowButton, &QPushButton::clicked, this, Guard([this] { DontKnow(); }));
    connect(RepeatButton, &QPushButton::clicked, this, Guard([this] { Repeat(); }));
    connect(RepeatKey, &QShortcut::activated, this, Guard([this] { Repeat(); }));
    connect(RedoButton, &QPushButton::clicked, this, Guard([this] { Redo(); }));
    connect(RestartButton, &QPushButton::clicked, this, Guard([this] { Restart(); }));
    connect(CloseButton, &QPushButton::clicked, this, &QWidget::close);

    // Room for a large question, within a small classroom screen (1366×768) and its title bar.
    QSize size(900, 650);
    if (const QScreen* shown = screen())
        size = size.boundedTo(shown->availableGeometry().size() - kFrameAllowance);
    resize(size);
    usualPalette_ = palette();
    SetProfile(run_.Setup().Profile);
    run_.AddObserver(this);
    run_.Start();
}

bool TPracticeWindow::AskToStop() {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Entraînement"),
                    QStringLiteral("Arrêter l’entraînement\u202F?"),
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setObjectName(QStringLiteral("EntrainementArreter"));
    box.setDefaultButton(QMessageBox::No); // Escape then Enter must not throw the round away
    return box.exec() == QMessageBox::Yes;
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
void TPracticeWindow::DontKnow() {
    run_.DontKnow();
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

void TPracticeWindow::SetProfile(const TDisplayProfile& profile) {
    profile_ = profile;
    Question->setFont(AdaptedFont(face_, profile));
    Question->SetProfile(profile);
    Feedback->setFont(AdaptedFont(verdictFace_, profile));
    Feedback->SetProfile(profile);
    Typed->setFont(AdaptedFont(struckFace_, profile));
    Answer->setFont(AdaptedFont(typedFace_, profile));
    Missed->setFont(AdaptedFont(missedFace_, profile));
    missedItems_->SetProfile(profile);
    for (const auto& [label, usual] : endFaces_)
        label->setFont(AdaptedFont(usual, profile));
    // Black on white is the window's own look: its ground changes only for another contrast.
    if (profile.Contrast == TContrast::BlackOnWhite) {
        setPalette(usualPalette_);
        setAutoFillBackground(false);
        Missed->setPalette(QPalette());
    } else {
        ApplyContrast(this, profile);
        // The list on the page's ground, not in a white box.
        QPalette list = palette();
        list.setColor(QPalette::Base, ProfileBackColour(profile));
        list.setColor(QPalette::Text, ProfileTextColour(profile));
        Missed->setPalette(list);
    }
    Missed->doItemsLayout(); // its lines measured in the new face
    if (run_.Flow().Stage() == TPracticeStage::Question && !Question->text().isEmpty()) {
        Question->setText(AdaptedCaption(CoreText(run_.Flow().Current().Shown), profile_));
        FitCaptionFont(Question);
    }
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
    ShowVerdict(flow.JustRight() ? QStringLiteral("Juste\u202F!") : QString(), QString());
    Position->setText(
        QStringLiteral("Question %1 sur %2").arg(round.Position() + 1).arg(round.Count()));
    const QString shown = CoreText(flow.Current().Shown);
    Question->setText(AdaptedCaption(shown, profile_));
    Question->setAccessibleName(shown);
    FitCaptionFont(Question);
    Typed->clear();
    Typed->hide();
    Continue->hide();
    DontKnowButton->show();
    Answer->clear();
    // A file's line may ask for a word ("Capitale ?@Paris"): then the field takes any text.
    Answer->setValidator(flow.Current().Expected.Exact ? digits_ : nullptr);
    Answer->setReadOnly(false);
    Answer->setFocus();
    const bool timed = round.Remaining().has_value();
    Bar->setVisible(timed);
    TimeText->setVisible(timed);
    ShowTime();
}

void TPracticeWindow::ShowCorrection() {
    const TPracticeFlow& flow = run_.Flow();
    const TPracticeAnswer& answer = flow.Corrected();
    Pages->setCurrentIndex(0);
    ShowVerdict(CoreText(flow.Verdict()), CoreText(flow.Current().Corrected));
    Typed->setText(answer.Typed.empty() ? QString() : CoreText(answer.Typed));
    Typed->setVisible(!answer.Typed.empty());
    Typed->setAccessibleName(QStringLiteral("Réponse donnée\u202F: ") + Typed->text());
    DontKnowButton->hide();
    Continue->show();
    Answer->clear();
    Answer->setReadOnly(true); // Enter goes on; nothing typed now is taken for the next one
    Answer->setFocus();
    Bar->hide();
    TimeText->hide();
}

void TPracticeWindow::ShowEnd() {
    const TPracticeFlow& flow = run_.Flow();
    const TPracticeRound& round = flow.Round();
    ShowVerdict(QString(), QString());
    const std::optional<TBelt>& belt = run_.Setup().Belt;
    if (belt) {
        const TBeltOutcome outcome = MarkBeltTest(*belt, round.RightCount(), round.Count());
        Result->setText(CoreText(BeltVerdict(*belt, outcome)));
        ShowBelt(*belt, outcome);
    } else {
        Result->setText(
            QStringLiteral("Résultat\u202F: %1 sur %2").arg(round.RightCount()).arg(round.Count()));
        Score->hide();
        NextBelt->hide();
    }
    BeltBand->setVisible(belt.has_value());
    Duration->setText(CoreText(DurationText(round.Seconds())));
    Missed->clear();
    for (const std::int32_t index : round.Missed())
        Missed->addItem(
            CoreText(flow.Material().Questions[static_cast<std::size_t>(index)].Corrected));
    MissedTitle->setVisible(Missed->count() > 0);
    Missed->setVisible(Missed->count() > 0);
    QStringList notes;
    const int skipped = flow.Material().Skipped;
    if (skipped > 0)
        notes << QStringLiteral("%1 ligne(s) sans réponse laissée(s) de côté").arg(skipped);
    for (const std::string& note : flow.Material().Notes)
        notes << CoreText(note);
    Notes->setText(notes.join(QStringLiteral("\n\n")));
    Notes->setVisible(!notes.isEmpty());
    RedoButton->setEnabled(!round.Missed().empty());
    // A belt's test is sat once: neither its errors nor the whole test again.
    const bool test = run_.Flow().Kind() == TRoundKind::Test;
    RedoButton->setVisible(!test);
    RestartButton->setVisible(!test);
    if (test)
        RedoButton->setEnabled(false);
    Pages->setCurrentIndex(1);
    (RedoButton->isEnabled() ? RedoButton : CloseButton)->setFocus();
}

void TPracticeWindow::ShowVerdict(const QString& verdict, const QString& corrected) {
    const QString line = verdict + AdaptedCaption(corrected, profile_);
    const QFont face = AdaptedFont(verdictFace_, profile_);
    const TStackedText stacked(line);
    const int room = Feedback->contentsRect().width();
    QFont shown = face;
    if (stacked.Stacks() && room > 0) {
        // A stacked line does not wrap: a long one takes a smaller type, never one cut off.
        const int fitting =
            TStackedCaption::FittingSize(line, face, QSize(room, Feedback->maximumHeight()));
        if (fitting > 0 && fitting < face.pointSize())
            shown.setPointSize(fitting);
    }
    Feedback->setFont(shown);
    // The digits' colours are drawn on one line: a line too long for it wraps in one colour.
    const bool oneLine = room <= 0 || QFontMetrics(shown).horizontalAdvance(line) <= room;
    TDisplayProfile drawn = profile_;
    if (!oneLine)
        drawn.Digits = TDigitColours::None;
    Feedback->SetProfile(drawn);
    // A stacked line stands taller than a line of text: the label keeps room for it.
    int height = 0;
    if (stacked.Stacks()) {
        const TStackedText::TExtent extent = stacked.Measure(shown);
        height = int(std::ceil(extent.Ascent + extent.Descent));
    }
    Feedback->setMinimumHeight(height);
    Feedback->setText(line);
    Feedback->setAccessibleName(verdict + corrected);
}

void TPracticeWindow::ShowBelt(const TBelt& belt, const TBeltOutcome& outcome) {
    BeltBand->setText(QStringLiteral("Ceinture ") + CoreText(belt.Name));
    QPalette band = BeltBand->palette();
    band.setColor(QPalette::Window, BeltColour(belt.Name));
    band.setColor(QPalette::WindowText, BeltTextColour(belt.Name));
    BeltBand->setPalette(band);
    Score->setText(QStringLiteral("%1 sur %2").arg(outcome.Right).arg(outcome.Questions));
    NextBelt->setText(CoreText(NextBeltText(run_.Setup().NextBelt)));
    // "Pas encore : 16 sur 20 (il en faut 18)" says the score itself; the next belt waits.
    Score->setVisible(outcome.Passed);
    NextBelt->setVisible(outcome.Passed);
}

void TPracticeWindow::ShowTime() {
    const std::optional<TPracticeTimeLeft> left = run_.TimeLeft();
    if (!left)
        return;
    Bar->SetFraction(left->Fraction);
    if (TimeText->text() != left->Text) { // set once a second, not once a frame
        TimeText->setText(left->Text);
        Bar->setAccessibleName(left->Text);
    }
}

bool TPracticeWindow::NumberAsked() const {
    const TPracticeFlow& flow = run_.Flow();
    return flow.Stage() != TPracticeStage::End && flow.Current().Expected.Exact.has_value();
}

bool TPracticeWindow::eventFilter(QObject* watched, QEvent* event) {
    // A number's field takes digits only: R there is the pupil asking to hear it again. In a
    // word's field R is a letter ("Paris").
    if (watched == Answer && event->type() == QEvent::KeyPress && run_.ReadsAloud() &&
        NumberAsked()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_R &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
            Repeat();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TPracticeWindow::keyPressEvent(QKeyEvent* event) {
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
