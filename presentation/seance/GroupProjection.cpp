/*
 * Shows the class one page at a time in a frameless window: the two halves, the end, the join
 * screen or black. Page changes go through ShowPage, which holds them back while the screen is
 * black, and SetBlack later brings up the page last asked for. Nothing is placed by a layout:
 * Refit computes the geometry on each resize.
 */
#include "GroupProjection.h"

#include "AdaptedText.h"
#include "GroupHalf.h"
#include "JoinScreen.h"
#include "PreparedCaption.h"
#include "SeanceParts.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScreen>
#include <QWindow>

#include <algorithm>

TGroupProjection::TGroupProjection(const QFont& face)
    : QWidget(nullptr, Qt::FramelessWindowHint), usual_(face) {
    setObjectName(QStringLiteral("SeanceProjection"));
    setWindowTitle(QStringLiteral("Séance de calcul mental"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    ApplyContrast(this, profile_);

    // Laid out by hand, every page at every size, as the projection of one group is.
    halvesPage_ = new QWidget(this);
    halvesPage_->setObjectName(QStringLiteral("ProjectionGroupes"));
    ApplyContrast(halvesPage_, profile_);
    for (int g = 0; g < kSeanceGroups; ++g)
        halves_[std::size_t(g)] = new TGroupHalf(g, face, halvesPage_);
    divider_ = new QWidget(halvesPage_);
    divider_->setObjectName(QStringLiteral("ProjectionSeparation"));
    PaintGround(divider_, ProfileTextColour(profile_), ProfileTextColour(profile_));

    end_ = ProjectionCaption(QStringLiteral("ProjectionFin"), face, this);
    end_->setText(QStringLiteral("Fin"));

    join_ = new TJoinScreen(face, this);
    PaintGround(join_, Qt::white, Qt::black); // as a QR code is read

    black_ = new QWidget(this);
    black_->setObjectName(QStringLiteral("ProjectionNoir"));
    black_->setAccessibleName(QStringLiteral("Écran noir"));
    PaintGround(black_, Qt::black, Qt::black);

    // ShowPage and Refit work on these pages, so the list is filled first; hiding them all lets
    // ShowPage bring out just one.
    pages_ = {halvesPage_, end_, join_, black_};
    for (QWidget* page : pages_)
        page->hide();
    ShowPage(halvesPage_);
}

void TGroupProjection::SetProfile(const TDisplayProfile& profile) {
    profile_ = profile;
    for (QWidget* widget : {static_cast<QWidget*>(this), halvesPage_, static_cast<QWidget*>(end_)})
        ApplyContrast(widget, profile);
    PaintGround(divider_, ProfileTextColour(profile), ProfileTextColour(profile));
    // Derived from the usual face each time, so one profile does not build on another; the end
    // caption is fitted again below because its face has changed.
    end_->setFont(AdaptedFont(usual_, profile));
    end_->SetProfile(profile);
    for (TGroupHalf* half : halves_)
        half->SetProfile(profile);
    end_->Fit();
}

void TGroupProjection::PlaceOn(QScreen* screen) {
    // windowHandle() is null until the native window exists, and the screen can only be set on
    // that window.
    if (windowHandle() == nullptr)
        create();
    windowHandle()->setScreen(screen);
    setGeometry(screen->geometry());
    if (!isVisible())
        showFullScreen();
    else
        setWindowState(windowState() | Qt::WindowFullScreen);
    // Set again after the change of state, so that the window ends on the screen's full rectangle
    // whatever that change did to it.
    setGeometry(screen->geometry());
}

void TGroupProjection::ShowPage(QWidget* page) {
    // Under black the page is only remembered: ShowEnd leaves the screen black, and lifting the
    // black then shows the end.
    if (current_ == black_ && page != black_) {
        beforeBlack_ = page;
        return;
    }
    if (current_ == page)
        return;
    // The new page is shown on top before the old one is hidden, so the bare window is not
    // uncovered between them.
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
    // Filled in even under black, so the page is ready when the black is lifted.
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
        // Cleared first, or ShowPage would still see black as current and merely remember the
        // page. It then has no old page to hide, hence the hide here.
        current_ = nullptr;
        black_->hide();
        ShowPage(back);
    }
}

void TGroupProjection::PaintNow() {
    if (!isVisible())
        return;
    // sendEvent delivers the request before it returns, so pending updates are painted now and not
    // on a later turn of the event loop.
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
    // At 1920 by 1080 the safe area is 1728 wide from x = 96, the gap 86 and each half 821. The
    // halves start at 96 and 1003, and the line, 4 wide, at 958.
    const int gap = std::max(2, safe.width() / 20);
    const int half = (safe.width() - gap) / 2;
    halves_[0]->setGeometry(safe.left(), safe.top(), half, safe.height());
    halves_[1]->setGeometry(safe.right() + 1 - half, safe.top(), half, safe.height());
    const int line = std::max(2, width() / 480);
    divider_->setGeometry(safe.left() + half + (gap - line) / 2, safe.top(), line, safe.height());
    // QRect's right() and bottom() are the last pixels inside, hence the 1 taken off: 1920 - 1 -
    // 1823 = 96, the same as on the left.
    const QMargins margins(safe.left(), safe.top(), width() - 1 - safe.right(),
                           height() - 1 - safe.bottom());
    end_->setContentsMargins(margins);
    end_->Fit();
}
