#include "GroupProjection.h"

#include "GroupHalf.h"
#include "JoinScreen.h"
#include "PreparedCaption.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace {

void Colours(QWidget* widget, const QColor& back, const QColor& text = Qt::black) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, back);
    palette.setColor(QPalette::WindowText, text);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace

TGroupProjection::TGroupProjection(const QFont& face) : QWidget(nullptr, Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("SeanceProjection"));
    setWindowTitle(QStringLiteral("Séance de calcul mental"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    Colours(this, Qt::white);

    // Laid out by hand, every page at every size, as the projection of one group is.
    halvesPage_ = new QWidget(this);
    halvesPage_->setObjectName(QStringLiteral("ProjectionGroupes"));
    Colours(halvesPage_, Qt::white);
    for (int g = 0; g < kSeanceGroups; ++g)
        halves_[std::size_t(g)] = new TGroupHalf(g, face, halvesPage_);
    divider_ = new QWidget(halvesPage_);
    divider_->setObjectName(QStringLiteral("ProjectionSeparation"));
    Colours(divider_, Qt::black);

    end_ = new TPreparedCaption(this);
    end_->setObjectName(QStringLiteral("ProjectionFin"));
    end_->setFont(face);
    end_->setText(QStringLiteral("Fin"));

    join_ = new TJoinScreen(face, this);
    Colours(join_, Qt::white);

    black_ = new QWidget(this);
    black_->setObjectName(QStringLiteral("ProjectionNoir"));
    black_->setAccessibleName(QStringLiteral("Écran noir"));
    Colours(black_, Qt::black);

    pages_ = {halvesPage_, end_, join_, black_};
    for (QWidget* page : pages_)
        page->hide();
    ShowPage(halvesPage_);
}

void TGroupProjection::PlaceOn(QScreen* screen) {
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

void TGroupProjection::ShowPage(QWidget* page) {
    if (current_ == black_ && page != black_) {
        beforeBlack_ = page;
        return;
    }
    if (current_ == page)
        return;
    page->show();
    page->raise();
    page->update();
    for (QWidget* part : page->findChildren<QWidget*>())
        if (part->isVisibleTo(page))
            part->update();
    if (current_)
        current_->hide();
    current_ = page;
}

void TGroupProjection::ShowHalves() {
    ShowPage(halvesPage_);
    PaintNow();
}

void TGroupProjection::ShowEnd() {
    ShowPage(end_);
    PaintNow();
}

void TGroupProjection::ShowJoin(const TClassSession& session) {
    join_->Show(session);
    ShowPage(join_);
    PaintNow();
}

void TGroupProjection::SetBlack(bool black) {
    if (black == (current_ == black_))
        return;
    if (black) {
        beforeBlack_ = current_;
        ShowPage(black_);
    } else {
        QWidget* back = beforeBlack_ ? beforeBlack_ : halvesPage_;
        current_ = nullptr;
        black_->hide();
        ShowPage(back);
    }
}

void TGroupProjection::PaintNow() {
    if (!isVisible())
        return;
    QEvent request(QEvent::UpdateRequest); // what Qt sends its windows when it paints them
    QCoreApplication::sendEvent(this, &request);
}

QRect TGroupProjection::SafeArea() const {
    const int x = width() / 20;
    const int y = height() / 20;
    return rect().adjusted(x, y, -x, -y);
}

void TGroupProjection::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Refit();
}

// The safe area in two halves, a 20th of its width apart, the line in the middle of the gap.
void TGroupProjection::Refit() {
    for (QWidget* page : pages_)
        page->setGeometry(rect());
    const QRect safe = SafeArea();
    const int gap = std::max(2, safe.width() / 20);
    const int half = (safe.width() - gap) / 2;
    halves_[0]->setGeometry(safe.left(), safe.top(), half, safe.height());
    halves_[1]->setGeometry(safe.right() + 1 - half, safe.top(), half, safe.height());
    const int line = std::max(2, width() / 480);
    divider_->setGeometry(safe.left() + half + (gap - line) / 2, safe.top(), line, safe.height());
    const QMargins margins(safe.left(), safe.top(), width() - 1 - safe.right(),
                           height() - 1 - safe.bottom());
    end_->setContentsMargins(margins);
    end_->Fit();
}
