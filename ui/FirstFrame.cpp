#include "FirstFrame.h"

#include "ErrorReport.h"
#include "RecoveryOffer.h"
#include "Unit1.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

class TFirstFrameWatch final : public QObject {
public:
    TFirstFrameWatch(QWidget* window, std::function<void()> then)
        : QObject(window), window_(window), then_(std::move(then)) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Paint && then_) {
            window_->removeEventFilter(this);
            // Queued: the paint under way finishes and the frame is flushed first.
            QTimer::singleShot(0, window_, std::move(then_));
            then_ = nullptr;
            deleteLater();
        }
        return false;
    }

private:
    QWidget* window_;
    std::function<void()> then_;
};

} // namespace

void AfterFirstFrame(QWidget* window, std::function<void()> then) {
    new TFirstFrameWatch(window, std::move(then));
}

void AfterFirstFrameOfProgram(TForm1* form, const QString& path) {
    AfterFirstFrame(form, [form, path] {
        QApplication::setWindowIcon(QIcon(QStringLiteral(":/zifrano-256.png")));
        // Before the file given: that file may be the one a copy was kept of.
        OfferRecoveryCopies(form);
        if (!path.isEmpty())
            Guarded([&] { form->OpenExerciseFile(path); });
    });
}
