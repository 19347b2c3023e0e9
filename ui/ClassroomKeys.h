#pragma once

#include <QObject>

#include <functional>

struct TTabControls;

// The keys of a presenter remote and of the keyboard, on both tabs. Each key presses the
// button (or flips the box) whose work it does, so it behaves exactly as a click would:
// PageDown, Right, Space step forward; PageUp, Left step back; F5 toggles the slideshow,
// Escape leaves it; S and Down show or hide the answer. A focused control keeps its own keys:
// a field all of them but the page keys, F5 and Escape; a check box, radio button or push
// button Space and the arrows, and a push button takes Enter as a press. So the settings
// work from the keyboard, and the classroom keys act when the focus is on no such control.
class TClassroomKeys final : public QObject {
    Q_OBJECT

public:
    // window owns the keys; shownTab gives the controls of the tab on screen.
    TClassroomKeys(QWidget* window, std::function<const TTabControls&()> shownTab);

    // The list shown in "Aide" › "Raccourcis clavier".
    [[nodiscard]] static QString ShortcutsText();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Handle(int key, QObject* focus);
    QWidget* window_;
    std::function<const TTabControls&()> shownTab_;
};
