/*
 * Asks the user about unsaved edits and turns the answer into a plain yes or no on whether the
 * edits may go. UnsavedQuestion() hands out the object last given to SetUnsavedQuestion, or else a
 * message box object built on first use. The answer then goes to Settled, which runs the save when
 * that was chosen.
 */
#include "UnsavedQuestion.h"

#include "ErrorReport.h"
#include "FileNames.h"

#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace {

class TMessageBoxQuestion final : public TUnsavedQuestion {
public:
    TUnsavedAnswer Ask(const QString& fileName, QWidget* parent) override {
        return AskQuestion(
            QStringLiteral("Le fichier %1 a été modifié.\nEnregistrer les modifications\u202F?")
                .arg(DisplayFileName(QFileInfo(fileName).fileName())),
            parent);
    }
    TUnsavedAnswer AskQuestion(const QString& question, QWidget* parent) override {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Zifrano 1"), question,
                        QMessageBox::NoButton, parent);
        box.setObjectName(QStringLiteral("QuestionModifications"));
        // Plain text, so that a file name holding something like "<b>" is shown as typed and not
        // read as markup.
        box.setTextFormat(Qt::PlainText);
        QPushButton* save = box.addButton(QStringLiteral("Enregistrer"), QMessageBox::AcceptRole);
        QPushButton* discard =
            box.addButton(QStringLiteral("Ne pas enregistrer"), QMessageBox::DestructiveRole);
        QPushButton* cancel = box.addButton(QStringLiteral("Annuler"), QMessageBox::RejectRole);
        box.setDefaultButton(save);
        box.setEscapeButton(cancel);
        box.exec();
        if (box.clickedButton() == save)
            return TUnsavedAnswer::Save;
        if (box.clickedButton() == discard)
            return TUnsavedAnswer::Discard;
        // Whatever closes the box other than the first two buttons counts as "Annuler", so the
        // edits are kept.
        return TUnsavedAnswer::Cancel;
    }
};

TUnsavedQuestion* installed = nullptr;

} // namespace

TUnsavedQuestion& UnsavedQuestion() {
    static TMessageBoxQuestion box;
    return installed ? *installed : box;
}

void SetUnsavedQuestion(TUnsavedQuestion* question) {
    // The pointer is kept but never deleted here, so the object must live until another one or
    // nullptr is set.
    installed = question;
}

bool Settled(TUnsavedAnswer answer, const std::function<void()>& save) {
    switch (answer) {
    case TUnsavedAnswer::Save: {
        bool saved = false;
        Guarded([&] {
            save();
            // Reached only when save() returns: if it throws, saved stays false.
            saved = true;
        });
        return saved;
    }
    case TUnsavedAnswer::Discard:
        return true;
    case TUnsavedAnswer::Cancel:
        break;
    }
    return false;
}
