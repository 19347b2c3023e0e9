/*
 * Turns key presses in one window into clicks on the shown tab's controls. An application-wide
 * event filter sees a key press before the widget it is sent to, lets it pass if it carries a
 * command modifier or a modal dialog is open, and otherwise hands it to Handle with the control
 * that has the focus. Handle first leaves that control its own keys, then maps the rest to a
 * button or the answer box. Returning true consumes the key; false lets Qt deliver it as usual.
 */
#include "ClassroomKeys.h"

#include "Controls.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

namespace {

// Climbs the parents, since the focus may be on a child of the field. The nearest match decides: a
// read-only QPlainTextEdit ends the climb with false, so S and Space still act for the tab.
bool IsEditable(const QObject* receiver) {
    for (const QObject* o = receiver; o; o = o->parent()) {
        if (qobject_cast<const QLineEdit*>(o) || qobject_cast<const QAbstractSpinBox*>(o))
            return true;
        if (const auto* memo = qobject_cast<const QPlainTextEdit*>(o))
            return !memo->isReadOnly();
        if (qobject_cast<const QTextEdit*>(o))
            return true;
    }
    return false;
}

bool IsArrow(int key) {
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

// The keys a focused control uses itself: a field types and moves with all of them; a check
// box, a radio button or a push button takes Space and the arrows (Qt's ticking, selecting and
// moving between buttons).
bool OwnsKey(const QObject* focus, int key) {
    if (IsEditable(focus))
        return key == Qt::Key_Space || key == Qt::Key_S || IsArrow(key);
    if (qobject_cast<const QAbstractButton*>(focus))
        return key == Qt::Key_Space || IsArrow(key);
    return false;
}

void Press(QAbstractButton* button) {
    if (button->isEnabled())
        button->click();
}

} // namespace

TClassroomKeys::TClassroomKeys(QWidget* window, std::function<const TTabControls&()> shownTab)
    : QObject(window), window_(window), shownTab_(std::move(shownTab)) {
    // Installed on the application because a filter on the window would miss keys sent straight to
    // its child widgets.
    qApp->installEventFilter(this);
}

QString TClassroomKeys::ShortcutsText() {
    return QStringLiteral(
        "<table cellpadding='3'>"
        "<tr><td><b>Page suivante</b>, <b>→</b>, <b>Espace</b></td><td>Avancer</td></tr>"
        "<tr><td><b>Page précédente</b>, <b>←</b></td><td>Reculer</td></tr>"
        "<tr><td><b>S</b>, <b>↓</b></td><td>Montrer ou cacher la solution</td></tr>"
        "<tr><td><b>F5</b></td><td>Diaporama</td></tr>"
        "<tr><td><b>Échap</b></td><td>Quitter le diaporama</td></tr>"
        "<tr><td><b>Ctrl+O</b></td><td>Ouvrir</td></tr>"
        "<tr><td><b>Ctrl+S</b></td><td>Enregistrer la série (onglet de création) ou le "
        "fichier (onglet du fichier)</td></tr>"
        "<tr><td><b>Ctrl+G</b></td><td>Série guidée…</td></tr>"
        "<tr><td><b>Ctrl+P</b></td><td>Imprimer la fiche…</td></tr>"
        "<tr><td><b>F6</b></td><td>Lancer une séance…</td></tr>"
        "<tr><td><b>F7</b></td><td>S'entraîner…</td></tr>"
        "<tr><td><b>Ctrl+Q</b></td><td>Quitter</td></tr>"
        "<tr><td><b>F1</b></td><td>Raccourcis clavier</td></tr>"
        "</table>"
        "<p>Un champ, une case, un bouton radio ou un bouton qui a le focus garde ses "
        "touches (flèches, espace, S dans un champ, Entrée).<br>Une télécommande de présentation "
        "envoie Page suivante et Page "
        "précédente.</p>"
        "<p><b>Pendant une séance</b></p>"
        "<table cellpadding='3'>"
        "<tr><td><b>Page suivante</b>, <b>Espace</b>, <b>→</b></td><td>Question suivante</td></tr>"
        "<tr><td><b>Page précédente</b>, <b>←</b></td><td>Question précédente</td></tr>"
        "<tr><td><b>P</b></td><td>Pause, reprendre</td></tr>"
        "<tr><td><b>B</b>, <b>.</b></td><td>Écran noir</td></tr>"
        "<tr><td><b>C</b></td><td>Correction</td></tr>"
        "<tr><td><b>R</b></td><td>Répéter (lecture à voix haute)</td></tr>"
        "<tr><td><b>Échap</b></td><td>Terminer la séance</td></tr>"
        "</table>");
}

bool TClassroomKeys::eventFilter(QObject* watched, QEvent* event) {
    // An application filter also sees events sent to objects that are no widgets; this test makes
    // the cast below valid.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != window_ || QApplication::activeModalWidget())
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Shift is not in the mask, so Shift+Space steps forward as Space does, while Ctrl+S is left
    // to the menu shortcut.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    // A key a control does not take travels up to its parents: what counts is the control
    // that has the focus, not the widget the key has reached.
    QWidget* focus = QApplication::focusWidget();
    return Handle(key->key(), focus && focus->window() == window_ ? focus : widget);
}

bool TClassroomKeys::Handle(int key, QObject* focus) {
    // Asked for at each key, since the shown tab may have changed since the last one.
    const TTabControls& tab = shownTab_();
    const bool inSlideshow = tab.SettingsPanel->isHidden();
    // Comes before the switch so that Space in a field types a space instead of stepping;
    // PageDown, which OwnsKey does not list, steps even from there.
    if (OwnsKey(focus, key))
        return false;
    switch (key) {
    case Qt::Key_PageDown:
        Press(tab.Forward);
        return true;
    case Qt::Key_PageUp:
        Press(tab.Back);
        return true;
    case Qt::Key_F5:
        Press(tab.Slideshow);
        return true;
    case Qt::Key_Escape:
        if (!inSlideshow)
            return false;
        // The slideshow button is a toggle: pressed while the panel is hidden, it brings the panel
        // back.
        Press(tab.Slideshow);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Outside a dialog Qt's push buttons ignore Enter; a keyboard user expects it to press.
        if (auto* button = qobject_cast<QPushButton*>(focus)) {
            Press(button);
            return true;
        }
        return false;
    case Qt::Key_Right:
    case Qt::Key_Space:
        Press(tab.Forward);
        return true;
    case Qt::Key_Left:
        Press(tab.Back);
        return true;
    case Qt::Key_S:
    case Qt::Key_Down:
        // Unlike click(), toggle() also flips a disabled button, hence the test. The key is
        // consumed either way.
        if (tab.Answer->isEnabled())
            tab.Answer->toggle();
        return true;
    default:
        return false;
    }
}
