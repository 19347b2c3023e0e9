#include "ClassroomKeys.h"

#include "Unit1.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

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

void Press(QAbstractButton* button) {
    if (button->isEnabled())
        button->click();
}

} // namespace

TClassroomKeys::TClassroomKeys(TForm1* form) : QObject(form), form_(form) {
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
        "</table>"
        "<p>Les flèches, l'espace et S restent aux champs de saisie quand ils ont le "
        "focus.<br>Une télécommande de présentation envoie Page suivante et Page "
        "précédente.</p>");
}

bool TClassroomKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != form_ || QApplication::activeModalWidget())
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    return Handle(key->key(), watched);
}

bool TClassroomKeys::Handle(int key, QObject* receiver) {
    const bool creation = form_->PageControl1->currentWidget() == form_->TabSheet1;
    QAbstractButton* forward = creation ? form_->Button2 : form_->Button7;
    QAbstractButton* back = creation ? form_->Button5 : form_->Button9;
    QAbstractButton* slideshow = creation ? form_->Button4 : form_->Button8;
    QAbstractButton* answer =
        creation ? static_cast<QAbstractButton*>(form_->CheckBox5) : form_->CheckBox6;
    const bool inSlideshow = creation ? form_->Panel1->isHidden() : form_->panel30->isHidden();
    const bool typing = IsEditable(receiver);
    switch (key) {
    case Qt::Key_PageDown:
        Press(forward);
        return true;
    case Qt::Key_PageUp:
        Press(back);
        return true;
    case Qt::Key_F5:
        Press(slideshow);
        return true;
    case Qt::Key_Escape:
        if (!inSlideshow)
            return false;
        Press(slideshow);
        return true;
    case Qt::Key_Right:
    case Qt::Key_Space:
        if (typing)
            return false;
        Press(forward);
        return true;
    case Qt::Key_Left:
        if (typing)
            return false;
        Press(back);
        return true;
    case Qt::Key_S:
    case Qt::Key_Down:
        if (typing)
            return false;
        if (answer->isEnabled())
            answer->toggle();
        return true;
    default:
        return false;
    }
}
