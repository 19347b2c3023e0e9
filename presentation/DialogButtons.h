#pragma once

#include <QString>

class QDialog;
class QDialogButtonBox;

// A dialog's accept button (the default, reading acceptText) and "Annuler", named acceptName and
// cancelName for the tests, answered by the dialog's accept() and reject().
[[nodiscard]] QDialogButtonBox* AcceptCancelButtons(QDialog* dialog, const QString& acceptText,
                                                    const QString& acceptName,
                                                    const QString& cancelName);
