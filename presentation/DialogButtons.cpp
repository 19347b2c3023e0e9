/*
 * Builds the accept and cancel buttons of a dialog in a box that the dialog owns and deletes. The
 * box is not put in any layout here, which is left to the caller.
 */
#include "DialogButtons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

QDialogButtonBox* AcceptCancelButtons(QDialog* dialog, const QString& acceptText,
                                      const QString& acceptName, const QString& cancelName) {
    auto* buttons = new QDialogButtonBox(dialog);
    QPushButton* accept = buttons->addButton(acceptText, QDialogButtonBox::AcceptRole);
    accept->setObjectName(acceptName);
    accept->setDefault(true);
    QPushButton* cancel =
        buttons->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(cancelName);
    // The roles given above decide which signal a click makes the box emit.
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}
