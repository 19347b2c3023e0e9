/*
 * Runs the class's window as a stack of full-window pages, with ShowPage switching from one to the
 * next. The Show functions fill a page, switch to it and call PaintNow, so that the change does
 * not wait for the event loop. While the black page is up, a switch is just noted in beforeBlack_
 * and happens when SetBlack lifts the black. Refit derives geometry and corner fonts from the
 * window's size, and runs again after a resize, a new profile or a change of answer room.
 */
#include "Projection.h"

#include "AdaptedText.h"
#include "CorrectionGrid.h"
#include "CountdownBar.h"
#include "JoinScreen.h"
#include "PreparedCaption.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace {

TPreparedCaption* Caption(const QString& name, const QFont& face, QWidget* parent) {
    auto* caption = new TPreparedCaption(parent);
    caption->setObjectName(name);
    caption->setFont(face);
    return caption;
}

QLabel* CornerLabel(const QString& name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    return label;
}

void BlackOnWhite(QWidget* widget, const QColor& back = Qt::white) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, back);
    palette.setColor(QPalette::WindowText, Qt::black);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// The face at the size whose digits stand at least `height` pixels tall, what the back of a
// room reads.
QFont WithDigitsOf(QFont font, int height) {
    const QString digits = QStringLiteral("0123456789");
    font.setPixelSize(std::max(1, height));
    for (int tries = 0; tries < 8; ++tries) {
        const int drawn = QFontMetrics(font).tightBoundingRect(digits).height();
        if (drawn >= height)
            break;
        const int pixels = font.pixelSize();
        // Scales by the shortfall: asked for 44 and drawing 32 at 44 pixels, it goes to 44 * 44 /
        // 32 = 60. The division rounds down, so near the goal it could stay put (40 * 44 / 43 =
        // 40); at least one pixel more keeps the loop moving. After eight tries the last size is
        // taken, even if short.
        font.setPixelSize(std::max(pixels + 1, pixels * height / std::max(1, drawn)));
    }
    return font;
}

} // namespace

TProjection::TProjection(const QFont& face)
    : QWidget(nullptr, Qt::FramelessWindowHint), usual_(face), face_(face) {
    setObjectName(QStringLiteral("SeanceProjection"));
    setWindowTitle(QStringLiteral("Séance de calcul mental"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    BlackOnWhite(this);

    // The pages are laid out by hand, every one at every size, so that a page not on screen
    // (the correction, before the last deadline) is ready to be shown.
    questionPage_ = new QWidget(this);
    question_ = Caption(QStringLiteral("ProjectionQuestion"), face_, questionPage_);
    answer_ = Caption(QStringLiteral("ProjectionReponse"), face_, questionPage_);
    answer_->hide();
    bar_ = new TCountdownBar(questionPage_);
    bar_->setObjectName(QStringLiteral("ProjectionBarre"));
    position_ = CornerLabel(QStringLiteral("ProjectionPosition"), questionPage_);
    pause_ = CornerLabel(QStringLiteral("ProjectionPause"), questionPage_);
    pause_->setText(QStringLiteral("Pause"));
    pause_->setAccessibleName(QStringLiteral("Pause"));
    pause_->hide();
    classCount_ = CornerLabel(QStringLiteral("ProjectionReponses"), questionPage_);
    classCount_->hide();

    grid_ = new TCorrectionGrid(this);
    grid_->setObjectName(QStringLiteral("ProjectionCorrection"));
    BlackOnWhite(grid_);

    end_ = Caption(QStringLiteral("ProjectionFin"), face_, this);
    end_->setText(QStringLiteral("Fin"));

    join_ = new TJoinScreen(face_, this);
    BlackOnWhite(join_);

    black_ = new QWidget(this);
    black_->setObjectName(QStringLiteral("ProjectionNoir"));
    black_->setAccessibleName(QStringLiteral("Écran noir"));
    BlackOnWhite(black_, Qt::black);

    // Refit sizes the pages in this list, so a page left out would not fill the window.
    pages_ = {questionPage_, grid_, end_, join_, black_};
    for (QWidget* page : pages_)
        page->hide();
    ShowPage(questionPage_);
}

void TProjection::SetProfile(const TDisplayProfile& profile) {
    profile_ = profile;
    // Derived from usual_ and not from the present face_, so that one profile after another does
    // not pile up changes.
    face_ = AdaptedFont(usual_, profile);
    for (QWidget* widget : {static_cast<QWidget*>(this), questionPage_,
                            static_cast<QWidget*>(grid_), static_cast<QWidget*>(end_)})
        ApplyContrast(widget, profile);
    for (TPreparedCaption* caption : {question_, answer_, end_}) {
        caption->setFont(face_);
        caption->SetProfile(profile);
    }
    // Spaced again from the unadapted correction_, with profile_ already replaced above. Refit
    // then fits the captions, as setFont(face_) has just undone their size.
    grid_->SetEntries(AdaptedEntries(), face_, profile_);
    Refit();
}

QStringList TProjection::AdaptedEntries() const {
    QStringList entries;
    for (const QString& entry : correction_)
        entries << AdaptedCaption(entry, profile_);
    return entries;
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

void TProjection::ShowPage(QWidget* page) {
    // Under the black page the switch is put off: the last page asked for wins, and the black
    // stays.
    if (current_ == black_ && page != black_) {
        beforeBlack_ = page;
        return;
    }
    if (current_ == page)
        return;
    // The new page is shown and raised before the old one is hidden, so nothing bare appears
    // between the two.
    page->show();
    page->raise();
    // Qt would paint a page just shown from the event loop: it is due now instead, and so are its
    // parts (Qt paints an opaque widget only when that widget itself is due).
    page->update();
    for (QWidget* part : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        part->update();
    if (current_)
        current_->hide();
    current_ = page;
}

void TProjection::SetAnswerRoom(bool answerRoom) {
    if (answerRoom == answerRoom_)
        return;
    answerRoom_ = answerRoom;
    Refit();
}

void TProjection::ShowQuestion(const QString& question, const QString& answer, bool answerShown,
                               const QString& position) {
    question_->setText(AdaptedCaption(question, profile_));
    question_->setAccessibleName(question);
    // Fit reads the label's text, so it comes after setText; if PrepareQuestion drew this same
    // caption, its font is taken without measuring again.
    question_->Fit();
    answer_->setText(answerShown ? AdaptedCaption(answer, profile_) : QString());
    answer_->setAccessibleName(answerShown ? answer : QString());
    answer_->Fit();
    if (answerShown != answer_->isVisible()) {
        answer_->setVisible(answerShown);
        answer_->update(); // due now, as ShowPage makes a page
    }
    position_->setText(position);
    // The position's new text changes its width, so it is set back against the right edge first,
    // and the class count is then placed from it.
    PlaceCorner(position_, true);
    PlaceClassCount();
    ShowPage(questionPage_);
    PaintNow();
}

void TProjection::SetCorrection(const QStringList& entries) {
    correction_ = entries;
    grid_->SetEntries(AdaptedEntries(), face_, profile_);
}

void TProjection::ShowCorrection() {
    ShowPage(grid_);
    PaintNow();
}

void TProjection::ShowEnd() {
    ShowPage(end_);
    PaintNow();
}

void TProjection::ShowJoin(const TClassSession& session) {
    join_->Show(session);
    ShowPage(join_);
    PaintNow();
}

void TProjection::SetClassCount(const QString& count) {
    if (classCount_->text() == count && classCount_->isVisible() == !count.isEmpty())
        return;
    classCount_->setText(count);
    classCount_->setVisible(!count.isEmpty());
    PlaceClassCount();
}

void TProjection::PlaceClassCount() {
    classCount_->adjustSize();
    const int gap = width() / 40;
    classCount_->move(position_->x() - gap - classCount_->width(),
                      position_->y() + position_->height() - classCount_->height());
}

void TProjection::SetBlack(bool black) {
    if (black == (current_ == black_))
        return;
    if (black) {
        beforeBlack_ = current_;
        ShowPage(black_);
    } else {
        QWidget* back = beforeBlack_ ? beforeBlack_ : questionPage_;
        // ShowPage would just note the page while current_ is black_, so it is cleared first.
        // beforeBlack_ may by now be a later page than the one the black covered.
        current_ = nullptr;
        black_->hide();
        ShowPage(back);
    }
}

void TProjection::SetPaused(bool paused) {
    pause_->setVisible(paused);
}

void TProjection::SetTimeLeft(double fraction, const QString& text) {
    bar_->SetFraction(fraction, true);
    if (bar_->accessibleName() != text)
        bar_->setAccessibleName(text);
}

void TProjection::PrepareQuestion(const QString& question) {
    // The caption reuses a picture when text, font and size match, so this must adapt the question
    // just as ShowQuestion does.
    question_->Prepare(AdaptedCaption(question, profile_));
}

void TProjection::PrepareAnswer(const QString& answer) {
    answer_->Prepare(AdaptedCaption(answer, profile_));
}

void TProjection::PrepareCorrection() {
    grid_->Prepare();
}

void TProjection::PaintNow() {
    if (!isVisible())
        return;
    QEvent request(QEvent::UpdateRequest); // what Qt sends its windows when it paints them
    // Sent rather than posted, so the painting is done when this returns.
    QCoreApplication::sendEvent(this, &request);
}

QRect TProjection::SafeArea() const {
    const int x = width() / 20;
    const int y = height() / 20;
    // At 1920 by 1080 this takes 96 and 54 pixels off the sides, leaving columns 96 to 1823 and
    // rows 54 to 1025.
    return rect().adjusted(x, y, -x, -y);
}

void TProjection::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Refit();
}

void TProjection::PlaceCorner(QLabel* label, bool right) {
    label->adjustSize();
    const QRect safe = SafeArea();
    // QRect::right() is the last column inside, hence the + 1: a label 200 wide against column
    // 1823 starts at 1624.
    label->move(right ? safe.right() + 1 - label->width() : safe.left(), safe.top());
}

// Inside the safe area: the pause and the position along its top, their digits a 25th of the
// height tall; the bar along its bottom, a 25th of the height thick; the question between
// them, over its answer when the séance shows answers.
void TProjection::Refit() {
    for (QWidget* page : pages_)
        page->setGeometry(rect());
    const QRect safe = SafeArea();
    // Rounded up: a height of 1080 gives 44 rather than 43.
    const int twentyFifth = (height() + 24) / 25;
    const QFont corner = WithDigitsOf(face_, twentyFifth);
    for (QLabel* label : {position_, pause_})
        label->setFont(corner);
    // The class's count is the teacher's: smaller than the position, for the room to ignore.
    QFont small = corner;
    small.setPixelSize(std::max(1, corner.pixelSize() * 2 / 3));
    classCount_->setFont(small);
    // The corner fonts are set before this, as placing sizes each label to its text, and the
    // content's top below is taken from those heights.
    PlaceCorner(position_, true);
    PlaceCorner(pause_, false);
    PlaceClassCount();
    bar_->setGeometry(safe.left(), safe.bottom() + 1 - twentyFifth, safe.width(), twentyFifth);
    const int gap = height() / 40;
    const int top = safe.top() + std::max(position_->height(), pause_->height()) + gap;
    const QRect content(safe.left(), top, safe.width(), bar_->y() - gap - top);
    // With corners 60 tall at 1080, content runs from 141 for 814 rows: with answer room the
    // question takes 407 of them, from 141 to 547, and the answer starts at 548. An odd row goes
    // to the answer.
    const int half = content.height() / 2;
    question_->setGeometry(answerRoom_ ? content.adjusted(0, 0, 0, half - content.height())
                                       : content);
    answer_->setGeometry(content.adjusted(0, half, 0, 0));
    // The end page fills the whole window, so its background reaches the edges; margins keep its
    // text in the safe area, and Fit measures inside them.
    const QMargins margins(safe.left(), safe.top(), width() - 1 - safe.right(),
                           height() - 1 - safe.bottom());
    end_->setContentsMargins(margins);
    for (TPreparedCaption* caption : {question_, answer_, end_})
        caption->Fit();
}
