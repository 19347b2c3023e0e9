#include "GroupHalf.h"

#include "AdaptedText.h"
#include "CorrectionGrid.h"
#include "CountdownBar.h"
#include "PreparedCaption.h"
#include "SeanceParts.h"

#include <QFontMetrics>
#include <QLabel>

#include <algorithm>

namespace {

QString PartName(int group, const char* part) {
    return QStringLiteral("ProjectionGroupe%1%2").arg(group + 1).arg(QLatin1String(part));
}

// The widest position a group shows: the corners keep this room, so that the name does not
// move from one question to the next.
const QString kWidestPosition = QStringLiteral("888 / 888");

// The room a corner keeps: its widest text and a character more.
int CornerWidth(const QFont& font, const QString& pause) {
    const QFontMetrics metrics(font);
    return std::max(metrics.horizontalAdvance(kWidestPosition), metrics.horizontalAdvance(pause)) +
           metrics.averageCharWidth();
}

} // namespace

TGroupHalf::TGroupHalf(int group, const QFont& face, QWidget* parent)
    : QWidget(parent), usual_(face), face_(face) {
    setObjectName(PartName(group, ""));
    setAutoFillBackground(true);
    name_ = ProjectionCaption(PartName(group, "Nom"), face_, this);
    question_ = ProjectionCaption(PartName(group, "Question"), face_, this);
    answer_ = ProjectionCaption(PartName(group, "Reponse"), face_, this);
    answer_->hide();
    ended_ = ProjectionCaption(PartName(group, "Termine"), face_, this);
    ended_->setText(QStringLiteral("Terminé"));
    ended_->setAccessibleName(QStringLiteral("Terminé"));
    ended_->hide();
    position_ = CornerLabel(PartName(group, "Position"), this);
    pause_ = CornerLabel(PartName(group, "Pause"), this);
    pause_->setText(QStringLiteral("Pause"));
    pause_->setAccessibleName(QStringLiteral("Pause"));
    pause_->hide();
    bar_ = new TCountdownBar(this);
    bar_->setObjectName(PartName(group, "Barre"));
    grid_ = new TCorrectionGrid(this);
    grid_->setObjectName(PartName(group, "Correction"));
    grid_->hide();
}

void TGroupHalf::SetName(const QString& name) {
    name_->ShowText(name);
}

// The group's name takes the face but not the digits' colours: "Groupe 1" is no number.
void TGroupHalf::SetProfile(const TDisplayProfile& profile) {
    face_ = AdaptedFont(usual_, profile);
    name_->setFont(face_);
    for (TPreparedCaption* caption : {question_, answer_, ended_}) {
        caption->setFont(face_);
        caption->SetProfile(profile);
    }
    grid_->SetProfile(profile, face_);
    Refit();
}

void TGroupHalf::SetAnswerRoom(bool answerRoom) {
    if (answerRoom == answerRoom_)
        return;
    answerRoom_ = answerRoom;
    Refit();
}

void TGroupHalf::SetCorrection(const QStringList& entries) {
    grid_->SetEntries(entries, face_);
}

void TGroupHalf::ShowQuestion(const QString& question, const QString& answer, bool answerShown,
                              const QString& position) {
    question_->ShowText(question);
    answer_->ShowText(answerShown ? answer : QString());
    if (answerShown != answer_->isVisible()) {
        answer_->setVisible(answerShown);
        answer_->update();
    }
    if (position_->text() != position) {
        position_->setText(position);
        PlaceCorners();
    }
    Show(TShown::Question);
}

void TGroupHalf::ShowEnded() {
    Show(TShown::Ended);
}

void TGroupHalf::ShowCorrection() {
    Show(TShown::Correction);
}

// Only what changes is due; a part just shown is due at once (Qt paints an opaque part only
// when that part itself is due), so that the projection paints it in the same wake-up.
void TGroupHalf::Show(TShown shown) {
    if (shown == shown_)
        return;
    shown_ = shown;
    const bool question = shown == TShown::Question;
    for (QWidget* part : {static_cast<QWidget*>(question_), static_cast<QWidget*>(position_),
                          static_cast<QWidget*>(bar_)})
        part->setVisible(question);
    if (!question)
        answer_->hide();
    pause_->setVisible(question && paused_);
    ended_->setVisible(shown == TShown::Ended);
    grid_->setVisible(shown == TShown::Correction);
    for (QWidget* part : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (part->isVisibleTo(this))
            part->update();
}

void TGroupHalf::SetPaused(bool paused) {
    paused_ = paused;
    pause_->setVisible(paused && shown_ == TShown::Question);
}

void TGroupHalf::SetTimeLeft(double fraction, const QString& text) {
    bar_->SetFraction(fraction, isVisible());
    if (bar_->accessibleName() != text)
        bar_->setAccessibleName(text);
}

void TGroupHalf::PrepareQuestion(const QString& question) {
    question_->PrepareText(question);
}

void TGroupHalf::PrepareAnswer(const QString& answer) {
    answer_->PrepareText(answer);
}

void TGroupHalf::PrepareEnded() {
    ended_->Prepare(ended_->text());
}

void TGroupHalf::PrepareCorrection() {
    grid_->Prepare();
}

void TGroupHalf::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Refit();
}

void TGroupHalf::PlaceCorners() {
    position_->adjustSize();
    pause_->adjustSize();
    const int header = name_->height();
    position_->move(width() - position_->width(), (header - position_->height()) / 2);
    pause_->move(0, (header - pause_->height()) / 2);
}

// The name's row an eighth of the half's height, the corners' digits two fifths as tall (a
// 20th of the screen's height); the bar a 22nd of the height thick (a 25th of the screen's);
// the question between them.
void TGroupHalf::Refit() {
    const int header = (height() + 7) / 8;
    QFont corner = WithDigitsOf(face_, header * 2 / 5);
    int cornerWidth = CornerWidth(corner, pause_->text());
    // A wide face (OpenDyslexic, the large spacing) or a narrow half (a 4:3 projector) would
    // leave the name no room: each corner takes at most two fifths of the width, its type
    // smaller.
    const int most = width() * 2 / 5;
    while (cornerWidth > most && corner.pixelSize() > 1) {
        corner.setPixelSize(
            std::max(1, std::min(corner.pixelSize() - 1, corner.pixelSize() * most / cornerWidth)));
        cornerWidth = CornerWidth(corner, pause_->text());
    }
    position_->setFont(corner);
    pause_->setFont(corner);
    name_->setGeometry(cornerWidth, 0, std::max(1, width() - 2 * cornerWidth), header);
    PlaceCorners();
    const int thick = (height() + 21) / 22;
    bar_->setGeometry(0, height() - thick, width(), thick);
    const int gap = height() / 36;
    const int top = header + gap;
    const QRect content(0, top, width(), std::max(1, bar_->y() - gap - top));
    const int half = content.height() / 2;
    question_->setGeometry(answerRoom_ ? content.adjusted(0, 0, 0, half - content.height())
                                       : content);
    answer_->setGeometry(content.adjusted(0, half, 0, 0));
    ended_->setGeometry(content);
    grid_->setGeometry(0, top, width(), height() - top);
    for (TPreparedCaption* caption : {name_, question_, answer_, ended_})
        caption->Fit();
}
