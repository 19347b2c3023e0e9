#include "Projection.h"

#include "CaptionFitting.h"
#include "CorrectionGrid.h"
#include "CountdownBar.h"

#include <QLabel>
#include <QScreen>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace {

QLabel* FittedLabel(const QString& name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setTextFormat(Qt::PlainText); // file lines are shown as written
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    return label;
}

void BlackOnWhite(QWidget* widget, const QColor& back = Qt::white) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, back);
    palette.setColor(QPalette::WindowText, Qt::black);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// The caption as large as fits inside the label's margins.
void FitInside(QLabel* label) {
    if (label->text().isEmpty())
        return;
    QFont font = label->font();
    font.setPointSize(FittingPointSize(label->text(), font, label->contentsRect().size()));
    label->setFont(font);
}

} // namespace

TProjection::TProjection(const QFont& face)
    : QWidget(nullptr, Qt::FramelessWindowHint), face_(face) {
    setObjectName(QStringLiteral("SeanceProjection"));
    setWindowTitle(QStringLiteral("Séance de calcul mental"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    BlackOnWhite(this);
    pages_ = new QStackedLayout(this);

    questionPage_ = new QWidget(this);
    auto* column = new QVBoxLayout(questionPage_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    question_ = FittedLabel(QStringLiteral("ProjectionQuestion"), questionPage_);
    answer_ = FittedLabel(QStringLiteral("ProjectionReponse"), questionPage_);
    question_->setFont(face_);
    answer_->setFont(face_);
    bar_ = new TCountdownBar(questionPage_);
    bar_->setObjectName(QStringLiteral("ProjectionBarre"));
    column->addWidget(question_, 1);
    column->addWidget(answer_, 1);
    column->addWidget(bar_);
    position_ = new QLabel(questionPage_);
    position_->setObjectName(QStringLiteral("ProjectionPosition"));
    pages_->addWidget(questionPage_);

    grid_ = new TCorrectionGrid(this);
    grid_->setObjectName(QStringLiteral("ProjectionCorrection"));
    BlackOnWhite(grid_);
    pages_->addWidget(grid_);

    end_ = FittedLabel(QStringLiteral("ProjectionFin"), this);
    end_->setFont(face_);
    end_->setText(QStringLiteral("Fin"));
    pages_->addWidget(end_);

    black_ = new QWidget(this);
    black_->setObjectName(QStringLiteral("ProjectionNoir"));
    black_->setAccessibleName(QStringLiteral("Écran noir"));
    BlackOnWhite(black_, Qt::black);
    pages_->addWidget(black_);
}

void TProjection::PlaceOn(QScreen* screen) {
    if (windowHandle() == nullptr)
        create();
    windowHandle()->setScreen(screen);
    setGeometry(screen->geometry());
    if (!isVisible())
        showFullScreen();
    else
        setWindowState(windowState() | Qt::WindowFullScreen);
    setGeometry(screen->geometry());
}

void TProjection::ShowQuestion(const QString& question, const QString& answer, bool answerShown,
                               const QString& position) {
    question_->setText(question);
    question_->setAccessibleName(question);
    answer_->setText(answerShown ? answer : QString());
    answer_->setAccessibleName(answerShown ? answer : QString());
    answer_->setVisible(answerShown);
    position_->setText(position);
    position_->adjustSize();
    if (pages_->currentWidget() != black_)
        pages_->setCurrentWidget(questionPage_);
    else
        beforeBlack_ = questionPage_;
    Refit();
}

void TProjection::ShowCorrection(const QStringList& entries) {
    grid_->SetEntries(entries, face_);
    if (pages_->currentWidget() != black_)
        pages_->setCurrentWidget(grid_);
    else
        beforeBlack_ = grid_;
}

void TProjection::ShowEnd() {
    if (pages_->currentWidget() != black_)
        pages_->setCurrentWidget(end_);
    else
        beforeBlack_ = end_;
    Refit();
}

void TProjection::SetBlack(bool black) {
    if (black == (pages_->currentWidget() == black_))
        return;
    if (black) {
        beforeBlack_ = pages_->currentWidget();
        pages_->setCurrentWidget(black_);
    } else {
        pages_->setCurrentWidget(beforeBlack_ ? beforeBlack_ : questionPage_);
    }
}

void TProjection::SetTimeLeft(double fraction, const QString& text) {
    bar_->SetFraction(fraction);
    if (bar_->accessibleName() != text)
        bar_->setAccessibleName(text);
}

void TProjection::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Refit();
}

// The bar a hundredth of the height (at least 6 pixels), the position small in the top right.
void TProjection::Refit() {
    bar_->setFixedHeight(std::max(6, height() / 100));
    pages_->activate();
    if (QLayout* column = questionPage_->layout())
        column->activate();
    QFont small(face_);
    small.setPointSize(std::max(10, height() / 60));
    position_->setFont(small);
    position_->adjustSize();
    position_->move(questionPage_->width() - position_->width() - height() / 60, height() / 80);
    // A margin of a twentieth of the width on each side: projectors crop their edges.
    const int margin = width() / 20;
    for (QLabel* label : {question_, answer_, end_})
        label->setContentsMargins(margin, 0, margin, 0);
    FitInside(question_);
    if (answer_->isVisible())
        FitInside(answer_);
    FitInside(end_);
}
