#include "RefitOnResize.h"

#include "CaptionFitting.h"
#include "ErrorReport.h"

#include <QEvent>
#include <QLabel>

namespace {

// Owned by its label, so it lives exactly as long as what it watches.
class TRefitOnResize final : public QObject {
public:
    explicit TRefitOnResize(QLabel* label) : QObject(label), label_(label) {
        label->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // The new size is in place when the event arrives. A new font does not resize the
        // label (its size is the layout's), so this cannot run itself again.
        if (watched == label_ && event->type() == QEvent::Resize)
            Guarded([this] { FitCaptionFont(label_); });
        return false;
    }

private:
    QLabel* label_;
};

} // namespace

void RefitOnResize(QLabel* label) {
    new TRefitOnResize(label);
}
